// Live pictures end to end: the simulated sensor's moving scene through the
// picture thread into the 2D view and the results panel.

#include "LiveFixture.h"
#include "LiveTestKit.h"

#include "ElidingLabel.h"
#include "TerminationSignal.h"
#include "cRessource.h"
#include "ResultCodes.h"
#include "fMonitorMode.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

using livetest::Drag;

// Looks up the text the window itself shows for an id, so label checks compare against the
// program's own language resource instead of a literal string.
QString Text(const VizMain& main, int id)
{
    return main.LanguageRes->GetLanguageText(id);
}

} // namespace

TEST_F(LiveFixture, MonitorShowsTheSensorsResultsAfterConnecting)
{
    ConnectLive();
    // Several pictures are awaited, not one, so the labels have had pictures to be filled from
    // before they are read.
    ASSERT_TRUE(WaitForPictures(3));
    EXPECT_EQ(main->ViewState, 1);
    EXPECT_NEAR(main->Data.SensorTemperature, 41.5, 1.0) << "header word 21";
    EXPECT_TRUE(main->Data.bProductActive);
    EXPECT_EQ(main->ctrlLblProgram->text(), Text(*main, 2308)) << "program 1 of the active product";
    EXPECT_TRUE(main->ctrlLblOutActResult->text().endsWith(QStringLiteral(" mm")))
        << main->ctrlLblOutActResult->text().toStdString();
    // isVisibleTo checks visibility relative to the main window, so the result does not depend on
    // whether that window is actually shown on screen.
    EXPECT_FALSE(main->ctrlLblOutMinResult->isVisibleTo(main.get())) << "one region: no minimum";
    EXPECT_FALSE(main->ctrlImgTemperature->pixmap().isNull()) << "temperature icon of the lowest band";
    EXPECT_FALSE(main->ctrlLblTriggerWaitMsg->isVisible()) << "free running";
    SaveScreenshot(QStringLiteral("live-monitor"));
}

TEST_F(LiveFixture, MovingSceneInIntensityThenDistance)
{
    ConnectLive();
    EnterImageDefinition();
    ASSERT_TRUE(WaitForPictures(2));
    // copy() gives an independent image, so the wait below compares against the picture as it was
    // at this moment.
    const QImage first = main->cf2DView->PictureBitmap.copy();
    // Only a change of the bitmap between pictures ends this wait, which proves the sensor's scene
    // moves.
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->cf2DView->PictureBitmap != first; }))
        << "the scene moves";
    SaveScreenshot(QStringLiteral("live-intensity"));

    main->ctrlBtnVisDistance->click();
    EXPECT_EQ(main->UIControl.VisualizationMode, 2);
    main->cf2DView->ctrlBtnAutoNorming->click();
    // Three more pictures make sure the distance buffer and the shown range come from pictures
    // taken after the switch to distance and auto norming.
    ASSERT_TRUE(WaitForPictures(3));
    // The buffer holds 64 values per row, so 25 * 64 + 5 = 1605 is row 25, column 5.
    const float floor = main->cf2DView->DistanceBuffer[25 * 64 + 5];
    EXPECT_NEAR(floor, 2.0, 0.1) << "distances in metres";
    // After auto norming the shown range must have a width greater than zero.
    EXPECT_GT(main->cf2DView->ShownRangeMax, main->cf2DView->ShownRangeMin);
    const QString top = main->cf2DView->ctrlGrdCalibGrid->item(0, 0)->text();
    EXPECT_TRUE(top.startsWith(QStringLiteral("- ")) && top.endsWith(QStringLiteral(" mm"))) << top.toStdString();
    SaveScreenshot(QStringLiteral("live-distance"));
}

TEST_F(LiveFixture, DrawnRegionIsWrittenToTheSensorAndItsResultsAppear)
{
    ConnectLive();
    EnterImageDefinition();
    ASSERT_TRUE(WaitForPictures(2));
    // The product's own region is the only one before drawing, so the drawn one becomes index 1.
    ASSERT_EQ(main->ROI.Count, 1) << "the product's region, read after connecting";
    Viz2DView& view = *main->cf2DView;
    // Triggering the new-region action enters the drawing mode and shows its hint label before any
    // mouse input.
    view.mNewROI->trigger();
    EXPECT_TRUE(view.NewROIMode);
    EXPECT_TRUE(view.ctrlLabMessage->isVisible());
    // Screen pixels are five per sensor pixel, with screen x along the rows and y along the
    // columns: x 10 and 100 give rows 2 and 20, y 200 and 300 give columns 40 and 60.
    Drag(view.ctrl2DMonitor, QPoint(10, 200), QPoint(100, 300));

    // Releasing the mouse ends the drawing mode on its own.
    EXPECT_FALSE(view.NewROIMode);
    ASSERT_EQ(main->ROI.Count, 2);
    // The simulator's state is read right after the drag, with no wait, so the region must already
    // have been sent.
    const auto rois = sim->State().Live().rois;
    ASSERT_EQ(rois.size(), 2u) << "written to the sensor at once";
    EXPECT_EQ(rois[1].FirstRow, 2);
    EXPECT_EQ(rois[1].LastRow, 20);
    EXPECT_EQ(rois[1].FirstColumn, 40);
    EXPECT_EQ(rois[1].LastColumn, 60);

    // The new region's value stays 0 until the sensor has evaluated it in a picture.
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->Data.ROIValues[1] > 0.0f; }))
        << "the sensor evaluates the new region";
    // One more picture lets the results panel take in the second region's value.
    ASSERT_TRUE(WaitForPictures(1));
    EXPECT_TRUE(main->ctrlLblOutMinResult->isVisibleTo(main.get())) << "two regions: minimum and maximum";
    EXPECT_TRUE(main->ctrlLblOutMaxResult->text().endsWith(QStringLiteral(" mm")));
    EXPECT_TRUE(main->ctrlLblOutActResult->isVisibleTo(main.get())) << "the drawn region is selected";
    EXPECT_TRUE(main->ctrlLblOutActResult->text().endsWith(QStringLiteral(" mm")));
    // A region that is evaluated gives a non-zero result.
    EXPECT_NE(main->ctrlLblOutActResult->text(), QStringLiteral("0.00 mm"));
    SaveScreenshot(QStringLiteral("live-regions"));
}

TEST_F(LiveFixture, MovingARegionPastTheBorderStopsAtTheBorder)
{
    ConnectLive();
    EnterImageDefinition();
    ASSERT_TRUE(WaitForPictures(1));
    int left = 0, top = 0, right = 0, bottom = 0;
    // GetROI returns 0 on success; left and right are rows, shown along the screen's x.
    ASSERT_EQ(main->ROI.GetROI(0, &left, &top, &right, &bottom), 0);
    // Five screen pixels per sensor pixel, plus 2 to land inside the 5 by 5 block: left 1 and
    // right 9 give x = 5 * 10 / 2 + 2 = 27.
    const QPoint centre(5 * (left + right) / 2 + 2, 5 * (top + bottom) / 2 + 2);
    // The drag ends far left of the picture, at x = -200.
    Drag(main->cf2DView->ctrl2DMonitor, centre, QPoint(-200, centre.y()));
    int movedLeft = 0, movedTop = 0, movedRight = 0, movedBottom = 0;
    ASSERT_EQ(main->ROI.GetROI(0, &movedLeft, &movedTop, &movedRight, &movedBottom), 0);
    // Row 1 is the first row a region may take (the segmented test below names rows 1 to 48 as the
    // limits), drawn from screen x 5.
    EXPECT_EQ(movedLeft, 1) << "screen x 5";
    EXPECT_EQ(movedRight - movedLeft, right - left) << "the size is kept";
    // The move is sent to the sensor as well, with no wait.
    EXPECT_EQ(sim->State().Live().rois[0].FirstRow, 1);
}

TEST_F(LiveFixture, SensorWithoutProductIsTreatedAsSlow)
{
    ConnectLive();
    // A slot of -1 means no product is active on the sensor.
    sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = -1; });
    // The picture thread flags the sensor as slow once it sees no active product; the checks below
    // need that state.
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ImageThread()->bSlowSensor.load() == 1; }));
    ASSERT_TRUE(WaitForPictures(1));
    EXPECT_FALSE(main->Data.bProductActive);
    EXPECT_FALSE(main->ctrlLblProgram->isVisible());
    // Status panels 5 and 7 are left blank when there is no product.
    EXPECT_TRUE(main->StatusPanel(5)->text().trimmed().isEmpty());
    EXPECT_TRUE(main->StatusPanel(7)->text().trimmed().isEmpty());
}

TEST_F(LiveFixture, WatchdogEndsAPictureFetchThatTakesTooLong)
{
    ConnectLive();
    // Without a product every fetch waits 75 ms more, longer than this watchdog.
    sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = -1; });
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ImageThread()->bSlowSensor.load() == 1; }));
    // Only messages shown from here on count.
    dialogs.Clear();
    // A 1 ms watchdog interval is shorter than any fetch of the slowed sensor, so the next fetch
    // lapses.
    main->ctrlImgDataTimeout->setInterval(1);
    // The expected message is the program's own text for the result code, so the check holds in
    // any loaded language.
    const QString expected = main->LanguageRes->GetResultText(-11080);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        for (const auto& box : dialogs.Messages())
            if (box.text.contains(expected))
                return true;
        return false;
    })) << "the image time-out is reported";
    // A lapse switches live mode off.
    EXPECT_FALSE(main->bLiveImageMode);
    // The thread is not killed mid-fetch; it ends once the fetch it is in returns.
    EXPECT_TRUE(testsupport::WaitFor([this] { return main->ImageThread()->isFinished(); }))
        << "the picture thread ends after its fetch";
}

TEST_F(LiveFixture, WatchdogIsOffWithTheTimeoutsSwitch)
{
    ConnectLive();
    sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = -1; });
    // The switch goes off before the interval shrinks, so no lapse can be judged in between.
    main->bTimeoutsEnabled = false;
    main->ctrlImgDataTimeout->setInterval(1);
    dialogs.Clear();
    // Four pictures with a 1 ms interval prove that the watchdog, with timeouts off, neither stops
    // the pictures nor tells anything.
    ASSERT_TRUE(WaitForPictures(4));
    EXPECT_TRUE(main->bLiveImageMode);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(LiveFixture, ReplacedPictureThreadIsStoppedAndPicturesGoOn)
{
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(1));
    // Watched through its signals: the old thread's address may well be the
    // new one's once it is freed.
    // finished is emitted on the ending thread itself, and the wait that
    // joins it is not visible to the thread checker: hence atomic.
    std::atomic<bool> oldEnded = false;
    // Plain bool, unlike oldEnded; it is read only after CreateImageThread has returned.
    bool oldFreed = false;
    cImageTransmission* before = main->ImageThread();
    QObject::connect(before, &QThread::finished, [&] { oldEnded = true; });
    QObject::connect(before, &QObject::destroyed, [&] { oldFreed = true; });
    // Returns 0 on success; the lambdas' captured flags must be set by the time it returns.
    ASSERT_EQ(main->CreateImageThread(QThread::IdlePriority), 0);
    // Both flags true right after the call shows that CreateImageThread stops and deletes the old
    // thread before it returns.
    EXPECT_TRUE(oldEnded && oldFreed) << "stopped and freed before its successor starts";
    EXPECT_TRUE(WaitForPictures(3));
}

TEST_F(LiveFixture, PicturesComeBackAfterTheWatchdogEndedThePictureThread)
{
    ConnectLive();
    sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = -1; });
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ImageThread()->bSlowSensor.load() == 1; }));
    // Kept so the watchdog can be restored before reconnecting; left at 1 ms it would end the new
    // thread too.
    const int interval = main->ctrlImgDataTimeout->interval();
    main->ctrlImgDataTimeout->setInterval(1);
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ImageThread()->isFinished(); }))
        << "the watchdog ended the picture thread";
    // The watchdog's error puts the window back to view state 0.
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->ViewState == 0; })) << "its error resets the window";
    main->ctrlImgDataTimeout->setInterval(interval);
    // The product comes back, so fetches are no longer slowed.
    sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = 0; });

    // The user connects again.
    ConnectLive();
    EXPECT_TRUE(WaitForPictures(3)) << "a new picture thread fetches";
    // ImageThread() now returns the new thread, which keeps running.
    EXPECT_FALSE(main->ImageThread()->isFinished());
}

TEST_F(LiveFixture, MonitorShowsTheLiveSceneOfTheSensor)
{
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(2));
    EXPECT_EQ(main->ViewState, 1);
    // The region editing flag comes from the pictures while they stream.
    EXPECT_TRUE(main->Data.bROIEditing) << "picture-header word 2 while streaming";
    // The view switches after pictures arrive, hence a wait instead of an immediate check.
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->cf2DView->isVisible(); })) << "the 2D view, not the background";
    EXPECT_FALSE(main->ctrlPctBackGround->isVisible());
    const QImage first = main->cf2DView->PictureBitmap.copy();
    EXPECT_TRUE(testsupport::WaitFor([&] { return main->cf2DView->PictureBitmap != first; })) << "live and moving";
    EXPECT_TRUE(main->ctrlPanVisualization->isVisible()) << "the user can choose what is shown";
}

TEST_F(LiveFixture, WithoutRegionEditingTheMonitorShowsResultsOnly)
{
    // Set before connecting, so the sensor reports it when the program connects.
    sim->UpdateState([](sensorsim::SimState& s) { s.regionEditingAllowed = false; });
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(3));
    EXPECT_EQ(main->ViewState, 1);
    EXPECT_FALSE(main->Data.bROIEditing);
    // Without region editing the work area shows the background picture instead of the 2D view.
    EXPECT_TRUE(main->ctrlPctBackGround->isVisible()) << "the background picture in the work area";
    EXPECT_FALSE(main->cf2DView->isVisible());
    EXPECT_TRUE(testsupport::WaitFor([this] { return main->ctrlLblOutActResult->text().endsWith(QStringLiteral(" mm")); }))
        << "the results still show";
    SaveScreenshot(QStringLiteral("live-monitor-results-only"));
}

TEST_F(LiveFixture, StopAndStartLiveMode)
{
    // Waiters() counts threads blocked on bLiveImageMode; before connecting the picture thread is
    // the one waiting.
    EXPECT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.Waiters() == 1; }))
        << "before connecting the picture thread waits for live mode";
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(1));
    // With pictures flowing, nothing waits on the flag.
    EXPECT_EQ(main->bLiveImageMode.Waiters(), 0);
    // Returns 0 on success and clears both the live mode and the image server flags.
    ASSERT_EQ(main->StoppVideo(), 0);
    EXPECT_FALSE(main->bLiveImageMode);
    EXPECT_FALSE(main->bImageServerIsRunning);
    EXPECT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.Waiters() == 1; }))
        << "with live mode off the picture thread waits for it";
    // A second stop also returns 0.
    EXPECT_EQ(main->StoppVideo(), 0) << "nothing to stop";
    ASSERT_EQ(main->StartVideo(), 0);
    EXPECT_TRUE(main->bLiveImageMode);
    // A second start returns 0 and changes nothing.
    EXPECT_EQ(main->StartVideo(), 0) << "already running: only logged";
    EXPECT_TRUE(WaitForPictures(2)) << "switching live mode on wakes the picture thread";
    ASSERT_EQ(main->StoppVideo(), 0);
    // The thread must be waiting again so the reset below shows that destruction ends a waiting
    // thread.
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.Waiters() == 1; }));
    // The end of the program ends the waiting thread (the fixture's reset).
    // finished runs on that thread; atomic, as the join is not seen by the
    // thread checker.
    std::atomic<bool> ended = false;
    QObject::connect(main->ImageThread(), &QThread::finished, [&] { ended = true; });
    // Destroying the window must end the picture thread before reset returns, or ended would still
    // be false.
    main.reset();
    EXPECT_TRUE(ended);
}

TEST_F(LiveFixture, SavedPictureAndValuesCanBeOpened)
{
    ConnectLive();
    EnterImageDefinition();
    ASSERT_TRUE(WaitForPictures(2));
    const QString folder = testsupport::FreshFolder(QStringLiteral("saved"));
    // QueueFile gives the answer for the next file dialog.
    dialogs.QueueFile(folder + QStringLiteral("/picture.bmp"));
    // The picture is checked right after the click, so it is written before the click returns.
    main->ctrlBtnSaveImage->click();
    QImage picture(folder + QStringLiteral("/picture.bmp"));
    ASSERT_FALSE(picture.isNull());
    // The saved file is the screen picture, 250 by 320, not the sensor bitmap.
    EXPECT_EQ(picture.size(), QSize(250, 320));
    EXPECT_EQ(picture.pixel(100, 100), main->cf2DView->ScreenPicture.pixel(100, 100));

    dialogs.QueueFile(folder + QStringLiteral("/values.txt"));
    main->ctrlBtnSaveData->click();
    // The values file is written later, so the test waits for it, and the request flag is clear
    // afterwards.
    ASSERT_TRUE(testsupport::WaitFor([&] { return QFile::exists(folder + QStringLiteral("/values.txt")); }));
    EXPECT_FALSE(main->SaveDataRequest);
    QFile file(folder + QStringLiteral("/values.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting after the last newline leaves an empty last part, hence 51 for 50 lines.
    ASSERT_EQ(lines.size(), 51) << "50 lines, each ended";
    EXPECT_EQ(lines[10].count(';'), 64);
}

TEST_F(LiveFixture, APictureOrValuesFileThatCannotBeWrittenIsToldOnce)
{
    ConnectLive();
    EnterImageDefinition();
    ASSERT_TRUE(WaitForPictures(2));
    // The file's folder does not exist, so neither file can be written.
    const QString missing = testsupport::FreshFolder(QStringLiteral("unwritable")) + QStringLiteral("/no such folder");
    const QString told = main->LanguageRes->GetResultText(kResultFileNotWritten);
    // QString::contains with an empty string is always true, so an empty text would let the checks
    // below pass for any message.
    ASSERT_FALSE(told.isEmpty());
    dialogs.Clear();
    dialogs.QueueFile(missing + QStringLiteral("/picture.bmp"));
    main->ctrlBtnSaveImage->click();
    // The picture's message shows before the click returns, and only once.
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(told)) << dialogs.Messages()[0].text.toStdString();

    dialogs.QueueFile(missing + QStringLiteral("/values.txt"));
    main->ctrlBtnSaveData->click();
    // The values file fails later, so its message is awaited.
    ASSERT_TRUE(testsupport::WaitFor([&] { return dialogs.Messages().size() == 2u; }))
        << "a values file that was not written is told as the picture is";
    EXPECT_TRUE(dialogs.Messages()[1].text.contains(told)) << dialogs.Messages()[1].text.toStdString();
    EXPECT_FALSE(main->SaveDataRequest);
    // Saving must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
    ASSERT_TRUE(WaitForPictures(2));
    // Two more pictures bring no further message.
    EXPECT_EQ(dialogs.Messages().size(), 2u) << "told once, not at every later picture";
}

TEST_F(LiveFixture, DebugPanelSwitchesTheTestPicture)
{
    ConnectLive();
    // The test-picture button must be enabled once connected.
    ASSERT_TRUE(main->ctrlBtnTestImage->isEnabled());
    main->ctrlBtnTestImage->click();
    // Each click switches the sensor's image source, first to 0 then back to 1.
    ASSERT_TRUE(testsupport::WaitFor([this] { return sim->State().imageSource == 0; }));
    main->ctrlBtnTestImage->click();
    EXPECT_TRUE(testsupport::WaitFor([this] { return sim->State().imageSource == 1; }));
}

TEST_F(LiveFixture, SigtermEndsTheProgramAsClosingTheWindowDoes)
{
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(1));
    // Sent once the program's loop runs, as the system would.
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    // Returns 0 when the loop ends, here by the signal, as it does when the window is closed.
    EXPECT_EQ(platform::ExecUntilClosedOrSignalled(), 0);
    EXPECT_FALSE(main->isVisible());
    main.reset(); // what the program does once its loop has ended
    // Destroying the window stops the image server and disconnects once each.
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("StopLiveImageServer")), 1);
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("Disconnect")), 1);
    // The sensor's sessions close after the disconnect, so the wait allows for it.
    EXPECT_TRUE(testsupport::WaitFor([&] { return sim->OpenSessionCount() == 0; }));
}

TEST_F(LiveFixture, TheStatusBarAndTheMonitorShowTheFrameTimeOfTheFrontEnd)
{
    // Open-ended, high dynamics, 5000 and 3920 us: 8 x 5000 + 8 x 3920 + 28320
    // = 99680 us, 99.7 ms; the monitor gives two decimals, the bar none.
    sim->UpdateState([](sensorsim::SimState& s) { s.Live().frontend = {3, 1, 0, 5000, 3920, 0, 50}; });
    ConnectLive();
    // 99.68 ms shows as 100 ms in the bar, which has no decimals.
    const QString bar = Text(*main, 1832) + QStringLiteral(" : 100 ms");
    // The panel text begins with a space before the bar text.
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->StatusPanel(7)->text() == QLatin1Char(' ') + bar; }))
        << main->StatusPanel(7)->text().toStdString();
    const QTableWidgetItem* cell = main->cfMonitorMode->ctrlGrdMonitorParams->item(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), QStringLiteral("99.70 ms"));
}

TEST_F(LiveFixture, TheSegmentedPictureDrawsTheObjectBlackAndTheFloorWhite)
{
    // One region over the whole picture within the region limits (rows 1 to
    // 48), so that every pixel takes the segmentation's own colours (outside
    // every region the ramp is blue).
    T_SensorROI whole{};
    whole.FirstColumn = 0;
    whole.LastColumn = 63;
    whole.FirstRow = 1;
    whole.LastRow = 48;
    // The whole-picture region is the only region on the sensor, set before connecting so the
    // program reads it.
    sim->UpdateState([whole](sensorsim::SimState& s) { s.Live().rois = {whole}; });
    ConnectLive();
    EnterImageDefinition();
    main->ctrlBtnVisSegmented->click();
    // The segmented button selects mode 0.
    ASSERT_EQ(main->UIControl.VisualizationMode, 0);
    ASSERT_TRUE(WaitForPictures(3));
    ASSERT_EQ(main->ROI.Count, 1) << "the region is read from the sensor";
    int black = 0;
    int white = 0;
    const QImage& bitmap = main->cf2DView->PictureBitmap;
    // x of the bitmap is the row, y the column; rows 0 and 49 are skipped because the bitmap's
    // edge rows take a fixed colour, not the segmentation's.
    for (int row = 1; row < 49; ++row)
        for (int column = 0; column < 64; ++column) {
            // The scaled values land on the ends of the grey ramp, give or
            // take the rounding of the scaling.
            const int grey = qGray(bitmap.pixel(row, column));
            // A grey of 2 or less counts as black, 253 or more as white; anything between counts
            // as neither.
            black += grey <= 2;
            white += grey >= 253;
        }
    // The legend: white the background (the floor, most of the picture),
    // black the object (the box raised above it).
    EXPECT_GT(black, 0) << "the box is seen";
    EXPECT_GT(white, black) << "the floor is the larger part";
    // The legend labels show the program's texts for the segmented mode.
    EXPECT_EQ(main->cf2DView->ctrlLabInvalid_Min->text(), Text(*main, 1618));
    EXPECT_EQ(main->cf2DView->ctrlLabInvalid_Max->text(), Text(*main, 1619));
}
