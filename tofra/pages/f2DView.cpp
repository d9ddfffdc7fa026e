#include "f2DView.h"

Viz2DView::Viz2DView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cf2DView"));
}
