#pragma once
// A label that shows an image it does not own, painted straight from it: a
// new picture costs one repaint, and no copy or conversion to a pixmap.

#include <QLabel>

class QImage;

class ImageLabel : public QLabel {
public:
    // image must outlive the label.
    ImageLabel(const QImage* image, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_image;
};
