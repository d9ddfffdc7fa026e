// The main of every test binary: a private home and an application object.

#include "GraphicsDriverPin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The home must be set before Qt reads the standard paths.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tofra-test-XXXXXX"));
    const QByteArray homePath = QFile::encodeName(home.path());
    qputenv("HOME", homePath);
    qputenv("XDG_CONFIG_HOME", homePath + "/.config");
    qputenv("XDG_DATA_HOME", homePath + "/.local/share");
    qputenv("XDG_CACHE_HOME", homePath + "/.cache");
    qputenv("XDG_RUNTIME_DIR", homePath + "/run");
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Windows are drawn offscreen unless the test needs a real X display.
    // Its screen is 1280 x 1024 at 96 dpi, for the test and the programs it starts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (qEnvironmentVariableIsEmpty("TOFRA_TEST_XCB") || qEnvironmentVariableIsEmpty("DISPLAY"))) {
        QFile screens(home.path() + QStringLiteral("/offscreen.json"));
        if (screens.open(QIODevice::WriteOnly))
            screens.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                          R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    qputenv("TOFRA_LOOPBACK_ONLY", "1");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A test that showed the 3D view leaves the driver's lasting memory to
    // the leak report, which can name it only while the driver is loaded.
    platform::KeepGraphicsDriversLoaded();
    return result;
}
