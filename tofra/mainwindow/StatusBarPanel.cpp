/*
 * Sizes a sunken status-bar panel from its form width and width rule. FormWidth fixes the width
 * outright. FitsItsText reports the larger of the form width and its text's width, so 120 and 150
 * give 150.
 */
#include "StatusBarPanel.h"

#include <algorithm>

StatusBarPanel::StatusBarPanel(int formWidth, PanelWidth width, QWidget* parent)
    : ElidingLabel(parent), m_formWidth(formWidth), m_width(width)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    if (width == PanelWidth::FormWidth)
        setFixedWidth(formWidth);
}

QSize StatusBarPanel::sizeHint() const
{
    const QSize text = QLabel::sizeHint();
    // TakesTheRest, like FormWidth, reports just the form width here.
    const int width = m_width == PanelWidth::FitsItsText ? std::max(m_formWidth, text.width()) : m_formWidth;
    return {width, text.height()};
}

QSize StatusBarPanel::minimumSizeHint() const
{
    return {m_width == PanelWidth::FitsItsText ? sizeHint().width() : m_formWidth, QLabel::minimumSizeHint().height()};
}
