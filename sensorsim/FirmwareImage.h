#pragma once
// The firmware image that the simulated sensor takes: a header before the
// software itself, which the sensor checks before it keeps the image, so
// that an arbitrary file is refused as a real sensor refuses a file that is
// not its firmware.
//
// Header, little endian: the 8 characters "TOFSIMFW", the length of the
// software in bytes (32 bits), its CRC-16 (ISO 3309, 16 bits), the header
// format (16 bits) and, from format 2 on, the software version that the
// sensor reports once it runs the image (32 bits, 0 or more). Images of
// format 1 (16 bytes of header, no version) are still taken; the sensor
// keeps its version with them.

#include <QByteArray>
#include <QString>

namespace sensorsim {

// The header of the images MakeFirmwareImage writes (format 2).
constexpr int kFirmwareHeaderSize = 20;
// The version they carry unless another is asked for: one above the version
// the simulated sensor starts with, so that a reconnect shows the update took.
constexpr int kDefaultFirmwareVersion = 141;

// The image of the given software.
QByteArray MakeFirmwareImage(const QByteArray& software, int version = kDefaultFirmwareVersion);
// An image of that many bytes of software whose contents follow a fixed pattern.
QByteArray MakeFirmwareImage(int softwareBytes, int version = kDefaultFirmwareVersion);
// 0 for an image the sensor takes; otherwise the sensor's refusal, a code
// above 0: flashup::kRejected (empty), flashup::kNotAnImage (no header of
// this sensor) or flashup::kImageDamaged (length, checksum or version do not
// hold).
int CheckFirmwareImage(const QByteArray& image);
// The software version of an image the sensor takes; -1 for one of format 1,
// which carries none, and for an image it refuses.
int FirmwareImageVersion(const QByteArray& image);

} // namespace sensorsim
