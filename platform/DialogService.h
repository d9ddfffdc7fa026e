#pragma once
// Message boxes and file dialogs. The programs ask through Dialogs(); tests
// install a ScriptedDialogService that records every request and answers as
// the test says, so nothing modal ever blocks a test.

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

enum class BoxIcon { None, Information, Warning, Error, Question, Stop };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, ApplyDiscard, ApplyDiscardCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No, Retry, Apply, Discard };
enum class Modality { Application, Task, System };

struct MessageBoxRequest {
    QString text;
    QString caption;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    QWidget* owner = nullptr;
    Modality modality = Modality::Application;
    // The button that Enter presses, and the one that has the focus; unset:
    // the platform's choice.
    std::optional<BoxAnswer> defaultButton;
    // Enter presses no button at all and none has the focus, so that Space
    // presses none either: the user must choose one.
    bool noDefaultButton = false;
};

struct FileDialogRequest {
    bool save = false;
    QString caption;
    QString folder;
    QString fileName;
    QString filter;     // "Text (*.txt);;All (*)"
    // Added by the dialog to a typed name without one, before it asks about
    // overwriting or checks that the file exists.
    QString extension;
    QWidget* owner = nullptr;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual BoxAnswer ShowMessage(const MessageBoxRequest& request) = 0;
    // The chosen path, empty when the user cancelled.
    virtual QString ChooseFile(const FileDialogRequest& request) = 0;
};

class QtDialogService : public DialogService {
public:
    BoxAnswer ShowMessage(const MessageBoxRequest& request) override;
    QString ChooseFile(const FileDialogRequest& request) override;
};

// Records every request; answers from queues the test fills, else the default
// (Ok or Yes for boxes, empty for files).
class ScriptedDialogService : public DialogService {
public:
    BoxAnswer ShowMessage(const MessageBoxRequest& request) override;
    QString ChooseFile(const FileDialogRequest& request) override;

    void QueueAnswer(BoxAnswer answer);
    void QueueFile(const QString& path);
    void SetDefaultAnswer(BoxAnswer answer);
    // Runs with every box as it is shown (on the thread that shows it).
    void SetOnMessage(std::function<void(const MessageBoxRequest&)> hook);

    std::vector<MessageBoxRequest> Messages() const;
    // How many of the boxes shown so far hold the text.
    int MessagesContaining(const QString& text) const;
    std::vector<FileDialogRequest> FileRequests() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<BoxAnswer> m_answers;
    std::deque<QString> m_files;
    BoxAnswer m_defaultAnswer = BoxAnswer::Ok;
    std::function<void(const MessageBoxRequest&)> m_onMessage;
    std::vector<MessageBoxRequest> m_messages;
    std::vector<FileDialogRequest> m_fileRequests;
};

// The service in use; a QtDialogService until another is installed.
DialogService& Dialogs();
// Installs a service (nullptr: back to the Qt one). The caller keeps ownership.
void SetDialogService(DialogService* service);

} // namespace platform
