// The sensorsim program as a person drives it: fault options at its start,
// fault lines on its control pipe while it runs, each seen at the sensor's
// ports over loopback.

#include "SimProgram.h"

#include "LoopbackAddress.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <future>

using sensorwire::RpcOutcome;
using simtest::LiveStream;
using simtest::NetworkWrite;
using simtest::SimProgram;

namespace {

// The fault code of a call, 0 when it was answered.
int FaultOf(const RpcOutcome& outcome)
{
    // Fault gives its code, Ok gives 0, and every other outcome, such as Dropped or Unreachable,
    // gives 1. A call that was cut off therefore never passes for an answer or for a refusal code.
    return outcome.kind == RpcOutcome::Fault ? outcome.faultCode : outcome.kind == RpcOutcome::Ok ? 0 : 1;
}

// Asks for release until a call is found hanging and released: the answer
// tells whether one hangs at that moment.
bool ReleaseOnceHanging(SimProgram& program)
{
    // A release sent before the other thread's call reaches the program is answered "no call
    // hangs", so WaitFor repeats until exactly one call is reported released.
    return testsupport::WaitFor([&] { return program.Control("release") == "sensorsim: releasing 1 hanging call"; });
}

// Reads the frames still on their way (a stream sends a few ahead) until the
// stream ends or pauses for pauseMs; a stream that goes on flowing fails.
LiveStream::Read EndOf(LiveStream& stream, int pauseMs = 30000)
{
    // The loop stops after 2000 frames and then returns Frame, which every caller's expectation
    // rejects. TimedOut means a pause of pauseMs; Closed means the connection ended.
    for (int frames = 0; frames < 2000; ++frames)
        if (const LiveStream::Read read = stream.Next(pauseMs); read != LiveStream::Read::Frame)
            return read;
    return LiveStream::Read::Frame;
}

} // namespace

TEST(SimProgramFaults, ARefusalAnswersItsCodeOnceOrOnEveryCall)
{
    SimProgram program;
    // The answers come out as once-refusals first and every-call refusals last, not in the order
    // the options were given, as the three lines below show.
    ASSERT_TRUE(program.Start({"--refuse", "GetSensorName=-5007", "--refuse-always", "GetLaser=-12", "--refuse",
                               "GetSoftwareVersion=-7003"}))
        << program.readyLine.toStdString() << program.Errors().toStdString();
    EXPECT_EQ(program.NextLine(), "sensorsim: refusing GetSensorName with -5007 once");
    // A code in the sensor-state range is not a refusal: the method runs, and its answer carries
    // that state.
    EXPECT_EQ(program.NextLine(), "sensorsim: answering GetSoftwareVersion with sensor state -7003 once");
    EXPECT_EQ(program.NextLine(), "sensorsim: refusing GetLaser with -12 on every call");
    // Control lines separate method and code with a space, where start options use "=".
    EXPECT_EQ(program.Control("refuse SetNetworkParams -5007"), "sensorsim: refusing SetNetworkParams with -5007 once");
    EXPECT_EQ(program.Control("refuse-always GetSensorType -13"), "sensorsim: refusing GetSensorType with -13 on every call");
    EXPECT_EQ(program.Control("refuse GetRanges -4002"), "sensorsim: answering GetRanges with sensor state -4002 once");

    // Each method is called three times: a once-refusal fails only the first call, an every-call
    // refusal fails all three, and the unscripted GetSensorLocation is answered every time.
    const struct {
        const char* method;
        std::vector<int> faults; // of three calls in a row
    } cases[] = {
        {"GetSensorName", {-5007, 0, 0}},
        {"GetLaser", {-12, -12, -12}},
        {"GetSensorType", {-13, -13, -13}},
        {"GetSensorLocation", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> faults;
        for (int i = 0; i < 3; ++i)
            faults.push_back(FaultOf(program.Call("vqs." + std::string(c.method))));
        EXPECT_EQ(faults, c.faults) << c.method;
    }

    EXPECT_EQ(FaultOf(program.Call("vqs.SetNetworkParams")), -5007) << "refused before its parameters are read";

    // A sensor-state code lets the call run and comes with its answer, once.
    for (const char* method : {"GetSoftwareVersion", "GetRanges"}) {
        XmlRpc::XmlRpcValue none, result;
        ASSERT_EQ(program.Call(std::string("vqs.") + method, none, result).kind, RpcOutcome::Ok) << method;
        // The state code arrives in the answer's code field, next to a normal value.
        EXPECT_EQ(int(result["code"]), std::string(method) == "GetRanges" ? -4002 : -7003) << method;
        EXPECT_TRUE(result.hasMember("value")) << method;
        ASSERT_EQ(program.Call(std::string("vqs.") + method, none, result).kind, RpcOutcome::Ok) << method;
        // The second call reports code 0, so the state code was used once.
        EXPECT_EQ(int(result["code"]), 0) << method;
    }

    // Code 0 given to refuse-always removes the refusal instead of setting one.
    EXPECT_EQ(program.Control("refuse-always GetLaser 0"), "sensorsim: answering GetLaser as usual again");
    EXPECT_EQ(FaultOf(program.Call("vqs.GetLaser")), 0);
    EXPECT_EQ(program.Stop(), 0) << program.Errors().toStdString();
}

TEST(SimProgramFaults, AHungCallAnswersOnlyAfterRelease)
{
    SimProgram program;
    ASSERT_TRUE(program.Start({"--hang", "GetSensorName"})) << program.Errors().toStdString();
    EXPECT_EQ(program.NextLine(), "sensorsim: the next call of GetSensorName hangs until release");
    // A release with nothing hanging is answered and has no effect.
    EXPECT_EQ(program.Control("release"), "sensorsim: no call hangs: nothing released");
    EXPECT_EQ(program.Control("hang GetLaser"), "sensorsim: the next call of GetLaser hangs until release");
    for (const char* method : {"GetSensorName", "GetLaser"}) {
        // The call blocks inside the program, so it runs on another thread while this one releases
        // it through the pipe. method is captured by reference, and the future is waited on within
        // the same iteration.
        auto call = std::async(std::launch::async, [&] { return program.Call(std::string("vqs.") + method); });
        ASSERT_TRUE(ReleaseOnceHanging(program)) << method;
        ASSERT_EQ(call.wait_for(std::chrono::seconds(30)), std::future_status::ready) << method;
        EXPECT_EQ(call.get().kind, RpcOutcome::Ok) << method << ": answered once released";
        EXPECT_EQ(FaultOf(program.Call(std::string("vqs.") + method)), 0) << method << ": the next call answers";
    }
    EXPECT_EQ(program.Stop(), 0) << program.Errors().toStdString();
}

TEST(SimProgramFaults, ADropCutsTheCallAndEveryLiveStream)
{
    SimProgram program;
    ASSERT_TRUE(program.Start({"--drop", "GetSensorName"})) << program.Errors().toStdString();
    EXPECT_EQ(program.NextLine(), "sensorsim: dropping every connection at the next call of GetSensorName");
    EXPECT_EQ(program.Control("drop GetLaser"), "sensorsim: dropping every connection at the next call of GetLaser");
    for (const char* method : {"GetSensorName", "GetLaser"}) {
        // A fresh stream for each method, and its first frame proves it was flowing before the
        // drop.
        LiveStream stream;
        ASSERT_TRUE(stream.Open(program.address, program.videoPort)) << method;
        ASSERT_EQ(stream.Next(30000), LiveStream::Read::Frame) << method;
        // The call that triggers the drop is cut off itself instead of being answered.
        EXPECT_EQ(program.Call(std::string("vqs.") + method).kind, RpcOutcome::Dropped) << method;
        EXPECT_EQ(EndOf(stream), LiveStream::Read::Closed) << method;
        EXPECT_EQ(FaultOf(program.Call(std::string("vqs.") + method)), 0) << method << ": a drop is used once";
    }

    LiveStream stream;
    ASSERT_TRUE(stream.Open(program.address, program.videoPort));
    ASSERT_EQ(stream.Next(30000), LiveStream::Read::Frame);
    // drop-now ends connections at once, without waiting for any call.
    EXPECT_EQ(program.Control("drop-now"), "sensorsim: dropping every session and live stream now");
    EXPECT_EQ(EndOf(stream), LiveStream::Read::Closed);
    EXPECT_EQ(program.Stop(), 0) << program.Errors().toStdString();
}

TEST(SimProgramFaults, PicturesStallResumeAndCarryTheSensorState)
{
    SimProgram program;
    // At 50 frames a second, the one-second pause checked below can only mean the pictures
    // stalled.
    ASSERT_TRUE(program.Start({"--sensor-state", "-7003", "--frame-rate", "50"})) << program.Errors().toStdString();
    EXPECT_EQ(program.NextLine(), "sensorsim: reporting sensor state -7003 in every picture");
    LiveStream stream;
    ASSERT_TRUE(stream.Open(program.address, program.videoPort));
    ASSERT_EQ(stream.Next(30000), LiveStream::Read::Frame);
    EXPECT_EQ(stream.sensorState, -7003);

    EXPECT_EQ(program.Control("sensor-state -4002"), "sensorsim: reporting sensor state -4002 in every picture");
    // Frames already on their way still carry -7003, so frames are read until one carries the new
    // state.
    EXPECT_TRUE(testsupport::WaitFor([&] { return stream.Next(30000) == LiveStream::Read::Frame && stream.sensorState == -4002; }));

    // Stalled, the stream stays open and falls silent; frames already on
    // their way come first.
    EXPECT_EQ(program.Control("stall-pictures"), "sensorsim: pictures stalled: live streams stay open and send nothing");
    // At 50 pictures a second a flowing stream never pauses for a second.
    ASSERT_EQ(EndOf(stream, 1000), LiveStream::Read::TimedOut) << "the stream fell silent and stays open";
    // The sequence number of the last frame before the silence.
    const std::uint32_t last = stream.sequence;
    EXPECT_EQ(program.Control("resume-pictures"), "sensorsim: pictures resumed");
    ASSERT_EQ(stream.Next(30000), LiveStream::Read::Frame);
    // The next frame after resuming is numbered last + 1: nothing was skipped, and it came on the
    // same connection.
    EXPECT_EQ(stream.sequence, last + 1) << "the same stream goes on";

    // sensor-state 0 removes the state from the pictures.
    EXPECT_EQ(program.Control("sensor-state 0"), "sensorsim: reporting no sensor state");
    EXPECT_TRUE(testsupport::WaitFor([&] { return stream.Next(30000) == LiveStream::Read::Frame && stream.sensorState == 0; }));
    EXPECT_EQ(program.Stop(), 0) << program.Errors().toStdString();
}

TEST(SimProgramFaults, EachConfiguratorFamilyTakesItsOwnMethods)
{
    // Each family must accept its own method and treat the other family's method as unknown. The
    // refused family is checked with xmlConnect.
    const struct {
        const char* family;
        const char* method;
        const char* other; // a method of another family
    } cases[] = {
        {"3d", "QRVXMLHeartbeat", "xmlHeartbeat"},
        {"2d", "xmlHeartbeat", "QRVXMLHeartbeat"},
        {"refused", "xmlConnect", "xmlHeartbeat"},
    };
    for (const auto& c : cases) {
        SimProgram program;
        ASSERT_TRUE(program.Start({"--family", c.family, "--refuse", QString(c.method) + "=-3"})) << c.family;
        // These method names have no "vqs." prefix; the announcement of the start option is read
        // after the call.
        EXPECT_EQ(FaultOf(program.Call(c.method)), -3) << c.family;
        EXPECT_EQ(program.NextLine(), QString("sensorsim: refusing %1 with -3 once").arg(c.method)) << c.family;
        EXPECT_EQ(program.Control(QString("refuse-always %1 -4").arg(c.method)),
                  QString("sensorsim: refusing %1 with -4 on every call").arg(c.method))
            << c.family;
        EXPECT_EQ(FaultOf(program.Call(c.method)), -4) << c.family;
        // The control pipe checks names against this family's methods alone, so the other family's
        // method is refused.
        EXPECT_EQ(program.Control(QString("hang %1").arg(c.other)),
                  QString("sensorsim: refused \"hang %1\": unknown method \"%1\"").arg(c.other))
            << c.family;
        EXPECT_EQ(program.Stop(), 0) << c.family;

        SimProgram refused;
        // An unknown method in a start option ends the program with code 2 before any listening
        // line, so Start fails.
        EXPECT_FALSE(refused.Start({"--family", c.family, "--drop", c.other}, false)) << c.family;
        EXPECT_EQ(refused.ExitCode(), 2) << c.family;
        EXPECT_TRUE(refused.Errors().contains(QString("--drop %1 refused: unknown method \"%1\"").arg(c.other)))
            << c.family;
    }
}

TEST(SimProgramControl, NamesAndRefusesWhatItCannotTake)
{
    // Each bad start option ends the program with exit code 2 before it listens, and its standard
    // error names the problem.
    const struct {
        QStringList options;
        const char* named; // on its standard error
    } badStarts[] = {
        {{"--refuse", "GetSensorName"}, "--refuse GetSensorName refused: \"--refuse\" takes METHOD=CODE"},
        {{"--refuse", "GetSensorName=0x5"}, "code \"0x5\" is no decimal integer"},
        {{"--refuse-always", "vqs.GetLaser=-1"}, "unknown method \"vqs.GetLaser\""},
        {{"--hang", "NoSuchMethod"}, "unknown method \"NoSuchMethod\""},
        {{"--sensor-state", "-7001"}, "-7001 is no sensor state"},
    };
    for (const auto& c : badStarts) {
        SimProgram program;
        EXPECT_FALSE(program.Start(c.options, false)) << c.named;
        EXPECT_EQ(program.ExitCode(), 2) << c.named;
        EXPECT_TRUE(program.Errors().contains(c.named)) << c.named;
    }

    // A path that exists is another's: refused and left as it was.
    const QString taken = testsupport::FreshFolder("taken") + "/control";
    ASSERT_TRUE(testsupport::WriteFileBytes(taken, "someone's file"));
    SimProgram beside;
    // control is false and --control is given by hand, so the existing file itself is offered as
    // the pipe path.
    EXPECT_FALSE(beside.Start({"--control", taken}, false));
    EXPECT_EQ(beside.ExitCode(), 2);
    EXPECT_TRUE(beside.Errors().contains(taken + " exists already"));
    // The refused path still holds its original bytes.
    EXPECT_EQ(testsupport::FileBytes(taken), "someone's file");

    SimProgram program;
    ASSERT_TRUE(program.Start({})) << program.Errors().toStdString();
    const struct {
        const char* line;
        const char* answer;
    } badLines[] = {
        {"refuse Nothing -1", "sensorsim: refused \"refuse Nothing -1\": unknown method \"Nothing\""},
        {"refuse GetLaser", "sensorsim: refused \"refuse GetLaser\": \"refuse\" takes METHOD CODE"},
        {"refuse GetLaser one", "sensorsim: refused \"refuse GetLaser one\": code \"one\" is no decimal integer"},
        {"sensor-state -7005", "sensorsim: refused \"sensor-state -7005\": -7005 is no sensor state (-7004 to -7002, "
                               "-4007 to -4000, or 0 for none)"},
        {"stall", "sensorsim: refused \"stall\": unknown command \"stall\""},
    };
    for (const auto& c : badLines)
        EXPECT_EQ(program.Control(c.line), c.answer);
    // A line of 5000 characters exceeds the 4096-character limit and is refused as a whole.
    EXPECT_EQ(program.Control(QString(5000, 'x')), "sensorsim: refused a line longer than 4096 characters");

    // None of them scripted anything, and the call log names the calls as the lines do.
    EXPECT_EQ(FaultOf(program.Call("vqs.GetLaser")), 0);
    // The result is not checked; only its entry in the call log counts.
    program.Call("QRVXMLHeartbeat");
    // The log numbers both calls in order and names them without the "vqs." prefix, each on its
    // own line after the count.
    EXPECT_EQ(program.Control("calls"), "sensorsim: 2 calls");
    EXPECT_EQ(program.NextLine(), "sensorsim:   1 GetLaser");
    EXPECT_EQ(program.NextLine(), "sensorsim:   2 QRVXMLHeartbeat");

    EXPECT_EQ(program.Stop(), 0) << program.Errors().toStdString();
    // Stop's SIGTERM lets the program remove the pipe it made.
    EXPECT_FALSE(QFileInfo::exists(program.controlPath)) << "the pipe it made goes with it";
}

TEST(SimProgramStart, ListensOnLoopbackOnly)
{
    for (const char* address : {"10.1.2.3", "0.0.0.0", "localhost"}) {
        SimProgram program;
        EXPECT_FALSE(program.Start({"--address", address}, false)) << address;
        EXPECT_EQ(program.ExitCode(), 1) << address;
        EXPECT_EQ(program.Errors(), QString("sensorsim: cannot start on %1: it listens on loopback addresses "
                                            "(127.x.y.z) only\n")
                                        .arg(address));
    }
}

TEST(SimProgramStart, AStateFileItCannotReadIsNamed)
{
    const QString state = testsupport::FreshFolder("unreadable-state") + "/sensor.state";
    // A file that does not hold a sensor's state stops the start with code 1 instead of being
    // overwritten.
    ASSERT_TRUE(testsupport::WriteFileBytes(state, "not the state of a sensor"));
    SimProgram program;
    EXPECT_FALSE(program.Start({"--state", state}, false));
    EXPECT_EQ(program.ExitCode(), 1);
    EXPECT_EQ(program.Errors(),
              QString("sensorsim: cannot start: its state file %1 cannot be read; delete it to start afresh\n").arg(state));
}

// As a real sensor, it answers a network write, then ends its connections and
// listens where the settings say; the state file starts it there again.
TEST(SimProgramNetworkWrite, AnswersThenListensAgainWithTheNewSettings)
{
    // Fixed ports only on the test's own addresses, which no other test process uses.
    const std::string moved = (testsupport::TestLoopbackNet() + "3").toStdString();
    const QString state = testsupport::FreshFolder("network-write") + "/sensor.state";
    SimProgram program;
    ASSERT_TRUE(program.Start({"--state", state})) << program.Errors().toStdString();
    const std::string first = program.address;
    // The first address and port are kept, to show nothing listens there once the write has moved
    // the sensor.
    const int firstPort = program.xmlRpcPort;
    LiveStream stream;
    ASSERT_TRUE(stream.Open(program.address, program.videoPort));
    ASSERT_EQ(stream.Next(30000), LiveStream::Read::Frame);

    XmlRpc::XmlRpcValue result;
    ASSERT_EQ(program.Call("vqs.GetNetworkParams", {}, result).kind, RpcOutcome::Ok);
    const std::string mac = result["value"]["mac"];
    // Seventeen characters fit six two-digit hex pairs with five separators.
    ASSERT_EQ(mac.size(), 17u) << mac;
    // The answer comes before the restart, so the call itself returns Ok and code 0.
    ASSERT_EQ(program.Call("vqs.SetNetworkParams", NetworkWrite(moved, 8080, 50010), result).kind, RpcOutcome::Ok);
    EXPECT_EQ(int(result["code"]), 0);
    const QString restarted = program.NextLine();
    EXPECT_EQ(restarted, QString("sensorsim: restarted after a network write: %1 XML-RPC port 8080, video port 50010")
                             .arg(QString::fromStdString(moved)));
    // The stream opened before the write ends when the program restarts.
    EXPECT_EQ(EndOf(stream), LiveStream::Read::Closed) << "its connections ended";
    EXPECT_EQ(sensorwire::CallRpc(first, firstPort, "vqs.GetSensorName", {}, result, 20000).kind,
              RpcOutcome::Unreachable)
        << "nothing listens where it was";
    // The restart line replaces the stored address and ports, so later Calls go to the new place.
    ASSERT_TRUE(simtest::ParseListening(restarted, program.address, program.xmlRpcPort, program.videoPort));
    ASSERT_EQ(program.Call("vqs.GetNetworkParams", {}, result).kind, RpcOutcome::Ok);
    EXPECT_EQ(std::string(result["value"]["ip"]), moved);
    EXPECT_EQ(int(result["value"]["xmlRpcPort"]), 8080);
    EXPECT_EQ(std::string(result["value"]["mac"]), mac) << "a sensor keeps its MAC address when its address changes";
    LiveStream again;
    ASSERT_TRUE(again.Open(moved, 50010));
    EXPECT_EQ(again.Next(30000), LiveStream::Read::Frame);

    // An address outside loopback is answered and not taken: new ports, the same address.
    ASSERT_EQ(program.Call("vqs.SetNetworkParams", NetworkWrite("192.168.7.9", 8081, 50011), result).kind,
              RpcOutcome::Ok);
    EXPECT_EQ(int(result["code"]), 0);
    EXPECT_EQ(program.NextLine(), QString("sensorsim: restarted after a network write: %1 XML-RPC port 8081, video "
                                          "port 50011")
                                      .arg(QString::fromStdString(moved)));
    // The refused outside address leaves program.address as it is; only the XML-RPC port that Call
    // uses needs setting.
    program.xmlRpcPort = 8081;
    ASSERT_EQ(program.Call("vqs.GetNetworkParams", {}, result).kind, RpcOutcome::Ok);
    EXPECT_EQ(std::string(result["value"]["ip"]), moved);
    EXPECT_EQ(int(result["value"]["videoPort"]), 50011);
    EXPECT_EQ(program.Stop(), 0) << program.Errors().toStdString();

    // The next start, with the same options, listens where the last write put it.
    SimProgram next;
    // Without the state file's contents these options would start it at its default address; the
    // file takes it to the last place written.
    ASSERT_TRUE(next.Start({"--state", state})) << next.Errors().toStdString();
    EXPECT_EQ(next.address, moved);
    EXPECT_EQ(next.xmlRpcPort, 8081);
    EXPECT_EQ(next.videoPort, 50011);
    ASSERT_EQ(next.Call("vqs.GetNetworkParams", {}, result).kind, RpcOutcome::Ok);
    EXPECT_EQ(std::string(result["value"]["mac"]), mac) << "and after a restart from its state file";
    EXPECT_EQ(next.Stop(), 0) << next.Errors().toStdString();

    // Started afresh (without the state file), it is where its options say.
    ASSERT_TRUE(QFile::remove(state));
    SimProgram fresh;
    ASSERT_TRUE(fresh.Start({"--state", state})) << fresh.Errors().toStdString();
    // With no state file and no --address option, Start falls back to the test's loopback address,
    // which is where the first program was.
    EXPECT_EQ(fresh.address, first);
}
