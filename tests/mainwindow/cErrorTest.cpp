/*
 * Tests the main window's error reporter, driven through the main window. ShowError turns a result
 * code into one recorded message box; the code's range sets the box's icon, text prefix and log
 * level, and whether the view state is reset or termination is requested. CheckCriticalState
 * drives the critical-error panel, its hide timer, the -7003 box and the -7004 monitor message.
 * ShowRangeMessage builds limit messages from the current unit and locale. The fixture starts the
 * window with the argument "debug" and deletes the log file first, so Log() sees only what the
 * test wrote.
 */
#include "MainWindowFixture.h"

#include "cRessource.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

class ErrorReporter : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start({QStringLiteral("debug")});
        // Removing the log here lets each test look for its own line with contains(), without a
        // match left by an earlier run.
        QFile::remove(main->LogFile->FileName());
    }

    QString Text(int id) const { return main->LanguageRes->GetString(id); }
    QString CodeText(int code) const { return main->LanguageRes->GetResultText(code); }
    // Returns an empty string while nothing has been logged, because the file was deleted in SetUp
    // and open() then fails.
    QString Log() const
    {
        QFile file(main->LogFile->FileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
};

TEST_F(ErrorReporter, EachRangeHasItsBoxLogLevelAndFollowUp)
{
    using platform::BoxIcon;
    // prefixed: the text starts with a caption and " : ". resets: ViewState drops to 0. ends:
    // exactly one termination request.
    struct Case {
        int code;
        BoxIcon icon;
        QString logPrefix;
        bool prefixed;
        bool resets;
        bool ends;
    } cases[] = {
        {-19100, BoxIcon::Information, "INFO  : ", false, false, false},
        {-14000, BoxIcon::Warning, "WARN  : ", false, false, false},
        {-11060, BoxIcon::Error, "ERROR : ", true, true, false},
        {-10500, BoxIcon::Error, "ERROR : ", true, true, true},
        {-7013, BoxIcon::Information, "INFO  : ", false, false, false},
        {-7012, BoxIcon::Information, "INFO  : ", false, true, false},
        {-4010, BoxIcon::Warning, "WARN  : ", false, false, false},
        {-1000, BoxIcon::Error, "ERROR : ", true, true, false},
    };
    // Each row first sets up a state that the call can visibly change: no boxes, no log, no
    // termination requests, ViewState 1 and a running command time-out timer.
    for (const Case& c : cases) {
        dialogs.Clear();
        QFile::remove(main->LogFile->FileName());
        terminateRequests = 0;
        main->ViewState = 1;
        main->ctrlCommTimeOut->start();
        main->Error.ShowError(c.code);
        const std::string where = std::to_string(c.code);
        const auto boxes = dialogs.Messages();
        ASSERT_EQ(boxes.size(), 1u) << where;
        EXPECT_EQ(boxes[0].icon, c.icon) << where;
        EXPECT_EQ(boxes[0].caption, QStringLiteral("ardel tofrA")) << where;
        EXPECT_EQ(boxes[0].owner, main.get()) << where;
        // A code without its own text falls back to "[code] - " followed by Text(4201). For
        // example, -19100 without text gives "[-19100] - " + Text(4201).
        const QString body = CodeText(c.code).isEmpty()
            ? QStringLiteral("[%1] - ").arg(c.code) + Text(4201)
            : CodeText(c.code);
        // The prefix caption depends on the range. -10500 is below -9999, so it uses Text(3600);
        // -7013 uses Text(3601).
        const QString prefix = Text(c.code < -9999 ? 3600 : 3601) + QStringLiteral(" : ");
        EXPECT_EQ(boxes[0].text.startsWith(prefix), c.prefixed) << where;
        EXPECT_TRUE(boxes[0].text.contains(body)) << where;
        // The expected log line is the level, then the code. For -11060 that is "ERROR : ->
        // -11060: ".
        EXPECT_TRUE(Log().contains(c.logPrefix + QStringLiteral("-> %1: ").arg(c.code))) << where;
        EXPECT_EQ(main->ViewState == 0, c.resets) << where;
        EXPECT_EQ(terminateRequests, c.ends ? 1 : 0) << where;
        // No row expects the timer to survive: ShowError stops the command time-out for every code
        // in the table.
        EXPECT_FALSE(main->ctrlCommTimeOut->isActive()) << where;
    }
}

TEST_F(ErrorReporter, AFatalCodeEndsItsTextWithTheClosingLine)
{
    main->Error.ShowError(-10500);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.endsWith(QLatin1Char('\n') + Text(3602)));
}

TEST_F(ErrorReporter, BoxesDuringTheScanDialogHaveNoOwner)
{
    // View state 9 is the one this test treats as the scan dialog. There the box gets no owner and
    // task modality instead.
    main->ViewState = 9;
    main->Error.ShowError(-14000);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].owner, nullptr);
    EXPECT_EQ(dialogs.Messages()[0].modality, platform::Modality::Task);
}

TEST_F(ErrorReporter, APositiveCodeIsAnInvalidCode)
{
    main->ViewState = 1;
    // A positive code gets a fixed English text, not a language text. It still resets the view
    // state and is logged.
    main->Error.ShowError(4000);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("Invalid Error Code :4000"));
    EXPECT_EQ(main->ViewState, 0);
    EXPECT_TRUE(Log().contains(QStringLiteral("-> Invalid Error Code :4000")));
}

TEST_F(ErrorReporter, NoPictureCodesEndLiveMode)
{
    main->bLiveImageMode = true;
    main->Error.ShowError(-602);
    EXPECT_FALSE(main->bLiveImageMode);
}

TEST_F(ErrorReporter, ACriticalStateIsShownOnceAndAClearResultStartsTheHideTimer)
{
    // For -4002 the panel's label shows the text of -4001, not of -4002.
    EXPECT_TRUE(main->Error.CheckCriticalState(-4002));
    EXPECT_FALSE(main->ctrlPnlCritialError->isHidden());
    EXPECT_EQ(main->ctrlLabSensorError->text(), CodeText(-4001));
    // The label is overwritten so that a second write by CheckCriticalState would be visible.
    main->ctrlLabSensorError->setText(QStringLiteral("seen"));
    EXPECT_TRUE(main->Error.CheckCriticalState(-4002));
    EXPECT_EQ(main->ctrlLabSensorError->text(), QStringLiteral("seen")) << "the second state shows nothing new";
    // A result of 0 returns false. It starts the hide timer instead of hiding at once, and resets
    // CriticalShown. None of these calls shows a box.
    EXPECT_FALSE(main->Error.CheckCriticalState(0));
    EXPECT_TRUE(main->ctrlTmrCriticalError->isActive());
    EXPECT_EQ(main->Error.CriticalShown, 0);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// The sensor reports a state again soon after a normal result: the hide
// that the normal result started must not clear it while it is reported.
TEST_F(ErrorReporter, AStateThatFollowsANormalResultStaysShownPastTheHideTimer)
{
    // The default of 2000 ms is checked before it is cut to 50 ms, so the test waits milliseconds
    // instead of seconds.
    EXPECT_EQ(main->ctrlTmrCriticalError->interval(), 2000);
    constexpr int kShortHideMs = 50;
    main->ctrlTmrCriticalError->setInterval(kShortHideMs);
    main->Error.CheckCriticalState(-4002);
    main->Error.CheckCriticalState(0);
    ASSERT_TRUE(main->ctrlTmrCriticalError->isActive());
    main->Error.CheckCriticalState(-7002);
    EXPECT_FALSE(main->ctrlTmrCriticalError->isActive()) << "the shown state stops the pending hide";
    // Waits six hide intervals, 300 ms. A hide that had not been stopped would have fired within
    // this time.
    QTest::qWait(kShortHideMs * 6);
    EXPECT_FALSE(main->ctrlPnlCritialError->isHidden());
    EXPECT_EQ(main->ctrlLabSensorError->text(), CodeText(-7002)) << "the panel tells the state now reported";
    main->Error.CheckCriticalState(0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return main->ctrlPnlCritialError->isHidden(); }, 5000))
        << "a normal result still hides it";
}

// A -7003 that comes with every picture, over many hide intervals and a
// normal result before it: one box; a normal result ends it, and the state
// after that is told again.
TEST_F(ErrorReporter, APersistentMinus7003IsToldOnceUntilANormalResult)
{
    constexpr int kShortHideMs = 50;
    main->ctrlTmrCriticalError->setInterval(kShortHideMs);
    main->Error.CheckCriticalState(0);
    // Delivers -7003 every 10 ms. Waiting for 40 deliveries takes at least 400 ms, which is eight
    // 50 ms hide intervals, and still only one box may appear.
    QTimer pictures;
    int delivered = 0;
    QObject::connect(&pictures, &QTimer::timeout, [&] {
        main->Error.CheckCriticalState(-7003);
        ++delivered;
    });
    pictures.start(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered >= 40; }, 20000));
    pictures.stop();
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    // A normal result re-arms the report, so the next -7003 adds a second box.
    main->Error.CheckCriticalState(0);
    main->Error.CheckCriticalState(-7003);
    EXPECT_EQ(dialogs.Messages().size(), 2u);
}

TEST_F(ErrorReporter, TheMinus7003StateIsABox)
{
    EXPECT_TRUE(main->Error.CheckCriticalState(-7003));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].icon, platform::BoxIcon::Warning);
    EXPECT_EQ(dialogs.Messages()[0].text, CodeText(-7003));
    // -7003 is told only by the box; the critical panel stays hidden.
    EXPECT_TRUE(main->ctrlPnlCritialError->isHidden());
}

TEST_F(ErrorReporter, TheMinus7004MessageShowsOnlyOutsideTheTaskViews)
{
    struct Case {
        int view;
        bool shown;
    } cases[] = {{1, true}, {3, true}, {4, false}, {5, false}, {6, false}, {8, false}};
    for (const Case& c : cases) {
        main->UIControl.SetUiMode(c.view);
        main->Error.CheckCriticalState(-7004);
        EXPECT_EQ(!main->ctrlLabMonMessage->isHidden(), c.shown) << c.view;
        main->Error.CheckCriticalState(0);
        EXPECT_TRUE(main->ctrlLabMonMessage->isHidden()) << c.view;
    }
}

TEST_F(ErrorReporter, ClearCriticalStateHidesItsControls)
{
    main->Error.CheckCriticalState(-4000);
    // Raises both a panel state and the -7004 state, so one ClearCriticalState call must undo
    // both.
    main->Error.CheckCriticalState(-7004);
    main->Error.ClearCriticalState();
    EXPECT_TRUE(main->ctrlPnlCritialError->isHidden());
    EXPECT_TRUE(main->ctrlLabMonMessage->isHidden());
    EXPECT_FALSE(main->Error.Is7004Raised());
}

TEST_F(ErrorReporter, RangeMessagesNameTheLimitAndTheUnit)
{
    struct Case {
        int id;
        bool unitWanted, thirdWanted;
        std::uint8_t unit;
        QString expected;
        // Rows that set lowest pass it as the lower limit; the others use the default, which the
        // rows show as 0.01.
        std::optional<double> lowest; // unset: the default
    } cases[] = {
        {3941, true, false, 0, Text(3941) + " 0.01 " + Text(2315) + "!", {}},
        {3940, true, false, 1, Text(3940) + " 99999.99 " + Text(2316) + "!", {}},
        {3940, false, false, 1, Text(3940) + " 99999.99 %!", {}},
        {3940, true, true, 1, Text(3940) + " 99999.99 " + Text(2315) + "!", {}},
        {3941, true, true, 2, Text(3941) + " 0.01 " + Text(2315) + "!", {}},
        {3941, true, false, 2, Text(3941) + " 0.01 " + Text(2317) + "!", {}},
        {3942, true, false, 0, Text(3942), {}},
        // The caller names the lower limit of its own check; the upper one stays.
        {3941, false, false, 0, Text(3941) + " 0.00 %!", 0.0},
        {3940, true, false, 0, Text(3940) + " 99999.99 " + Text(2315) + "!", 0.0},
    };
    for (const Case& c : cases) {
        dialogs.Clear();
        main->Data.Unit = c.unit;
        if (c.lowest)
            main->Error.ShowRangeMessage(c.id, c.unitWanted, c.thirdWanted, *c.lowest);
        else
            main->Error.ShowRangeMessage(c.id, c.unitWanted, c.thirdWanted);
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].text, c.expected);
        EXPECT_EQ(dialogs.Messages()[0].icon, platform::BoxIcon::Information);
        EXPECT_EQ(dialogs.Messages()[0].owner, nullptr);
    }
    // The limit is written with the separator the user must type.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    dialogs.Clear();
    main->Data.Unit = 0;
    main->Error.ShowRangeMessage(3940, true, false);
    QLocale::setDefault(before);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    // With the German locale the limit 99999.99 is written as 99999,99.
    EXPECT_EQ(dialogs.Messages()[0].text, Text(3940) + " 99999,99 " + Text(2315) + "!");
}

} // namespace
