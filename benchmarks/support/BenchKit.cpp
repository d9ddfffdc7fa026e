#include "BenchKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace bench {

namespace {

std::string Number(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

void PrepareEnvironment(bool needsDisplay)
{
    static std::unique_ptr<QTemporaryDir> home;
    if (home)
        return;
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tofra-bench-XXXXXX"));
    const QByteArray path = QFile::encodeName(home->path());
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qputenv("XDG_CACHE_HOME", path + "/.cache");
    qputenv("XDG_RUNTIME_DIR", path + "/run");
    QDir().mkpath(home->path() + QStringLiteral("/run"));
    QFile::setPermissions(home->path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const bool display = needsDisplay && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile screens(home->path() + QStringLiteral("/offscreen.json"));
        if (screens.open(QIODevice::WriteOnly))
            screens.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                          R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    qputenv("TOFRA_LOOPBACK_ONLY", "1");
}

QString LibraryFolder()
{
    return QStringLiteral(TOFRA_BENCH_OUTPUT_DIR "/lib/");
}

QString SensorProgram()
{
    return QStringLiteral(TOFRA_BENCH_OUTPUT_DIR "/sensorsim");
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

QString Address(int host)
{
    QString block = qEnvironmentVariable("TOFRA_BENCH_ADDRESS");
    if (block.isEmpty())
        block = QStringLiteral("127.0.9");
    return block + QLatin1Char('.') + QString::number(host);
}

double XServerCpuSeconds()
{
    bool ok = false;
    const int pid = qEnvironmentVariableIntValue("TOFRA_BENCH_XSERVER_PID", &ok);
    if (!ok || pid <= 0)
        return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's closing parenthesis: utime and stime
    // are the 12th and 13th of them.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;
}

void PrintFigure(const Figure& figure)
{
    const std::string ratio = figure.referenceValue != 0 ? Number(figure.value / figure.referenceValue, 2) : "-";
    std::printf("| %s | %s %s | %s | %s %s | %s | %s |\n", figure.name.c_str(),
                Number(figure.value, figure.decimals).c_str(), figure.unit.c_str(), figure.reference.c_str(),
                Number(figure.referenceValue, figure.decimals).c_str(), figure.unit.c_str(), ratio.c_str(),
                figure.bound.c_str());
    std::fflush(stdout);
}

void PrintNote(const std::string& name, const std::string& text)
{
    std::printf("| %s | %s | - | - | - | - |\n", name.c_str(), text.c_str());
    std::fflush(stdout);
}

void PrintFailure(const std::string& name, const std::string& why)
{
    std::printf("| %s | failed: %s | - | - | - | - |\n", name.c_str(), why.c_str());
    std::fflush(stdout);
}

} // namespace bench
