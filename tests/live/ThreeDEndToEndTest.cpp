// As a user works with the 3D view: connected to the simulated sensor,
// switch to the perspective view, watch the moving scene in each render
// mode, turn it, set it back, enlarge it and back, change the norming and
// save the view as a picture.

#include "LiveFixture.h"
#include "ThreeDGlKit.h"

#include "OpenGLPanel.h"
#include "f3DView.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class ThreeDEndToEnd : public LiveFixture {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_OPENGL();
        LiveFixture::SetUp();
    }

    void TearDown() override
    {
        gltest::KeepOpenGLDriverLoaded();
        LiveFixture::TearDown();
    }

    // Waits for the next picture the panel shows.
    bool NextPicture() { return gltest::WaitForPaintedPicture(*main->cf3DView, main->cf3DView->PicturesDrawn()); }

    void Shot(const QString& name)
    {
        SaveScreenshot(name);
        gltest::SaveImage(main->cf3DView->ViewBitmap(), name + QStringLiteral("-panel"));
    }
};

} // namespace

TEST_F(ThreeDEndToEnd, WatchTurnEnlargeNormAndSaveThePerspectiveView)
{
    ConnectLive();
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->Data.bROIEditing != 0 && main->Data.bResultValid; }));
    ASSERT_TRUE(main->ctrlBtnVisPerspective->isEnabled());
    main->ctrlBtnVisPerspective->click();
    Viz3DView& view = *main->cf3DView;
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.isVisible(); }));
    ASSERT_TRUE(view.gl->HasOpenGL());
    ASSERT_TRUE(NextPicture());
    EXPECT_TRUE(main->ctrlBtnSmooth->isEnabled()) << "the 3D tool bar";
    EXPECT_NEAR(view.RangeMax, 2.05, 0.1) << "the floor about 2 m away";
    EXPECT_NEAR(view.RangeMin, 1.6, 0.1) << "the box 400 mm above it";

    const auto first = view.DisplayBuffer;
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.DisplayBuffer != first; })) << "the scene moves";

    const struct {
        QToolButton* VizMain::*button;
        int mode;
        const char* name;
    } modes[] = {
        {&VizMain::ctrlBtnSmooth, 0, "3d-filled"},
        {&VizMain::ctrlBtnMeshes, 1, "3d-mesh"},
        {&VizMain::ctrlBtnLines, 2, "3d-lines"},
        {&VizMain::ctrlBtnPeaks, 3, "3d-points"},
    };
    for (const auto& m : modes) {
        ((*main).*(m.button))->click();
        EXPECT_EQ(main->RenderMode3D, m.mode);
        ASSERT_TRUE(NextPicture()) << m.name;
        const QImage frame = view.ViewBitmap();
        EXPECT_GT(gltest::LitShare(frame), 0.01) << m.name;
        Shot(QLatin1String(m.name));
    }
    main->ctrlBtnSmooth->click();

    livetest::Drag(view.gl, QPoint(150, 150), QPoint(190, 170));
    EXPECT_FLOAT_EQ(view.Camera.AngleY, 20.0f);
    EXPECT_FLOAT_EQ(view.Camera.AngleX, 10.0f);
    EXPECT_FALSE(view.SceneLabelsShown);
    ASSERT_TRUE(NextPicture());
    Shot(QStringLiteral("3d-turned"));
    view.ctrlBtnDefaults->click();
    EXPECT_EQ(view.Camera.AngleY, 0.0f);
    EXPECT_TRUE(view.SceneLabelsShown);

    main->ctrlBtnFullView->click();
    EXPECT_TRUE(view.EnlargedView);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.ViewBitmap().size() == QSize(636, 570); }));
    ASSERT_TRUE(NextPicture());
    EXPECT_GT(gltest::LitShare(view.ViewBitmap()), 0.01);
    Shot(QStringLiteral("3d-enlarged"));
    main->ctrlBtnStdView->click();
    EXPECT_FALSE(view.EnlargedView);
    EXPECT_EQ(view.geometry(), QRect(312, 42, 695, 370));
    EXPECT_TRUE(main->ctrlPanVisualization->isVisible());

    view.ctrlBtnManualNorming->click();
    EXPECT_FALSE(main->AutoNorming3D);
    ASSERT_TRUE(view.ctrlEditPlane->isEnabled());
    view.ctrlEditObject->setText(QStringLiteral("1500"));
    view.ctrlEditPlane->setText(QStringLiteral("2500"));
    view.ctrlBtnRecalibrate->click();
    ASSERT_TRUE(NextPicture());
    EXPECT_FLOAT_EQ(view.RangeMin, 1.5f);
    EXPECT_FLOAT_EQ(view.RangeMax, 2.5f);
    EXPECT_EQ(view.ScaleLabels[0], QStringLiteral("1500"));
    Shot(QStringLiteral("3d-manual-norming"));
    view.ctrlBtnAutoNorming->click();
    ASSERT_TRUE(NextPicture());
    EXPECT_NEAR(view.RangeMax, 2.05, 0.1) << "automatic again";

    const QString path = testsupport::FreshFolder(QStringLiteral("bitmap")) + QStringLiteral("/scene.bmp");
    dialogs.QueueFile(path);
    ASSERT_TRUE(main->ctrlBtnSaveImage->isEnabled());
    main->ctrlBtnSaveImage->click();
    ASSERT_TRUE(testsupport::WaitFor([&] { return QFileInfo(path).size() == 54 + 1136 * 325; }, 10000))
        << "a 24-bit picture of the panel, its rows of 1134 bytes padded to 1136: " << QFileInfo(path).size();
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(378, 325));
    EXPECT_GT(gltest::LitShare(saved), 0.01);
}

// The sensor sends nothing new: the view turned by the user still shows the
// held picture turned, and a new norming still norms it anew.
TEST_F(ThreeDEndToEnd, TurnedOrNormedWhileNothingNewComesTheViewRedraws)
{
    ConnectLive();
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->Data.bROIEditing != 0 && main->Data.bResultValid; }));
    main->ctrlBtnVisPerspective->click();
    Viz3DView& view = *main->cf3DView;
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.isVisible(); }));
    ASSERT_TRUE(view.gl->HasOpenGL());
    view.ctrlBtnManualNorming->click();
    ASSERT_TRUE(NextPicture());
    main->ctrlImgDataTimeout->setInterval(600000);

    // Once a picture case has drawn the held picture again after the stall,
    // every later fetch finds nothing new.
    // A frame that left before the stall may still be read after a first
    // fetch found nothing: the count is taken once a whole round of asking
    // brought none.
    sim->StallPictures(true);
    int pictures = -1;
    while (pictures != main->ImageThread()->NewPictures) {
        pictures = main->ImageThread()->NewPictures;
        const auto reused = view.PicturesReused();
        main->RequestPictureCase();
        ASSERT_TRUE(testsupport::WaitFor([&] { return view.PicturesReused() > reused; }));
    }

    const QImage before = view.ViewBitmap();
    livetest::Drag(view.gl, QPoint(150, 150), QPoint(190, 170));
    EXPECT_TRUE(testsupport::WaitFor([&] { return view.ViewBitmap() != before; })) << "turned";
    Shot(QStringLiteral("3d-turned-nothing-new"));

    const auto drawn = view.PicturesDrawn();
    view.ctrlEditObject->setText(QStringLiteral("1500"));
    view.ctrlEditPlane->setText(QStringLiteral("2500"));
    view.ctrlBtnRecalibrate->click();
    EXPECT_TRUE(gltest::WaitForPaintedPicture(view, drawn)) << "the held picture normed anew";
    EXPECT_FLOAT_EQ(view.RangeMin, 1.5f);
    EXPECT_FLOAT_EQ(view.RangeMax, 2.5f);
    EXPECT_EQ(main->ImageThread()->NewPictures, pictures) << "no new picture came meanwhile";
    EXPECT_TRUE(main->bLiveImageMode);
    sim->StallPictures(false);
}
