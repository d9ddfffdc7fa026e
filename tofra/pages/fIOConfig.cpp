#include "fIOConfig.h"

VizIOConfig::VizIOConfig(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfIOConfig"));
}
