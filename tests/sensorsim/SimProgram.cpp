/*
 * Starts the sensorsim program as a child process and talks to it the way a person and a client
 * would. Start reads its first output line and parses the address and ports from it with
 * ParseListening. Call then uses those parsed fields for XML-RPC, and Control writes fault lines
 * into the named pipe and reads the program's answer back from standard output through NextLine.
 * Start must succeed before Call or Control is used. LiveStream connects on its own to the video
 * port, sends the hello and reads frames as a fixed-size prefix followed by a fixed-size payload.
 */
#include "SimProgram.h"

#include "LoopbackAddress.h"
#include "TcpLink.h"
#include "TestEnvironment.h"

#include <QRegularExpression>

#include <ostream>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// Converts to std::string and wraps it in quotes, so a mismatched line shows up in a failure
// message as text instead of bytes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace simtest {

namespace {
// The same bound applies to starting, to each wait for output, to stopping and to the body of a
// frame.
constexpr int kWaitMs = 30000; // generous: it counts only when something is wrong
constexpr int kSensorStateWord = 20; // of the picture header
}

XmlRpc::XmlRpcValue NetworkWrite(const std::string& ip, int xmlRpcPort, int videoPort)
{
    // The whole settings struct goes in params[0], so it is the call's single positional
    // parameter; dhcp is 0 and mac is empty.
    XmlRpc::XmlRpcValue network;
    network["dhcp"] = 0;
    network["ip"] = ip;
    network["mask"] = "255.0.0.0";
    network["gateway"] = "127.0.0.1";
    network["xmlRpcPort"] = xmlRpcPort;
    network["videoPort"] = videoPort;
    network["mac"] = "";
    XmlRpc::XmlRpcValue params;
    params[0] = network;
    return params;
}

bool ParseListening(const QString& line, std::string& address, int& xmlRpcPort, int& videoPort)
{
    // The optional prefix lets one pattern read both the start line and the line printed after a
    // network write. For example, "sensorsim: restarted after a network write: ADDRESS XML-RPC
    // port 8085, video port 50012" yields ADDRESS, 8085 and 50012.
    static const QRegularExpression pattern(
        QStringLiteral(R"(sensorsim: (?:restarted after a network write: )?(\S+) XML-RPC port (\d+), video port (\d+))"));
    const QRegularExpressionMatch match = pattern.match(line);
    // When the line does not match, the output arguments keep the values they already had.
    if (!match.hasMatch())
        return false;
    address = match.captured(1).toStdString();
    xmlRpcPort = match.captured(2).toInt();
    videoPort = match.captured(3).toInt();
    return true;
}

SimProgram::~SimProgram()
{
    // Stops a program that is still running, so no sensorsim outlives the object that started it.
    if (process.state() != QProcess::NotRunning)
        Stop();
}

bool SimProgram::Start(const QStringList& options, bool control)
{
    QStringList arguments = options;
    // Only the option name is looked for, so an "--address" anywhere in the list keeps the test's
    // default address out.
    if (!arguments.contains(QStringLiteral("--address")))
        arguments << QStringLiteral("--address") << testsupport::TestLoopbackAddress();
    if (control) {
        // A fresh folder for each start means the pipe path never exists beforehand; the program
        // refuses a control path that already exists.
        controlPath = testsupport::FreshFolder(QStringLiteral("sim-control")) + QStringLiteral("/control");
        arguments << QStringLiteral("--control") << controlPath;
    }
    process.start(testsupport::BinFolder() + QStringLiteral("/sensorsim"), arguments);
    if (!process.waitForStarted(kWaitMs))
        return false;
    // The first output line must be the listening line. It is kept for failure messages, and its
    // parsed fields are what Call connects to.
    readyLine = NextLine();
    if (!ParseListening(readyLine, address, xmlRpcPort, videoPort))
        return false;
    // With a pipe, the second line must confirm it. Answers to fault options printed at start come
    // after this line, which is why tests read them with NextLine once Start returns.
    return !control || NextLine() == QStringLiteral("sensorsim: reading fault lines from ") + controlPath;
}

int SimProgram::ExitCode()
{
    // Sends no signal and only waits for the program to end by itself; if it is still running
    // after kWaitMs, the result is -1.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(kWaitMs))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int SimProgram::Stop()
{
    // SIGTERM comes first so the program can end on its own terms. If it has not ended within
    // kWaitMs, it is killed and -1 is returned, even if the kill then ends it.
    process.terminate();
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(kWaitMs);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString SimProgram::NextLine()
{
    // Waits until a whole line is buffered, because a partial line is never returned. Each wait
    // has its own kWaitMs, and a wait in which no data arrives gives an empty string.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(kWaitMs))
            return {};
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

QString SimProgram::Control(const QString& line)
{
    // Opening for writing waits for the reader, which the program holds open.
    const int fd = ::open(controlPath.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    // A short or failed write counts as failure: the pipe is closed and nothing is read, so no
    // answer is awaited.
    const bool written = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    ::close(fd);
    // Only the answer's first line is read; further lines, such as the entries of the call log,
    // are left for NextLine.
    return written ? NextLine() : QString();
}

sensorwire::RpcOutcome SimProgram::Call(const std::string& method, const XmlRpc::XmlRpcValue& params,
                                        XmlRpc::XmlRpcValue& result, int timeoutMs) const
{
    // Uses the address and port parsed at Start, or the ones a test has set after a network write
    // moved the sensor.
    return sensorwire::CallRpc(address, xmlRpcPort, method, params, result, timeoutMs);
}

sensorwire::RpcOutcome SimProgram::Call(const std::string& method) const
{
    XmlRpc::XmlRpcValue none, result;
    return Call(method, none, result);
}

LiveStream::~LiveStream()
{
    sensorwire::CloseSocket(m_fd);
}

bool LiveStream::Open(const std::string& address, int videoPort)
{
    // Open succeeds only if the connection is made and the whole hello is sent, each within
    // kWaitMs.
    m_fd = sensorwire::ConnectTcp(address, videoPort, kWaitMs);
    return m_fd >= 0
           && sensorwire::SendAll(m_fd, sensorwire::kLiveHello, sizeof sensorwire::kLiveHello,
                                  sensorwire::Clock::now() + std::chrono::milliseconds(kWaitMs));
}

LiveStream::Read LiveStream::Next(int timeoutMs)
{
    // A single deadline covers the whole prefix, not each read.
    const auto deadline = sensorwire::Clock::now() + std::chrono::milliseconds(timeoutMs);
    sensorwire::FramePrefix prefix{};
    char* into = reinterpret_cast<char*>(&prefix);
    std::size_t got = 0;
    while (got < sizeof prefix) {
        const long read = sensorwire::ReceiveSome(m_fd, into + got, sizeof prefix - got, deadline);
        if (read == sensorwire::kTimedOut)
            return got == 0 ? Read::TimedOut : Read::Closed;
        if (read <= 0)
            return Read::Closed;
        got += std::size_t(read);
    }
    // The rest of a frame that has begun follows at once.
    if (prefix.magic != sensorwire::kFrameMagic || prefix.payloadSize != sensorwire::kFramePayloadSize
        || !sensorwire::ReceiveAll(m_fd, m_payload.get(), sizeof *m_payload,
                                   sensorwire::Clock::now() + std::chrono::milliseconds(kWaitMs)))
        return Read::Closed;
    // sequence and sensorState change only after a complete, well-formed frame.
    sequence = prefix.sequence;
    sensorState = int(m_payload->header.Words[kSensorStateWord]);
    return Read::Frame;
}

} // namespace simtest
