// SPDX-License-Identifier: Apache-2.0
#include "browser/ProfileSettings.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "pages/PageEncoding.h"

namespace pubshell {

void SetProfileSettings(QWebEngineProfile* profile) {
  QWebEngineSettings* settings = profile->settings();
  // The pages come from the publication's own scheme, whose pages share one origin; local
  // files are no business of theirs.
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  // PDFs of the publication are shown by the engine's own viewer.
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
  settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
  // Films and background music start with their page, as they did in IE, without a click.
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  settings->setDefaultTextEncoding(QString::fromLatin1(kPageEncoding));
  // Addresses of schemes the engine does not know (mailto:, tel:, ms-its:...) are not handed
  // to the desktop by the engine: the shell decides what leaves (acceptNavigationRequest).
  settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  // The engine's own error pages are English and name the engine and the scheme.
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  // No network at all, so no address of the network either, even to WebRTC's peers.
  settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
}

}  // namespace pubshell
