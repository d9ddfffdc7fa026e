#include "LoopbackAddress.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace testsupport {

QString TestLoopbackAddress()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QByteArray name = info ? QByteArray(info->test_suite_name()) + '.' + info->name() : QByteArray("none");
    const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha1);
    const int x = static_cast<unsigned char>(hash[0]);
    const int y = 1 + static_cast<unsigned char>(hash[1]) % 254;
    return QStringLiteral("127.1.%1.%2").arg(x).arg(y);
}

} // namespace testsupport
