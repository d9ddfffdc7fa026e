// The firmware images of the simulated sensor: the tool a user writes one
// with, and the header check of the sensor.

#include "FirmwareImage.h"
#include "TestEnvironment.h"
#include "flashup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QtEndian>

namespace {

// What one run of the firmware tool left behind, compared with the exit code and image bytes each
// case expects.
struct ToolRun {
    int exitCode = -1;
    QByteArray written; // the image file, empty when none was written
};

// Runs sensorsim-firmware from the build's bin folder with the image path as the last argument,
// waits up to 20 seconds, then reads back whatever is at that path. A file the tool never wrote
// leaves written empty, which the refusal test relies on.
ToolRun RunTool(const QStringList& options, const QString& image)
{
    QProcess tool;
    tool.start(testsupport::BinFolder() + "/sensorsim-firmware", options + QStringList{image});
    EXPECT_TRUE(tool.waitForFinished(20000));
    ToolRun run;
    // exitCode() means nothing after a crash, so only a normal exit keeps it; otherwise -1.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    QFile file(image);
    // If the file cannot be opened, the run is not failed; written simply stays empty.
    if (file.open(QIODevice::ReadOnly))
        run.written = file.readAll();
    return run;
}

} // namespace

TEST(FirmwareTool, WritesImagesThatTheSensorTakes)
{
    const QString folder = testsupport::FreshFolder("firmware-tool");
    const QByteArray software("the software of a sensor");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "/software.bin", software));
    // Each case pairs options with the software length the image must carry. With --size 3000000,
    // the file must be kFirmwareHeaderSize + 3000000 bytes long.
    const struct {
        const char* what;
        QStringList options;
        qsizetype softwareBytes;
    } cases[] = {
        {"the default size", {}, 100000},
        {"a size asked for", {"--size", "3000000"}, 3000000},
        {"no software", {"--size", "0"}, 0},
        {"the software of a file", {"--software", folder + "/software.bin"}, software.size()},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so an image left by an earlier case cannot be read back
        // as this case's image.
        const QString image = testsupport::FreshFolder("firmware-tool-out") + "/image.bin";
        const ToolRun run = RunTool(c.options, image);
        ASSERT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(run.written.size(), sensorsim::kFirmwareHeaderSize + c.softwareBytes) << c.what;
        EXPECT_EQ(sensorsim::CheckFirmwareImage(run.written), 0) << c.what;
        EXPECT_EQ(sensorsim::FirmwareImageVersion(run.written), 141) << c.what << ": one above the sensor's 140";
    }
    // --version sets the header's version, and --size 10 keeps this image small.
    const ToolRun versioned = RunTool({"--version", "205", "--size", "10"}, folder + "/versioned.bin");
    ASSERT_EQ(versioned.exitCode, 0);
    EXPECT_EQ(sensorsim::FirmwareImageVersion(versioned.written), 205);
    const ToolRun fromFile = RunTool({"--software", folder + "/software.bin"}, folder + "/image.bin");
    // Everything after the header is the software file's bytes, unchanged.
    EXPECT_EQ(fromFile.written.mid(sensorsim::kFirmwareHeaderSize), software);
}

TEST(FirmwareTool, RefusesWhatItCannotDoAndWritesNothing)
{
    const QString folder = testsupport::FreshFolder("firmware-tool-refused");
    // Each refusal must give its exit code and leave no file. Code 2 is for an option value that
    // is not a non-negative decimal number. Code 1 is for software that cannot be read or an image
    // folder that does not exist.
    const struct {
        const char* what;
        QStringList options;
        QString image;
        int exitCode;
    } cases[] = {
        {"a size that is no number", {"--size", "many"}, folder + "/a.bin", 2},
        {"a negative size", {"--size", "-5"}, folder + "/b.bin", 2},
        {"a version that is no number", {"--version", "1.4"}, folder + "/e.bin", 2},
        {"a negative version", {"--version", "-1"}, folder + "/f.bin", 2},
        {"software that is not there", {"--software", folder + "/none.bin"}, folder + "/c.bin", 1},
        {"a folder that is not there", {}, folder + "/none/d.bin", 1},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.options, c.image);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_TRUE(run.written.isEmpty()) << c.what;
        // An empty written also fits an empty file, so the path must not exist at all.
        EXPECT_FALSE(QFile::exists(c.image)) << c.what;
    }
}

// The header as a description of the format would give it, built by hand:
// format 1 ends after the format field, format 2 adds the software version.
TEST(FirmwareImage, TheHeaderIsCheckedFieldByField)
{
    const QByteArray software("0123456789");
    // Builds the image by hand: 8 bytes of magic, then the software length (little-endian 32
    // bits), the checksum (16 bits) and the format (16 bits), then the optional version bytes and
    // the ten software bytes. That makes the fixed part 16 bytes, and a format 2 header 20 bytes
    // with its signed 32-bit version.
    auto header = [&software](const char* magic, quint32 length, quint16 checksum, quint16 format,
                              const QByteArray& version = QByteArray()) {
        QByteArray bytes(magic, 8);
        char number[4];
        qToLittleEndian<quint32>(length, number);
        bytes.append(number, 4);
        qToLittleEndian<quint16>(checksum, number);
        bytes.append(number, 2);
        qToLittleEndian<quint16>(format, number);
        bytes.append(number, 2);
        return bytes + version + software;
    };
    auto version = [](qint32 value) {
        char number[4];
        qToLittleEndian<qint32>(value, number);
        return QByteArray(number, 4);
    };
    // The header's checksum is the ISO 3309 CRC-16 of the software bytes alone, not of the header.
    const quint16 crc = qChecksum(software, Qt::ChecksumIso3309);
    // Code 0 accepts the image. kRejected is for empty input. kNotAnImage is for an unknown magic
    // or format, or a header too short for its fields. kImageDamaged is for readable fields that
    // disagree with the image: a negative version, a length other than the 10 bytes that follow,
    // or a checksum with one bit flipped. The truncated case keeps the 16 fixed bytes plus only 2
    // of the 4 version bytes, so it is not an image rather than a damaged one.
    // FirmwareImageVersion gives -1 for every refused image and for format 1, which has no
    // version.
    const struct {
        const char* what;
        QByteArray image;
        int code;
        int version; // what the sensor reports once it runs the image; -1 none
    } cases[] = {
        {"format 2, as the sensor expects it", header("TOFSIMFW", 10, crc, 2, version(152)), 0, 152},
        {"format 2, version 0", header("TOFSIMFW", 10, crc, 2, version(0)), 0, 0},
        {"format 1, without a version", header("TOFSIMFW", 10, crc, 1), 0, -1},
        {"what the tool writes", sensorsim::MakeFirmwareImage(software), 0, 141},
        {"what the tool writes for version 7", sensorsim::MakeFirmwareImage(software, 7), 0, 7},
        {"nothing", QByteArray(), flashup::kRejected, -1},
        {"another magic", header("TOFSIMFX", 10, crc, 2, version(152)), flashup::kNotAnImage, -1},
        {"another header format", header("TOFSIMFW", 10, crc, 3, version(152)), flashup::kNotAnImage, -1},
        {"format 2 without room for its version", header("TOFSIMFW", 0, 0xffff, 2, QByteArray(2, '\0')).left(18),
         flashup::kNotAnImage, -1},
        {"a version below 0", header("TOFSIMFW", 10, crc, 2, version(-1)), flashup::kImageDamaged, -1},
        {"a length too large", header("TOFSIMFW", 11, crc, 2, version(152)), flashup::kImageDamaged, -1},
        {"a length too small", header("TOFSIMFW", 9, crc, 2, version(152)), flashup::kImageDamaged, -1},
        {"another checksum", header("TOFSIMFW", 10, quint16(crc ^ 0x8000), 2, version(152)), flashup::kImageDamaged, -1},
        {"format 1, a length too large", header("TOFSIMFW", 11, crc, 1), flashup::kImageDamaged, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sensorsim::CheckFirmwareImage(c.image), c.code) << c.what;
        EXPECT_EQ(sensorsim::FirmwareImageVersion(c.image), c.version) << c.what;
    }
    // The tool's builder must produce, byte for byte, the format 2 header described above.
    EXPECT_EQ(sensorsim::MakeFirmwareImage(software, 152), header("TOFSIMFW", 10, crc, 2, version(152)));
}
