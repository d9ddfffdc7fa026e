/*
 * Builds and checks firmware images: a little-endian header followed by the software bytes. The
 * header holds an eight-byte magic, the software length at byte 8, a CRC-16 of the software
 * (qChecksum, ISO 3309) at byte 12 and a format at byte 14. Format 2 adds a signed 32-bit version
 * at byte 16; format 1 has a 16-byte header and no version. Both make functions write format 2,
 * and CheckFirmwareImage and FirmwareImageVersion read either format.
 */
#include "FirmwareImage.h"

#include "flashup.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace sensorsim {

namespace {

constexpr char kMagic[8] = {'T', 'O', 'F', 'S', 'I', 'M', 'F', 'W'};
constexpr int kLengthAt = 8;
constexpr int kChecksumAt = 12;
constexpr int kFormatAt = 14;
constexpr int kVersionAt = 16;
constexpr std::uint16_t kFormatWithoutVersion = 1;
constexpr std::uint16_t kFormatWithVersion = 2;
constexpr int kHeaderSizeWithoutVersion = 16;

quint16 Checksum(QByteArrayView software)
{
    return qChecksum(software, Qt::ChecksumIso3309);
}

// The header's size by its format; 0 for a format the sensor does not know.
int HeaderSize(const QByteArray& image)
{
    // Fewer than 16 bytes cannot hold the format field, so such an image is refused before that
    // field is read.
    if (image.size() < kHeaderSizeWithoutVersion || std::memcmp(image.constData(), kMagic, sizeof kMagic) != 0)
        return 0;
    switch (qFromLittleEndian<quint16>(image.constData() + kFormatAt)) {
    case kFormatWithoutVersion: return kHeaderSizeWithoutVersion;
    // A format 2 image shorter than the full header counts as no image rather than a damaged one.
    case kFormatWithVersion: return image.size() >= kFirmwareHeaderSize ? kFirmwareHeaderSize : 0;
    default: return 0;
    }
}

} // namespace

QByteArray MakeFirmwareImage(const QByteArray& software, int version)
{
    // The header starts zero-filled, so any bytes past the version stay zero.
    QByteArray image(kFirmwareHeaderSize, '\0');
    char* header = image.data();
    std::memcpy(header, kMagic, sizeof kMagic);
    qToLittleEndian<quint32>(static_cast<quint32>(software.size()), header + kLengthAt);
    qToLittleEndian<quint16>(Checksum(software), header + kChecksumAt);
    qToLittleEndian<quint16>(kFormatWithVersion, header + kFormatAt);
    qToLittleEndian<qint32>(version, header + kVersionAt);
    return image + software;
}

QByteArray MakeFirmwareImage(int softwareBytes, int version)
{
    QByteArray software(softwareBytes > 0 ? softwareBytes : 0, '\0');
    // A repeatable byte pattern: i=1 gives 31, and i=251 gives (7781+1)&0xff = 102. A size of zero
    // or less gives no software.
    for (int i = 0; i < software.size(); ++i)
        software[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
    return MakeFirmwareImage(software, version);
}

int CheckFirmwareImage(const QByteArray& image)
{
    if (image.isEmpty())
        return flashup::kRejected;
    const int headerSize = HeaderSize(image);
    if (headerSize == 0)
        return flashup::kNotAnImage;
    const QByteArrayView software(image.constData() + headerSize, image.size() - headerSize);
    // The length field must match the bytes after the header exactly, so extra trailing bytes
    // count as damage too.
    if (qFromLittleEndian<quint32>(image.constData() + kLengthAt) != static_cast<quint32>(software.size())
        || qFromLittleEndian<quint16>(image.constData() + kChecksumAt) != Checksum(software))
        return flashup::kImageDamaged;
    // A negative version counts as damage, so MakeFirmwareImage with a negative version builds an
    // image this check refuses.
    if (headerSize == kFirmwareHeaderSize && qFromLittleEndian<qint32>(image.constData() + kVersionAt) < 0)
        return flashup::kImageDamaged;
    return 0;
}

int FirmwareImageVersion(const QByteArray& image)
{
    // Returns -1 both for an invalid image and for a valid format 1 image, which carries no
    // version.
    if (CheckFirmwareImage(image) != 0 || HeaderSize(image) != kFirmwareHeaderSize)
        return -1;
    return qFromLittleEndian<qint32>(image.constData() + kVersionAt);
}

} // namespace sensorsim
