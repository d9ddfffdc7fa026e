#include "fBookmark.h"

#include <QLineEdit>
#include <QPushButton>

VizBookmark::VizBookmark(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfBookmark"));
    ctrlBtnConnect = new QPushButton(this);
    ctrlBtnConnect->setObjectName(QStringLiteral("ctrlBtnConnect"));
    ctrlBtnConnect2 = new QPushButton(this);
    ctrlBtnConnect2->setObjectName(QStringLiteral("ctrlBtnConnect2"));
    ctrlEditSensorName = new QLineEdit(this);
    ctrlEditSensorName->setObjectName(QStringLiteral("ctrlEditSensorName"));
    EnableConnectButtons(false);
}

void VizBookmark::EnableConnectButtons(bool on)
{
    ctrlBtnConnect->setEnabled(on);
    ctrlBtnConnect2->setEnabled(on);
}

void VizBookmark::ShowSensorName(const QString& name)
{
    ctrlEditSensorName->setText(name);
}

int VizBookmark::SaveBookmark(const T_Bookmark& record, bool confirmOverwrite)
{
    return Store ? Store(record, confirmOverwrite) : -1;
}
