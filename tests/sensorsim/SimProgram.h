#pragma once
// The sensorsim program, started as a person starts it, on the test's own
// loopback address, with a control pipe; and a live stream read from its
// video port as the sensor library reads one.

#include "RpcCall.h"
#include "VqsStreamFormat.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// Readable QString values in failed expectations.
void PrintTo(const QString& text, std::ostream* out);

namespace simtest {

class SimProgram {
public:
    SimProgram() = default;
    ~SimProgram();
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

    // Starts it with these options, the test's address (unless they name one)
    // and, with control, a pipe of its own; true once it says it listens and
    // reads the pipe. The answers to fault options come next.
    bool Start(const QStringList& options, bool control = true);
    // SIGTERM; its exit code (-1: it crashed or did not end).
    int Stop();
    // The exit code of a program that ends by itself (-1: it crashed or did not end).
    int ExitCode();

    // The next line of its standard output, empty when none comes.
    QString NextLine();
    // Writes a line to the control pipe and returns the answer's first line.
    QString Control(const QString& line);

    sensorwire::RpcOutcome Call(const std::string& method, const XmlRpc::XmlRpcValue& params,
                                XmlRpc::XmlRpcValue& result, int timeoutMs = 20000) const;
    sensorwire::RpcOutcome Call(const std::string& method) const;

    QString Errors() { return QString::fromLocal8Bit(process.readAllStandardError()); }

    QProcess process;
    QString controlPath;
    QString readyLine;
    std::string address;
    int xmlRpcPort = 0;
    int videoPort = 0;
};

// The parameters of vqs.SetNetworkParams that put the sensor on ip with these ports.
XmlRpc::XmlRpcValue NetworkWrite(const std::string& ip, int xmlRpcPort, int videoPort);

// The parts of a "sensorsim: ADDRESS XML-RPC port N, video port M" line; false for another line.
bool ParseListening(const QString& line, std::string& address, int& xmlRpcPort, int& videoPort);

// A live picture stream from the video port.
class LiveStream {
public:
    enum class Read { Frame, Closed, TimedOut };
    ~LiveStream();
    bool Open(const std::string& address, int videoPort);
    // The next frame within timeoutMs.
    Read Next(int timeoutMs);
    std::uint32_t sequence = 0;   // of the last frame read
    int sensorState = 0;          // header word 20 of the last frame read

private:
    int m_fd = -1;
    std::unique_ptr<sensorwire::FramePayload> m_payload = std::make_unique<sensorwire::FramePayload>();
};

} // namespace simtest
