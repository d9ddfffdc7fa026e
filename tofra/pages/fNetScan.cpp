#include "fNetScan.h"

#include <QPushButton>

VizNetScan::VizNetScan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VizNetScan"));
    ctrlBtnScan = new QPushButton(this);
    ctrlBtnScan->setObjectName(QStringLiteral("ctrlBtnScan"));
}
