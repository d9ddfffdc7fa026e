/*
 * Sets up a private environment for benchmark runs, reads this process's CPU time and, from /proc,
 * any process's resident memory, wake-ups and the X server's CPU time, and prints table rows.
 * PrepareEnvironment must run before the application object so that Qt and any started program see
 * the changed variables. Each figure carries a Bound: PrintFigure asks KeptBy for PASS or FAIL and
 * Text for the bound column. The ratio column comes from the figure's value and reference, and
 * Median and Spread turn several runs into one figure and its range.
 */
#include "BenchKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace bench {

namespace {

// Fixed-point text with the given decimals, for example Number(3.14159, 2) gives "3.14".
std::string Number(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

void PrepareEnvironment(bool needsDisplay)
{
    // Static, so a second call returns at once and keeps the first folder, which QTemporaryDir
    // removes when the program ends.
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
    // The XDG base directory spec expects the runtime folder to be readable and writable by its
    // owner alone (0700), and Qt warns otherwise.
    QFile::setPermissions(home->path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The offscreen screen is used unless a display is wanted and DISPLAY is set, and never
    // overrides a QT_QPA_PLATFORM the caller chose.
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
    // Seconds and microseconds are summed apart: 1 s 600000 µs user and 0 s 500000 µs system give
    // 1 + 1.1 = 2.1 s.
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

namespace {

QString ProcFolder(long long pid)
{
    // A pid of 0 or below reads this process.
    return pid > 0 ? QStringLiteral("/proc/%1").arg(pid) : QStringLiteral("/proc/self");
}

// The number of the line of a status file that begins with name ("VmRSS:");
// negative when the file cannot be read or has no such line.
long long FieldOf(const QString& path, const char* name)
{
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // simplified() folds the tab and spaces, so "VmRSS:\t  1234 kB" splits into "VmRSS:", "1234"
    // and "kB".
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == name)
            return words[1].toLongLong();
    }
    return -1;
}

} // namespace

long long StatusNumber(const char* field, long long pid)
{
    return FieldOf(ProcFolder(pid) + QStringLiteral("/status"), field);
}

double ResidentMb(long long pid)
{
    const long long kb = StatusNumber("VmRSS:", pid);
    // The status file gives kB, so 2048 gives 2.0 MB.
    return kb < 0 ? -1 : kb / 1024.0;
}

long long WakeUps(long long pid)
{
    const QString tasks = ProcFolder(pid) + QStringLiteral("/task");
    long long sum = 0;
    // A thread that ends between the listing and the read gives -1 and is skipped.
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const long long n = FieldOf(tasks + QLatin1Char('/') + task + QStringLiteral("/status"),
                                    "voluntary_ctxt_switches:");
        if (n > 0)
            sum += n;
    }
    return sum;
}

double XServerCpuSeconds()
{
    bool ok = false;
    const int pid = qEnvironmentVariableIntValue("TOFRA_BENCH_XSERVER_PID", &ok);
    // An unset or non-numeric variable leaves ok false.
    if (!ok || pid <= 0)
        return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's closing parenthesis: utime and stime
    // are the 12th and 13th of them.
    const QByteArray text = stat.readAll();
    // The last ')' is searched because the command name may itself hold parentheses or spaces; +2
    // skips ") ".
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // /proc counts in clock ticks, sysconf gives ticks per second.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;
}

bool Bound::KeptBy(double value, double referenceValue) const
{
    // A non-finite value always fails; the reference is checked only for ratio and difference
    // bounds, and a negative one fails.
    if (!std::isfinite(value) || (of != Of::Value && (!std::isfinite(referenceValue) || referenceValue < 0)))
        return false;
    // The ratio's bound as a product, so that a reference of 0 (an empty
    // window that never wakes) is still a bound: 0 for the figure.
    const double allowed = of == Of::Ratio ? limit * referenceValue
                         : of == Of::Difference ? referenceValue + limit
                                                : limit;
    // For RatioAtMost(1.3) and a reference of 4 ms, allowed is 5.2, so 5.0 passes and 5.3 fails.
    return keeps == Keeps::AtMost ? value <= allowed : value >= allowed;
}

std::string Bound::Text(const std::string& unit) const
{
    std::string text = keeps == Keeps::AtMost ? "<= " : ">= ";
    if (of == Of::Difference)
        text += "reference + ";
    // A whole limit prints bare ("250"), any other with two decimals ("1.30").
    text += Number(limit, limit == std::floor(limit) ? 0 : 2);
    // A ratio is unitless; value and difference bounds are in the figure's unit.
    if (of != Of::Ratio)
        text += " " + unit;
    if (!why.empty())
        text += " (" + why + ")";
    return text;
}

namespace {

Bound MakeBound(Bound::Of of, Bound::Keeps keeps, double limit, std::string why)
{
    Bound bound;
    bound.of = of;
    bound.keeps = keeps;
    bound.limit = limit;
    bound.why = std::move(why);
    return bound;
}

} // namespace

Bound RatioAtMost(double limit, std::string why)
{
    return MakeBound(Bound::Of::Ratio, Bound::Keeps::AtMost, limit, std::move(why));
}

Bound RatioAtLeast(double limit, std::string why)
{
    return MakeBound(Bound::Of::Ratio, Bound::Keeps::AtLeast, limit, std::move(why));
}

Bound DifferenceAtMost(double limit, std::string why)
{
    return MakeBound(Bound::Of::Difference, Bound::Keeps::AtMost, limit, std::move(why));
}

Bound ValueAtMost(double limit, std::string why)
{
    return MakeBound(Bound::Of::Value, Bound::Keeps::AtMost, limit, std::move(why));
}

Bound ValueAtLeast(double limit, std::string why)
{
    return MakeBound(Bound::Of::Value, Bound::Keeps::AtLeast, limit, std::move(why));
}

bool PrintFigure(const Figure& figure)
{
    // Whether a reference exists is judged by its text, not by referenceValue.
    const bool hasReference = !figure.reference.empty();
    // A bound on the difference shows the difference where the ratio stands.
    const bool difference = figure.bound.of == Bound::Of::Difference;
    // For a difference bound, a value of 12 and reference of 10 with 1 decimal show "+2.0 ms"; a
    // zero reference on a ratio shows "-".
    const std::string ratio = !hasReference                ? "-"
                              : difference                 ? "+" + Number(figure.value - figure.referenceValue, figure.decimals) + " " + figure.unit
                              : figure.referenceValue != 0 ? Number(figure.value / figure.referenceValue, 2)
                                                           : "-";
    const std::string referenceValue = hasReference ? Number(figure.referenceValue, figure.decimals) + " " + figure.unit
                                                    : "-";
    // KeptBy still runs without a reference text, so a value bound gets PASS or FAIL from its
    // limit alone.
    const bool passed = figure.bound.KeptBy(figure.value, figure.referenceValue);
    const std::string ratioColumn = figure.spread.empty() ? ratio : ratio + " (" + figure.spread + ")";
    std::printf("| %s | %s %s | %s | %s | %s | %s | %s |\n", figure.name.c_str(),
                Number(figure.value, figure.decimals).c_str(), figure.unit.c_str(),
                hasReference ? figure.reference.c_str() : "-", referenceValue.c_str(), ratioColumn.c_str(),
                figure.bound.Text(figure.unit).c_str(), passed ? "PASS" : "FAIL");
    std::fflush(stdout);
    return passed;
}

// Taken by value, so sorting leaves the caller's vector as it was.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 3, 1, 2, 5 sorts to 1, 2, 3, 5 and gives 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Spread(const std::vector<double>& values, int decimals)
{
    if (values.empty())
        return "-";
    // For 4.1, 3.9 and 4.4 with 2 decimals: "3.90 to 4.40".
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return Number(*lowest, decimals) + " to " + Number(*highest, decimals);
}

void PrintNote(const std::string& name, const std::string& text)
{
    // Seven columns, as in PrintFigure, so a note lines up with figure rows.
    std::printf("| %s | %s | - | - | - | - | - |\n", name.c_str(), text.c_str());
    std::fflush(stdout);
}

void PrintFailure(const std::string& name, const std::string& why)
{
    // The last column reads FAIL, so a benchmark that could not measure counts as failed.
    std::printf("| %s | failed: %s | - | - | - | - | FAIL |\n", name.c_str(), why.c_str());
    std::fflush(stdout);
}

} // namespace bench
