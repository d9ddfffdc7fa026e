// The page layer every parameter page uses: the fill guard, the mark of a
// refused field and its one message, and the hand-over of one command.

#include "../mainwindow/MainWindowFixture.h"

#include "PagePattern.h"
#include "cRessource.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each test runs after Start(), so the main window, its controls and the recorded message boxes
// already exist when the page-layer functions are called.
class PageLayer : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
    }
};

} // namespace

// A guard sets the flag for its scope. An inner guard on the same flag must not clear it when it
// ends, so the flag drops back to false only when the outermost guard goes.
TEST_F(PageLayer, TheFillGuardHoldsForItsScopeAndNests)
{
    bool filling = false;
    {
        FillGuard outer(filling);
        EXPECT_TRUE(filling);
        {
            FillGuard inner(filling);
            EXPECT_TRUE(filling);
        }
        EXPECT_TRUE(filling) << "the inner guard leaves the outer fill on";
    }
    EXPECT_FALSE(filling);
}

// ClearMarkOnEdit is attached before the mark is set, so that a later keystroke removes it. A
// programmatic setText counts as a fill and keeps the mark. ReportBadRange with another code marks
// the field again, again with exactly one box.
TEST_F(PageLayer, ARefusedFieldIsRedAndBoldWithOneMessageUntilTheUserTypes)
{
    QLineEdit edit;
    ClearMarkOnEdit(&edit);
    ReportBadField(&edit, -19052);
    EXPECT_TRUE(IsMarkedBad(&edit));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(edit.font().bold());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, main->LanguageRes->GetResultText(-19052));

    edit.setText(QStringLiteral("12"));
    EXPECT_TRUE(IsMarkedBad(&edit)) << "a fill is no edit";
    QTest::keyClicks(&edit, QStringLiteral("3"));
    EXPECT_FALSE(IsMarkedBad(&edit));
    EXPECT_FALSE(edit.font().bold());
    EXPECT_EQ(edit.palette().color(QPalette::Text), QPalette().color(QPalette::Text));

    dialogs.Clear();
    ReportBadRange(&edit, 3942, true, false);
    EXPECT_TRUE(IsMarkedBad(&edit));
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// SendPageCommand stores the code and locks navigation, the program task and visualization buttons
// 0, 1, 2 and 4. HandOverCommand stores it without the lock. Both refuse while PendingCommand is
// nonzero or bCommandRunning is set.
TEST_F(PageLayer, OneCommandAtATimeWithTheTaskAreaLockedOrNot)
{
    main->UIControl.EnableNavigation(true);
    main->TaskButtons.EnableAll();
    main->UIControl.EnableVisualizationButtons(true, true, true, true);
    ASSERT_TRUE(SendPageCommand(10201));
    EXPECT_EQ(main->PendingCommand.load(), 10201);
    EXPECT_FALSE(main->ctrlBtnNavNext->isEnabled());
    EXPECT_FALSE(main->ctrlBtnTaskProgram->isEnabled());
    for (int i : {0, 1, 2, 4}) // intensity, distance, perspective, segmented
        EXPECT_FALSE(main->VisualizationButtons()[i]->isEnabled()) << i;

    EXPECT_FALSE(SendPageCommand(10205)) << "a pending command is not overwritten";
    EXPECT_FALSE(HandOverCommand(10052));
    EXPECT_EQ(main->PendingCommand.load(), 10201);

    // Zero in PendingCommand counts as free, so the refusal that follows comes from the running
    // flag alone.
    main->PendingCommand = 0;
    main->bCommandRunning = true;
    EXPECT_FALSE(HandOverCommand(10052)) << "nor a running one";
    main->bCommandRunning = false;
    // Navigation is enabled again so the check after the hand-over shows the hand-over left the
    // buttons alone.
    main->UIControl.EnableNavigation(true);
    ASSERT_TRUE(HandOverCommand(10052));
    EXPECT_EQ(main->PendingCommand.load(), 10052);
    EXPECT_TRUE(main->ctrlBtnNavNext->isEnabled()) << "handed over without the lock";
}
