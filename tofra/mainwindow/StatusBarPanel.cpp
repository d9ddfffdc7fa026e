#include "StatusBarPanel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

StatusBarPanel::StatusBarPanel(int formWidth, QWidget* parent) : QLabel(parent)
{
    setMinimumWidth(formWidth);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

QRect StatusBarPanel::TextRoom() const
{
    // The inset a framed label gives its text.
    const int inset = indent() >= 0 ? indent() : fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    return contentsRect().adjusted(inset + margin(), margin(), -inset - margin(), -margin());
}

bool StatusBarPanel::IsElided() const
{
    return !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > TextRoom().width();
}

bool StatusBarPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && IsElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void StatusBarPanel::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = TextRoom();
    painter.drawText(room, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}
