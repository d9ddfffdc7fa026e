/*
 * FetchAnchorPictures writes whole float pictures back to back, and ReadAnchorPictures reads them
 * back in the same raw layout. ValidDistanceRange scans one picture for its nearest and farthest
 * usable distance. RunAnchor reruns this program with the given arguments and parses the two
 * numbers it prints.
 */
#include "AnchorPictures.h"

#include "SimSensor.h"
#include "vqs510comm.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <algorithm>

#include <sys/prctl.h>

#include <csignal>
#include <thread>

namespace livebench {

bool FetchAnchorPictures(const QString& address, const QString& path, int count)
{
    sensorsim::SimOptions options;
    options.address = address.toStdString();
    options.frameRate = 20;
    options.detectionPort = -1;
    sensorsim::SimSensor sensor(options);
    if (sensor.Start() != 0)
        return false;
    char version[256] = {}, type[256] = {};
    const QByteArray ip = address.toLatin1();
    // StartLiveImageServer runs only if Connect succeeded; the teardown below runs either way.
    bool ok = Connect(nullptr, ip.constData(), sensor.XmlRpcPort(), version, type) == 0
        && StartLiveImageServer(sensor.VideoPort()) == 0;
    QFile file(path);
    ok = ok && file.open(QIODevice::WriteOnly);
    T_DistancePicture picture{};
    T_PictureHeader header{};
    for (int i = 0; ok && i < count; ++i) {
        int result = 0;
        // Each picture is retried up to 2000 times, 2 ms apart (about 4 s), before the fetch
        // counts as failed.
        for (int tries = 0; (result = GetDistancePicture(picture.data(), &header)) != 0 && tries < 2000; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // A short write fails too, so the file holds only whole pictures.
        ok = result == 0
            && file.write(reinterpret_cast<const char*>(picture.data()), sizeof picture) == sizeof picture;
    }
    StopLiveImageServer();
    Disconnect(0);
    sensor.Stop();
    return ok;
}

T_DistanceRange ValidDistanceRange(const T_DistancePicture& picture)
{
    T_DistanceRange range;
    // Only distances strictly between 0.01 and 10 count; with none, lower stays at 1e9, above
    // upper at -1e9.
    for (float d : picture)
        if (d > 0.01f && d < 10.0f) {
            range.lower = std::min(range.lower, d);
            range.upper = std::max(range.upper, d);
        }
    return range;
}

std::vector<T_DistancePicture> ReadAnchorPictures(const QString& path)
{
    std::vector<T_DistancePicture> pictures;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pictures;
    T_DistancePicture picture{};
    // The loop stops at the first read shorter than one picture, so a trailing partial picture is
    // dropped.
    while (file.read(reinterpret_cast<char*>(picture.data()), sizeof picture) == sizeof picture)
        pictures.push_back(picture);
    return pictures;
}

T_AnchorRun RunAnchor(const QStringList& arguments)
{
    QProcess child;
    // A child never outlives the benchmark.
    child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // A child still running after 120 s is killed and gives zeros.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished(5000);
        return {};
    }
    // For example, output "12.5 80.3" gives 12.5 ms per picture and 80.3 MB. A first word that is
    // not a number gives zeros, and a missing second word gives 0 MB.
    const QStringList words = QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    T_AnchorRun run;
    bool ok = false;
    run.cpuMsPerPicture = words.value(0).toDouble(&ok);
    if (!ok)
        return {};
    run.residentMb = words.value(1).toDouble();
    return run;
}

} // namespace livebench
