// The 3D view live at the sensor's normal 20 pictures a second, in each
// render mode: the main program's CPU time per new picture (all its threads,
// OpenGL drawn by Mesa on the CPU among them) beside an anchor that this
// benchmark runs as a program of its own in the same run: a minimal panel of
// the same size that renders the same scene with the same OpenGL calls into
// a framebuffer object on an offscreen surface and paints it as an image, in
// a window of the main window's size, and writes the same six scale labels
// as the view. Also the frames the panel showed per second and, when the
// runner started the X server for this benchmark, the X server's CPU load;
// and the program's resident memory connected in 3D beside the anchor
// program's. Needs an X display.
//
//   bench_3d_pictures [seconds per measurement]

#include "AnchorPictures.h"
#include "LiveBenchRig.h"

#include "DistanceNorming.h"
#include "OpenGLPanel.h"
#include "f2DColorTables.h"
#include "f3DCamera.h"
#include "f3DScene.h"
#include "f3DView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace livebench;

constexpr double kSensorRate = 20;
constexpr int kPanelWidth = 378;
constexpr int kPanelHeight = 325;
const char* const kModeNames[] = {"filled", "mesh", "lines", "points"};

// The anchor's panel: the least that shows the scene of each picture.
class AnchorPanel : public QWidget {
public:
    AnchorPanel(QWidget* parent, int mode) : QWidget(parent), m_mode(mode)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        m_context.setFormat(format);
        m_context.create();
        m_surface.setFormat(m_context.format());
        m_surface.create();
        m_context.makeCurrent(&m_surface);
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(QSize(kPanelWidth, kPanelHeight),
                                                           QOpenGLFramebufferObject::Depth);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        m_context.doneCurrent();
    }
    ~AnchorPanel() override
    {
        m_context.makeCurrent(&m_surface);
        m_fbo.reset();
        m_context.doneCurrent();
    }
    bool Valid() const { return m_context.isValid() && m_surface.isValid(); }
    // The labels beside the panel that show the scale of each picture, as the view's do.
    std::array<QLabel*, 6> scaleLabels{};

    void Draw(const T_DistancePicture& picture)
    {
        const auto [lower, upper] = ValidDistanceRange(picture);
        const std::array<QString, 6> scale = SceneScaleLabels(lower * 1000.0, upper * 1000.0, false);
        for (std::size_t i = 0; i < scale.size(); ++i)
            if (scaleLabels[i])
                scaleLabels[i]->setText(QStringLiteral("- ") + scale[i] + QStringLiteral(" mm"));
        for (std::size_t i = 0; i < picture.size(); ++i)
            m_display[i] = picture[i] < 0 ? kInvalidDisplayValue
                                          : std::min(765.0f, std::max(0.0f, picture[i] - lower) / (upper - lower) * 765.0f);
        BuildHeightField(m_display.data(), 50, 64, m_colors, m_field);
        const std::vector<QVector3D> grid = GridLines3D(upper);

        m_context.makeCurrent(&m_surface);
        m_fbo->bind();
        glViewport(0, -8, 2 * kPanelWidth, 2 * kPanelHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(SceneProjection(kPanelWidth, kPanelHeight).constData());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(SceneModel(T_Camera3D{}, -38).constData());
        glLineWidth(1.0f);
        glColor3ub(150, 150, 150);
        glBegin(GL_LINES);
        for (const QVector3D& p : grid)
            glVertex3f(p.x(), p.y(), p.z());
        glEnd();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        if (m_mode <= 1) {
            glPolygonMode(GL_FRONT_AND_BACK, m_mode == 1 ? GL_LINE : GL_FILL);
            glVertexPointer(3, GL_FLOAT, 0, m_field.vertices.data());
            glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_field.colors.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_field.triangles.size()), GL_UNSIGNED_INT,
                           m_field.triangles.data());
        } else if (m_mode == 2) {
            glLineWidth(2.0f);
            glVertexPointer(3, GL_FLOAT, 0, m_field.lineVertices.data());
            glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_field.lineColors.data());
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_field.lineVertices.size() / 3));
        } else {
            glPointSize(2.0f);
            glVertexPointer(3, GL_FLOAT, 0, m_field.vertices.data());
            glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_field.colors.data());
            glDrawElements(GL_POINTS, static_cast<GLsizei>(m_field.startPoints.size()), GL_UNSIGNED_INT,
                           m_field.startPoints.data());
        }
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        m_frame = m_fbo->toImage().convertToFormat(QImage::Format_RGB32);
        m_fbo->release();
        m_context.doneCurrent();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_frame);
    }

private:
    int m_mode;
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    QImage m_frame;
    T_DistancePicture m_display{};
    T_DistanceColors m_colors = BuildColorTable();
    T_HeightField m_field;
};

// The anchor program: prints its CPU time per picture in milliseconds.
int Anchor(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int mode = std::atoi(argv[2]);
    const int seconds = std::atoi(argv[3]);
    const std::vector<T_DistancePicture> pictures = ReadAnchorPictures(QString::fromLocal8Bit(argv[4]));
    if (pictures.empty())
        return 1;
    QWidget window;
    window.resize(1024, 740);
    AnchorPanel panel(&window, mode);
    if (!panel.Valid())
        return 1;
    panel.setGeometry(420, 60, kPanelWidth, kPanelHeight);
    for (std::size_t i = 0; i < panel.scaleLabels.size(); ++i) {
        panel.scaleLabels[i] = new QLabel(&window);
        panel.scaleLabels[i]->setGeometry(420 + kPanelWidth + 8, 60 + static_cast<int>(i) * 54, 90, 16);
    }
    window.show();
    std::size_t next = 0;
    PrintCpuPerDrawingAtRate(kSensorRate, seconds, [&] { panel.Draw(pictures[next++ % pictures.size()]); });
    return 0;
}

struct Result {
    double cpuMsPerNewPicture = 0;
    double framesPerSecond = 0;
    double xServerPercent = -1;
};

Result Measure(CountingMain& main, int seconds)
{
    Viz3DView& view = *main.cf3DView;
    Pump(500);
    const auto framesBefore = view.gl->FramesRendered();
    const int newBefore = main.drawn;
    const double xBefore = bench::XServerCpuSeconds();
    const T_Span span = PumpMeasured(seconds);
    const double xAfter = bench::XServerCpuSeconds();
    const int pictures = main.drawn - newBefore;
    Result r;
    r.cpuMsPerNewPicture = pictures > 0 ? 1000.0 * span.cpuSeconds / pictures : 0.0;
    r.framesPerSecond = static_cast<double>(view.gl->FramesRendered() - framesBefore) / span.seconds;
    if (xBefore >= 0 && xAfter >= 0)
        r.xServerPercent = 100.0 * (xAfter - xBefore) / span.seconds;
    return r;
}

bool RunAgainstSensor(int seconds)
{
    QTemporaryDir folder;
    const QString picturesFile = folder.filePath(QStringLiteral("pictures"));
    if (!FetchAnchorPictures(bench::Address(12), picturesFile, 40))
        return false;
    SensorProgram sensor;
    if (!sensor.Start(kSensorRate))
        return false;
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    main->Data.bResultValid = 1;
    main->ctrlBtnVisPerspective->setEnabled(true);
    main->ctrlBtnVisPerspective->click();
    QToolButton* const buttons[] = {main->ctrlBtnSmooth, main->ctrlBtnMeshes, main->ctrlBtnLines, main->ctrlBtnPeaks};
    double anchorResident = 0;
    for (int mode = 0; mode < 4; ++mode) {
        // The anchor takes its turn while the main program's pictures wait.
        main->bLiveImageMode = false;
        const T_AnchorRun anchorRun = RunAnchor(
            {QStringLiteral("--anchor"), QString::number(mode), QString::number(seconds), picturesFile});
        const double anchor = anchorRun.cpuMsPerPicture;
        anchorResident = std::max(anchorResident, anchorRun.residentMb);
        main->bLiveImageMode = true;
        buttons[mode]->click();
        const Result r = Measure(*main, seconds);
        std::string name = std::string("3D live, sensor at 20 pictures/s, ") + kModeNames[mode]
            + ": CPU per new picture (";
        char detail[120];
        std::snprintf(detail, sizeof detail, "%.1f frames shown/s", r.framesPerSecond);
        name += detail;
        if (r.xServerPercent >= 0) {
            std::snprintf(detail, sizeof detail, ", X server %.1f %% of one core", r.xServerPercent);
            name += detail;
        }
        name += ")";
        if (anchor <= 0) {
            bench::PrintFailure(name, "the anchor did not run");
            continue;
        }
        bench::PrintFigure({name, r.cpuMsPerNewPicture, "ms",
                            "minimal offscreen-GL panel of the same size, same scene, in a window of the same size",
                            anchor, bench::RatioAtMost(1.3), 2});
    }
    const double resident = bench::ResidentMb();
    if (anchorResident > 0 && resident > 0)
        bench::PrintFigure({"Memory connected, 3D live: resident", resident, "MB",
                            "the minimal GL panel's program showing the same scene (the most of its render modes)",
                            anchorResident, bench::RatioAtMost(1.1), 0});
    else
        bench::PrintFailure("Memory connected, 3D live", "no resident memory figures");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 4 && qstrcmp(argv[1], "--anchor") == 0)
        return Anchor(argc, argv);
    bench::PrepareEnvironment(true);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        bench::PrintFailure("3D live pictures", "OpenGL needs an X display (run it under xvfb-run)");
        return 1;
    }
    QuietPlatform quiet;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!RunAgainstSensor(seconds)) {
        bench::PrintFailure("3D live pictures", "the simulated sensor did not come up");
        return 1;
    }
    return 0;
}
