/*
 * Plays the user of the configurator's file dialogs from a 10 ms timer that polls the active modal
 * widget. A file dialog seen for the first time is recorded. It is then cancelled if no name is
 * queued, or else sent to the folder of the next queued path. On later ticks the file name is
 * typed once the awaited entry is listed or 30 seconds pass, and a dialog still open after its
 * answer is cancelled. A message box whose parent is a file dialog is recorded and answered from
 * the replace setting. Names must be queued before their dialog opens.
 */
#include "FileDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>

namespace pisetuptest {

FileDialogDriver::FileDialogDriver()
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, this, &FileDialogDriver::Tick);
    m_timer.start();
}

void FileDialogDriver::QueueName(const QString& path, const QString& awaitListed)
{
    m_names.push_back({path, awaitListed});
}

void FileDialogDriver::Tick()
{
    QWidget* modal = QApplication::activeModalWidget();
    // While a box is open it, not the file dialog, is the active modal widget; boxes with other
    // parents are left alone.
    if (auto* question = qobject_cast<QMessageBox*>(modal)) {
        if (qobject_cast<QFileDialog*>(question->parentWidget())) {
            m_boxes << question->text();
            QAbstractButton* answer = question->button(m_replace ? QMessageBox::Yes : QMessageBox::No);
            (answer ? answer : question->buttons().value(0))->click();
        }
        return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog || !dialog->isVisible())
        return;
    if (dialog != m_current) {
        m_current = dialog;
        m_answered = false;
        Seen seen;
        seen.caption = dialog->windowTitle();
        seen.nameFilters = dialog->nameFilters();
        seen.acceptMode = dialog->acceptMode();
        seen.defaultSuffix = dialog->defaultSuffix();
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen.parent = dialog->parentWidget();
        m_seen.push_back(seen);
        if (m_names.empty()) {
            dialog->reject();
            return;
        }
        m_typing = m_names.front();
        m_names.pop_front();
        // The user goes to the folder first, and waits there for the file
        // they look for.
        m_deadline = QDeadlineTimer(30000);
        dialog->setDirectory(QFileInfo(m_typing.path).absolutePath());
        return;
    }
    // A dialog still open after its answer refused the name, so it is cancelled.
    if (m_answered)
        dialog->reject();
    else if (m_typing.awaited.isEmpty() || Listed(dialog).contains(m_typing.awaited) || m_deadline.hasExpired())
        Answer(dialog);
}

QStringList FileDialogDriver::Listed(QFileDialog* dialog)
{
    QStringList names;
    if (auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"))) {
        QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
            names << model->index(row, 0, list->rootIndex()).data().toString();
    }
    return names;
}

void FileDialogDriver::Answer(QFileDialog* dialog)
{
    m_seen.back().listed = Listed(dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = m_typing.path;
    // Set before the early reject so that no later tick answers this dialog again.
    m_answered = true;
    if (!name) {
        dialog->reject();
        return;
    }
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, QFileInfo(typed).fileName());
    // Pressed from the event loop: a question the dialog asks then must find
    // this driver's timer free to answer it.
    QMetaObject::invokeMethod(
        name, [name] { QTest::keyClick(name, Qt::Key_Return); }, Qt::QueuedConnection);
}

} // namespace pisetuptest
