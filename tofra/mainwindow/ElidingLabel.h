#pragma once
// A label whose text, when the label is narrower than the text, ends in "..."
// instead of being cut off; its tool tip then shows the whole text.

#include <QLabel>

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // The text does not fit the label's present width.
    bool IsElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRoom() const;
};
