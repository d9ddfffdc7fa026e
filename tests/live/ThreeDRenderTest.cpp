// The 3D view drawn by OpenGL under an X display: a picture of known
// distances is drawn, saved as the picture file of the main window, and the
// pixels of that file are where the scene puts them.

#include "../mainwindow/MainWindowFixture.h"

#include "ThreeDGlKit.h"
#include "OpenGLPanel.h"
#include "f3DView.h"

#include <QFile>
#include <QSignalBlocker>
#include <QWindow>

#include <cmath>
#include <functional>
#include <QToolButton>

namespace {

constexpr int kColumns = 64;
constexpr QRgb kWhite = qRgb(255, 255, 255);

class ThreeDRenderTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_OPENGL();
        MainWindowFixture::SetUp();
        Start();
        main->resize(1024, 740);
        main->show();
        view = main->cf3DView;
        main->Data.bResultValid = 1;
        main->SetNormingButtons(false);
        main->ctrlBtnVisPerspective->setEnabled(true);
        main->ctrlBtnVisPerspective->click();
        main->NormMin = 1000;
        main->NormMax = 2000;
        ASSERT_TRUE(view->gl->HasOpenGL());
        ASSERT_TRUE(testsupport::WaitFor([&] { return view->isVisible(); }));
    }

    // The floor at the far end of the range (the base plane, blue), with a
    // block of invalid pixels.
    void DrawFloorWithInvalidBlock()
    {
        view->DistanceBuffer.fill(2.0f);
        for (int row = 22; row <= 32; ++row)
            for (int column = 30; column <= 42; ++column)
                view->DistanceBuffer[row * kColumns + column] = -1.0f;
        const auto before = view->PicturesDrawn();
        ASSERT_EQ(view->Draw3DImage(), 0);
        ASSERT_TRUE(gltest::WaitForPaintedPicture(*view, before));
    }

    void TearDown() override
    {
        gltest::KeepOpenGLDriverLoaded();
        MainWindowFixture::TearDown();
    }

    // Where a pixel of the picture (row, column) with a display value lies in the panel.
    QPoint PanelPoint(int row, int column, float value) const
    {
        const int width = view->gl->width();
        const int height = view->gl->height();
        QPointF at;
        EXPECT_TRUE(ToPanel(SceneVertex(row, column, value), SceneProjection(width, height),
                            SceneModel(view->Camera, view->SceneY), SceneViewport(view->Camera, width, height), height,
                            &at));
        return at.toPoint();
    }

    Viz3DView* view = nullptr;
};

} // namespace

TEST_F(ThreeDRenderTest, TheSavedPictureShowsTheInvalidPixelsWhereTheyLie)
{
    // Neither the grid on the base plane nor the message lie over the pixels looked at.
    main->ctrlBtnGrid->setChecked(false);
    view->ctrlTmrMessageTimer();
    DrawFloorWithInvalidBlock();

    const QString path = testsupport::FreshFolder(QStringLiteral("bitmap")) + QStringLiteral("/view.bmp");
    dialogs.QueueFile(path);
    main->ctrlBtnSaveImage->setEnabled(true);
    main->ctrlBtnSaveImage->click();
    ASSERT_TRUE(testsupport::WaitFor([&] { return QFileInfo(path).size() > 54; }, 10000)) << "written a second later";

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    auto word = [&](int at) { return static_cast<int>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8); };
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(word(28), 24) << "24 bits per pixel";
    EXPECT_EQ(word(18), view->gl->width());
    EXPECT_EQ(word(22), view->gl->height());

    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    gltest::SaveImage(picture, QStringLiteral("3d-render-invalid-block"));
    EXPECT_GT(gltest::LitShare(picture), 0.05) << "the scene is not black";
    for (const auto& [row, column] : {std::pair{27, 36}, std::pair{24, 32}, std::pair{30, 40}}) {
        const QPoint at = PanelPoint(row, column, kInvalidDisplayValue);
        EXPECT_EQ(picture.pixel(at), kWhite) << "invalid pixel " << row << "/" << column << " at " << at.x() << ","
                                             << at.y();
    }
    for (const auto& [row, column] : {std::pair{10, 10}, std::pair{40, 50}}) {
        const QColor colour = picture.pixelColor(PanelPoint(row, column, 765));
        EXPECT_TRUE(colour.blue() > 200 && colour.red() < 40 && colour.green() < 40)
            << "far floor " << row << "/" << column << " " << colour.name().toStdString();
    }
}

TEST_F(ThreeDRenderTest, EveryFrameShowsTheLastPictureWithTheCurrentAngles)
{
    DrawFloorWithInvalidBlock();
    const QImage first = view->ViewBitmap();
    EXPECT_GT(gltest::LitShare(first), 0.05);
    view->Camera.StartRotation(0, 0);
    view->Camera.RotateTo(60, 20);
    view->RepaintScene();
    const QImage turned = view->ViewBitmap();
    EXPECT_NE(turned, first) << "turned without a new picture";
    EXPECT_GT(gltest::LitShare(turned), 0.05) << "a repaint never shows an empty panel";
    view->hide();
    view->show();
    EXPECT_GT(gltest::LitShare(view->ViewBitmap()), 0.05);
}

namespace {

enum class Probe { Lit, Dark, Any };

bool IsLit(QRgb pixel)
{
    return (pixel & 0xFFFFFF) != 0;
}

// Whether any pixel within one pixel of a point of the panel is lit.
bool LitNear(const QImage& frame, QPointF at)
{
    const QPoint centre(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (frame.valid(centre + QPoint(dx, dy)) && IsLit(frame.pixel(centre + QPoint(dx, dy))))
                return true;
    return false;
}

} // namespace

// A flat plane at the near end of the range, seen face on (turned 90 degrees
// about the horizontal axis, magnified) and from the front, tells each
// render mode by what only it draws: filled leaves no pixel of the surface
// unlit, the mesh lights the cells' edges but not their insides, lines light
// the way from the base plane up to the surface, points light the vertices
// alone.
TEST_F(ThreeDRenderTest, EachRenderModeDrawsWhatOnlyItDraws)
{
    main->ctrlBtnGrid->setChecked(false);
    view->ctrlTmrMessageTimer();
    view->SetBorderVisible(false);
    view->SetFullView(true);
    view->DistanceBuffer.fill(1.0f);
    ASSERT_EQ(view->Draw3DImage(), 0);
    const int width = view->gl->width();
    const int height = view->gl->height();
    const QRect panel(0, 0, width, height);
    const QMatrix4x4 projection = SceneProjection(width, height);

    T_Camera3D faceOn;
    faceOn.AngleX = 90.0f;
    faceOn.Zoom = 400;
    const T_Camera3D front;
    auto at = [&](const T_Camera3D& camera, QVector3D point) {
        QPointF p;
        EXPECT_TRUE(ToPanel(point, projection, SceneModel(camera, view->SceneY), SceneViewport(camera, width, height),
                            height, &p));
        return p;
    };
    auto vertex = [&](const T_Camera3D& camera, float row, float column) {
        return at(camera, {row - 25.0f, 64.5f, column - 32.0f});
    };
    // Cells of the face-on view that lie wholly inside the panel.
    std::vector<QPoint> cells;
    for (int row = 1; row <= 46 && cells.size() < 4; row += 3)
        for (int column = 0; column <= 62 && cells.size() < 4; column += 5) {
            const QRectF box = QRectF(vertex(faceOn, row, column), vertex(faceOn, row + 1, column + 1)).normalized();
            if (panel.adjusted(4, 4, -4, -4).contains(box.toAlignedRect()))
                cells.push_back({row, column});
        }
    ASSERT_FALSE(cells.empty()) << "the magnified plane covers part of the panel";
    // The surface inside the cells found, without their outer edges.
    QRectF surface = QRectF(vertex(faceOn, cells.front().x(), cells.front().y()),
                            vertex(faceOn, cells.back().x() + 1, cells.back().y() + 1))
                         .normalized();
    for (const QPoint& cell : cells)
        surface |= QRectF(vertex(faceOn, cell.x(), cell.y()), vertex(faceOn, cell.x() + 1, cell.y() + 1)).normalized();

    const struct {
        int mode;
        const char* name;
        Probe vertex;    // face on: a corner of a cell
        Probe edge;      // face on: the middle of a cell's edge
        Probe inside;    // face on: the middle of a cell's triangle
        Probe surface;   // face on: every pixel inside the plane (Lit) or some (Dark)
        Probe belowFront; // from the front: half way up below the front edge
    } modes[] = {
        {0, "filled", Probe::Lit, Probe::Lit, Probe::Lit, Probe::Lit, Probe::Dark},
        {1, "mesh", Probe::Lit, Probe::Lit, Probe::Dark, Probe::Dark, Probe::Dark},
        {2, "lines", Probe::Any, Probe::Any, Probe::Any, Probe::Any, Probe::Lit},
        {3, "points", Probe::Lit, Probe::Dark, Probe::Dark, Probe::Dark, Probe::Dark},
        {7, "unknown", Probe::Dark, Probe::Dark, Probe::Dark, Probe::Dark, Probe::Dark},
    };
    auto check = [](Probe expected, bool lit) { return expected == Probe::Any || lit == (expected == Probe::Lit); };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        main->RenderMode3D = static_cast<std::uint8_t>(m.mode);
        view->Camera = faceOn;
        view->RepaintScene();
        const QImage frame = view->ViewBitmap();
        gltest::SaveImage(frame, QStringLiteral("3d-render-%1-face-on").arg(QLatin1String(m.name)));
        for (const QPoint& cell : cells) {
            const float r = static_cast<float>(cell.x());
            const float c = static_cast<float>(cell.y());
            EXPECT_TRUE(check(m.vertex, LitNear(frame, vertex(faceOn, r, c)))) << "vertex " << r << "/" << c;
            EXPECT_TRUE(check(m.edge, LitNear(frame, vertex(faceOn, r + 0.5f, c)))) << "edge " << r << "/" << c;
            EXPECT_TRUE(check(m.edge, LitNear(frame, vertex(faceOn, r, c + 0.5f)))) << "edge " << r << "/" << c;
            // The strip's triangles: (r, c), (r, c + 1), (r + 1, c) and
            // (r, c + 1), (r + 1, c), (r + 1, c + 1).
            EXPECT_TRUE(check(m.inside, LitNear(frame, vertex(faceOn, r + 1.0f / 3, c + 1.0f / 3))))
                << "inside " << r << "/" << c;
            EXPECT_TRUE(check(m.inside, LitNear(frame, vertex(faceOn, r + 2.0f / 3, c + 2.0f / 3))))
                << "inside " << r << "/" << c;
        }
        if (m.surface != Probe::Any) {
            bool allLit = true;
            const QRect pixels = surface.adjusted(1, 1, -1, -1).toAlignedRect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    allLit = allLit && IsLit(frame.pixel(x, y));
            EXPECT_EQ(allLit, m.surface == Probe::Lit) << "every pixel of the surface lit";
        }

        view->Camera = front;
        view->RepaintScene();
        const QImage fromFront = view->ViewBitmap();
        gltest::SaveImage(fromFront, QStringLiteral("3d-render-%1-front").arg(QLatin1String(m.name)));
        for (int row : {5, 12, 20}) {
            const QPointF below = at(front, {row - 25.0f, (64.5f + kBasePlaneY) / 2, 31.0f});
            const QPoint pixel(static_cast<int>(below.x()), static_cast<int>(below.y()));
            ASSERT_TRUE(panel.contains(pixel));
            EXPECT_TRUE(check(m.belowFront, LitNear(fromFront, below))) << "below the front edge, row " << row;
        }
    }
}

// Where one vertex lands in the panel, worked out by hand from the view's
// constants: a field of view of 90 degrees over the panel's aspect, the
// viewport (0, -8) of twice the panel's size, the scene moved by (-40, -38,
// -100) (no border strip), the height shown at a third. Row 1, column 32 on
// the base plane is the scene point (-24, -63, 0); unturned it comes to
// (-64, -59, -100) before the projection; turned 90 degrees about the
// vertical axis to (-40, -59, -76).
TEST_F(ThreeDRenderTest, AVertexLandsWhereTheCameraPutsIt)
{
    main->ctrlBtnGrid->setChecked(false);
    view->ctrlTmrMessageTimer();
    view->SetBorderVisible(false);
    view->SetFullView(false);
    ASSERT_EQ(view->gl->size(), QSize(378, 325));
    main->RenderMode3D = static_cast<std::uint8_t>(RenderMode3D::Points);
    // The far floor (blue) with the one vertex invalid (white).
    view->DistanceBuffer.fill(2.0f);
    view->DistanceBuffer[1 * kColumns + 32] = -1.0f;
    ASSERT_EQ(view->Draw3DImage(), 0);

    const struct {
        float angleY;
        QPointF expected; // from the panel's upper left corner
    } cases[] = {
        // x = (1 + (325 / 378) x (-64 / 100)) x 378 = 170; y from below =
        // -8 + (1 - 59 / 100) x 325 = 125.25, from above 325 - 125.25.
        {0.0f, {170.0, 199.75}},
        // x = (1 + (325 / 378) x (-40 / 76)) x 378 = 206.95; y from below =
        // -8 + (1 - 59 / 76) x 325 = 64.70.
        {90.0f, {206.95, 260.30}},
    };
    for (const auto& c : cases) {
        view->Camera.AngleY = c.angleY;
        view->RepaintScene();
        const QImage frame = view->ViewBitmap();
        gltest::SaveImage(frame, QStringLiteral("3d-pinned-vertex-%1").arg(static_cast<int>(c.angleY)));
        double sumX = 0, sumY = 0;
        int white = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) == kWhite) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++white;
                }
        ASSERT_GT(white, 0) << "the white point is drawn, turned " << c.angleY;
        EXPECT_NEAR(sumX / white, c.expected.x(), 1.0) << "turned " << c.angleY;
        EXPECT_NEAR(sumY / white, c.expected.y(), 1.0) << "turned " << c.angleY;
    }
}

// The sensor had nothing new: the same picture with the same norming, angles,
// render mode and grid draws the same pixels, so the panel keeps its frame;
// any of them changed gives a new one with the next picture.
TEST_F(ThreeDRenderTest, APictureThatChangesNothingKeepsTheFrame)
{
    DrawFloorWithInvalidBlock();
    const QImage shown = view->ViewBitmap();
    const auto frames = view->gl->FramesRendered();
    const auto drawn = view->PicturesDrawn();
    ASSERT_EQ(view->Draw3DImage(), 0);
    view->gl->repaint();
    EXPECT_EQ(view->gl->FramesRendered(), frames) << "no frame rendered";
    EXPECT_EQ(view->PicturesDrawn(), drawn) << "the scene is not built again";
    EXPECT_EQ(view->PicturesReused(), 1u);
    EXPECT_EQ(view->ViewBitmap(), shown);

    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"distance picture", [&] { view->DistanceBuffer[20 * kColumns + 20] = 1.5f; }},
        {"norming", [&] { main->NormMax = 2100; }},
        {"angle", [&] { view->Camera.AngleY = 15.0f; }},
        {"render mode", [&] { main->RenderMode3D = 1; }},
        {"grid", [&] {
             const QSignalBlocker quiet(main->ctrlBtnGrid);
             main->ctrlBtnGrid->setChecked(!main->ctrlBtnGrid->isChecked());
         }},
    };
    for (const auto& c : changes) {
        const auto framesBefore = view->gl->FramesRendered();
        const auto drawnBefore = view->PicturesDrawn();
        c.change();
        ASSERT_EQ(view->Draw3DImage(), 0);
        EXPECT_EQ(view->PicturesDrawn(), drawnBefore + 1) << c.name;
        EXPECT_TRUE(testsupport::WaitFor([&] { return view->gl->FramesRendered() > framesBefore; })) << c.name;
    }
}

// The panel paints its frame as an image: showing the 3D view leaves the main
// window a raster window, so the rest of the window is never composed by
// OpenGL.
TEST_F(MainWindowFixture, ShowingThe3DViewLeavesTheMainWindowARasterWindow)
{
    SKIP_WITHOUT_OPENGL();
    Start();
    main->resize(1024, 740);
    main->show();
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->isVisible(); }));
    main->Data.bResultValid = 1;
    main->ctrlBtnVisPerspective->setEnabled(true);
    main->ctrlBtnVisPerspective->click();
    Viz3DView& view = *main->cf3DView;
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.isVisible(); }));
    view.DistanceBuffer.fill(1.5f);
    const auto frames = view.gl->FramesRendered();
    ASSERT_EQ(view.Draw3DImage(), 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.gl->FramesRendered() > frames; })) << "the panel shows a frame";
    ASSERT_NE(main->windowHandle(), nullptr);
    EXPECT_EQ(main->windowHandle()->surfaceType(), QSurface::RasterSurface);
    gltest::KeepOpenGLDriverLoaded();
}
