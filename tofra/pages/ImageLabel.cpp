#include "ImageLabel.h"

#include <QImage>
#include <QPainter>
#include <QPaintEvent>

ImageLabel::ImageLabel(const QImage* image, QWidget* parent) : QLabel(parent), m_image(image)
{
    // The image covers the label: nothing beneath it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), *m_image, event->rect());
}
