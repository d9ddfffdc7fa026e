#include "fProg.h"

VizProg::VizProg(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfProg"));
}
