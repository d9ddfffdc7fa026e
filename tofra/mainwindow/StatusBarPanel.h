#pragma once
// One panel of the main window's status bar. The panels keep their form
// widths: the short texts (connection, bookmark, sensor, product) widen
// their panel where they need more, the running-operation message is cut to
// its panel and ends in "...", and the last panel, the short message, takes
// what room the bar has left.

#include "ElidingLabel.h"

enum class PanelWidth {
    FitsItsText,  // at least the form width, wider as its text needs
    FormWidth,    // the form width; a longer text is cut
    TakesTheRest, // at least the form width, and the room the others leave
};

class StatusBarPanel : public ElidingLabel {
    Q_OBJECT
public:
    StatusBarPanel(int formWidth, PanelWidth width, QWidget* parent);

    int FormWidth() const { return m_formWidth; }
    PanelWidth Width() const { return m_width; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_formWidth;
    PanelWidth m_width;
};
