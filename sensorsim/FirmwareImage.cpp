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
constexpr std::uint16_t kFormat = 1;

quint16 Checksum(QByteArrayView software)
{
    return qChecksum(software, Qt::ChecksumIso3309);
}

} // namespace

QByteArray MakeFirmwareImage(const QByteArray& software)
{
    QByteArray image(kFirmwareHeaderSize, '\0');
    char* header = image.data();
    std::memcpy(header, kMagic, sizeof kMagic);
    qToLittleEndian<quint32>(static_cast<quint32>(software.size()), header + kLengthAt);
    qToLittleEndian<quint16>(Checksum(software), header + kChecksumAt);
    qToLittleEndian<quint16>(kFormat, header + kFormatAt);
    return image + software;
}

QByteArray MakeFirmwareImage(int softwareBytes)
{
    QByteArray software(softwareBytes > 0 ? softwareBytes : 0, '\0');
    for (int i = 0; i < software.size(); ++i)
        software[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
    return MakeFirmwareImage(software);
}

int CheckFirmwareImage(const QByteArray& image)
{
    if (image.isEmpty())
        return flashup::kRejected;
    if (image.size() < kFirmwareHeaderSize || std::memcmp(image.constData(), kMagic, sizeof kMagic) != 0
        || qFromLittleEndian<quint16>(image.constData() + kFormatAt) != kFormat)
        return flashup::kNotAnImage;
    const QByteArrayView software(image.constData() + kFirmwareHeaderSize, image.size() - kFirmwareHeaderSize);
    if (qFromLittleEndian<quint32>(image.constData() + kLengthAt) != static_cast<quint32>(software.size())
        || qFromLittleEndian<quint16>(image.constData() + kChecksumAt) != Checksum(software))
        return flashup::kImageDamaged;
    return 0;
}

} // namespace sensorsim
