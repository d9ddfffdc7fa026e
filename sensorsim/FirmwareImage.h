#pragma once
// The firmware image that the simulated sensor takes: a header of 16 bytes
// before the software itself, which the sensor checks before it keeps the
// image, so that an arbitrary file is refused as a real sensor refuses a
// file that is not its firmware.
//
// Header, little endian: the 8 characters "TOFSIMFW", the length of the
// software in bytes (32 bits), its CRC-16 (ISO 3309, 16 bits) and the header
// format 1 (16 bits).

#include <QByteArray>
#include <QString>

namespace sensorsim {

constexpr int kFirmwareHeaderSize = 16;

// The image of the given software.
QByteArray MakeFirmwareImage(const QByteArray& software);
// An image of that many bytes of software whose contents follow a fixed pattern.
QByteArray MakeFirmwareImage(int softwareBytes);
// 0 for an image the sensor takes; otherwise the sensor's refusal, a code
// above 0: flashup::kRejected (empty), flashup::kNotAnImage (no header of
// this sensor) or flashup::kImageDamaged (length or checksum do not match).
int CheckFirmwareImage(const QByteArray& image);

} // namespace sensorsim
