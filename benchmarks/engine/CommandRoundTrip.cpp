// A command's round trip from the pending-command slot to the posted
// completion, against a simulated sensor over loopback, beside the bare
// library call it makes (the limit: the thread polls every millisecond, so it
// should cost about one library round trip plus up to 1 ms).

#include "CommandCodes.h"
#include "SimSensor.h"
#include "cCommThread.h"
#include "fBookmark.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Leaves its event loop when the completion arrives, the way the program's
// message loop sleeps until the next message.
class CountingMain : public VizMain {
public:
    QEventLoop* loop = nullptr;

protected:
    void WinHandler(const platform::WmUserEvent& message) override
    {
        VizMain::WinHandler(message);
        if (message.WParam() == MSG_GET_TRIGGER && loop)
            loop->quit();
    }
};

struct Rig {
    std::unique_ptr<sensorsim::SimSensor> sim;
    std::unique_ptr<CountingMain> main;

    Rig()
    {
        sensorsim::SimOptions options;
        options.address = "127.0.0.9";
        options.detectionPort = -1;
        sim = std::make_unique<sensorsim::SimSensor>(options);
        if (sim->Start() != 0)
            return;
        main = std::make_unique<CountingMain>();
        T_Bookmark& bookmark = main->cfBookmark->CurrentConnection;
        bookmark.IPAddress = QStringLiteral("127.0.0.9");
        bookmark.DHCP = QStringLiteral("OFF");
        bookmark.XMLRPCPort = QString::number(sim->XmlRpcPort());
        main->CreateCommThread(QThread::NormalPriority);
        char version[256] = {};
        char type[256] = {};
        ::Connect(main.get(), "127.0.0.9", sim->XmlRpcPort(), version, type);
    }
    ~Rig()
    {
        main.reset();
        sim->Stop();
    }
};

Rig& TheRig()
{
    static Rig rig;
    return rig;
}

void BM_LibraryCall(benchmark::State& state)
{
    TheRig();
    for (auto _ : state) {
        int mode = 0;
        benchmark::DoNotOptimize(GetTrigger(&mode));
    }
}
BENCHMARK(BM_LibraryCall)->Unit(benchmark::kMicrosecond);

void BM_CommandRoundTrip(benchmark::State& state)
{
    Rig& rig = TheRig();
    if (!rig.main) {
        state.SkipWithError("the simulated sensor did not start");
        return;
    }
    QEventLoop loop;
    rig.main->loop = &loop;
    for (auto _ : state) {
        rig.main->ThreadCall(MSG_GET_TRIGGER);
        loop.exec();
    }
    rig.main->loop = nullptr;
}
BENCHMARK(BM_CommandRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
