#pragma once
// The update library: loads sensor firmware from a file into a sensor.

namespace flashup {
constexpr int kOk = 0;
constexpr int kNoFile = 1;            // no file name was given
constexpr int kFileUnreadable = 2;
constexpr int kFileSize = 3;          // empty, or larger than a firmware image can be
constexpr int kSensorUnreachable = 4;
constexpr int kNoAnswer = 5;          // the sensor did not finish in time
constexpr int kRejected = 6;          // the sensor refused the image
constexpr int kAddressRefused = -1;
constexpr int kInvalidArgument = -2;
constexpr int kMalformedReply = -3;
constexpr int kMaxImageBytes = 64 * 1024 * 1024;
} // namespace flashup

// Keeps the path for the next update. 0, or kInvalidArgument without a path.
int flashup_setfilename(const char* path);
// Sends the kept file to the sensor's XML-RPC port. 0 when the sensor took it;
// otherwise a library code above or the sensor's own code.
int flashup_update(const char* ip, int port);
// Writes a NUL-terminated description of code into buffer (at most size
// characters and the NUL). 0, or kInvalidArgument without a buffer.
int flashup_strerror(int code, char* buffer, int size);
