#include "StatusBarPanel.h"

#include <algorithm>

StatusBarPanel::StatusBarPanel(int formWidth, bool mayShorten, QWidget* parent)
    : ElidingLabel(parent), m_formWidth(formWidth), m_mayShorten(mayShorten)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

QSize StatusBarPanel::sizeHint() const
{
    const QSize text = QLabel::sizeHint();
    return {std::max(m_formWidth, text.width()), text.height()};
}

QSize StatusBarPanel::minimumSizeHint() const
{
    return {m_mayShorten ? m_formWidth : sizeHint().width(), QLabel::minimumSizeHint().height()};
}
