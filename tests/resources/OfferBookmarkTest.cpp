// The run command's offer of its simulated sensor as a stored connection: the
// bookmark of that name leads where the sensor listens, also after a network
// write kept in the sensor's state file has moved it, and the user's other
// bookmarks and last connection stay as they are.

#include "RegistryFixture.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct OfferBookmark : ::testing::Test {
    QString config = testsupport::FreshFolder(QStringLiteral("offer-config"));
    QString file = QDir(config).filePath(QStringLiteral("tofra/registry.ini"));
    RegistryDefaults defaults = LoadRegistryDefaults();

    // `tofra-offer-bookmark name address port` in a configuration folder of the test's own.
    int Offer(const QString& name, const QString& address, const QString& port) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        tool.setProcessEnvironment(environment);
        tool.start(testsupport::BinFolder() + QStringLiteral("/tofra-offer-bookmark"), {name, address, port});
        EXPECT_TRUE(tool.waitForFinished(20000));
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    T_Bookmark Stored(const QString& name) const
    {
        T_Bookmark bookmark;
        EXPECT_EQ(OpenRegistry(file, defaults)->ReadConnection(name, bookmark), 0) << name.toStdString();
        return bookmark;
    }
};

} // namespace

TEST_F(OfferBookmark, TheOfferedBookmarkFollowsTheSensorAndTheOthersStay)
{
    ASSERT_EQ(Offer(QStringLiteral("Simulated sensor"), QStringLiteral("127.0.0.2"), QStringLiteral("8080")), 0);
    EXPECT_EQ(Stored(QStringLiteral("Simulated sensor")).IPAddress, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(OpenRegistry(file, defaults)->ReadLastConnection(), QStringLiteral("Simulated sensor"))
        << "the last connection, as none was stored";

    // The user stores a sensor of their own and connects to it last.
    {
        auto registry = OpenRegistry(file, defaults);
        T_Bookmark own;
        own.Name = QStringLiteral("Line 4");
        own.Location = QStringLiteral("Hall 3");
        own.IPAddress = QStringLiteral("127.0.0.9");
        own.SubnetMask = QStringLiteral("255.0.0.0");
        own.DHCP = QStringLiteral("OFF");
        own.XMLRPCPort = QStringLiteral("8081");
        ASSERT_EQ(registry->WriteConnection(own, false), 0);
        registry->WriteLastConnection(own.Name);
    }

    // A network write moved the simulated sensor: the next run offers it where it listens now.
    ASSERT_EQ(Offer(QStringLiteral("Simulated sensor"), QStringLiteral("127.0.0.5"), QStringLiteral("8085")), 0);
    const T_Bookmark moved = Stored(QStringLiteral("Simulated sensor"));
    EXPECT_EQ(moved.IPAddress, QStringLiteral("127.0.0.5"));
    EXPECT_EQ(moved.XMLRPCPort, QStringLiteral("8085"));
    EXPECT_EQ(moved.Location, QStringLiteral("localhost"));
    const T_Bookmark own = Stored(QStringLiteral("Line 4"));
    EXPECT_EQ(own.IPAddress, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(own.XMLRPCPort, QStringLiteral("8081"));
    EXPECT_EQ(OpenRegistry(file, defaults)->ReadLastConnection(), QStringLiteral("Line 4"));
    EXPECT_EQ(OpenRegistry(file, defaults)->ConnectionCount(), 2);
}
