#pragma once
// The dialogs that pick a segment file, modal on the tab. The save dialog
// gives a name typed without an extension the segment files' "vxx", before
// it asks whether an existing file may be replaced, so that every saved file
// is listed by the load dialog's "*.vxx" filter.

#include <QString>

class QWidget;

namespace pisetup {

extern const char* const SegmentFileSuffix;

// The chosen path; empty when the dialog was cancelled.
QString askForSegmentFileToSave(QWidget* owner, const QString& caption, const QString& filter);
QString askForSegmentFileToLoad(QWidget* owner, const QString& caption, const QString& filter);

} // namespace pisetup
