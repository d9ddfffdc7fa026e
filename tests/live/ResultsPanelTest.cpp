// The results panel, the temperature indicator and the info panel, filled
// from the sensor-state model as a picture leaves it.

#include "../mainwindow/MainWindowFixture.h"

#include "cRessource.h"
#include "f2DView.h"

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <map>

namespace {

class ResultsPanelTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        main->show();
        main->UIControl.ConnectionState = 1;
        main->ViewState = 1;
        main->Data.bResultValid = 1;
        main->Data.Unit = 0;
    }

    // Looks up the language text for id in the language that is active now, so the expected
    // strings follow whatever language a test has switched to.
    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }
    // isVisibleTo asks whether the widget would show if main were shown, so it checks the widget's
    // own hidden state and that of its parents up to main, whatever the screen does.
    bool Shown(QWidget* w) const { return w->isVisibleTo(main.get()); }

    // Triggers every action of the language menu whose data equals id; with no match nothing is
    // triggered and the language stays as it was.
    void SwitchLanguage(int id)
    {
        for (QAction* item : main->mMainLanguage->actions())
            if (item->data().toInt() == id)
                item->trigger();
    }
};

// Pixels of a label as the screen shows it.
struct LabelPixels {
    // grab() renders the widget as it paints on screen, palette and style included, so the colours
    // checked are the ones the user sees.
    explicit LabelPixels(QWidget* label) : image(label->grab().toImage()) {}
    // The colour most pixels have: the background.
    QColor Background() const
    {
        // Alpha is forced to opaque, so pixels that differ only in alpha are counted as one
        // colour.
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y) | 0xff000000u];
        // Only a strictly larger count replaces the leader, and the map runs in key order, so a
        // tie goes to the smaller QRgb; an empty image gives black.
        QRgb most = 0;
        int best = -1;
        for (const auto& [rgb, count] : counts)
            if (count > best) {
                best = count;
                most = rgb;
            }
        return QColor(most);
    }
    // Some pixel lies close to colour: a stroke of the text.
    bool Has(const QColor& colour) const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // Sum of the absolute RGB differences below 40, so anti-aliased strokes still
                // match: (10, 10, 139) against dark blue (0, 0, 128) gives 10 + 10 + 11 = 31.
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue()) < 40)
                    return true;
            }
        return false;
    }
    QImage image;
};

} // namespace

TEST_F(ResultsPanelTest, TemperatureBandsPickTheirIcons)
{
    // The icon for a reading can depend on the reading before it: 190 after 195 and 190 after 185
    // give different icons, so before is shown first when it is not zero.
    const struct { float before; float value; int icon; } cases[] = {
        {0, 100, 4315}, {195, 190, 4314}, {185, 190, 4315}, {0, 205, 4314},
        {0, 220, 4313}, {0, 260, 4312}, {0, 301, 4311},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so an icon from the previous case cannot pass for the expected
        // one.
        main->SensorTemperatureIcon = 0;
        if (c.before != 0)
            main->ShowSensorTemperature(c.before);
        main->ShowSensorTemperature(c.value);
        EXPECT_EQ(main->SensorTemperatureIcon, c.icon) << c.before << " -> " << c.value;
    }
    // 180 after 250 keeps the icon that 250 picked.
    main->ShowSensorTemperature(250);
    main->ShowSensorTemperature(180);
    EXPECT_EQ(main->SensorTemperatureIcon, 4313) << "180 leaves the icon";
    // The caption shows 500 for a reading of 600.
    main->ShowSensorTemperature(600);
    EXPECT_EQ(main->ctrlPanDebug->title(), QStringLiteral("Sensor temp : 500")) << "the caption the user sees";
    // A reading of zero leaves the temperature image with no pixmap.
    main->ShowSensorTemperature(0);
    EXPECT_TRUE(main->ctrlImgTemperature->pixmap().isNull());
}

TEST_F(ResultsPanelTest, ProcessValueDecimalsFollowItsMagnitude)
{
    // The decimals shrink as the value grows: 9.5 shows two, 99.5 and 12.3 show one, 150.4 none. A
    // negative value shows language text 2320 in place of a number.
    const struct { float value; const char* shown; } cases[] = {
        {9.5f, "9.50 mm"}, {99.5f, "99.5 mm"}, {12.3f, "12.3 mm"}, {150.4f, "150 mm"}, {-1.0f, nullptr},
    };
    for (const auto& c : cases) {
        main->Data.ProcessValue = c.value;
        main->UpdateResultPanel();
        const QString expected = c.shown ? QLatin1String(c.shown) : Text(2320);
        EXPECT_EQ(main->ctrlLblOutActResult->text(), expected) << c.value;
    }
    EXPECT_TRUE(Shown(main->ctrlLblActProcValue));
    // With one region the caption is text 2318 followed by " :".
    EXPECT_EQ(main->ctrlLblActProcValue->text(), Text(2318) + QStringLiteral(" :"));
}

TEST_F(ResultsPanelTest, SeveralRegionsShowMinimumMaximumAndTheSelectedOne)
{
    // The maximum region count is raised and SetLimits applied before AddROI, so the second region
    // fits; AddROI returns a negative number when it fails.
    main->Data.Ranges[kRangeMaxROICount] = 8;
    main->ROI.SetLimits();
    ASSERT_GE(main->ROI.AddROI(2, 2, 10, 10), 0);
    ASSERT_GE(main->ROI.AddROI(20, 20, 30, 30), 0);
    // -1 shows text 2320 for both minimum and maximum, and with no region selected the actual
    // value is hidden.
    main->Data.MinValue = -1.0f;
    main->Data.MaxValue = -1.0f;
    main->UpdateResultPanel();
    EXPECT_EQ(main->ctrlLblOutMinResult->text(), Text(2320));
    EXPECT_EQ(main->ctrlLblOutMaxResult->text(), Text(2320));
    EXPECT_FALSE(Shown(main->ctrlLblOutActResult)) << "no region selected";

    main->Data.MinValue = 1200.0f;
    // A negative value other than -1 shows a text that depends on the visualization mode: 1617 in
    // the default mode, 1614 in mode 2.
    main->Data.MaxValue = -2.0f;
    main->Data.ROIValues[1] = 5.0f;
    // Selecting region 1 makes the actual value show ROIValues[1] with two decimals, under caption
    // 2319.
    main->cf2DView->SelectedROI = 1;
    main->UpdateResultPanel();
    EXPECT_EQ(main->ctrlLblOutMinResult->text(), QStringLiteral("1200 mm"));
    EXPECT_EQ(main->ctrlLblOutMaxResult->text(), Text(1617)) << "invalid value in the intensity view";
    EXPECT_TRUE(Shown(main->ctrlLblOutActResult));
    EXPECT_EQ(main->ctrlLblOutActResult->text(), QStringLiteral("5.00 mm"));
    EXPECT_EQ(main->ctrlLblActProcValue->text(), Text(2319) + QStringLiteral(" :"));
    main->UIControl.VisualizationMode = 2;
    main->UpdateResultPanel();
    EXPECT_EQ(main->ctrlLblOutMaxResult->text(), Text(1614)) << "invalid value elsewhere";
}

TEST_F(ResultsPanelTest, OutputStatesAndAnalogRanges)
{
    // Output 1 on and output 2 off show texts 3706 and 3705; the on label gets a dark blue window
    // colour and a width of 49.
    main->Data.bOut1On = 1;
    main->Data.bOut2On = 0;
    main->UpdateResultPanel();
    EXPECT_EQ(main->ctrlLblOut1State->text(), Text(3706));
    EXPECT_EQ(main->ctrlLblOut2State->text(), Text(3705));
    EXPECT_EQ(main->ctrlLblOut1State->palette().color(QPalette::Window), QColor(Qt::darkBlue));
    EXPECT_EQ(main->ctrlLblOut1State->width(), 49);

    const struct { int mode; const char* text; } ranges[] = {
        {4, "I: 4-20mA"}, {5, "U: 0-10V"}, {6, "I: 20-4mA"}, {7, "U: 10-0V"},
    };
    // With analog output, each mode from 4 to 7 names its range in place of the on/off text, and
    // the label widens to 82 and its shape to 85.
    main->Data.bAnalogOutput = 1;
    for (const auto& r : ranges) {
        main->Data.Output1Mode = static_cast<std::uint8_t>(r.mode);
        main->UpdateResultPanel();
        EXPECT_EQ(main->ctrlLblOut1State->text(), QLatin1String(r.text));
    }
    EXPECT_EQ(main->ctrlLblOut1State->width(), 82);
    EXPECT_EQ(main->ctrlShpOut1State->width(), 85);

    // View state 3 hides the output labels and the actual value.
    main->ViewState = 3;
    main->UpdateResultPanel();
    EXPECT_FALSE(Shown(main->ctrlLblOut1State)) << "not in the parameter overview";
    EXPECT_FALSE(Shown(main->ctrlLblOutActResult));
}

TEST_F(ResultsPanelTest, ProgramModeAndTriggerWaitLabel)
{
    main->ShowProgramMode(0);
    EXPECT_EQ(main->ctrlLblProgram->text(), Text(2314));
    // Mode 6 shows text 2313, and mode 9 leaves that text in place.
    main->ShowProgramMode(6);
    EXPECT_EQ(main->ctrlLblProgram->text(), Text(2313));
    main->ShowProgramMode(9);
    EXPECT_EQ(main->ctrlLblProgram->text(), Text(2313)) << "unknown modes leave it";
    // The trigger wait message is shown only for triggers 1 and 2.
    for (int trigger : {0, 1, 2, 3}) {
        main->ShowTriggerWaitLabel(trigger);
        EXPECT_EQ(Shown(main->ctrlLblTriggerWaitMsg), trigger == 1 || trigger == 2) << trigger;
    }
    EXPECT_EQ(main->ctrlLblTriggerWaitMsg->text(), QStringLiteral("* ") + Text(2409) + QStringLiteral(" *"));
}

TEST_F(ResultsPanelTest, InfoPanelOpensAndClosesWithItsHint)
{
    // Hint views 6 and 8 fill the memo with texts 2806 and 2808; view 7 leaves it empty.
    main->HintView.SetView(6);
    EXPECT_EQ(main->ctrlMemoHint->toPlainText(), Text(2806));
    main->HintView.SetView(7);
    EXPECT_TRUE(main->ctrlMemoHint->toPlainText().isEmpty());
    main->HintView.SetView(8);
    EXPECT_EQ(main->ctrlMemoHint->toPlainText(), Text(2808));

    main->ctrlBtnInfo->setEnabled(true);
    // Each click toggles bOpen: the info panel takes the results panel's place at a fixed
    // geometry, and the button text swaps between 2810 and 2811.
    main->ctrlBtnInfo->click();
    EXPECT_TRUE(main->HintView.bOpen);
    EXPECT_TRUE(Shown(main->ctrlPnlInfo));
    EXPECT_EQ(main->ctrlPnlInfo->geometry(), QRect(9, 60, 176, 300));
    EXPECT_FALSE(Shown(main->ctrlPanResults));
    EXPECT_EQ(main->ctrlBtnInfo->text(), Text(2810) + QStringLiteral(" ..."));
    main->ctrlBtnInfo->click();
    EXPECT_FALSE(main->HintView.bOpen);
    EXPECT_FALSE(Shown(main->ctrlPnlInfo));
    EXPECT_TRUE(Shown(main->ctrlPanResults));
    EXPECT_EQ(main->ctrlBtnInfo->text(), Text(2811) + QStringLiteral(" ..."));

    // Opening again starts a 5000 ms timer; restarting it at 10 ms lets WaitFor see the timer
    // close the panel without waiting five seconds.
    main->ctrlBtnInfo->click();
    ASSERT_TRUE(main->ctrlTmrHintView->isActive());
    EXPECT_EQ(main->ctrlTmrHintView->interval(), 5000);
    main->ctrlTmrHintView->start(10);
    EXPECT_TRUE(testsupport::WaitFor([this] { return !main->HintView.bOpen; })) << "the timer closes it";
}

// The output states and the actual value on screen: on white on navy, off
// navy on white, the value navy, or red for a selected region; in both
// languages.
TEST_F(ResultsPanelTest, OutputStatesAndTheActualValueAreDrawnInTheirColours)
{
    constexpr int kGerman = 7;
    constexpr int kEnglish = 9;
    const QColor navy(Qt::darkBlue);
    const QColor white(Qt::white);
    const QColor red(Qt::red);
    // Grabbed pixels only mean something once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    for (const int language : {kEnglish, kGerman}) {
        SwitchLanguage(language);
        SCOPED_TRACE(language);
        // One region and none selected, so the actual value shows the process value.
        main->ROI.Count = 1;
        main->cf2DView->SelectedROI = -1;
        main->Data.ProcessValue = 812.0f;
        for (const bool out1On : {true, false}) {
            // Exactly one output is on in each pass, and on and off swap references so the same
            // checks cover both labels.
            main->Data.bOut1On = out1On ? 1 : 0;
            main->Data.bOut2On = out1On ? 0 : 1;
            main->UpdateResultPanel();
            const LabelPixels out1(main->ctrlLblOut1State);
            const LabelPixels out2(main->ctrlLblOut2State);
            const LabelPixels& on = out1On ? out1 : out2;
            const LabelPixels& off = out1On ? out2 : out1;
            EXPECT_EQ(on.Background(), navy) << "on: navy ground";
            EXPECT_TRUE(on.Has(white)) << "on: white text";
            EXPECT_EQ(off.Background(), white) << "off: white ground";
            EXPECT_TRUE(off.Has(navy)) << "off: navy text";
            const LabelPixels actual(main->ctrlLblOutActResult);
            EXPECT_TRUE(actual.Has(navy)) << "the actual value in navy";
            EXPECT_FALSE(actual.Has(Qt::black)) << "not in black";
        }
        // Two regions with region 1 selected: the actual value becomes that region's value.
        main->ROI.Count = 2;
        main->cf2DView->SelectedROI = 1;
        main->Data.ROIValues[1] = 640.0f;
        main->UpdateResultPanel();
        const LabelPixels selected(main->ctrlLblOutActResult);
        EXPECT_TRUE(selected.Has(red)) << "a selected region's value in red";
        EXPECT_FALSE(selected.Has(navy));
    }
}

// A picture that carries results shows their values even when they are not
// valid; a picture under way with none, or none at all, shows no number.
TEST_F(ResultsPanelTest, OnlyAPictureWithResultsShowsTheirValues)
{
    main->ROI.Count = 1;
    main->Data.ProcessValue = 812.0f;
    // In these cases present decides whether the value shows, whatever valid says; a picture in
    // flight without results shows nothing.
    const struct { const char* what; bool valid; bool present; bool inFlight; bool shown; } cases[] = {
        {"valid results", true, true, false, true},
        {"results that are not valid", false, true, false, true},
        {"a picture under way without results", false, false, true, false},
        {"no results", false, false, false, false},
    };
    for (const auto& c : cases) {
        main->Data.bResultValid = c.valid;
        main->Data.bResultPresent = c.present;
        main->bPictureInFlight = c.inFlight;
        main->UpdateResultPanel();
        EXPECT_EQ(Shown(main->ctrlLblOutActResult), c.shown) << c.what;
        // The text is checked only where it shows, and only for the number 812, since its decimals
        // and unit are not what this test is about.
        if (c.shown)
            EXPECT_TRUE(main->ctrlLblOutActResult->text().contains(QStringLiteral("812")))
                << c.what << ": " << main->ctrlLblOutActResult->text().toStdString();
    }
    main->bPictureInFlight = false;
}
