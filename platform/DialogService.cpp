/*
 * Turns box and file-dialog requests into Qt dialogs, or, in the scripted service, into entries of
 * a record answered from queues. The Qt service maps each request's enums onto QMessageBox values,
 * runs the dialog modally and maps the pressed button back, falling back to an Escape answer for
 * anything else. The scripted service keeps its queues, record and hook under one mutex, so boxes
 * may be shown from several threads. Dialogs() returns the installed service, else one Qt service
 * made on first use.
 */
#include "DialogService.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

DialogService* g_installed = nullptr;

// Error and Stop both map to the critical icon; None and any value outside the enum get no icon.
QMessageBox::Icon ToQtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error:
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case BoxButtons::ApplyDiscard: return QMessageBox::Apply | QMessageBox::Discard;
    case BoxButtons::ApplyDiscardCancel: return QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel;
    }
    // A value outside the enum falls back to a lone Ok button.
    return QMessageBox::Ok;
}

// Used only for the default button; a value outside the enum gives NoButton.
QMessageBox::StandardButton ToQtButton(BoxAnswer answer)
{
    switch (answer) {
    case BoxAnswer::Ok: return QMessageBox::Ok;
    case BoxAnswer::Cancel: return QMessageBox::Cancel;
    case BoxAnswer::Yes: return QMessageBox::Yes;
    case BoxAnswer::No: return QMessageBox::No;
    case BoxAnswer::Retry: return QMessageBox::Retry;
    case BoxAnswer::Apply: return QMessageBox::Apply;
    case BoxAnswer::Discard: return QMessageBox::Discard;
    }
    return QMessageBox::NoButton;
}

// The answer of a box closed by its close box or Escape.
BoxAnswer EscapeAnswer(BoxButtons buttons)
{
    // YesNo closes as No, ApplyDiscard as Discard and Ok as Ok; the rest, which all hold Cancel,
    // close as Cancel.
    switch (buttons) {
    case BoxButtons::Ok: return BoxAnswer::Ok;
    case BoxButtons::YesNo: return BoxAnswer::No;
    case BoxButtons::ApplyDiscard: return BoxAnswer::Discard;
    default: return BoxAnswer::Cancel;
    }
}

} // namespace

BoxAnswer QtDialogService::ShowMessage(const MessageBoxRequest& request)
{
    QMessageBox box(ToQtIcon(request.icon), request.caption, request.text, ToQtButtons(request.buttons),
                    request.owner);
    if (request.defaultButton)
        box.setDefaultButton(ToQtButton(*request.defaultButton));
    if (request.noDefaultButton) {
        for (QAbstractButton* button : box.buttons())
            if (auto* push = qobject_cast<QPushButton*>(button)) {
                // Clearing auto-default as well keeps a button from becoming the default when it
                // gets the focus.
                push->setAutoDefault(false);
                push->setDefault(false);
            }
        // The box itself holds the focus when it opens: Tab still reaches
        // the buttons.
        box.setFocusPolicy(Qt::StrongFocus);
        box.setFocus();
    }
    // Window-modal only for a Task box with an owner; a Task box without owner, Application and
    // System all block the whole application.
    box.setWindowModality(request.owner && request.modality == Modality::Task ? Qt::WindowModal
                                                                               : Qt::ApplicationModal);
    switch (box.exec()) {
    case QMessageBox::Ok: return BoxAnswer::Ok;
    case QMessageBox::Cancel: return BoxAnswer::Cancel;
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    case QMessageBox::Retry: return BoxAnswer::Retry;
    case QMessageBox::Apply: return BoxAnswer::Apply;
    case QMessageBox::Discard: return BoxAnswer::Discard;
    // Any result outside the seven buttons, as after Escape or the close box, is answered as
    // EscapeAnswer says, e.g. No for YesNo.
    default: return EscapeAnswer(request.buttons);
    }
}

QString QtDialogService::ChooseFile(const FileDialogRequest& request)
{
    // With folder "docs" and fileName "a.txt" the dialog starts at "docs/a.txt"; with no name it
    // starts in the folder.
    const QString start = request.fileName.isEmpty() ? request.folder
                                                     : QDir(request.folder).filePath(request.fileName);
    // A dialog object, not the static calls: only the dialog itself can add
    // the extension to a typed name before it checks whether the file
    // exists, so that the overwrite question (on by default) and the open
    // check both see the file that is really meant.
    QFileDialog dialog(request.owner, request.caption, start, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.extension);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no selection is answered like a cancel.
    return chosen.isEmpty() ? QString() : chosen.first();
}

BoxAnswer ScriptedDialogService::ShowMessage(const MessageBoxRequest& request)
{
    // The hook is copied under the lock and called after it is released, so a hook that queues an
    // answer or reads the record does not lock the non-recursive mutex twice.
    std::function<void(const MessageBoxRequest&)> hook;
    BoxAnswer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the hook runs, so the hook already finds this box in Messages().
        m_messages.push_back(request);
        hook = m_onMessage;
        if (m_answers.empty()) {
            answer = m_defaultAnswer;
        } else {
            answer = m_answers.front();
            m_answers.pop_front();
        }
    }
    if (hook)
        hook(request);
    return answer;
}

QString ScriptedDialogService::ChooseFile(const FileDialogRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fileRequests.push_back(request);
    // An empty queue answers as a cancelled dialog; the request is recorded either way.
    if (m_files.empty())
        return QString();
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}

void ScriptedDialogService::QueueAnswer(BoxAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.push_back(answer);
}

void ScriptedDialogService::QueueFile(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.push_back(path);
}

void ScriptedDialogService::SetDefaultAnswer(BoxAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaultAnswer = answer;
}

void ScriptedDialogService::SetOnMessage(std::function<void(const MessageBoxRequest&)> hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onMessage = std::move(hook);
}

std::vector<MessageBoxRequest> ScriptedDialogService::Messages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

int ScriptedDialogService::MessagesContaining(const QString& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const MessageBoxRequest& box : m_messages)
        count += box.text.contains(text) ? 1 : 0;
    return count;
}

std::vector<FileDialogRequest> ScriptedDialogService::FileRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fileRequests;
}

// Leaves the default answer and the hook as they are.
void ScriptedDialogService::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.clear();
    m_fileRequests.clear();
    m_answers.clear();
    m_files.clear();
}

DialogService& Dialogs()
{
    // Made on first call even while another service is installed, and used again after
    // SetDialogService(nullptr).
    static QtDialogService qtService;
    return g_installed ? *g_installed : qtService;
}

void SetDialogService(DialogService* service)
{
    // Stored as given, not owned: the service must stay alive until it is replaced or uninstalled.
    g_installed = service;
}

} // namespace platform
