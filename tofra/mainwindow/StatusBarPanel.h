#pragma once
// One panel of the main window's status bar: at least its form width, wider
// as its text needs. A panel that may shorten its text (the running-operation
// and short messages, sentences of any length) gives way when the window has
// no more room, and its text ends in "..."; the other panels always keep
// their whole, short texts.

#include "ElidingLabel.h"

class StatusBarPanel : public ElidingLabel {
    Q_OBJECT
public:
    StatusBarPanel(int formWidth, bool mayShorten, QWidget* parent);

    int FormWidth() const { return m_formWidth; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_formWidth;
    bool m_mayShorten;
};
