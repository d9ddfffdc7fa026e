/*
 * Widens a label's size hints to its designed width; a field that gives way may shrink to zero
 * width.
 */
#include "StatusField.h"

#include <algorithm>

QSize StatusField::sizeHint() const
{
    const QSize text = QLabel::sizeHint();
    return {std::max(m_designedWidth, text.width()), text.height()};
}

QSize StatusField::minimumSizeHint() const
{
    if (m_fit == Fit::GivesWay)
        return {0, QLabel::sizeHint().height()};
    return sizeHint();
}
