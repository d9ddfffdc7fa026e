#pragma once
// Counts the window messages a window is handed whose wParam a test names,
// whatever their result: the way to wait for a command's completion, or for
// pictures to keep coming, without waiting for a time.

#include "WmUserEvent.h"

#include <QEvent>
#include <QObject>

#include <functional>

namespace testsupport {

class WmUserCounter : public QObject {
public:
    WmUserCounter(QObject* window, std::function<bool(int wParam)> counted) : m_counted(std::move(counted))
    {
        window->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == platform::WmUserEvent::EventType()
            && m_counted(static_cast<platform::WmUserEvent*>(event)->WParam()))
            ++count;
        return false;
    }

private:
    std::function<bool(int wParam)> m_counted;
};

} // namespace testsupport
