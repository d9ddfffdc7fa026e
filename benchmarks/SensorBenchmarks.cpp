// The sensor communication library against the simulated sensor, each
// figure beside its limit measured in the same run: one parameter call
// beside a minimal XML-RPC round trip over one kept-alive loopback
// connection, and the picture fetch from an unthrottled sensor beside a raw
// loopback read of the same bytes.

#include "BenchKit.h"
#include "GoogleBenchRuns.h"
#include "SimSensor.h"
#include "TcpLink.h"
#include "VqsStreamFormat.h"
#include "vqs510comm.h"

#include <xmlrpcpp/XmlRpcClient.h>
#include <xmlrpcpp/XmlRpcServer.h>
#include <xmlrpcpp/XmlRpcServerMethod.h>
#include <xmlrpcpp/XmlRpcSocket.h>

#include <benchmark/benchmark.h>

#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Four Google Benchmark cases run over loopback and are paired into two figures: GetLaser against
// a one-method XML-RPC server of the same library, and GetDistancePicture from a sensor at frame
// rate 0 against raw reads of frame-sized blocks. Each case builds and tears down its own sensor
// or server, so the cases share only the fixed addresses. main turns their real-time seconds per
// iteration into figures, each checked by a ratio against its partner.
const std::string kSensorAddressText = bench::Address(2).toStdString();
const std::string kMinimalAddressText = bench::Address(3).toStdString();
// These pointers point into the two strings above, which are defined earlier in this file and so
// are built before the pointers are taken.
const char* const kSensorAddress = kSensorAddressText.c_str();
const char* const kMinimalAddress = kMinimalAddressText.c_str();
// One frame on the wire is the prefix struct followed by the fixed payload, so the raw read moves
// the same bytes per frame as a picture fetch.
constexpr std::size_t kFrameBytes = sizeof(sensorwire::FramePrefix) + sensorwire::kFramePayloadSize;

struct ConnectedSensor {
    explicit ConnectedSensor(double frameRate)
    {
        sensorsim::SimOptions options;
        options.address = kSensorAddress;
        options.frameRate = frameRate;
        options.detectionPort = -1;
        sensor = std::make_unique<sensorsim::SimSensor>(options);
        char version[256] = {}, type[256] = {};
        // The && skips Connect when Start fails, so ok is true only if both return 0; the version
        // and type buffers are not read afterwards.
        ok = sensor->Start() == 0 && Connect(nullptr, kSensorAddress, sensor->XmlRpcPort(), version, type) == 0;
    }
    ~ConnectedSensor()
    {
        // The destructor runs whether or not ok is true, so this teardown also follows a failed
        // start.
        StopLiveImageServer();
        Disconnect(0);
        sensor->Stop();
    }
    std::unique_ptr<sensorsim::SimSensor> sensor;
    bool ok = false;
};

void ParameterCall(benchmark::State& state)
{
    ConnectedSensor connected(20);
    if (!connected.ok) {
        state.SkipWithError("the simulated sensor did not start");
        return;
    }
    int laser = 0;
    // Each iteration times one GetLaser call; its return code is kept from being optimised away
    // but is not checked.
    for (auto _ : state)
        benchmark::DoNotOptimize(GetLaser(&laser));
}

// The least an XML-RPC call can cost here: one method that answers 0, on a
// server of the same XML-RPC library bound to loopback, called over one
// connection that stays open.
class MinimalServer : public XmlRpc::XmlRpcServer {
public:
    class Nothing : public XmlRpc::XmlRpcServerMethod {
    public:
        explicit Nothing(XmlRpc::XmlRpcServer* server) : XmlRpc::XmlRpcServerMethod("Nothing", server) {}
        void execute(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result) override { result = 0; }
    };

    bool Listen()
    {
        // Port 0 is passed and LocalPort reads back the port actually bound, which the client
        // needs.
        const int fd = sensorwire::ListenTcp(kMinimalAddress, 0);
        if (fd < 0)
            return false;
        XmlRpc::XmlRpcSocket::setNonBlocking(fd);
        setfd(fd);
        _port = sensorwire::LocalPort(fd);
        // Registering the listening socket for readable events lets the server's work() accept and
        // answer connections on it.
        get_dispatch()->addSource(this, XmlRpc::XmlRpcDispatch::ReadableEvent);
        return true;
    }

    Nothing method{this};
};

void MinimalRpcRoundTrip(benchmark::State& state)
{
    MinimalServer server;
    if (!server.Listen()) {
        state.SkipWithError("no loopback port");
        return;
    }
    std::atomic<bool> stop{false};
    // The server runs on its own thread; each work call waits at most 0.05 s, so the stop flag is
    // seen soon after it is set.
    std::thread serving([&] {
        while (!stop)
            server.work(0.05);
    });
    {
        // One client is used for every iteration, so the connection stays open between calls and
        // its set-up is left out of the figure.
        XmlRpc::XmlRpcClient client(kMinimalAddress, server.get_port());
        XmlRpc::XmlRpcValue params;
        // setSize(0) makes params an empty array, so the call carries no arguments.
        params.setSize(0);
        XmlRpc::XmlRpcValue result;
        for (auto _ : state) {
            if (!client.execute("Nothing", params, result)) {
                state.SkipWithError("the minimal call failed");
                break;
            }
        }
        client.close();
    }
    // The serving thread is joined before shutdown, so it has left work() before the server is
    // shut down.
    stop = true;
    serving.join();
    server.shutdown();
}

void PictureFetch(benchmark::State& state)
{
    // Frame rate 0 gives the unthrottled sensor, so the fetch rate is set by the library and
    // loopback rather than by a frame rate.
    ConnectedSensor connected(0);
    if (!connected.ok || StartLiveImageServer(connected.sensor->VideoPort()) != 0) {
        state.SkipWithError("no live pictures");
        return;
    }
    std::vector<float> picture(kPicturePixels);
    T_PictureHeader header{};
    for (auto _ : state) {
        // A nonzero return is retried at once with no sleep, so each iteration ends only with a
        // picture fetched and its time includes any wait for the next frame.
        while (GetDistancePicture(picture.data(), &header) != 0) {
        }
    }
}

// Frames of the same size read straight from a loopback socket.
void RawLoopbackRead(benchmark::State& state)
{
    int listener = sensorwire::ListenTcp(kSensorAddress, 0);
    const int port = sensorwire::LocalPort(listener);
    std::atomic<bool> stop{false};
    // The writer accepts one connection and sends identical frames until stop is set or a send
    // fails or passes its 2 s deadline.
    std::thread writer([&] {
        int fd = ::accept(listener, nullptr, nullptr);
        std::vector<char> frame(kFrameBytes, 'f');
        while (!stop && sensorwire::SendAll(fd, frame.data(), frame.size(),
                                            sensorwire::Clock::now() + std::chrono::seconds(2))) {
        }
        sensorwire::CloseSocket(fd);
    });
    int fd = sensorwire::ConnectTcp(kSensorAddress, port, 2000);
    std::vector<char> frame(kFrameBytes);
    // Each iteration reads exactly one frame's bytes; the return value is not checked.
    for (auto _ : state)
        sensorwire::ReceiveAll(fd, frame.data(), frame.size(), sensorwire::Clock::now() + std::chrono::seconds(2));
    stop = true;
    // Closing the reading end lets a send still pending in the writer end, at the latest by its 2
    // s deadline, so join can return.
    sensorwire::CloseSocket(fd);
    writer.join();
    sensorwire::CloseSocket(listener);
}

} // namespace

BENCHMARK(ParameterCall)->UseRealTime();
BENCHMARK(MinimalRpcRoundTrip)->UseRealTime();
BENCHMARK(PictureFetch)->UseRealTime();
BENCHMARK(RawLoopbackRead)->UseRealTime();

int main(int argc, char** argv)
{
    bench::PrepareEnvironment();
    const auto seconds = bench::RunGoogleBenchmarks(argc, argv);
    // A name missing from the results reads as 0, which the checks below treat as not measured.
    auto of = [&](const char* name) {
        const auto it = seconds.find(name);
        return it == seconds.end() ? 0.0 : it->second;
    };
    const double call = of("ParameterCall");
    const double minimal = of("MinimalRpcRoundTrip");
    // Seconds per iteration times 1e6 gives microseconds: for example, 0.00012 s per call is shown
    // as 120 us, checked with RatioAtMost(2) against the minimal round trip.
    if (call > 0 && minimal > 0)
        bench::PrintFigure({"Parameter call (`GetLaser`)", call * 1e6, "us",
                            "minimal XML-RPC round trip, one kept-alive loopback connection", minimal * 1e6,
                            bench::RatioAtMost(2)});
    else
        bench::PrintFailure("Parameter call (`GetLaser`)", "no simulated sensor or no loopback port");
    const double fetch = of("PictureFetch");
    const double raw = of("RawLoopbackRead");
    // Seconds per picture are inverted into a rate, so 0.0005 s per fetch becomes 2000 pictures a
    // second, checked with RatioAtLeast(0.7) against the raw read rate.
    if (fetch > 0 && raw > 0)
        bench::PrintFigure({"Picture fetch (`GetDistancePicture`), unthrottled sensor", 1.0 / fetch, "pictures/s",
                            "raw loopback read of the same bytes (38,788 per frame)", 1.0 / raw, bench::RatioAtLeast(0.7), 0});
    else
        bench::PrintFailure("Picture fetch (`GetDistancePicture`)", "no live pictures");
    return 0;
}
