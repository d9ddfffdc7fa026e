#pragma once
// Turns SIGTERM and SIGINT into a Qt signal, so that a program asked to end
// by the system, a session manager or Ctrl+C ends in order instead of being
// cut off. One object per process.

#include <QObject>

class QSocketNotifier;

namespace platform {

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void Received();

private:
    void Drain();

    QSocketNotifier* m_notifier = nullptr;
};

// Runs the application's event loop until it ends. SIGTERM and SIGINT end it
// as the user's closing the windows does: every window is closed (and its
// own close handling runs), then the loop ends and the caller frees what it
// owns. Before this runs, the two signals end the process at once.
int ExecUntilClosedOrSignalled();

} // namespace platform
