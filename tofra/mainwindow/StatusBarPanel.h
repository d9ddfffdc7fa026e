#pragma once
// One panel of the main window's status bar: at least its form width, wider
// as its text needs. When the window has no more room to give, the text ends
// in "..." and the panel's tool tip shows it whole.

#include <QLabel>

class StatusBarPanel : public QLabel {
    Q_OBJECT
public:
    StatusBarPanel(int formWidth, QWidget* parent);

    // The text does not fit the panel's present width.
    bool IsElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRoom() const;
};
