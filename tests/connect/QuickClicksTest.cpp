// Clicks on the wizard's buttons that come faster than the commands they
// start: a click while a command is handed over, runs or waits for its
// completion does nothing, also when it was queued before the lock. The
// marked task, the view state and the shown page agree afterwards.

#include "ConnectFixture.h"

#include "CommandCodes.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fImgDefinition.h"
#include "fProg.h"

#include <QMouseEvent>

namespace {

class QuickClicks : public ConnectFixture {
protected:
    // Three clicks in the event queue at once, as a quick user leaves them.
    void QueueClicks(QWidget* button, int count = 3)
    {
        const QPointF centre = QRectF(button->rect()).center();
        for (int i = 0; i < count; ++i) {
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QCoreApplication::postEvent(
                    button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                            Qt::NoModifier));
            }
        }
    }

    // One click after the other as they arrive, each handled at once.
    void ClickRapidly(QWidget* button, int count = 3)
    {
        for (int i = 0; i < count; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }

    QWidget* PageOf(int view) const
    {
        switch (view) {
        case 4: return main->cfProg;
        case 5: return main->cfFrontendConf;
        case 6: return main->cfImgDefinition;
        case 8: return main->cfIOConfig;
        default: return nullptr;
        }
    }

    // The view, its page and the marked task agree, and nothing runs.
    void ExpectSettledIn(int view, int task, const char* where)
    {
        ASSERT_TRUE(testsupport::WaitFor([&] { return Idle(view); }, 15000))
            << where << ": view " << main->ViewState << ", locked " << main->bUiLocked;
        // Clicks that were still queued are handled by now; they changed nothing.
        QCoreApplication::processEvents();
        ASSERT_TRUE(testsupport::WaitFor([&] { return Idle(view); }, 15000)) << where << ": a queued click acted";
        EXPECT_EQ(main->TaskButtons.SelectedTask(), task) << where;
        for (const int other : {4, 5, 6, 8})
            EXPECT_EQ(PageOf(other)->isVisible(), other == view) << where << ": page of view " << other;
    }
};

TEST_F(QuickClicks, ClicksWhileAStepRunsDoNothing)
{
    StartSensor();
    StartWindow();
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected());
    ASSERT_NO_FATAL_FAILURE(OpenProgramTask());

    // The way to the front end takes two commands: the trigger is read, then
    // the front end, which the sensor is slow to give. Between the two the
    // wizard's buttons are enabled again.
    const std::string frontendRead = sensorsim::VqsMethod("GetFrontendData");
    auto clickDuringTheSecondCommand = [&](QWidget* button) {
        sim->ScriptDelay(frontendRead, 1000);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([&] { return button->isEnabled() && main->CommandUnderWay(); }))
            << "the button is offered while the front end is read";
        ClickRapidly(button, 2);
    };
    ASSERT_NO_FATAL_FAILURE(clickDuringTheSecondCommand(main->ctrlBtnNavNext));
    ASSERT_NO_FATAL_FAILURE(ExpectSettledIn(5, 2, "more clicks on Next while the front end is read"));

    QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(ExpectSettledIn(6, 3, "one click on Next"));
    ASSERT_NO_FATAL_FAILURE(clickDuringTheSecondCommand(main->ctrlBtnNavBack));
    ASSERT_NO_FATAL_FAILURE(ExpectSettledIn(5, 2, "more clicks on Back while the front end is read"));

    QueueClicks(main->ctrlBtnNavNext);
    ASSERT_NO_FATAL_FAILURE(ExpectSettledIn(6, 3, "three queued clicks on Next"));
    QueueClicks(main->ctrlBtnTaskIOConfig, 1);
    QueueClicks(main->ctrlBtnTaskProgram, 1);
    QueueClicks(main->ctrlBtnTaskFrontendConf, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSettledIn(8, 4, "queued clicks on three task buttons"));
}

// A click that comes while a command waits in the slot, before the command
// thread has taken it and locked the window, does nothing either.
TEST_F(QuickClicks, AClickWhileACommandWaitsToBeTakenDoesNothing)
{
    StartSensor();
    StartWindow();
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected());
    ASSERT_NO_FATAL_FAILURE(OpenProgramTask());
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{main->ctrlBtnNavNext, main->ctrlBtnNavBack, main->ctrlBtnNavEsc,
                                                 main->ctrlBtnTaskFrontendConf, main->ctrlBtnTaskImgDefinition,
                                                 main->ctrlBtnTaskIOConfig}) {
        const std::string name = button->objectName().toStdString();
        main->ThreadCall(MSG_GET_PROGRAM);
        // Within this turn of the GUI thread the command thread cannot lock
        // the window: that takes a hand-over, which the GUI thread serves
        // only afterwards.
        ASSERT_FALSE(main->bUiLocked) << name;
        ASSERT_EQ(main->PendingCommand.load(), MSG_GET_PROGRAM) << name;
        button->click();
        ASSERT_NO_FATAL_FAILURE(ExpectSettledIn(4, 1, name.c_str()));
    }
}

} // namespace
