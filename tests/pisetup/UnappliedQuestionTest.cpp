// The question a settings tab asks when it is left with edits not applied,
// as a real box: the connection ending while it is open, or the program
// being asked to end, answers it with Discard and never leaves it with
// buttons that cannot be pressed.

#include "ConfiguratorRun.h"
#include "ConfiguratorSim.h"
#include "EthIPParameterWidget.h"
#include "KLPXSettingsWidget.h"
#include "LoopbackAddress.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

#include <unistd.h>

using namespace pisetuptest;
using State = sensorsim::ProcessInterfaceState;

namespace {

enum class End { SensorLost, Terminated };

// Watches the boxes as a user sees them: ends the connection (or the
// program) once the question is open, notes whether its buttons could be
// pressed, and presses OK on the error box that follows.
class BoxWatch {
public:
    BoxWatch(std::function<void()> endWhenAsked) : m_end(std::move(endWhenAsked))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }
    bool asked = false;
    bool buttonsDisabled = false;
    bool leftOpen = false; // the watch had to close it
    QStringList errorTexts;

private:
    void Tick()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (QAbstractButton* discard = box->button(QMessageBox::Discard)) {
            if (!discard->isEnabled() || !box->button(QMessageBox::Apply)->isEnabled())
                buttonsDisabled = true;
            if (!asked) {
                asked = true;
                m_deadline = QDeadlineTimer(30000);
                m_end();
            } else if (m_deadline.hasExpired()) {
                leftOpen = true;
                box->done(QMessageBox::Discard);
                QCoreApplication::exit(1);
            }
            return;
        }
        errorTexts << box->text();
        box->button(QMessageBox::Ok)->click();
    }

    std::function<void()> m_end;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
};

} // namespace

class UnappliedQuestionTest : public WindowTest {};

TEST_F(UnappliedQuestionTest, AnEndingConnectionOrProgramAnswersItWithDiscard)
{
    struct Case {
        const char* name;
        int tab;
        End end;
    };
    const Case cases[] = {
        {"process interface, sensor lost", 1, End::SensorLost},
        {"process interface, SIGTERM", 1, End::Terminated},
        {"EtherNet/IP, sensor lost", 2, End::SensorLost},
        {"EtherNet/IP, SIGTERM", 2, End::Terminated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetDialogService(nullptr); // real boxes
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d");
        sensor.methods->UpdateState([](State& s) { s.interfaceType = 2; });
        const State before = sensor.methods->State();
        auto window = OpenWindowOn(sensor);
        window->findChild<QAction*>("actionConnect")->trigger();
        ASSERT_TRUE(window->connectedToSensor());

        auto* tabs = window->findChild<QTabWidget*>("tabWidget");
        auto* processInterface = window->findChild<KLPXSettingsWidget*>();
        auto* ethIp = window->findChild<EthIPParameterWidget*>();
        tabs->setCurrentIndex(c.tab);
        if (c.tab == 1)
            processInterface->comboBox_2->setCurrentIndex(3);
        else
            ethIp->spinBox_consumingAssemblyLength->setValue(77);
        QWidget* page = tabs->widget(c.tab);
        ASSERT_TRUE(page->isEnabled());

        BoxWatch watch([&] {
            if (c.end == End::Terminated)
                ::kill(::getpid(), SIGTERM);
            else
                sensor.sim.Stop();
        });
        if (c.end == End::Terminated) {
            QTimer::singleShot(0, [&] { tabs->setCurrentIndex(3); });
            EXPECT_EQ(pisetup::runUntilClosedOrSignalled(*window), 0);
            EXPECT_FALSE(window->isVisible());
            EXPECT_TRUE(sensor.methods->LoggedOn().empty()) << "logged off as on closing the window";
        } else {
            tabs->setCurrentIndex(3);
            EXPECT_EQ(watch.errorTexts, QStringList{"[300] Connection to the device lost."});
            EXPECT_EQ(tabs->currentIndex(), 0);
            EXPECT_EQ(window->findChild<QLabel*>("stateLabel")->text(), "ERROR");
        }
        EXPECT_TRUE(watch.asked);
        EXPECT_FALSE(watch.buttonsDisabled);
        EXPECT_FALSE(watch.leftOpen);
        // Discarded: the controls show what the sensor holds, nothing was written.
        EXPECT_FALSE(page->isEnabled());
        EXPECT_EQ(processInterface->comboBox_2->currentIndex(), processInterface->storedSettings().protocolVersion);
        EXPECT_EQ(ethIp->spinBox_consumingAssemblyLength->value(), before.consumingAssemblySize);
        EXPECT_EQ(sensor.methods->State().protocolVersion, before.protocolVersion);
        EXPECT_EQ(sensor.methods->State().consumingAssemblySize, before.consumingAssemblySize);
        window.reset();
    }
}
