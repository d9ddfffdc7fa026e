#include "f3DView.h"

Viz3DView::Viz3DView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cf3DView"));
}
