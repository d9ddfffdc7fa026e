// The 3D view drawn by OpenGL under an X display: a picture of known
// distances is drawn, saved as the picture file of the main window, and the
// pixels of that file are where the scene puts them.

#include "../mainwindow/MainWindowFixture.h"

#include "ThreeDGlKit.h"
#include "OpenGLPanel.h"
#include "f3DView.h"

#include <QFile>
#include <QOpenGLWidget>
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

TEST_F(ThreeDRenderTest, EachRenderModeDrawsAndAnUnknownOneOnlyTheBackground)
{
    DrawFloorWithInvalidBlock();
    const struct {
        int mode;
        bool drawn;
    } modes[] = {{0, true}, {1, true}, {2, true}, {3, true}, {7, false}};
    for (const auto& m : modes) {
        main->RenderMode3D = static_cast<std::uint8_t>(m.mode);
        const QImage frame = view->ViewBitmap();
        gltest::SaveImage(frame, QStringLiteral("3d-render-mode-%1").arg(m.mode));
        if (m.drawn)
            EXPECT_GT(gltest::BluePixels(frame), 100) << "mode " << m.mode;
        else
            EXPECT_EQ(gltest::BluePixels(frame), 0) << "mode " << m.mode << ": background, grid and texts only";
    }
}

// A window with an OpenGL surface in it is composed by OpenGL for every
// drawing: the main window gets one only once the 3D view shows.
TEST_F(MainWindowFixture, TheOpenGLSurfaceComesWithTheFirstShowingOfThe3DView)
{
    SKIP_WITHOUT_OPENGL();
    Start();
    main->resize(1024, 740);
    main->show();
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->isVisible(); }));
    EXPECT_TRUE(main->findChildren<QOpenGLWidget*>().isEmpty()) << "the start shows no 3D view";
    main->Data.bResultValid = 1;
    main->ctrlBtnVisPerspective->setEnabled(true);
    main->ctrlBtnVisPerspective->click();
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->cf3DView->isVisible(); }));
    const auto surfaces = main->findChildren<QOpenGLWidget*>();
    ASSERT_EQ(surfaces.size(), 1);
    EXPECT_TRUE(testsupport::WaitFor([&] { return surfaces.front()->isValid(); })) << "its context is made";
    gltest::KeepOpenGLDriverLoaded();
}
