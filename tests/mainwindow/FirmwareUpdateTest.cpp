// Loading firmware into the simulated sensor from the menu, as a user does:
// the two questions and the file, the progress, the result texts, and the
// program back in the not-connected state.

#include "ConnectedWindowFixture.h"

#include "../live/LiveTestKit.h"

#include "FirmwareImage.h"
#include "UpdateProgress.h"
#include "fSensorConfig.h"
#include "flashup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace {

// The simulator method name that the update calls. Tests use it to hang, script, or count the
// update.
constexpr const char* kUpdate = "flash.Update";
constexpr int kTextUpdateQuestion = 3902;
constexpr int kTextStartQuestion = 3406;
constexpr int kTextUpdating = 3604;
constexpr int kTextUpdated = 3610;
constexpr int kTextUpdateFailed = 3903;
constexpr int kTextSensorRefused = 3611;
constexpr int kTextNotCarriedOut = 3612;
constexpr int kTextFileTitle = 3306;
constexpr int kTextNotConnected = 4203; // "Not connected"
constexpr int kTextPleaseWait = 3603;

// The library's own text for a result code, which the failure box has to quote. The buffer is
// zero-filled and only 255 bytes are offered, so the text always ends with a terminating zero.
QString Description(int code)
{
    char text[256] = {};
    flashup_strerror(code, text, 255);
    return QString::fromLatin1(text);
}

// What the window showed when the result box came.
struct AtResult {
    // Both values start at -1, so a result box that never appeared cannot pass as a full bar.
    int barValue = -1;
    int barMaximum = -1;
};

class FirmwareUpdate : public ConnectedWindowFixture {
protected:
    void SetUp() override
    {
        ConnectedWindowFixture::SetUp();
        StartSensor();
        StartWindow();
        Connect();
        OpenOverview();
        dialogs.Clear();
        // This records the progress bar at the moment each box appears. After the run the test can
        // check that the bar was full when the result was shown.
        dialogs.SetOnMessage([this](const platform::MessageBoxRequest&) {
            atResult = {main->ctrlPrgUpdateProcess->value(), main->ctrlPrgUpdateProcess->maximum()};
        });
        // A step of the estimate each few milliseconds instead of each second.
        main->ctrlUpdateTimer->setInterval(2);
    }

    // name may lead through folders, which are made.
    QString File(const QByteArray& content, const QString& name = QStringLiteral("firmware.bin")) const
    {
        // FreshFolder gives each file a new folder. mkpath builds any subfolders named inside the
        // file name.
        const QString path = testsupport::FreshFolder(QStringLiteral("firmware")) + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when this function returns, so the content is on disk before the caller
        // uses the path.
        file.write(content);
        return path;
    }

    QByteArray LastImage() const
    {
        // These are the bytes the simulated sensor last received as firmware, for an exact
        // comparison with the file that was sent.
        const sensorsim::SimState state = sim->State();
        return QByteArray(reinterpret_cast<const char*>(state.lastFirmware.data()),
                          static_cast<qsizetype>(state.lastFirmware.size()));
    }

    // An update ends not connected: every case after the first connects again.
    void ConnectedForTheNextCase(bool& first)
    {
        if (!first) {
            dialogs.Clear();
            Connect();
            OpenOverview();
        }
        // The first case uses the connection made in SetUp. Every later case reconnects and
        // reopens the overview, because the update before it ended disconnected.
        first = false;
    }

    // Both questions answered Yes, the file chosen.
    void ChooseAndStart(const QString& path)
    {
        // The queue follows the order the window asks in: first question, file dialog, second
        // question.
        dialogs.QueueAnswer(platform::BoxAnswer::Yes);
        dialogs.QueueFile(path);
        dialogs.QueueAnswer(platform::BoxAnswer::Yes);
        ASSERT_TRUE(main->mSensorUpdate->isEnabled()) << "offered in the parameter overview";
        main->mSensorUpdate->trigger();
    }

    bool WaitReset()
    {
        return testsupport::WaitFor([this] {
            // A finished update means the window is idle and disconnected, with no update pending
            // and the message panel hidden. It also means exactly three boxes: two questions and
            // the result. Failures may take up to 30 s.
            return Idle(0) && !main->SensorInterface.Connected && !main->bUpdatePending
                && !main->ctrlPanMessage->isVisible() && dialogs.Messages().size() == 3;
        }, 30000);
    }

    void ExpectNotConnected(const char* where) const
    {
        EXPECT_EQ(main->ViewState.load(), 0) << where;
        EXPECT_FALSE(main->SensorInterface.Connected) << where;
        EXPECT_FALSE(main->ctrlUpdateTimer->isActive()) << where;
        EXPECT_EQ(main->UpdateProgress, 0) << where;
        EXPECT_EQ(main->UpdateProgressMax, 0) << where;
        EXPECT_EQ(main->ctrlPrgUpdateProcess->value(), 0) << where;
        EXPECT_TRUE(main->ctrlBtnConnect->isEnabled()) << where << ": connect again";
        // After the update the message panel must read kTextPleaseWait, the text the next
        // disconnect shows.
        EXPECT_EQ(main->ctrlLblMessage->text(), Text(kTextPleaseWait))
            << where << ": the message panel as the next disconnect shows it";
    }

    QString FailureText(int code, const QString& description, int advice) const
    {
        // The failure text is the failed-update text, then the code in brackets, then the
        // library's description, then the advice text on a new line.
        return Text(kTextUpdateFailed) + QStringLiteral(" [") + QString::number(code) + QStringLiteral("] : ")
            + description + QLatin1Char('\n') + Text(advice);
    }

    AtResult atResult;
};

} // namespace

// The bar has one step per whole 30 000 bytes and stops short of 95 % of its maximum. For example,
// 64 MiB + 1 = 67 108 865 bytes gives a maximum of 2236. Since 95 % of that is 2124.2, a counter
// of 2124 still steps once more, and the last step is 2125.
TEST(UpdateProgressEstimate, OneStepPer30000BytesAndNoFurtherThan95Percent)
{
    struct Case {
        long long fileSize;
        int maximum;
        int lastStep;
    } cases[] = {
        {-1, 0, 0},            // the file cannot be read
        {29999, 0, 0},         // smaller than one step: the bar never moves
        {300000, 10, 10},      // 9 is still below 9.5
        {3000000, 100, 95},
        {3029999, 100, 95},
        {64LL * 1024 * 1024 + 1, 2236, 2125},
    };
    for (const Case& c : cases) {
        const int maximum = UpdateProgressMaximum(c.fileSize);
        EXPECT_EQ(maximum, c.maximum) << c.fileSize;
        int counter = 0;
        // The loop runs ten steps past the maximum, to show the counter stays at its cap and does
        // not reach the full bar.
        for (int second = 0; second < maximum + 10; ++second)
            counter = NextUpdateProgress(counter, maximum);
        EXPECT_EQ(counter, c.lastStep) << c.fileSize;
    }
}

TEST_F(FirmwareUpdate, SendsTheFileWithTheProgressShownAndEndsNotConnected)
{
    // With the header added, the file is exactly 3 000 000 bytes, so the maximum is 100 and the
    // estimate stops at 95.
    const QByteArray image = sensorsim::MakeFirmwareImage(3000000 - sensorsim::kFirmwareHeaderSize);
    const QString path = File(image);
    // The update is held inside the simulator, so the estimate can run all the way to its cap
    // before any result arrives.
    sim->ScriptHang(kUpdate);
    ChooseAndStart(path);

    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ctrlPrgUpdateProcess->value() == 95; }, 20000))
        << "the estimate reaches 95 % while the sensor works; at " << main->ctrlPrgUpdateProcess->value();
    EXPECT_TRUE(main->bUpdatePending);
    EXPECT_EQ(main->ctrlPrgUpdateProcess->maximum(), 100);
    EXPECT_TRUE(main->ctrlPanMessage->isVisible());
    EXPECT_EQ(main->ctrlPanMessage->height(), 94);
    EXPECT_TRUE(main->ctrlPrgUpdateProcess->isVisible());
    EXPECT_EQ(main->ctrlLblMessage->text(), Text(kTextUpdating));
    EXPECT_EQ(main->ViewState.load(), 0);
    EXPECT_FALSE(main->SensorInterface.Connected) << "disconnected before the update";
    int ticks = 0;
    QObject counting;
    // The counter object owns the connection, so the connection ends when the counter goes out of
    // scope. Twenty more timer steps at 2 ms prove the bar does not go past 95 while the update
    // waits.
    QObject::connect(main->ctrlUpdateTimer, &QTimer::timeout, &counting, [&ticks] { ++ticks; });
    ASSERT_TRUE(testsupport::WaitFor([&] { return ticks >= 20; }));
    EXPECT_EQ(main->ctrlPrgUpdateProcess->value(), 95) << "and stays there until the result";
    livetest::SaveScreenshot(main.get(), QStringLiteral("firmware-update-running"));

    // Once the hang is released, the result comes in, the bar fills, and the window is reset.
    sim->ReleaseHang();
    ASSERT_TRUE(WaitReset());
    const auto boxes = dialogs.Messages();
    EXPECT_EQ(boxes[0].text, Text(kTextUpdateQuestion));
    EXPECT_EQ(boxes[0].caption, main->AppDefs[0]);
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Warning);
    EXPECT_EQ(boxes[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(boxes[1].text, Text(kTextStartQuestion));
    EXPECT_EQ(boxes[2].text, Text(kTextUpdated));
    EXPECT_EQ(boxes[2].caption, main->Error.Caption);
    EXPECT_EQ(boxes[2].icon, platform::BoxIcon::Information);
    EXPECT_EQ(atResult.barValue, atResult.barMaximum) << "the bar is full when the result shows";
    const auto files = dialogs.FileRequests();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].caption, Text(kTextFileTitle));
    EXPECT_EQ(files[0].owner, main.get());

    EXPECT_EQ(sim->State().firmwareUpdates, 1);
    EXPECT_EQ(LastImage(), image);
    ExpectNotConnected("after the update");
}

// The path crosses into the update library in the local file-name encoding,
// whatever characters its folders and name hold.
TEST_F(FirmwareUpdate, AFileInAFolderOfAnyNameIsSent)
{
    const QString names[] = {QStringLiteral("Прошивка/датчик.bin"), QStringLiteral("caf\u00e9/\u00e9t\u00e9.bin")};
    bool first = true;
    for (const QString& name : names) {
        ASSERT_NO_FATAL_FAILURE(ConnectedForTheNextCase(first));
        // The content is built from the name, so each image is different. Comparing it with what
        // the sensor received shows that the right file was read.
        const QByteArray image = sensorsim::MakeFirmwareImage(name.toUtf8().repeated(5000));
        ChooseAndStart(File(image, name));
        ASSERT_TRUE(WaitReset()) << name.toStdString();
        EXPECT_EQ(dialogs.Messages()[2].text, Text(kTextUpdated)) << name.toStdString();
        EXPECT_EQ(LastImage(), image) << name.toStdString();
        EXPECT_EQ(main->UpdateProgress, 0) << "reset after the update";
    }
    EXPECT_EQ(sim->State().firmwareUpdates, 2);
}

// The user sees that the update took: the next connect shows the version of
// the software the sensor took, in the status bar and on the sensor page.
TEST_F(FirmwareUpdate, TheNextConnectShowsTheVersionOfTheImage)
{
    EXPECT_EQ(main->StatusPanel(3)->text(), QStringLiteral("  VQS510KL  [Ver.140]")) << "before the update";
    // The second argument gives the image the version 163 that the next connect must show.
    ChooseAndStart(File(sensorsim::MakeFirmwareImage(40000, 163)));
    ASSERT_TRUE(WaitReset());
    ASSERT_EQ(dialogs.Messages()[2].text, Text(kTextUpdated));
    Connect();
    EXPECT_EQ(main->StatusPanel(3)->text(), QStringLiteral("  VQS510KL  [Ver.163]"));
    OpenOverview();
    EXPECT_EQ(main->cfSensorConfig->ctrlEditSWStatus->text(), QStringLiteral("163"));
    livetest::SaveScreenshot(main.get(), QStringLiteral("firmware-update-version"));
}

// While the update runs the program holds no connection to the sensor, and
// none of the ways to connect may open one.
TEST_F(FirmwareUpdate, NothingConnectsWhileTheUpdateIsPending)
{
    T_Bookmark stored = Bookmark(QStringLiteral("Line 4"));
    // A connection is stored for the bookmark page, so that its double click has a real target.
    ASSERT_EQ(main->Registry.WriteConnection(stored, true), 0);
    // This is the number of connects the sensor has seen before the update. After the update the
    // count must not have grown.
    const int connects = sim->CallCount(sensorsim::VqsMethod("Connect"));
    sim->ScriptHang(kUpdate);
    ChooseAndStart(File(sensorsim::MakeFirmwareImage(40000)));
    // The test waits until the update call has reached the held simulator. From then on the update
    // is pending.
    ASSERT_TRUE(testsupport::WaitFor([this] { return sim->CallCount(kUpdate) == 1; }, 20000));
    ASSERT_TRUE(main->bUpdatePending);

    VizBookmark& page = Page();
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(main->ctrlBtnConnect), static_cast<QAbstractButton*>(page.ctrlBtnConnect),
          static_cast<QAbstractButton*>(page.ctrlBtnConnect2)})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString() << " offered during the update";
    EXPECT_FALSE(main->mConnect->isEnabled()) << "the menu item offered during the update";
    const struct {
        const char* what;
        std::function<void()> act;
    } ways[] = {
        {"the Connect button", [this] { main->ctrlBtnConnectClick(); }},
        {"the menu item", [this] { main->mConnectClick(); }},
        {"a bookmark double click", [&] {
             // These are the page state a double click on the stored bookmark row needs. The aim
             // is that only the pending update can stop the connect.
             page.CurrentConnection = stored;
             page.ClearAddressEdits();
             page.TitleRowPressed = 0;
             page.ctrlGrdBookmarksDblClick();
         }},
    };
    for (const auto& way : ways) {
        way.act();
        // Pending events are processed, so any connect that was queued would already have reached
        // PendingCommand or the sensor.
        QCoreApplication::processEvents();
        EXPECT_NE(main->PendingCommand.load(), MSG_CONNECT) << way.what;
        EXPECT_FALSE(main->SensorInterface.Connected) << way.what;
        EXPECT_TRUE(main->bUpdatePending) << way.what;
    }

    sim->ReleaseHang();
    ASSERT_TRUE(WaitReset());
    EXPECT_EQ(dialogs.Messages()[2].text, Text(kTextUpdated));
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(0); }));
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("Connect")), connects) << "no connect reached the sensor";
    // The sensor sees a closed connection only when its own loop next looks.
    EXPECT_TRUE(testsupport::WaitFor([this] { return sim->OpenSessionCount() == 0 && sim->OpenStreamCount() == 0; }))
        << "the window shows what the library holds: " << sim->OpenSessionCount() << " sessions, "
        << sim->OpenStreamCount() << " streams open";
    EXPECT_EQ(Panel(1), Text(kTextNotConnected));
    ExpectNotConnected("after the update");
}

TEST_F(FirmwareUpdate, AFailureShowsTheLibrarysExplanationAndEndsNotConnected)
{
    struct Case {
        const char* what;
        int sensorCode;    // scripted answer of the sensor; 0 none
        QByteArray content;
        bool missingFile;
        int expectedCode;
        int advice;
    } cases[] = {
        {"the sensor refuses", 6, sensorsim::MakeFirmwareImage(40000), false, 6, kTextSensorRefused},
        {"the sensor answers nonsense", -3, sensorsim::MakeFirmwareImage(40000), false, -3, kTextNotCarriedOut},
        {"a file that is no firmware of the sensor", 0, QByteArray(40000, '\1'), false, flashup::kNotAnImage,
         kTextSensorRefused},
        {"a damaged image", 0, sensorsim::MakeFirmwareImage(40000).chopped(1), false, flashup::kImageDamaged,
         kTextSensorRefused},
        {"an empty file", 0, QByteArray(), false, flashup::kFileSize, kTextNotCarriedOut},
        {"a file that cannot be read", 0, QByteArray(), true, flashup::kFileUnreadable, kTextNotCarriedOut},
    };
    bool first = true;
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(ConnectedForTheNextCase(first));
        QString path = File(c.content);
        if (c.missingFile)
            path += QStringLiteral(".gone");
        // Only cases with a scripted answer change what the simulator returns. File cases fail
        // before the update call, as the unchanged update count shows.
        if (c.sensorCode != 0)
            sim->ScriptResult(kUpdate, c.sensorCode);
        const int before = sim->State().firmwareUpdates;
        ChooseAndStart(path);
        ASSERT_TRUE(WaitReset()) << c.what;
        const auto boxes = dialogs.Messages();
        EXPECT_EQ(boxes[2].text, FailureText(c.expectedCode, Description(c.expectedCode), c.advice)) << c.what;
        EXPECT_EQ(boxes[2].caption, main->Error.Caption) << c.what;
        EXPECT_EQ(boxes[2].icon, platform::BoxIcon::Error) << c.what;
        EXPECT_EQ(boxes[2].owner, main.get()) << c.what;
        EXPECT_EQ(atResult.barValue, atResult.barMaximum) << c.what;
        // No case may count as a received update on the sensor.
        EXPECT_EQ(sim->State().firmwareUpdates, before) << c.what;
        ExpectNotConnected(c.what);
    }
}

TEST_F(FirmwareUpdate, AFileOverTheLibrarysLimitIsRefused)
{
    const QString path = File(QByteArray());
    QFile file(path);
    // Resizing makes a file one byte over the library's limit without writing its content.
    ASSERT_TRUE(file.resize(flashup::kMaxImageBytes + 1LL));
    ChooseAndStart(path);
    ASSERT_TRUE(WaitReset());
    EXPECT_EQ(dialogs.Messages()[2].text,
              FailureText(flashup::kFileSize, Description(flashup::kFileSize), kTextNotCarriedOut));
    EXPECT_EQ(sim->State().firmwareUpdates, 0);
    ExpectNotConnected("after a refused file");
}

TEST_F(FirmwareUpdate, CancellingAtEitherQuestionOrInTheFileDialogChangesNothing)
{
    const QString path = File(QByteArray(40000, '\1'));
    struct Case {
        const char* what;
        std::vector<platform::BoxAnswer> answers;
        QString file;
        std::size_t questions;
    } cases[] = {
        {"No to the first question", {platform::BoxAnswer::No}, path, 1},
        {"no file chosen", {platform::BoxAnswer::Yes}, QString(), 1},
        {"No to the second question", {platform::BoxAnswer::Yes, platform::BoxAnswer::No}, path, 2},
    };
    for (const Case& c : cases) {
        dialogs.Clear();
        // Only the answers a case needs are queued. In "no file chosen" the file dialog gets an
        // empty path, so one question is asked and the second is never reached.
        for (platform::BoxAnswer answer : c.answers)
            dialogs.QueueAnswer(answer);
        dialogs.QueueFile(c.file);
        main->mSensorUpdate->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Messages().size(), c.questions) << c.what;
        // Idle(3) is the same state the overview left, and the connection stays open.
        EXPECT_TRUE(Idle(3)) << c.what;
        EXPECT_TRUE(main->SensorInterface.Connected) << c.what;
        EXPECT_FALSE(main->bUpdatePending) << c.what;
        EXPECT_FALSE(main->ctrlUpdateTimer->isActive()) << c.what;
        EXPECT_FALSE(main->ctrlPanMessage->isVisible()) << c.what;
        EXPECT_EQ(sim->CallCount(kUpdate), 0) << c.what;
    }
}

TEST_F(FirmwareUpdate, ADisconnectThatFailsIsReportedAsAFailedUpdate)
{
    constexpr int kSensorBusy = -7013;
    // The update's disconnect is made to fail. The box must then report that code as a failed
    // update, using the window's own text for it, and the update must never be called.
    sim->ScriptResult(sensorsim::VqsMethod("Disconnect"), kSensorBusy);
    ChooseAndStart(File(QByteArray(40000, '\1')));
    ASSERT_TRUE(WaitReset());
    EXPECT_EQ(dialogs.Messages()[2].text, FailureText(kSensorBusy, CodeText(kSensorBusy), kTextNotCarriedOut));
    EXPECT_EQ(dialogs.Messages()[2].icon, platform::BoxIcon::Error);
    EXPECT_EQ(sim->CallCount(kUpdate), 0);
    ExpectNotConnected("after the failed disconnect");
}

// A sensor slow to part: the window goes on handling its events (paints,
// timers) while the update's disconnect waits for it.
TEST_F(FirmwareUpdate, TheWindowStaysAliveWhileTheUpdatesDisconnectWaits)
{
    constexpr int kPartingMs = 1500;
    // Delaying SetEditMode by 1500 ms keeps the update's disconnect waiting. A 20 ms timer could
    // fire about 75 times in that time, and more than five ticks shows events were still being
    // served.
    sim->ScriptDelay(sensorsim::VqsMethod("SetEditMode"), kPartingMs);
    QTimer tick;
    int ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    ChooseAndStart(File(QByteArray(40000, '\1')));
    // trigger() runs the questions, the file dialog and the disconnect before it returns, so the
    // ticks counted up to here fall within that wait.
    const int ticksWhileParting = ticks;
    tick.stop();
    EXPECT_GT(ticksWhileParting, 5) << "the GUI thread served its timers during the disconnect";
    ASSERT_TRUE(WaitReset());
    EXPECT_EQ(sim->CallCount(kUpdate), 1) << "the update followed the disconnect";
}

// The sensor is cut off during the update's disconnect: the update's
// failure is the one report, no lost connection is stacked on it.
TEST_F(FirmwareUpdate, ASensorCutOffDuringTheDisconnectIsToldOnceAsAFailedUpdate)
{
    // The simulator drops the connection at SetEditMode, which cuts the sensor off during the
    // update's disconnect.
    sim->ScriptDrop(sensorsim::VqsMethod("SetEditMode"));
    ChooseAndStart(File(QByteArray(40000, '\1')));
    ASSERT_TRUE(WaitReset());
    // Room for a late report of the lost connection to show a box it must not.
    QTest::qWait(300);
    // Three boxes means the failure is the only result shown. A fourth box would be a
    // lost-connection report stacked on top of it.
    ASSERT_EQ(dialogs.Messages().size(), 3u) << dialogs.Messages().back().text.toStdString();
    EXPECT_TRUE(dialogs.Messages()[2].text.startsWith(Text(kTextUpdateFailed)));
    EXPECT_EQ(sim->CallCount(kUpdate), 0);
    ExpectNotConnected("after the cut");
}
