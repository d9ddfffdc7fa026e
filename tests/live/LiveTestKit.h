#pragma once
// What the live tests do with the picture as a user does: mouse drags on the
// 2D picture, and screenshots to look at afterwards.

#include "TestEnvironment.h"
#include "cROI.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStringList>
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

// The regions of the program's table as "left,top,right,bottom" (the rows
// and columns of the sensor's records).
inline QStringList RegionTexts(const cROI& table)
{
    QStringList regions;
    for (int slot = 0; slot < table.UsableSlots(); ++slot) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!table.IsFree(slot) && table.GetROI(slot, &left, &top, &right, &bottom) == 0)
            regions << QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(right).arg(bottom);
    }
    return regions;
}

} // namespace livetest
