#include "f2DView.h"

Viz2DView::Viz2DView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cf2DView"));
    ctrlLabMessage = new QLabel(this);
    ctrlLabMessage->setObjectName(QStringLiteral("ctrlLabMessage"));
}
