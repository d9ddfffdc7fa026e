// Live-mode switching without a sensor, and the buttons that choose what the
// views show.

#include "../mainwindow/MainWindowFixture.h"

#include "cRessource.h"
#include "f2DView.h"

#include <QToolButton>

namespace {

// Every test runs on a window already through Start(), with no sensor to connect to.
class LiveControlTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
    }
};

} // namespace

TEST_F(LiveControlTest, ServerThatDoesNotStartShowsItsMessageAndResets)
{
    // ViewState 1 is set by hand; with no sensor the image server does not start, so StartVideo
    // returns -1, shows one error box and puts the state back to 0.
    main->ViewState = 1;
    EXPECT_EQ(main->StartVideo(), -1);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    // The Part's text, and the library's reason after it.
    EXPECT_EQ(dialogs.Messages()[0].text, main->LanguageRes->GetLanguageText(4002) + QLatin1Char('\n')
                                              + main->Error.ReportText(-102));
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(main->LanguageRes->GetResultText(-102)));
    EXPECT_EQ(dialogs.Messages()[0].icon, platform::BoxIcon::Error);
    EXPECT_FALSE(main->bImageServerIsRunning);
    EXPECT_FALSE(main->bLiveImageMode);
    EXPECT_EQ(main->ViewState, 0) << "back to not connected";
}

TEST_F(LiveControlTest, SwitchingNeedsNothingWhenTheStateIsThere)
{
    // Here each call finds nothing to do: with no server StoppVideo has nothing to stop, and with
    // only the server flag set by hand StartVideo returns 0 without turning live mode on.
    EXPECT_EQ(main->StoppVideo(), 0) << "no server";
    main->bImageServerIsRunning = true;
    EXPECT_EQ(main->StartVideo(), 0) << "server only: nothing done";
    EXPECT_FALSE(main->bLiveImageMode);
    EXPECT_EQ(main->StoppVideo(), 0) << "live mode already off";
    EXPECT_TRUE(main->bImageServerIsRunning);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(LiveControlTest, VisualizationButtonsSetTheMode)
{
    // Member pointers let one loop click each button; the modes are not in button order, so a
    // wrong mapping shows.
    const struct { QToolButton* VizMain::*button; int mode; } cases[] = {
        {&VizMain::ctrlBtnVisSegmented, 0}, {&VizMain::ctrlBtnVisDistance, 2},
        {&VizMain::ctrlBtnVisIntensity, 1}, {&VizMain::ctrlBtnVisPerspective, 3},
    };
    for (const auto& c : cases) {
        QToolButton* button = (*main).*(c.button);
        // A disabled QToolButton ignores click(), so each is enabled first; the in-flight flag is
        // set beforehand so the check sees that the click clears it.
        button->setEnabled(true);
        main->bPictureInFlight = true;
        button->click();
        EXPECT_EQ(main->UIControl.VisualizationMode, c.mode);
        EXPECT_FALSE(main->bPictureInFlight) << "the next picture is fetched in the new mode";
    }
}

TEST_F(LiveControlTest, RenderModesAndNormingButtons)
{
    const struct { QToolButton* VizMain::*button; int mode; } cases[] = {
        {&VizMain::ctrlBtnMeshes, 1}, {&VizMain::ctrlBtnLines, 2}, {&VizMain::ctrlBtnPeaks, 3}, {&VizMain::ctrlBtnSmooth, 0},
    };
    for (const auto& c : cases) {
        QToolButton* button = (*main).*(c.button);
        button->setEnabled(true);
        button->click();
        EXPECT_EQ(main->RenderMode3D, c.mode);
    }
    // Auto norming is switched on first so that the manual button's click has something to turn
    // off; that click also sets visualization mode 2.
    main->SetNormingButtons(true);
    EXPECT_TRUE(main->bAutoNorming);
    EXPECT_TRUE(main->cf2DView->ctrlBtnAutoNorming->isChecked());
    main->cf2DView->ctrlBtnManualNorming->click();
    EXPECT_FALSE(main->bAutoNorming);
    EXPECT_EQ(main->UIControl.VisualizationMode, 2);
}

TEST_F(LiveControlTest, LogOutputsSwitchesTheLog)
{
    // The first click unchecks the button and turns both the log and its verbose output off; the
    // second turns both back on.
    main->ctrlBtnLogOutputs->click();
    EXPECT_FALSE(main->ctrlBtnLogOutputs->isChecked());
    EXPECT_FALSE(main->LogFile->IsEnabled());
    EXPECT_FALSE(main->LogFile->IsVerbose());
    main->ctrlBtnLogOutputs->click();
    EXPECT_TRUE(main->LogFile->IsEnabled());
    EXPECT_TRUE(main->LogFile->IsVerbose());
}
