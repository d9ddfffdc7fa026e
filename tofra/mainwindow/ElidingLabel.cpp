/*
 * Paints a label's text cut with a trailing ellipsis when it is wider than the room left inside
 * frame, indent and margin, and then answers tool-tip events with the whole text. When the text
 * fits, QLabel paints and handles events as usual.
 */
#include "ElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

QRect ElidingLabel::TextRoom() const
{
    // The inset a framed label gives its text.
    const int inset = indent() >= 0 ? indent() : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return contentsRect().adjusted(inset + margin(), margin(), -inset - margin(), -margin());
}

bool ElidingLabel::IsElided() const
{
    return !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > TextRoom().width();
}

bool ElidingLabel::event(QEvent* event)
{
    // A label whose text fits keeps QLabel's own tool-tip handling, including any tool tip set on
    // it.
    if (event->type() == QEvent::ToolTip && IsElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = TextRoom();
    // Only the text is drawn here; drawFrame above keeps the frame painted as QLabel would.
    painter.drawText(room, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}
