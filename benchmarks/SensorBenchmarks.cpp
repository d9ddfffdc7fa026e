// Round trip of one parameter call, and the live picture rate the library
// reaches from an unthrottled simulated sensor beside a raw loopback read of
// the same bytes.

#include "SimSensor.h"
#include "TcpLink.h"
#include "VqsStreamFormat.h"
#include "vqs510comm.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* kAddress = "127.0.9.2";

struct ConnectedSensor {
    explicit ConnectedSensor(double frameRate)
    {
        sensorsim::SimOptions options;
        options.address = kAddress;
        options.frameRate = frameRate;
        options.detectionPort = -1;
        sensor = std::make_unique<sensorsim::SimSensor>(options);
        char version[256] = {}, type[256] = {};
        ok = sensor->Start() == 0 && Connect(nullptr, kAddress, sensor->XmlRpcPort(), version, type) == 0;
    }
    ~ConnectedSensor()
    {
        StopLiveImageServer();
        Disconnect(0);
        sensor->Stop();
    }
    std::unique_ptr<sensorsim::SimSensor> sensor;
    bool ok = false;
};

void ParameterRoundTrip(benchmark::State& state)
{
    ConnectedSensor connected(20);
    if (!connected.ok) {
        state.SkipWithError("the simulated sensor did not start");
        return;
    }
    int laser = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetLaser(&laser));
    state.SetItemsProcessed(state.iterations());
}

void LivePictureRate(benchmark::State& state)
{
    ConnectedSensor connected(0);
    if (!connected.ok || StartLiveImageServer(connected.sensor->VideoPort()) != 0) {
        state.SkipWithError("no live pictures");
        return;
    }
    std::vector<float> picture(kPicturePixels);
    T_PictureHeader header{};
    for (auto _ : state) {
        while (GetDistancePicture(picture.data(), &header) != 0) {
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * (sizeof(sensorwire::FramePrefix) + sensorwire::kFramePayloadSize));
}

// The limit: frames of the same size read straight from a loopback socket.
void RawLoopbackRead(benchmark::State& state)
{
    constexpr std::size_t kFrameBytes = sizeof(sensorwire::FramePrefix) + sensorwire::kFramePayloadSize;
    int listener = sensorwire::ListenTcp(kAddress, 0);
    const int port = sensorwire::LocalPort(listener);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        int fd = ::accept(listener, nullptr, nullptr);
        std::vector<char> frame(kFrameBytes, 'f');
        while (!stop && sensorwire::SendAll(fd, frame.data(), frame.size(),
                                            sensorwire::Clock::now() + std::chrono::seconds(2))) {
        }
        sensorwire::CloseSocket(fd);
    });
    int fd = sensorwire::ConnectTcp(kAddress, port, 2000);
    std::vector<char> frame(kFrameBytes);
    for (auto _ : state)
        sensorwire::ReceiveAll(fd, frame.data(), frame.size(), sensorwire::Clock::now() + std::chrono::seconds(2));
    stop = true;
    sensorwire::CloseSocket(fd);
    writer.join();
    sensorwire::CloseSocket(listener);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

} // namespace

BENCHMARK(ParameterRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LivePictureRate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawLoopbackRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
