// SPDX-License-Identifier: Apache-2.0
// The scripts the shell runs in its pages, in a script world of its own that the pages'
// scripts cannot see or change, and the reading of what they return.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "grading/DocumentSnapshot.h"

namespace pubshell {

// The shell's scripts speak to it through console messages that begin with a token and one of
// these words. Only the shell's own world knows the token, so a page cannot fake a message.
inline constexpr QStringView kDocumentReport = u"document ";  // then "top " or "frame ", and the address
inline constexpr QStringView kTopDocument = u"top ";
inline constexpr QStringView kFrameDocument = u"frame ";
inline constexpr QStringView kClickSnapshot = u"snapshot ";
inline constexpr QStringView kClickEnded = u"clicked";
inline constexpr QStringView kReaderLink = u"link ";
inline constexpr QStringView kReaderMail = u"mail ";

// Reports each new document, in the top page and in every frame: whether it is the top one, and
// its address.
QString FrameReportScript(const QString& token);

// One round trip that reads what a grading run or a time-out needs of the shown document:
// the number of frames and, for the top document and for the first frame's document, the text
// values of each form's "val", "weight" and "tipe".
QString DocumentSnapshotScript();
DocumentSnapshot SnapshotFromResult(const QVariant& result);

// In every frame, a click on a link to address sends the same snapshot, taken as the click
// lands, so that the command the link gives reads the document as the click left it, before the
// page's own timers run; then it reports the click's end.
QString ClickSnapshotScript(const QString& token, const QString& address);
// The snapshot such a click sent; none when the text is not whole.
std::optional<DocumentSnapshot> SnapshotFromJson(const QString& json);

// In every frame, a link to the web that the reader clicks (the reader's own click or key, never
// a page's script) reports its address, then the click's end: the navigation it starts is the
// reader's, to be handed to the desktop's browser. A link to mail starts no navigation the shell
// sees: once the page's handlers have let the click be, its address is reported for the
// desktop's mail program.
QString ReaderLinkScript(const QString& token);

// A script that loads url into the frame named frame, wherever it lies in the page.
QString OpenInFrameScript(const QUrl& url, const QString& frame);

}  // namespace pubshell
