// A command's round trip, from ThreadCall to its completion handled by the
// main window, against a simulated sensor over loopback, beside the bare
// library call the command makes. The command thread looks at the slot every
// millisecond and sleeps a millisecond after taking a code, so the round
// trip's limit is those two waits plus the call.

#include "BenchKit.h"
#include "CommandCodes.h"
#include "DialogService.h"
#include "GoogleBenchRuns.h"
#include "SimSensor.h"
#include "fBookmark.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kAddress = "127.0.9.4";

// Leaves its event loop when the completion arrives, the way the program's
// message loop sleeps until the next message.
class CountingMain : public VizMain {
public:
    explicit CountingMain(const VizMainOptions& options) : VizMain(options) {}
    QEventLoop* loop = nullptr;

protected:
    void WinHandler(const platform::WmUserEvent& message) override
    {
        VizMain::WinHandler(message);
        if (message.WParam() == MSG_SET_TRIGGER && loop)
            loop->quit();
    }
};

// The window and its command thread, connected to the sensor. The command
// measured is MSG_SET_TRIGGER: one library call, and its completion issues
// no follow-up command that could meet the next one in the slot.
struct Rig {
    QTemporaryDir registry;
    std::unique_ptr<sensorsim::SimSensor> sim;
    std::unique_ptr<CountingMain> main;
    int triggerMode = 3;

    bool Start()
    {
        sensorsim::SimOptions simOptions;
        simOptions.address = kAddress;
        simOptions.detectionPort = -1;
        sim = std::make_unique<sensorsim::SimSensor>(simOptions);
        if (sim->Start() != 0)
            return false;
        VizMainOptions options;
        options.libraryFolder = bench::LibraryFolder();
        options.registryFile = QDir(registry.path()).filePath(QStringLiteral("store.ini"));
        options.startWorkerThreads = false;
        options.fixedWaits = false;
        main = std::make_unique<CountingMain>(options);
        main->TerminateApplication = [] {};
        T_Bookmark& bookmark = main->cfBookmark->CurrentConnection;
        bookmark.IPAddress = QLatin1String(kAddress);
        bookmark.DHCP = QStringLiteral("OFF");
        bookmark.XMLRPCPort = QString::number(sim->XmlRpcPort());
        // The program's own priority for its command thread.
        if (main->CreateCommThread(QThread::IdlePriority) != 0)
            return false;
        char version[256] = {};
        char type[256] = {};
        if (::Connect(main.get(), kAddress, sim->XmlRpcPort(), version, type) != 0
            || GetTrigger(&triggerMode) != 0)
            return false;
        main->Data.SetTriggerMode(static_cast<std::uint8_t>(triggerMode));
        return true;
    }

    ~Rig()
    {
        main.reset();
        Disconnect(0);
        if (sim)
            sim->Stop();
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareEnvironment();
    QApplication app(argc, argv);
    // Nothing modal may stop a measurement.
    platform::ScriptedDialogService dialogs;
    platform::SetDialogService(&dialogs);
    {
        Rig rig;
        if (!rig.Start()) {
            bench::PrintFailure("Command round trip", "the simulated sensor did not come up");
            return 1;
        }
        benchmark::RegisterBenchmark("LibraryCall", [&rig](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(SetTrigger(rig.triggerMode));
        })->UseRealTime();
        benchmark::RegisterBenchmark("CommandRoundTrip", [&rig](benchmark::State& state) {
            QEventLoop loop;
            rig.main->loop = &loop;
            for (auto _ : state) {
                rig.main->ThreadCall(MSG_SET_TRIGGER);
                loop.exec();
            }
            rig.main->loop = nullptr;
        })->UseRealTime();
        const auto seconds = bench::RunGoogleBenchmarks(argc, argv);
        const auto call = seconds.find("LibraryCall");
        const auto roundTrip = seconds.find("CommandRoundTrip");
        if (call == seconds.end() || roundTrip == seconds.end()) {
            bench::PrintFailure("Command round trip", "a benchmark did not run");
            return 1;
        }
        char reference[160];
        std::snprintf(reference, sizeof reference,
                      "two 1 ms waits of the command thread + one library call (`SetTrigger`, %.0f us)",
                      call->second * 1e6);
        bench::PrintFigure({"Command round trip (`ThreadCall` of MSG_SET_TRIGGER to its completion handled)",
                            roundTrip->second * 1e3, "ms", reference, (2e-3 + call->second) * 1e3,
                            "<= reference + 0.3 ms", 2});
    }
    platform::SetDialogService(nullptr);
    if (!dialogs.Messages().empty())
        std::fprintf(stderr, "bench_command_round_trip: %zu message boxes were raised\n", dialogs.Messages().size());
    return 0;
}
