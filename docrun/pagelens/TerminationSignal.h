#pragma once
// Turns SIGTERM and SIGINT into a Qt signal, so the reader can end in order
// (stop its viewer, drop its window record) when the help launcher closes it.

#include <QObject>

class QSocketNotifier;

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
