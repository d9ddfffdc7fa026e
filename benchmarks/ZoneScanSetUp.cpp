// The network scan's zones: the set-up of the widest zone anyone could hand
// the detection library's probe (a /8 of loopback, 16,777,214 hosts, called
// directly, below the library's cap of 4096 hosts per zone), measured up to
// where its first probe would go out, with nothing sent; and how long a stop
// takes to end a running scan of the widest zone the library takes.

#include "BenchKit.h"
#include "DetectionProtocol.h"
#include "Prober.h"
#include "ZoneList.h"
#include "velbordetect.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

namespace {

// Starts the peak resident memory afresh from the resident memory of now.
void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void MeasureSetUp()
{
    velbordetect::Zone zone;
    zone.network = *velbordetect::ParseIPv4("127.0.0.0");
    zone.mask = *velbordetect::ParseIPv4("255.0.0.0");
    ResetPeakMemory();
    const long long residentBefore = bench::StatusNumber("VmRSS:");
    const double cpuBefore = bench::CpuSeconds();
    // Stopped before it starts: the probe sets itself up and returns where
    // its first probe would go out.
    const std::atomic<bool> stopped{true};
    const velbordetect::ProbeResult result =
        velbordetect::Probe(zone, 0, sensorwire::kDetectionPort, &stopped);
    velbordetect::HostWalk walk(zone);
    const auto first = walk.Next();
    const double cpu = bench::CpuSeconds() - cpuBefore;
    const long long peak = bench::StatusNumber("VmHWM:");
    const std::string name = "Scan zone set-up, a /8 of loopback (" + std::to_string(zone.HostCount())
        + " hosts), called directly below the library's cap, nothing sent";
    if (residentBefore < 0 || peak < 0 || result.code != 0 || !first) {
        bench::PrintFailure(name, "no memory figures, or the probe did not set up");
        return;
    }
    bench::PrintFigure({name + ": memory up to the first probe", std::max(0.0, (peak - residentBefore) / 1024.0),
                        "MB", "", 0, bench::ValueAtMost(100), 1});
    bench::PrintFigure({name + ": CPU up to the first probe", cpu, "s", "", 0, bench::ValueAtMost(1), 3});
}

// The longest of the stops of a scan of the widest zone, each taken at
// another point of the scan (sending, between bursts, in the answer window).
void MeasureStop()
{
    char network[16] = {};
    const QByteArray host = bench::Address(0).toLatin1();
    VelborDetect_GetNetworkIP(host.constData(), "255.255.240.0", network);
    VelborDetect_CleanSubnetList();
    const std::string name = "Stop of a running scan of the widest zone the library takes (4096 hosts): "
                             "time of `VelborDetect_StopScanning`, longest of 6";
    if (VelborDetect_AddSubnet(network, "255.255.240.0") != 0) {
        bench::PrintFailure(name, "the zone was refused");
        return;
    }
    QObject sink;
    double longestMs = 0;
    for (int afterMs : {0, 5, 20, 60, 150, 300}) {
        if (VelborDetect_StartScanning(&sink, 4900, 4901) != 0) {
            bench::PrintFailure(name, "the scan did not start");
            return;
        }
        QThread::msleep(afterMs);
        const auto start = std::chrono::steady_clock::now();
        VelborDetect_StopScanning();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        longestMs = std::max(longestMs, took.count());
    }
    VelborDetect_CleanSubnetList();
    bench::PrintFigure({name, longestMs, "ms", "", 0, bench::ValueAtMost(100), 1});
}

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareEnvironment();
    QCoreApplication app(argc, argv);
    MeasureSetUp();
    MeasureStop();
    return 0;
}
