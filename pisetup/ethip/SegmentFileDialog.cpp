/*
 * Shows a modal file dialog for segment files and returns the chosen path. Both public functions
 * go through one helper that differs only in accept mode, file mode and the default suffix.
 */
#include "SegmentFileDialog.h"

#include <QFileDialog>

namespace pisetup {

const char* const SegmentFileSuffix = "vxx";

namespace {

QString ask(QWidget* owner, const QString& caption, const QString& filter, bool save)
{
    QFileDialog dialog(owner, caption, QString(), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile lets the load dialog accept only a file that exists, while the save dialog
    // takes any name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.setDefaultSuffix(QString::fromLatin1(SegmentFileSuffix));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString askForSegmentFileToSave(QWidget* owner, const QString& caption, const QString& filter)
{
    return ask(owner, caption, filter, true);
}

QString askForSegmentFileToLoad(QWidget* owner, const QString& caption, const QString& filter)
{
    return ask(owner, caption, filter, false);
}

} // namespace pisetup
