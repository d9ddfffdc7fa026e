#include "fFrontendConf.h"

VizFrontendConf::VizFrontendConf(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfFrontendConf"));
}
