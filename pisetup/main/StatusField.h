#pragma once
// A field of the status bar: never narrower than its designed width, and
// wide enough for its whole text in any language ("VQS510KL [Ver.4070]",
// "VERBUNDEN"), so that nothing the user must read is cut.

#include <QLabel>

class StatusField : public QLabel {
public:
    StatusField(int designedWidth, QWidget* parent) : QLabel(parent), m_designedWidth(designedWidth) {}

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

private:
    int m_designedWidth;
};
