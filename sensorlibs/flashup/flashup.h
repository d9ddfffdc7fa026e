#pragma once
// The update library: loads sensor firmware from a file into a sensor.

namespace flashup {
constexpr int kOk = 0;
// Above 0: the sensor was asked and refused the image (its own codes may
// follow these).
constexpr int kRejected = 1;          // refused without a reason of its own
constexpr int kNotAnImage = 2;        // not a firmware image of this sensor
constexpr int kImageDamaged = 3;      // its length or checksum does not match
// Below 0: the update could not be carried out; the sensor refused nothing.
constexpr int kAddressRefused = -1;
constexpr int kInvalidArgument = -2;
constexpr int kMalformedReply = -3;
constexpr int kNoFile = -4;           // no file name was given
constexpr int kFileUnreadable = -5;   // the file cannot be opened or read
constexpr int kFileSize = -6;         // empty, or larger than a firmware image can be
constexpr int kSensorUnreachable = -7;
constexpr int kNoAnswer = -8;         // the sensor did not finish in time
constexpr int kMaxImageBytes = 64 * 1024 * 1024;
} // namespace flashup

// Keeps the path for the next update: 8-bit text in the local file-name
// encoding. 0, or kInvalidArgument without a path.
int flashup_setfilename(const char* path);
// Sends the kept file to the sensor's XML-RPC port. 0 when the sensor took it;
// otherwise a library code above or the sensor's own code.
int flashup_update(const char* ip, int port);
// Writes a NUL-terminated description of code into buffer (at most size
// characters and the NUL). 0, or kInvalidArgument without a buffer.
int flashup_strerror(int code, char* buffer, int size);
