#include "LoopbackAddress.h"

#include <QCryptographicHash>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QByteArray TestNameHash()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QByteArray name = info ? QByteArray(info->test_suite_name()) + '.' + info->name() : QByteArray("none");
    return QCryptographicHash::hash(name, QCryptographicHash::Sha1);
}

} // namespace

QString TestLoopbackAddress()
{
    const QByteArray hash = TestNameHash();
    const int x = static_cast<unsigned char>(hash[0]);
    const int y = 1 + static_cast<unsigned char>(hash[1]) % 254;
    return QStringLiteral("127.1.%1.%2").arg(x).arg(y);
}

QString TestLoopbackZone()
{
    const QByteArray hash = TestNameHash();
    const int x = static_cast<unsigned char>(hash[0]) % 255;
    const int block = static_cast<unsigned char>(hash[1]) % 32;
    return QStringLiteral("127.2.%1.%2").arg(x).arg(block * 8);
}

QString TestZoneHost(int n)
{
    const QStringList parts = TestLoopbackZone().split(QLatin1Char('.'));
    return QStringLiteral("127.2.%1.%2").arg(parts[2]).arg(parts[3].toInt() + n);
}

} // namespace testsupport
