// Edits not applied yet when the program ends, and the question that asks
// about them: Exit and closing the window ask as leaving a tab does, with
// Cancel besides; Enter answers nothing; the buttons speak the language.

#include "ConfiguratorSim.h"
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
    EXPECT_TRUE(asked.noDefaultButton);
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
