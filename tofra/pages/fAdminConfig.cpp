#include "fAdminConfig.h"

VizAdminConfig::VizAdminConfig(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfAdminConfig"));
}
