/*
 * Tests the cMisc helpers. These cover checks on names, IP octets, addresses, ports and numbers
 * with their result codes, and text shortening, splitting, wrapping, formatting and rounding.
 * Version, screen and network data come from an injected platform::FixedSystemInfo. The helpers
 * also create the work folders, write a picture as a 24-bit bitmap and turn sensor doubles into
 * ints. The number checks read text in the default QLocale, so the test that changes it restores
 * it.
 */
#include "cLogFile.h"
#include "cMisc.h"
#include "ResultCodes.h"
#include "SystemInfo.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <limits>

TEST(CheckProductName, TestsInTheirOrder)
{
    // Codes name the reason: empty gives -19011, a reserved device name -19014, a leading blank
    // -19013, more than 32 characters -19010, and a forbidden character -19012.
    const struct { const char* name; int code; } cases[] = {
        {"", -19011},
        {"a_b", 0},
        {"Line 3 - Box 12", 0},
        {"com9", -19014},
        {"Clock$", -19014},
        {"nul", -19014},
        {"COM10", 0},
        {" lead", -19013},
        {"abcdefghijklmnopqrstuvwxyz012345", 0},   // 32 characters
        {"abcdefghijklmnopqrstuvwxyz0123456", -19010}, // 33
        {"a/b", -19012},
        {"a@b", -19012},
        {"semi;colon", -19012},
        {"brace{", -19012},
        {"tilde~", -19012},
        {"tab\t", -19012},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckProductName(QString::fromLatin1(c.name)), c.code) << c.name;
    EXPECT_EQ(CheckProductName(QString::fromUtf8("K\u00e4se")), -19012) << "bytes from 128 up are refused";
    // 33 characters with a leading blank give -19010, not -19013, so the length is tested before
    // the blank.
    EXPECT_EQ(CheckProductName(QStringLiteral(" ") + QString(32, QLatin1Char('x'))), -19010)
        << "length is tested before the blank";
}

TEST(CheckIpOctet, ValidatesAndLogsTheReason)
{
    // CheckIpOctet writes its reasons to this log, so the log needs a file name, the enabled state
    // and a header first.
    const QString path = QDir(testsupport::FreshFolder(QStringLiteral("octet"))).filePath(QStringLiteral("l.log"));
    cLogFile log;
    log.SetFileName(path);
    log.SetEnabled(true);
    log.WriteHeader();
    // valid is 1 for an accepted octet. reason is the text expected after "ERROR : " in the log,
    // or null when the octet passes. "007" passes, so leading zeros are allowed within three
    // digits.
    const struct { const char* text; int valid; const char* reason; } cases[] = {
        {"0", 1, nullptr}, {"255", 1, nullptr}, {"007", 1, nullptr}, {"", 0, "sEntry = LEER"},
        {"1000", 0, "sEntry.Length > 3"}, {"1a", 0, "charascii <48, >57"}, {"-1", 0, "charascii <48, >57"},
        {"256", 0, "<0, >255"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckIpOctet(QString::fromLatin1(c.text), &log), c.valid) << c.text;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());
    for (const auto& c : cases) {
        if (c.reason) {
            // Only the presence of each reason is checked, not how often it appears or in which
            // order.
            EXPECT_TRUE(content.contains(QStringLiteral("ERROR : ") + QString::fromLatin1(c.reason))) << c.reason;
        }
    }
}

TEST(AddressChecks, ReservedAddressesAndPorts)
{
    EXPECT_EQ(IsUsableIpAddress(192, 168, 0, 0), 0);
    EXPECT_EQ(IsUsableIpAddress(192, 168, 0, 1), 1);
    EXPECT_EQ(IsUsableIpAddress(127, 0, 0, 0), 0);
    EXPECT_EQ(IsUsableIpAddress(127, 0, 0, 2), 1);
    EXPECT_EQ(IsUsableIpAddress(223, 255, 255, 0), 0);
    EXPECT_EQ(IsUsableIpAddress(11, 0, 0, 0), 1);
    // Ports from 1024 to 65535 pass. 1023, 65536 and text with a non-digit fail.
    EXPECT_EQ(IsValidPort(QStringLiteral("65535")), 1);
    EXPECT_EQ(IsValidPort(QStringLiteral("1024")), 1);
    EXPECT_EQ(IsValidPort(QStringLiteral("65536")), 0);
    EXPECT_EQ(IsValidPort(QStringLiteral("1023")), 0);
    EXPECT_EQ(IsValidPort(QStringLiteral("80x")), 0);
    int a, b, c, d;
    // TextToIp followed by IpToText gives back the same dotted text.
    TextToIp(QStringLiteral("192.168.0.250"), &a, &b, &c, &d);
    EXPECT_EQ(IpToText(a, b, c, d), QStringLiteral("192.168.0.250"));
    // Four empty parts still join with three dots.
    EXPECT_EQ(JoinDotted(QString(), QString(), QString(), QString()), QStringLiteral("..."));
}

TEST(AddressChecks, DottedIPv4AddressesOnly)
{
    // Only exactly four dot-separated decimal parts from 0 to 255 count. A missing or extra part,
    // an empty part, a sign, a trailing blank, four digits or a host name all fail.
    const struct { const char* text; bool dotted; } cases[] = {
        {"127.0.0.2", true},   {"255.255.255.248", true}, {"0.0.0.0", true},
        {"127.0.0", false},    {"127.0.0.2.1", false},    {"127.0.0.256", false},
        {"127.0.0.-1", false}, {"127.0.0.2 ", false},     {"127..0.2", false},
        {"1272.0.0.1", false}, {"localhost", false},      {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDottedIPv4(QString::fromLatin1(c.text)), c.dotted) << c.text;
}

TEST(NumberChecks, RangesAndCodes)
{
    double v = 5;
    // These checks return positive text ids: 3940 for too large, 3941 for too small and 3942 for
    // no number. So 0.01 passes, while 0.001 is too small and 100000 too large.
    EXPECT_EQ(CheckPositiveFloat(QStringLiteral("0.01"), &v), 0);
    EXPECT_EQ(CheckPositiveFloat(QStringLiteral("0.001"), &v), 3941);
    EXPECT_EQ(CheckPositiveFloat(QStringLiteral("100000"), &v), 3940);
    EXPECT_EQ(CheckPositiveFloat(QStringLiteral("abc"), &v), 3942);
    // A text that is no number leaves -1 in the output.
    EXPECT_EQ(v, -1);
    EXPECT_EQ(CheckNonNegativeFloat(QStringLiteral("0"), &v), 0);
    // 0 passes here, and -0.5 is refused with the same 3941.
    EXPECT_EQ(CheckNonNegativeFloat(QStringLiteral("-0.5"), &v), 3941);
    EXPECT_EQ(CheckFloatRange(QStringLiteral("2.5"), 1, 3, &v), 0);
    EXPECT_EQ(v, 2.5);
    // CheckFloatRange returns negative codes: -19050 below the minimum, -19051 above the maximum,
    // -19052 for no number. On no number the output becomes 0.
    EXPECT_EQ(CheckFloatRange(QStringLiteral("0.5"), 1, 3, &v), -19050);
    EXPECT_EQ(CheckFloatRange(QStringLiteral("3.5"), 1, 3, &v), -19051);
    EXPECT_EQ(CheckFloatRange(QStringLiteral("x"), 1, 3, &v), -19052);
    EXPECT_EQ(v, 0);
    int i = 9;
    EXPECT_EQ(CheckIntRange(QStringLiteral("7"), 1, 10, &i), 0);
    EXPECT_EQ(i, 7);
    // "7.5" is no int and gives -19052 like any other text that is not a number.
    EXPECT_EQ(CheckIntRange(QStringLiteral("7.5"), 1, 10, &i), -19052);
    EXPECT_EQ(CheckIntRange(QStringLiteral("0"), 1, 10, &i), -19050);
    EXPECT_EQ(CheckIntRange(QStringLiteral("11"), 1, 10, &i), -19051);
}

// Users type numbers with their platform's decimal separator and nothing
// else: a group separator is no number, in either language.
TEST(NumberChecks, OnlyThePlatformsDecimalSeparator)
{
    struct Case {
        const char* locale;
        const char* text;
        int positiveCode;
        int rangeCode;
    };
    // In en_US only '.' is the decimal point, and in de_DE only ','. A group separator, as in
    // 1,234 or 1.234, makes the text no number: 3942 from CheckPositiveFloat and -19052 from
    // CheckFloatRange.
    const Case cases[] = {
        {.locale = "en_US", .text = "1.5", .positiveCode = 0, .rangeCode = 0},
        {.locale = "en_US", .text = "1,234", .positiveCode = 3942, .rangeCode = -19052},
        {.locale = "en_US", .text = "1,5", .positiveCode = 3942, .rangeCode = -19052},
        {.locale = "de_DE", .text = "1,5", .positiveCode = 0, .rangeCode = 0},
        {.locale = "de_DE", .text = "1.234", .positiveCode = 3942, .rangeCode = -19052},
        {.locale = "de_DE", .text = "1.5", .positiveCode = 3942, .rangeCode = -19052},
    };
    // The default locale is saved first, because QLocale::setDefault below changes it for the
    // whole process and later tests rely on it.
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        double v = 0;
        EXPECT_EQ(CheckPositiveFloat(QLatin1String(c.text), &v), c.positiveCode) << c.locale << " " << c.text;
        EXPECT_EQ(CheckFloatRange(QLatin1String(c.text), 0, 2000, &v), c.rangeCode) << c.locale << " " << c.text;
    }
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // UserNumberLocale follows the default locale and prints 99999.99 as 99999,99 in German, with
    // no group separator.
    EXPECT_EQ(UserNumberLocale().toString(99999.99, 'f', 2), QStringLiteral("99999,99"));
    QLocale::setDefault(before);
}

TEST(TextHelpers, ShortenSplitFormatRound)
{
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    // A text longer than the limit keeps limit minus 4 characters plus " ...", so the result is
    // exactly 22 characters. A text at the limit is unchanged.
    EXPECT_EQ(ShortenText(thirty, 22), thirty.left(18) + QStringLiteral(" ..."));
    EXPECT_EQ(ShortenText(thirty, 30), thirty);

    QString first, second;
    // first gets the longest head that ends before a blank and fits the width, and second gets the
    // rest. With no blank inside the width, first is empty and all the text goes to second. A text
    // within the width goes wholly to first.
    SplitAtBlank(QStringLiteral("one two three"), 8, &first, &second);
    EXPECT_EQ(first, QStringLiteral("one two"));
    EXPECT_EQ(second, QStringLiteral("three"));
    SplitAtBlank(QStringLiteral("onetwothree"), 5, &first, &second);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, QStringLiteral("onetwothree"));
    SplitAtBlank(QStringLiteral("short"), 8, &first, &second);
    EXPECT_EQ(first, QStringLiteral("short"));
    EXPECT_TRUE(second.isEmpty());

    // Three significant digits are kept: 123.456 gives 123, 12.345 gives 12.3 and 1.2345 gives
    // 1.23. 1200 keeps all four digits.
    EXPECT_EQ(FormatByMagnitude(123.456), QStringLiteral("123"));
    EXPECT_EQ(FormatByMagnitude(12.345), QStringLiteral("12.3"));
    EXPECT_EQ(FormatByMagnitude(1.2345), QStringLiteral("1.23"));
    EXPECT_EQ(FormatByMagnitude(1200.0), QStringLiteral("1200")) << "fixed notation has no grouping";
    EXPECT_EQ(FormatTwoDecimals(5), QStringLiteral("5.00"));

    // RoundToFive goes to the nearest multiple of 5: 12 goes down to 10, 13 up to 15, and -3 to 0.
    const struct { int in, out; } rounds[] = {{13, 15}, {12, 10}, {11, 10}, {14, 15}, {15, 15}, {0, 0}, {-3, 0}, {-10, -10}};
    for (const auto& r : rounds)
        EXPECT_EQ(RoundToFive(r.in), r.out) << r.in;
    // The tolerance lies between 0.009 and 0.02: 1.0 and 1.009 are equal, 1.0 and 1.02 are not.
    EXPECT_TRUE(FloatsEqual(1.0f, 1.009f));
    EXPECT_FALSE(FloatsEqual(1.0f, 1.02f));
}

TEST(TextHelpers, WrapLinesKeepsEveryLineWithinTheWidth)
{
    const struct {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"Save from sensor", "Save from sensor"},
        {"Aus Sensor speichern", "Aus Sensor\nspeichern"},
        {"a Produktdateienliste b", "a\nProduktdateienliste\nb"},
        {"", ""},
    };
    // Width 16: "Aus Sensor speichern" has 20 characters and breaks after "Sensor". A word longer
    // than the width, such as the 19-letter one, gets a line of its own.
    for (const auto& c : cases)
        EXPECT_EQ(WrapLines(QLatin1String(c.text), 16), QLatin1String(c.wrapped)) << c.text;
    // Only trailing blanks are removed; leading and inner blanks stay.
    EXPECT_EQ(WithoutTrailingBlanks(QStringLiteral(" a b  ")), QStringLiteral(" a b"));
}

TEST(ProgramEnvironment, VersionScreenAndLocalAddress)
{
    // The injected info puts version, screen width and interfaces under test control. It is reset
    // to nullptr at the end because the pointer refers to this local object.
    platform::FixedSystemInfo system;
    system.version.fileVersion = QStringLiteral("1.4.0.7");
    system.interfaces = {{QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0")}};
    platform::SetSystemInfo(&system);
    QString version = QStringLiteral("old"), build = QStringLiteral("old");
    GetProgramVersion(&version, &build);
    EXPECT_EQ(version, QStringLiteral("1.4"));
    EXPECT_EQ(build, QStringLiteral("0007"));
    // An empty file version leaves both outputs as they were.
    system.version.fileVersion.clear();
    GetProgramVersion(&version, &build);
    EXPECT_EQ(version, QStringLiteral("1.4")) << "unchanged without a version";

    EXPECT_EQ(CheckScreenResolution(), 0);
    system.width = 1023;
    // A width of 1023 is refused with -10030.
    EXPECT_EQ(CheckScreenResolution(), -10030);

    QString address, mask;
    // Address and mask come from the interface list. With no interface the result is -1 and the
    // address is emptied.
    EXPECT_EQ(GetLocalAddress(&address, &mask), 0);
    EXPECT_EQ(address, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(mask, QStringLiteral("255.0.0.0"));
    system.interfaces.clear();
    EXPECT_EQ(GetLocalAddress(&address, &mask), -1);
    EXPECT_TRUE(address.isEmpty());
    platform::SetSystemInfo(nullptr);
}

TEST(ProgramEnvironment, WorkFoldersAreCreatedInTheApplicationData)
{
    QString work, library;
    // The work folder is the generic data location plus the two names, ending in a slash. The call
    // also makes the first of the two folders the current directory, compared here through its
    // canonical path.
    ASSERT_EQ(GetWorkFolders(QStringLiteral("velbor"), QStringLiteral("tofra 1.4"), &work, &library), 0);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(work, appData + QStringLiteral("/velbor/tofra 1.4/"));
    EXPECT_TRUE(QDir(work).exists());
    EXPECT_EQ(QDir::currentPath(), QDir(appData + QStringLiteral("/velbor")).canonicalPath());
    EXPECT_TRUE(library.endsWith(QStringLiteral("/lib/")));
}

TEST(SaveViewBitmap, WritesA24BitBottomUpFileWithPaddedRows)
{
    // A 3 by 2 picture: each row holds 9 bytes of BGR data, padded to 12, the next multiple of 4.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(0, 0, qRgb(255, 0, 0));  // top left red
    picture.setPixel(2, 1, qRgb(0, 0, 255));  // bottom right blue
    const QString path = QDir(testsupport::FreshFolder(QStringLiteral("bmp"))).filePath(QStringLiteral("shot.bmp"));
    QFile::remove(path);
    ASSERT_EQ(SaveViewBitmap(path, picture), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray d = file.readAll();
    const int rowSize = 12; // 9 bytes padded to 12
    // 54 bytes of headers plus 24 bytes of pixels give 78 bytes.
    ASSERT_EQ(d.size(), 54 + rowSize * 2);
    auto le32 = [&](int o) {
        return quint32(uchar(d[o])) | quint32(uchar(d[o + 1])) << 8 | quint32(uchar(d[o + 2])) << 16 |
               quint32(uchar(d[o + 3])) << 24;
    };
    EXPECT_EQ(d.left(2), QByteArray("BM"));
    // Offsets follow the BMP layout: file size at 2, pixel data offset at 10, info header size 40
    // at 14, width at 18, height at 22, bits per pixel at 28 and image size at 34. A positive
    // height means the rows are stored bottom-up.
    EXPECT_EQ(le32(2), quint32(d.size()));
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 3u);
    EXPECT_EQ(le32(22), 2u);
    EXPECT_EQ(uchar(d[28]), 24);
    EXPECT_EQ(le32(34), quint32(rowSize * 2));
    // First stored row is the bottom row: its last pixel is blue (B, G, R order).
    EXPECT_EQ(uchar(d[54 + 6]), 255);
    EXPECT_EQ(uchar(d[54 + 8]), 0);
    // Second stored row is the top row: its first pixel is red.
    EXPECT_EQ(uchar(d[54 + rowSize + 2]), 255);
    EXPECT_EQ(uchar(d[54 + rowSize]), 0);
    // An unwritable path returns kResultFileNotWritten.
    EXPECT_EQ(SaveViewBitmap(QStringLiteral("/nonexistent/dir/x.bmp"), picture), kResultFileNotWritten);
}

// Numbers from the sensor become whole numbers only where an int can hold
// them; anything else is the caller's invalid value, never undefined.
TEST(NumberChecks, SensorNumbersBecomeIntsOnlyWhereTheyFit)
{
    struct Case {
        double value;
        int expected;
    };
    // Values are cut toward zero, and both int limits convert exactly. A value beyond either
    // limit, the infinities and NaN give the supplied invalid value, -7.
    const Case cases[] = {
        {.value = 12.9, .expected = 12},
        {.value = -12.9, .expected = -12},
        {.value = 2147483647.0, .expected = 2147483647},
        {.value = -2147483648.0, .expected = -2147483647 - 1},
        {.value = 2147483648.0, .expected = -7},
        {.value = -2147483649.0, .expected = -7},
        {.value = 1e300, .expected = -7},
        {.value = std::numeric_limits<double>::infinity(), .expected = -7},
        {.value = -std::numeric_limits<double>::infinity(), .expected = -7},
        {.value = std::numeric_limits<double>::quiet_NaN(), .expected = -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntOrInvalid(c.value, -7), c.expected) << c.value;
}
