/*
 * Helpers that write the configurator's network settings into the store and read them back, open a
 * window on a simulated sensor, and give each window test an empty store and the scripted dialog
 * service. SetUp sets the identity that decides which store a default QSettings opens, so it runs
 * before any helper.
 */
#include "PisetupWindowFixture.h"

#include "ApplicationIdentity.h"
#include "ConfiguratorSim.h"
#include "MainWidget.h"

#include <QLineEdit>

#include <QSettings>

namespace pisetuptest {

void SeedAddresses(const QStringList& addresses, int index)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("network"));
    settings.setValue(QStringLiteral("ipaddresses"), addresses);
    settings.setValue(QStringLiteral("ipaddress_idx"), index);
    settings.endGroup();
    // Flushed at once, so a QSettings made later, as the window's own, reads these values.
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
    // -1 stands for no stored index.
    return settings.value(QStringLiteral("network/ipaddress_idx"), -1).toInt();
}

std::unique_ptr<MainWidget> OpenWindowOn(const ConfiguratorSim& sensor)
{
    // Seeded before the window is built, so the sensor's address is the single entry and index 0
    // selects it.
    SeedAddresses({QString::fromStdString(sensor.address)}, 0);
    auto window = std::make_unique<MainWidget>(QLocale(QLocale::English, QLocale::UnitedStates));
    window->show();
    window->findChild<QLineEdit*>(QStringLiteral("lineEditXmlRpcPort"))->setText(QString::number(sensor.Port()));
    return window;
}

void WindowTest::SetUp()
{
    pisetup::applyApplicationIdentity();
    // Cleared only after the identity is set, so each test starts with an empty copy of the store
    // it then uses.
    QSettings().clear();
    platform::SetDialogService(&dialogs);
}

void WindowTest::TearDown()
{
    // Unset so nothing reaches the dialogs member once the fixture is gone.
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
