#pragma once
// Answers the real modal windows a test opens (a file dialog, the boxes it
// raises) as a user would: each step waits until a window of its class is
// the active modal window and then acts on it. A modal window that no step
// expects is recorded and closed with every modal window after it, so a test
// whose dialogs go differently fails instead of waiting for ever.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace testsupport {

class ModalWindowDriver : public QObject {
public:
    struct Step {
        const char* className; // "QFileDialog", "QMessageBox"
        std::function<void(QWidget* window)> act;
    };

    explicit ModalWindowDriver(std::vector<Step> steps);

    // Every step has acted.
    bool Done() const { return m_next == m_steps.size(); }
    // The texts of the message boxes the steps acted on, in order.
    QStringList BoxTexts() const { return m_boxTexts; }
    // The classes (and box texts) of the windows that no step expected.
    QStringList Unexpected() const { return m_unexpected; }

    // Acts for a user on a file dialog: goes to folder, types name and presses Enter.
    static std::function<void(QWidget*)> TypeFileName(const QString& folder, const QString& name);
    // Presses a message box's Yes or No.
    static std::function<void(QWidget*)> Answer(bool yes);
    // Cancels a dialog.
    static std::function<void(QWidget*)> Cancel();

private:
    void Look();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QList<QPointer<QWidget>> m_actedOn;
    bool m_aborted = false;
    QStringList m_boxTexts;
    QStringList m_unexpected;
    QTimer m_timer;
};

} // namespace testsupport
