// Edits not applied yet when the program ends, and the question that asks
// about them: Exit and closing the window ask about every tab that holds
// edits, as leaving a tab does, with Cancel besides; on leaving a tab
// neither Return nor Space answers, on ending the program both keep the
// edits; the buttons speak the language.

#include "ConfiguratorSim.h"
#include "EthIPParameterWidget.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace pisetuptest;
using platform::BoxAnswer;

namespace {
// What Return would press in a box: its default button, else an
// auto-default push button that has the focus.
QAbstractButton* PressedByReturn(QMessageBox* box)
{
    for (QAbstractButton* button : box->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
            return push;
    auto* focused = qobject_cast<QPushButton*>(box->focusWidget());
    return focused && focused->autoDefault() ? focused : nullptr;
}

// What Space would press: the button that has the focus.
QAbstractButton* PressedBySpace(QMessageBox* box)
{
    return qobject_cast<QAbstractButton*>(box->focusWidget());
}
} // namespace

class ExitWithEditsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        sensor = std::make_unique<ConfiguratorSim>(testsupport::TestLoopbackAddress().toStdString(), "3d");
        window = OpenWindowOn(*sensor);
        action("actionConnect")->trigger();
        ASSERT_TRUE(window->connectedToSensor()) << BoxTexts().join("; ").toStdString();
        klpx = window->findChild<KLPXSettingsWidget*>();
    }
    void TearDown() override
    {
        window.reset();
        WindowTest::TearDown();
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }

    std::unique_ptr<ConfiguratorSim> sensor;
    std::unique_ptr<MainWidget> window;
    KLPXSettingsWidget* klpx = nullptr;
};

TEST_F(ExitWithEditsTest, ExitWithUnappliedEditsAsksApplyDiscardOrCancel)
{
    const int versionAtSensor = sensor->methods->State().protocolVersion;
    klpx->comboBox_2->setCurrentIndex(3);

    dialogs.QueueAnswer(BoxAnswer::Cancel);
    action("actionExit")->trigger();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const platform::MessageBoxRequest asked = dialogs.Messages().front();
    EXPECT_EQ(asked.caption, QStringLiteral("Oops!!"));
    EXPECT_EQ(asked.buttons, platform::BoxButtons::ApplyDiscardCancel);
    EXPECT_EQ(asked.defaultButton, BoxAnswer::Cancel) << "a key pressed in passing goes back to the edits";
    EXPECT_TRUE(window->isVisible()) << "Cancel goes back to the edits";
    EXPECT_TRUE(window->connectedToSensor());
    EXPECT_EQ(klpx->comboBox_2->currentIndex(), 3);

    dialogs.QueueAnswer(BoxAnswer::Apply);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(sensor->methods->State().protocolVersion, 4) << "applied on the way out (the sensor counts from 1)";
    EXPECT_NE(sensor->methods->State().protocolVersion, versionAtSensor);
    EXPECT_TRUE(sensor->methods->LoggedOn().empty());
}

TEST_F(ExitWithEditsTest, DiscardEndsWithoutWritingAndNothingPendingAsksNothing)
{
    const int versionAtSensor = sensor->methods->State().protocolVersion;
    klpx->comboBox_2->setCurrentIndex(2);
    dialogs.QueueAnswer(BoxAnswer::Discard);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(sensor->methods->State().protocolVersion, versionAtSensor);
    EXPECT_EQ(dialogs.Messages().size(), 1u);

    window->show();
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());
    dialogs.Clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.Messages().empty());
}

// The real box: Enter presses none of its buttons, and after a switch to
// German its buttons are German.
TEST_F(ExitWithEditsTest, TheQuestionTakesNoEnterAndFollowsTheLanguage)
{
    platform::SetDialogService(nullptr);
    action("actionGerman")->trigger();
    ASSERT_TRUE(testsupport::WaitFor([&] { return klpx->pushButton_3->text() == QStringLiteral("Übernehmen"); }));
    klpx->comboBox_2->setCurrentIndex(3);

    QStringList buttonTexts;
    bool defaultFound = true;
    bool openAfterEnter = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        defaultFound = false;
        for (QAbstractButton* button : box->buttons()) {
            buttonTexts << button->text().remove(QLatin1Char('&'));
            if (auto* push = qobject_cast<QPushButton*>(button))
                defaultFound = defaultFound || push->isDefault() || push->autoDefault();
        }
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        openAfterEnter = box->isVisible();
        box->button(QMessageBox::Discard)->click();
    });
    window->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(0);

    EXPECT_FALSE(defaultFound);
    EXPECT_TRUE(openAfterEnter) << "Enter chose nothing";
    EXPECT_TRUE(buttonTexts.contains(QStringLiteral("Anwenden"))) << buttonTexts.join(", ").toStdString();
    EXPECT_TRUE(buttonTexts.contains(QStringLiteral("Verwerfen"))) << buttonTexts.join(", ").toStdString();
    EXPECT_NE(klpx->comboBox_2->currentIndex(), 3) << "discarded";
    action("actionEnglisch")->trigger();
}

// After a refused Apply from the leave question the user is on another tab
// while the EtherNet/IP tab still holds its edit: Exit asks about it, with
// that tab shown, and about every other tab with edits after it.
TEST_F(ExitWithEditsTest, ExitAsksAboutEveryTabWithEditsNotOnlyTheOneShown)
{
    sensor->methods->UpdateState([](sensorsim::ProcessInterfaceState& s) { s.interfaceType = 2; });
    action("actionDisconnect")->trigger();
    action("actionConnect")->trigger();
    ASSERT_TRUE(window->connectedToSensor());
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    auto* ethIp = window->findChild<EthIPParameterWidget*>();
    const sensorsim::ProcessInterfaceState atSensor = sensor->methods->State();

    tabs->setCurrentIndex(2);
    ethIp->spinBox_consumingAssemblyLength->setValue(77);
    sensor->sim.ScriptResult("QRVXMLsetKLPXSettings", 5);
    dialogs.Clear();
    dialogs.QueueAnswer(BoxAnswer::Apply);
    tabs->setCurrentIndex(3);
    ASSERT_EQ(BoxCaptions(), (QStringList{"Oops!!", "Invalid parameter applied"}));
    ASSERT_EQ(tabs->currentIndex(), 3);

    QList<int> shownWhenAsked;
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) { shownWhenAsked << tabs->currentIndex(); });
    dialogs.Clear();
    dialogs.QueueAnswer(BoxAnswer::Cancel);
    action("actionExit")->trigger();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].caption, QStringLiteral("Oops!!"));
    EXPECT_EQ(dialogs.Messages()[0].buttons, platform::BoxButtons::ApplyDiscardCancel);
    EXPECT_EQ(shownWhenAsked, QList<int>{2}) << "asked with the tab that holds the edit shown";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ethIp->spinBox_consumingAssemblyLength->value(), 77);

    // Edits on both tabs: the one shown first, then the other; closing the
    // window asks as Exit does.
    klpx->comboBox_2->setCurrentIndex(3);
    shownWhenAsked.clear();
    dialogs.Clear();
    dialogs.QueueAnswer(BoxAnswer::Discard);
    dialogs.QueueAnswer(BoxAnswer::Discard);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(shownWhenAsked, (QList<int>{2, 1}));
    EXPECT_EQ(BoxCaptions(), (QStringList{"Oops!!", "Oops!!"}));
    EXPECT_EQ(sensor->methods->State().consumingAssemblySize, atSensor.consumingAssemblySize);
    EXPECT_EQ(sensor->methods->State().protocolVersion, atSensor.protocolVersion);
    EXPECT_TRUE(sensor->methods->LoggedOn().empty());
    dialogs.SetOnMessage(nullptr);
}

// The real boxes, asked how they answer: leaving a tab, no button has the
// focus and none is the default, so Return and Space press nothing; ending
// the program, Cancel has the focus and is the default, so both keep the
// edits.
TEST_F(ExitWithEditsTest, ReturnAndSpacePressNothingOnLeavingATabAndCancelOnExit)
{
    platform::SetDialogService(nullptr);
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    struct Seen {
        bool asked = false;
        bool active = false;
        QAbstractButton* byReturn = nullptr;
        QAbstractButton* bySpace = nullptr;
        QAbstractButton* cancel = nullptr;
        bool openAfterKeys = false;
    };
    // Looks at the box once it is open and active, as a user's box is (a
    // window's focus is given when it is activated), and presses Return,
    // then Space, on what has its focus; a box still open afterwards is
    // answered Discard.
    const auto pressKeys = [](Seen& seen) {
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.asked = true;
            box->activateWindow();
            seen.active = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; });
            seen.byReturn = PressedByReturn(box);
            seen.bySpace = PressedBySpace(box);
            seen.cancel = box->button(QMessageBox::Cancel);
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, Qt::Key_Return);
            if (box->isVisible())
                QTest::keyClick(target, Qt::Key_Space);
            seen.openAfterKeys = box->isVisible();
            if (seen.openAfterKeys)
                box->button(QMessageBox::Discard)->click();
        });
    };

    klpx->comboBox_2->setCurrentIndex(3);
    Seen leaving;
    pressKeys(leaving);
    tabs->setCurrentIndex(0);
    ASSERT_TRUE(leaving.asked);
    EXPECT_TRUE(leaving.active);
    EXPECT_EQ(leaving.byReturn, nullptr);
    EXPECT_EQ(leaving.bySpace, nullptr);
    EXPECT_TRUE(leaving.openAfterKeys) << "neither key answered";
    EXPECT_NE(klpx->comboBox_2->currentIndex(), 3) << "then discarded";

    tabs->setCurrentIndex(1);
    klpx->comboBox_2->setCurrentIndex(3);
    Seen exiting;
    pressKeys(exiting);
    action("actionExit")->trigger();
    ASSERT_TRUE(exiting.asked);
    EXPECT_TRUE(exiting.active);
    ASSERT_NE(exiting.cancel, nullptr);
    EXPECT_EQ(exiting.byReturn, exiting.cancel);
    EXPECT_EQ(exiting.bySpace, exiting.cancel);
    EXPECT_FALSE(exiting.openAfterKeys);
    EXPECT_TRUE(window->isVisible()) << "Return pressed Cancel";
    EXPECT_EQ(klpx->comboBox_2->currentIndex(), 3) << "the edits are still there";
    EXPECT_TRUE(window->connectedToSensor());
}
