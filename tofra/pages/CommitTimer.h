#pragma once
// The one-shot wait after which a slider's move is committed: the first move
// of a drag starts it and later moves do not restart it, so that a drag
// sends one command with the position reached when the wait ends.

#include <QTimer>

class CommitTimer : public QTimer {
    Q_OBJECT
public:
    explicit CommitTimer(QObject* parent, int milliseconds);

    // A user's move: starts the wait unless it runs already.
    void Moved();
    // A move is waiting for its commit (also while its due handler runs).
    bool Pending() const { return m_pending; }
    // The move was committed or given up: no wait, nothing pending.
    void Settle();
    // Due while the command slot is taken: wait once more, the move stays pending.
    void WaitAgain() { start(); }

private:
    bool m_pending = false;
};
