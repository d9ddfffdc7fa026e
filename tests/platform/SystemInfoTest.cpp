/*
 * Tests the system information service. It orders interface addresses, the host answers with its
 * loopback address, a screen and a four-part version, and a test can install fixed answers and
 * then remove them.
 */
#include "SystemInfo.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SystemInfo, TheFirstNonLoopbackAddressComesFirst)
{
    // Loopback and other addresses are mixed in the input; the non-loopback ones come first in
    // input order, and each netmask stays with its address.
    const auto ordered = OrderInterfaces({{QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0")},
                                          {QStringLiteral("10.1.2.3"), QStringLiteral("255.255.0.0")},
                                          {QStringLiteral("127.0.0.2"), QStringLiteral("255.0.0.0")},
                                          {QStringLiteral("192.168.5.5"), QStringLiteral("255.255.255.0")}});
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0].address, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(ordered[0].netmask, QStringLiteral("255.255.0.0"));
    EXPECT_EQ(ordered[1].address, QStringLiteral("192.168.5.5"));
    EXPECT_EQ(ordered[2].address, QStringLiteral("127.0.0.1"));
}

TEST(SystemInfo, HostAnswersWithRealValues)
{
    HostSystemInfo host;
    const auto interfaces = host.InterfaceAddresses();
    bool hasLoopback = false;
    for (const auto& i : interfaces)
        hasLoopback = hasLoopback || i.address == QStringLiteral("127.0.0.1");
    EXPECT_TRUE(hasLoopback);
    EXPECT_GT(host.ScreenWidth(), 0);
    EXPECT_GT(host.ScreenDpi(), 0);
    // Three dots means the file version has four parts.
    EXPECT_EQ(host.GetProgramVersion().fileVersion.count(QLatin1Char('.')), 3);
}

TEST(SystemInfo, ATestCanInstallItsOwnAnswers)
{
    FixedSystemInfo fixed;
    fixed.width = 800;
    SetSystemInfo(&fixed);
    EXPECT_EQ(System().ScreenWidth(), 800);
    SetSystemInfo(nullptr);
    EXPECT_NE(&System(), static_cast<SystemInfo*>(&fixed));
}
