#include "NetworkGuard.h"

#include <gtest/gtest.h>

TEST(NetworkGuard, OnlyLoopbackPassesWhileTheTestsRun)
{
    ASSERT_TRUE(platform::IsLoopbackOnly());
    EXPECT_TRUE(platform::IsAddressAllowed(QStringLiteral("127.0.0.2")));
    EXPECT_TRUE(platform::IsAddressAllowed(QStringLiteral("127.255.0.1")));
    // The list holds private, public, wildcard and broadcast addresses, empty text, a host name,
    // appended text and IPv6 loopback.
    for (const char* address : {"192.168.0.250", "10.0.0.1", "8.8.8.8", "0.0.0.0", "255.255.255.255", "", "localhost",
                                "127.0.0.1; rm", "::1"})
        EXPECT_FALSE(platform::IsAddressAllowed(QString::fromLatin1(address))) << address;
}
