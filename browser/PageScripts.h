// The scripts the shell runs in its pages, in a script world of its own that the pages'
// scripts cannot see or change, and the reading of what they return.
#pragma once

#include <QString>
#include <QVariant>

#include "DocumentSnapshot.h"

namespace pubshell {

// Reports each new document, in the top page and in every frame, as a console message that
// begins with token. Only the shell's own world knows the token, so a page cannot fake one.
QString FrameReportScript(const QString& token);

// One round trip that reads what a grading run or a time-out needs of the shown document:
// the number of frames and, for the top document and for the first frame's document, the text
// values of each form's "val", "weight" and "tipe".
QString DocumentSnapshotScript();
TDocumentSnapshot SnapshotFromResult(const QVariant& result);

// A script that loads url into the frame named frame, wherever it lies in the page.
QString OpenInFrameScript(const QUrl& url, const QString& frame);

}  // namespace pubshell
