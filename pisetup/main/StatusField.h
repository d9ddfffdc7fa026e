#pragma once
// A field of the status bar. A field that keeps its whole text is never
// narrower than its designed width, and wide enough for its whole text in
// any language ("VQS510KL [Ver.4070]", "VERBUNDEN"), so that nothing the
// user must read is cut. The message field asks for its designed width but
// gives way when the window has no room for it: the fixed-size window has
// less room than the designed widths, the bar's margins and its size grip
// take together, and the other fields must not be pushed out.

#include <QLabel>

class StatusField : public QLabel {
public:
    enum class Fit { KeepsWholeText, GivesWay };

    StatusField(int designedWidth, Fit fit, QWidget* parent)
        : QLabel(parent), m_designedWidth(designedWidth), m_fit(fit)
    {
    }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    int m_designedWidth;
    Fit m_fit;
};
