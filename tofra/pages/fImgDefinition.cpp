#include "fImgDefinition.h"

VizImgDefinition::VizImgDefinition(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfImgDefinition"));
}

void VizImgDefinition::UpdateROIButtons()
{
}
