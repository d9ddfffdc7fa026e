#pragma once
// What the live tests do with the picture as a user does: mouse drags on the
// 2D picture, and screenshots to look at afterwards.

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>

namespace livetest {

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A left drag, moving through the middle on the way.
inline void Drag(QWidget* picture, QPoint from, QPoint to)
{
    SendMouse(picture, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(picture, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(picture, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(picture, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// build/screenshots/<name>.png
inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = testsupport::BinFolder() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace livetest
