#include "StatusField.h"

#include <algorithm>

QSize StatusField::minimumSizeHint() const
{
    const QSize text = QLabel::sizeHint();
    return {std::max(m_designedWidth, text.width()), text.height()};
}
