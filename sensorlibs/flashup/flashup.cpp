/*
 * Implements the firmware update library. flashup_setfilename stores a path under a mutex.
 * flashup_update copies that path, checks the arguments, the address and the file size, reads the
 * whole file, and sends it with its file name in one XML-RPC call bounded by the current timeout.
 * It then maps the call's outcome to the library's codes. flashup_setfilename must succeed before
 * flashup_update, or the update returns kNoFile.
 */
#include "flashup.h"
#include "FlashupTuning.h"

#include "NetworkGuard.h"
#include "RpcCall.h"
#include "VqsWire.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <mutex>
#include <string>

using namespace flashup;

namespace {

constexpr const char* kUpdateMethod = "flash.Update";
// Atomic so the timeout can be changed while an update on another thread reads it.
std::atomic<int> g_updateTimeoutMs{kDefaultUpdateTimeoutMs};

std::mutex g_pathMutex;
std::string g_path;

std::string Describe(int code)
{
    switch (code) {
    case kOk: return "The sensor software was updated.";
    case kNoFile: return "No firmware file was chosen.";
    case kFileUnreadable: return "The firmware file cannot be read.";
    case kFileSize: return "The firmware file is empty or too large.";
    case kSensorUnreachable: return "The sensor cannot be reached.";
    case kNoAnswer: return "The sensor did not finish the update in time.";
    case kRejected: return "The sensor refused the firmware file.";
    case kNotAnImage: return "The file is not a firmware image of this sensor.";
    case kImageDamaged: return "The firmware image is damaged: its length or checksum does not match.";
    case kAddressRefused: return "The sensor address may not be reached.";
    case kInvalidArgument: return "Invalid arguments for the update.";
    case kMalformedReply: return "The sensor's answer cannot be read.";
    default:
        // Unlisted positive codes come from the sensor itself, so they are reported as its refusal
        // rather than a library failure.
        return code > 0 ? "The sensor refused the update with code " + std::to_string(code) + "."
                        : "The update failed with code " + std::to_string(code) + ".";
    }
}

} // namespace

int flashup::SetUpdateTimeoutMs(int ms)
{
    // exchange stores the new limit and returns the old one in a single step; a value of 0 or -5
    // stores the 120000 ms default.
    return g_updateTimeoutMs.exchange(ms > 0 ? ms : kDefaultUpdateTimeoutMs);
}

int flashup::UpdateTimeoutMs() { return g_updateTimeoutMs.load(); }

int flashup_setfilename(const char* path)
{
    if (!path)
        return kInvalidArgument;
    std::lock_guard<std::mutex> guard(g_pathMutex);
    // Reading stops at a NUL or after 4096 bytes, so a longer path is cut there.
    g_path = sensorwire::TextOf(path, 4096);
    return kOk;
}

int flashup_update(const char* ip, int port)
{
    if (!ip || port <= 0 || port > 65535)
        return kInvalidArgument;
    std::string path;
    {
        std::lock_guard<std::mutex> guard(g_pathMutex);
        // Copying under the lock lets another thread set a new path while this update runs without
        // changing the file being sent.
        path = g_path;
    }
    if (path.empty())
        return kNoFile;
    const std::string host = sensorwire::TextOf(ip, 256);
    if (!platform::IsAddressAllowed(QString::fromStdString(host)))
        return kAddressRefused;
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly))
        return kFileUnreadable;
    // The size is checked before reading, so a file over kMaxImageBytes is never loaded.
    if (file.size() <= 0 || file.size() > kMaxImageBytes)
        return kFileSize;
    const QByteArray bytes = file.readAll();
    // A short read counts as unreadable instead of sending a truncated image.
    if (bytes.size() != file.size())
        return kFileUnreadable;

    XmlRpc::XmlRpcValue params;
    params[0] = sensorwire::FromBytes(std::vector<char>(bytes.begin(), bytes.end()));
    params[1] = QFileInfo(file).fileName().toUtf8().toStdString();
    XmlRpc::XmlRpcValue result;
    const sensorwire::RpcOutcome outcome = sensorwire::CallRpc(host, port, kUpdateMethod, params, result, UpdateTimeoutMs());
    switch (outcome.kind) {
    case sensorwire::RpcOutcome::Ok:
        // The reply must be an int and is returned as is, so 0 means success and any other value
        // is the sensor's own code.
        return result.getType() == XmlRpc::XmlRpcValue::TypeInt ? int(result) : kMalformedReply;
    // A fault with code 0 becomes kRejected so that it cannot read as success.
    case sensorwire::RpcOutcome::Fault: return outcome.faultCode != 0 ? outcome.faultCode : kRejected;
    case sensorwire::RpcOutcome::Refused: return kAddressRefused;
    case sensorwire::RpcOutcome::TimedOut: return kNoAnswer;
    case sensorwire::RpcOutcome::Malformed: return kMalformedReply;
    case sensorwire::RpcOutcome::Unreachable:
    case sensorwire::RpcOutcome::Dropped: return kSensorUnreachable;
    }
    return kMalformedReply;
}

int flashup_strerror(int code, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return kInvalidArgument;
    // The description is cut to size - 1 characters; a size of 1 gives an empty string.
    sensorwire::CopyText(buffer, static_cast<std::size_t>(size), Describe(code));
    return kOk;
}
