#pragma once
// Sensor calls block the window (they run on the GUI thread). Clicks and keys
// given while a call held the window up are dropped when they finally come
// through: the window they were meant for may have changed meanwhile (a lost
// sensor takes the user to another tab), and a minute's worth of clicks
// replayed at once does what nobody asked for.

#include <QObject>

class QueuedInputFilter : public QObject {
    Q_OBJECT
public:
    explicit QueuedInputFilter(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
