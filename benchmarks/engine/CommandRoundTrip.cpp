// A command's round trip, from ThreadCall to its completion handled by the
// main window, against a simulated sensor over loopback, beside its
// reference measured in the same run: a bare thread parked at a resume gate
// is resumed, waits the command loop's 1 ms after taking a code, makes the
// same library call and posts the completion back to the GUI thread's event
// loop. The command thread also looks at its slot only every millisecond,
// which the parked reference does not, so the bound leaves room for one such
// period.

#include "BenchKit.h"
#include "CommandCodes.h"
#include "DialogService.h"
#include "GoogleBenchRuns.h"
#include "ResumeGate.h"
#include "SimSensor.h"
#include "fBookmark.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <string>

namespace {

const std::string kAddressText = bench::Address(4).toStdString();
const char* const kAddress = kAddressText.c_str();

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

// The reference: one hand-over to a parked bare thread and back.
class BareHandOver : public QObject {
public:
    explicit BareHandOver(int triggerMode)
        : m_thread([this, triggerMode] {
              while (m_gate.Wait()) {
                  QThread::msleep(1);
                  benchmark::DoNotOptimize(SetTrigger(triggerMode));
                  QCoreApplication::postEvent(this, new QEvent(QEvent::User));
              }
          })
    {
    }
    ~BareHandOver() override
    {
        m_gate.Shutdown();
        m_thread.join();
    }
    void RoundTrip()
    {
        QEventLoop loop;
        m_loop = &loop;
        m_gate.Resume();
        loop.exec();
        m_loop = nullptr;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (m_loop)
            m_loop->quit();
        return true;
    }

private:
    platform::ResumeGate m_gate;
    QEventLoop* m_loop = nullptr;
    std::thread m_thread;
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
        BareHandOver bare(rig.triggerMode);
        benchmark::RegisterBenchmark("BareHandOver", [&bare](benchmark::State& state) {
            for (auto _ : state)
                bare.RoundTrip();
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
        const auto handOver = seconds.find("BareHandOver");
        if (call == seconds.end() || roundTrip == seconds.end() || handOver == seconds.end()) {
            bench::PrintFailure("Command round trip", "a benchmark did not run");
            return 1;
        }
        char reference[200];
        std::snprintf(reference, sizeof reference,
                      "a parked bare thread resumed, its 1 ms wait, the library call (`SetTrigger`, %.0f us alone) "
                      "and the completion posted back",
                      call->second * 1e6);
        bench::PrintFigure({"Command round trip (`ThreadCall` of MSG_SET_TRIGGER to its completion handled)",
                            roundTrip->second * 1e3, "ms", reference, handOver->second * 1e3,
                            bench::RatioAtMost(2), 2});
    }
    platform::SetDialogService(nullptr);
    if (!dialogs.Messages().empty())
        std::fprintf(stderr, "bench_command_round_trip: %zu message boxes were raised\n", dialogs.Messages().size());
    return 0;
}
