/*
 * A widget holding two auto-repeating arrow buttons, the upper one stepping the position by +1 and
 * the lower by -1. The position is clamped into the range on every change, and clicked is emitted
 * after each step.
 */
#include "UpDownButtons.h"

#include <QToolButton>

#include <algorithm>

UpDownButtons::UpDownButtons(QWidget* parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    // Auto-repeat emits clicked again while the button is held, so each repeat takes one step.
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownButtons::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses the range: SetRange(10, 5) gives 10 to 10.
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
}

void UpDownButtons::SetPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
}

void UpDownButtons::Step(int delta)
{
    m_position = std::clamp(m_position + delta, m_minimum, m_maximum);
    emit clicked();
}

void UpDownButtons::resizeEvent(QResizeEvent*)
{
    // The down button takes the odd pixel: a height of 21 gives up 10 and down 11.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}
