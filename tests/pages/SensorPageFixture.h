#pragma once
// The real main window connected to a simulated sensor, in the parameter
// overview where the sensor page sits below the product page; its tabs are
// opened and its controls used as a user does.

#include "../connect/ConnectFixture.h"
#include "../live/LiveTestKit.h"

#include "PagePattern.h"
#include "fSensorConfig.h"

#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <string>

class SensorPageFixture : public ConnectFixture {
protected:
    // Starts the sensor (after change, when given, has set its state),
    // connects and opens the parameter overview.
    void Connect(const std::function<void(sensorsim::SimState&)>& change = {})
    {
        StartSensor();
        if (change)
            sim->UpdateState(change);
        StartWindow();
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected());
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle()) << "parameter overview";
        ASSERT_EQ(main->ViewState.load(), 3);
        ASSERT_TRUE(Sensor().isVisible());
    }

    VizSensorConfig& Sensor() const { return *main->cfSensorConfig; }

    bool Idle() const { return !main->bUiLocked && !main->bCommandRunning && main->PendingCommand == 0; }
    bool WaitIdle() { return testsupport::WaitFor([this] { return Idle(); }, 15000); }

    int Calls(const std::string& function) const { return sim->CallCount(sensorsim::VqsMethod(function)); }
    // Waits until the sensor has received one more call of function than
    // before and the program has handled the result.
    bool WaitForCall(const std::string& function, int before)
    {
        return testsupport::WaitFor([&] { return Calls(function) > before && Idle(); }, 15000);
    }

    // A click on the tab's caption, as the user changes tabs.
    void OpenTab(QWidget* tab)
    {
        QTabBar* bar = Sensor().ctrlPageCtrl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Sensor().ctrlPageCtrl->indexOf(tab)).center());
    }

    // The network tab opened and read from the sensor.
    void OpenNetworkTab()
    {
        const int reads = Calls("GetNetworkParams");
        OpenTab(Sensor().ctrlTabNetwork);
        ASSERT_TRUE(WaitForCall("GetNetworkParams", reads)) << "the tab reads the sensor's network settings";
    }

    void TypeDotted(const std::array<QLineEdit*, 4>& edits, const QString& dotted)
    {
        const QStringList parts = dotted.split(QLatin1Char('.'));
        for (std::size_t i = 0; i < 4; ++i)
            Type(edits[i], parts.value(static_cast<int>(i)));
    }

    static QString Dotted(const std::array<QLineEdit*, 4>& edits)
    {
        return edits[0]->text() + QLatin1Char('.') + edits[1]->text() + QLatin1Char('.') + edits[2]->text()
            + QLatin1Char('.') + edits[3]->text();
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The boxes shown since the last Clear, by their texts.
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : dialogs.Messages())
            texts << box.text;
        return texts;
    }

    void Shot(const QString& name) const { livetest::SaveScreenshot(main.get(), name); }
};
