/*
 * Tests the flashup library's firmware upload against a simulated sensor on a loopback address.
 * The fixture starts the sensor and writes a 70000-byte image into a fresh folder. Each test then
 * picks a file with flashup_setfilename and sends it with flashup_update to the sensor's XML-RPC
 * port. Results are checked from both sides: the code flashup_update returns, and the sensor's
 * state, meaning its update count, the last image it received and the software version it reports.
 * flashup_strerror must describe every code and stay within the buffer it is given.
 */
#include "FirmwareImage.h"
#include "SimSensor.h"
#include "TestEnvironment.h"
#include "flashup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

// Each test gets its own simulated sensor and a fresh folder with a default image at path, so
// tests share nothing.
class FlashupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sensorsim::SimOptions options;
        // Must match the address that Update passes to flashup_update, because the two are written
        // out separately.
        options.address = "127.0.4.2";
        options.detectionPort = -1;
        sensor = std::make_unique<sensorsim::SimSensor>(options);
        ASSERT_EQ(sensor->Start(), 0);
        folder = testsupport::FreshFolder("firmware");
        // Installing this image makes the sensor report version 141, as the first case of the
        // refusal test expects.
        image = sensorsim::MakeFirmwareImage(70000);
        path = Write("vqs510.bin", image);
    }

    // The file at name below the test's folder; folders on the way are made.
    QString Write(const QString& name, const QByteArray& content) const
    {
        // The name may hold folders. For example, "Прошивка/датчик.bin" makes
        // QFileInfo(file).path() end in /Прошивка, and mkpath creates that folder first. Failures
        // are only EXPECTs, so the path is still returned and the later Choose or Update shows the
        // fault.
        const QString file = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        EXPECT_TRUE(testsupport::WriteFileBytes(file, content));
        return file;
    }

    // The path as the program hands it over: in the local file-name encoding.
    static int Choose(const QString& file) { return flashup_setfilename(QFile::encodeName(file).constData()); }

    int Update() { return flashup_update("127.0.4.2", sensor->XmlRpcPort()); }

    // Copies the bytes the sensor last received as firmware into a QByteArray, so they compare
    // directly with the written content.
    QByteArray LastImage() const
    {
        const sensorsim::SimState state = sensor->State();
        return QByteArray(reinterpret_cast<const char*>(state.lastFirmware.data()),
                          static_cast<qsizetype>(state.lastFirmware.size()));
    }

    std::string Describe(int code)
    {
        // The buffer is zeroed and passed as 255 bytes, so the result stays terminated even if all
        // 255 bytes are written.
        char text[256] = {};
        EXPECT_EQ(flashup_strerror(code, text, 255), 0);
        return text;
    }

    std::unique_ptr<sensorsim::SimSensor> sensor;
    QString folder;
    QByteArray image;
    QString path;
};

TEST_F(FlashupTest, FileReachesTheSensorFromAnyFolder)
{
    // Plain ASCII, Cyrillic and accented Latin folders and files: each path must survive the local
    // file-name encoding done by Choose.
    const QString names[] = {QStringLiteral("vqs510.bin"), QStringLiteral("Прошивка/датчик.bin"),
                             QStringLiteral("caf\u00e9/\u00e9t\u00e9.bin")};
    int updates = 0;
    for (const QString& name : names) {
        // The name's UTF-8 repeated 1000 times becomes the software, so every image differs and
        // LastImage shows which file arrived.
        const QByteArray content = sensorsim::MakeFirmwareImage(name.toUtf8().repeated(1000));
        ASSERT_EQ(Choose(Write(name, content)), 0);
        ASSERT_EQ(Update(), 0) << name.toStdString();
        EXPECT_EQ(sensor->State().firmwareUpdates, ++updates) << name.toStdString();
        EXPECT_EQ(LastImage(), content) << name.toStdString();
    }
}

// The cases run in order on one sensor, so the version column carries over. After the image
// without software the sensor reports 150, and every later case either keeps 150 or is refused.
TEST_F(FlashupTest, TheSensorTakesOnlyItsOwnImagesAndRefusesTheRestAbove0)
{
    QByteArray otherSoftware = image;
    // One bit is flipped 100 bytes into the software. The size stays right, so only a check of the
    // content can find the change.
    otherSoftware[sensorsim::kFirmwareHeaderSize + 100] ^= 0x01;
    QByteArray wrongMagic = image;
    wrongMagic[0] = 'X';
    // An image of the first format: 16 bytes of header, no software version.
    QByteArray firstFormat = sensorsim::MakeFirmwareImage(QByteArray("old software"), 0);
    // Four bytes at offset 16 are taken out and byte 14 is set to 1, turning a current image into
    // that format.
    firstFormat.remove(16, 4);
    firstFormat[14] = 1;
    const struct {
        const char* what;
        QByteArray content;
        int code;
        int version; // the software version it reports afterwards
    } cases[] = {
        {"an image of the sensor", image, 0, 141},
        {"an image of another version", sensorsim::MakeFirmwareImage(500, 163), 0, 163},
        {"an image without software", sensorsim::MakeFirmwareImage(QByteArray(), 150), 0, 150},
        {"an image of the first format keeps the version", firstFormat, 0, 150},
        {"a file of another kind", QByteArray(40000, '\x5a'), flashup::kNotAnImage, 150},
        {"another header", wrongMagic, flashup::kNotAnImage, 150},
        {"shorter than the header", image.left(sensorsim::kFirmwareHeaderSize - 1), flashup::kNotAnImage, 150},
        {"cut short", image.left(image.size() - 1), flashup::kImageDamaged, 150},
        {"a byte more", image + '\0', flashup::kImageDamaged, 150},
        {"a byte of the software changed", otherSoftware, flashup::kImageDamaged, 150},
    };
    for (const auto& c : cases) {
        const int before = sensor->State().firmwareUpdates;
        ASSERT_EQ(Choose(Write(QStringLiteral("case.bin"), c.content)), 0);
        EXPECT_EQ(Update(), c.code) << c.what;
        // The update count grows by one only for code 0; a refused image must leave it unchanged.
        EXPECT_EQ(sensor->State().firmwareUpdates, before + (c.code == 0 ? 1 : 0)) << c.what;
        if (c.code == 0) {
            EXPECT_EQ(LastImage(), c.content) << c.what;
        }
        EXPECT_EQ(sensor->State().softwareVersion, c.version) << c.what;
        // Code 0 needs a description as well.
        EXPECT_FALSE(Describe(c.code).empty()) << c.what;
    }
}

TEST_F(FlashupTest, ScriptedFailureIsReturnedAndExplained)
{
    ASSERT_EQ(Choose(path), 0);
    // A positive code, a negative code and an otherwise unused code are each scripted as the
    // sensor's answer and must come back unchanged.
    for (int code : {5, -3, 77}) {
        sensor->ScriptResult(sensorsim::kFirmwareUpdateMethod, code);
        EXPECT_EQ(Update(), code);
        EXPECT_FALSE(Describe(code).empty());
    }
    // The description of 77 must contain the number itself.
    EXPECT_NE(Describe(77).find("77"), std::string::npos);
    // No scripted call counted as an installed update.
    EXPECT_EQ(sensor->State().firmwareUpdates, 0);
}

// A sensor that was never asked refused nothing: every such code is below 0.
TEST_F(FlashupTest, AnUpdateThatIsNotCarriedOutGivesACodeBelow0)
{
    const QString empty = Write(QStringLiteral("empty.bin"), QByteArray());
    const struct {
        const char* what;
        QString file;
        const char* ip;
        int port; // 0: the sensor's
        int code;
    } cases[] = {
        {"no file chosen", QString(), "127.0.4.2", 0, flashup::kNoFile},
        {"a file that is not there", path + QStringLiteral(".missing"), "127.0.4.2", 0, flashup::kFileUnreadable},
        {"a folder", folder, "127.0.4.2", 0, flashup::kFileUnreadable},
        {"an empty file", empty, "127.0.4.2", 0, flashup::kFileSize},
        {"an address off the machine", path, "192.168.100.1", 80, flashup::kAddressRefused},
        {"nobody at the address", path, "127.0.4.3", 1, flashup::kSensorUnreachable},
        {"no port", path, "127.0.4.2", -1, flashup::kInvalidArgument},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Choose(c.file), 0) << c.what;
        // An entry of 0 means the sensor's own port and a negative entry means port 0. For
        // example, "no port" passes 0 and gets kInvalidArgument. Any other port is passed as it
        // is.
        const int port = c.port == 0 ? sensor->XmlRpcPort() : c.port < 0 ? 0 : c.port;
        const int code = flashup_update(c.ip, port);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_LT(code, 0) << c.what;
    }
    // None of the cases reached the sensor's firmware method.
    EXPECT_EQ(sensor->CallCount(sensorsim::kFirmwareUpdateMethod), 0);
}

TEST_F(FlashupTest, DescriptionStaysWithinTheBuffer)
{
    char text[12];
    // Filled with 'x' so that any byte written beyond the given size would show.
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(flashup_strerror(flashup::kSensorUnreachable, text, 8), 0);
    // A size of 8 leaves room for seven characters and the terminator, so the description of
    // kSensorUnreachable is cut to 7 characters.
    EXPECT_EQ(std::strlen(text), 7u);
    EXPECT_EQ(text[8], 'x');
    // A null buffer is refused with kInvalidArgument.
    EXPECT_EQ(flashup_strerror(1, nullptr, 10), flashup::kInvalidArgument);
}
