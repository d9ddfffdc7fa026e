// The 2D view on an X display, in the Monitor view at the sensor's normal 20
// pictures a second: the main program's CPU time per new picture in a fresh
// window beside an anchor run by this benchmark as a program of its own in
// the same run (the same picture painted at 20 a second by a bare widget in
// a window of the same size), and the same figure once the 3D view was
// shown, beside the fresh one: showing the 3D view must not make every later
// drawing of the window dearer. Needs an X display.
//
//   bench_2d_on_display [seconds per measurement]

#include "AnchorPictures.h"
#include "LiveBenchRig.h"

#include "f2DColorTables.h"
#include "f3DView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace livebench;

constexpr double kSensorRate = 20;
// The 2D view's picture: every sensor pixel five screen pixels wide and high.
constexpr int kRows = 50;
constexpr int kColumns = 64;
constexpr int kStretch = 5;

class AnchorPicture : public QWidget {
public:
    explicit AnchorPicture(QWidget* parent)
        : QWidget(parent), m_picture(kRows * kStretch, kColumns * kStretch, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Draw(const T_DistancePicture& distances)
    {
        const auto [lower, upper] = ValidDistanceRange(distances);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const float d = distances[static_cast<std::size_t>(row * kColumns + column)];
                const int v = d < 0 ? 0 : std::min(765, static_cast<int>(std::max(0.0f, d - lower) / (upper - lower) * 765));
                const QRgb colour = m_colors[static_cast<std::size_t>(v)];
                for (int y = 0; y < kStretch; ++y) {
                    auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(column * kStretch + y));
                    std::fill(line + row * kStretch, line + (row + 1) * kStretch, colour);
                }
            }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
    T_DistanceColors m_colors = BuildColorTable();
};

int Anchor(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = std::atoi(argv[2]);
    const std::vector<T_DistancePicture> pictures = ReadAnchorPictures(QString::fromLocal8Bit(argv[3]));
    if (pictures.empty())
        return 1;
    QWidget window;
    window.resize(1024, 740);
    AnchorPicture picture(&window);
    picture.setGeometry(420, 60, kRows * kStretch, kColumns * kStretch);
    window.show();
    std::size_t next = 0;
    PrintCpuPerDrawingAtRate(kSensorRate, seconds, [&] { picture.Draw(pictures[next++ % pictures.size()]); });
    return 0;
}

struct Result {
    double cpuMsPerNewPicture = 0;
    double newPerSecond = 0;
    double xServerPercent = -1;
};

Result Measure(CountingMain& main, int seconds)
{
    Pump(500);
    const int before = main.drawn;
    const double xBefore = bench::XServerCpuSeconds();
    const T_Span span = PumpMeasured(seconds);
    const double xAfter = bench::XServerCpuSeconds();
    const int pictures = main.drawn - before;
    Result r;
    r.cpuMsPerNewPicture = pictures > 0 ? 1000.0 * span.cpuSeconds / pictures : 0.0;
    r.newPerSecond = pictures / span.seconds;
    if (xBefore >= 0 && xAfter >= 0)
        r.xServerPercent = 100.0 * (xAfter - xBefore) / span.seconds;
    return r;
}

std::string Detail(const Result& r)
{
    char text[120];
    if (r.xServerPercent >= 0)
        std::snprintf(text, sizeof text, " (%.0f new pictures/s, X server %.1f %% of one core)", r.newPerSecond,
                      r.xServerPercent);
    else
        std::snprintf(text, sizeof text, " (%.0f new pictures/s)", r.newPerSecond);
    return text;
}

bool Run(int seconds)
{
    QTemporaryDir folder;
    const QString picturesFile = folder.filePath(QStringLiteral("pictures"));
    if (!FetchAnchorPictures(bench::Address(13), picturesFile, 40))
        return false;
    const double anchor = RunAnchor({QStringLiteral("--anchor"), QString::number(seconds), picturesFile});
    SensorProgram sensor;
    if (!sensor.Start(kSensorRate))
        return false;
    auto main = ConnectMain(sensor, false);
    if (!main)
        return false;
    main->Data.bResultValid = 1;
    main->ctrlBtnVisDistance->setEnabled(true);
    main->ctrlBtnVisDistance->click();
    const Result fresh = Measure(*main, seconds);
    const std::string name = "2D live on X, Monitor view, sensor at 20 pictures/s, distance";
    if (anchor > 0)
        bench::PrintFigure({name + ", fresh window: CPU per new picture" + Detail(fresh), fresh.cpuMsPerNewPicture,
                            "ms", "a bare widget painting the same picture at 20 a second in a window of the same size",
                            anchor, "<= 2", 2});
    else
        bench::PrintFailure(name + ", fresh window", "the anchor did not run");

    main->ctrlBtnVisPerspective->setEnabled(true);
    main->ctrlBtnVisPerspective->click();
    const auto shownBefore = main->cf3DView->PicturesDrawn();
    for (int waited = 0; main->cf3DView->PicturesDrawn() < shownBefore + 20 && waited < 20000; waited += 50)
        Pump(50);
    main->ctrlBtnVisDistance->click();
    const Result after3D = Measure(*main, seconds);
    bench::PrintFigure({name + ", after the 3D view was shown once: CPU per new picture" + Detail(after3D),
                        after3D.cpuMsPerNewPicture, "ms", "the same in the fresh window", fresh.cpuMsPerNewPicture,
                        "<= 1.2", 2});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--anchor") == 0)
        return Anchor(argc, argv);
    bench::PrepareEnvironment(true);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        bench::PrintFailure("2D live on X", "needs an X display (run it under xvfb-run)");
        return 1;
    }
    QuietPlatform quiet;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!Run(seconds)) {
        bench::PrintFailure("2D live on X", "the simulated sensor did not come up");
        return 1;
    }
    return 0;
}
