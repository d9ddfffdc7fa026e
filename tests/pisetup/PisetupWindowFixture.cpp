#include "PisetupWindowFixture.h"

#include "ApplicationIdentity.h"

#include <QSettings>

namespace pisetuptest {

void SeedAddresses(const QStringList& addresses, int index)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("network"));
    settings.setValue(QStringLiteral("ipaddresses"), addresses);
    settings.setValue(QStringLiteral("ipaddress_idx"), index);
    settings.endGroup();
    settings.sync();
}

QStringList StoredAddresses()
{
    QSettings settings;
    return settings.value(QStringLiteral("network/ipaddresses")).toStringList();
}

int StoredAddressIndex()
{
    QSettings settings;
    return settings.value(QStringLiteral("network/ipaddress_idx"), -1).toInt();
}

void WindowTest::SetUp()
{
    pisetup::applyApplicationIdentity();
    QSettings().clear();
    platform::SetDialogService(&dialogs);
}

void WindowTest::TearDown()
{
    platform::SetDialogService(nullptr);
}

QStringList WindowTest::BoxCaptions() const
{
    QStringList captions;
    for (const auto& box : dialogs.Messages())
        captions << box.caption;
    return captions;
}

QStringList WindowTest::BoxTexts() const
{
    QStringList texts;
    for (const auto& box : dialogs.Messages())
        texts << box.text;
    return texts;
}

} // namespace pisetuptest
