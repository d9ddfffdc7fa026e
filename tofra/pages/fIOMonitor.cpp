#include "fIOMonitor.h"

#include <algorithm>

VizIOMonitor::VizIOMonitor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfIOMonitor"));
}

void VizIOMonitor::ShowSwitchPoints(int output, T_SwitchPoints record)
{
    if (!record.Unit1)
        return;
    const float p1 = static_cast<float>(record.Point1);
    const float p2 = static_cast<float>(record.Point2);
    float& low = output == 2 ? Out2Low : Out1Low;
    float& high = output == 2 ? Out2High : Out1High;
    low = std::min(p1, p2);
    high = std::max(p1, p2);
}
