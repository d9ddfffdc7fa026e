#include "cImageTransmission.h"

#include "CommandCodes.h"
#include "GuiHandOver.h"
#include "PostOrdering.h"
#include "ThreadPriority.h"
#include "VqsResultCodes.h"
#include "WmUserEvent.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>

cImageTransmission::cImageTransmission(VizMain* owner, bool createSuspended) : Owner(owner)
{
    if (!createSuspended)
        start();
}

cImageTransmission::~cImageTransmission()
{
    Stop();
}

void cImageTransmission::Resume(QThread::Priority priority)
{
    if (!isRunning())
        platform::StartThread(*this, priority);
}

void cImageTransmission::ForgetHeader()
{
    Header = T_PictureHeader{};
    m_headerFromPicture = false;
}

void cImageTransmission::Terminate()
{
    m_terminate = true;
    Owner->bLiveImageMode.Wake();
}

void cImageTransmission::Stop()
{
    Terminate();
    const bool onGui = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (isRunning() && !wait(5)) {
        if (onGui)
            platform::GuiHandOver::ServePending();
    }
}

void cImageTransmission::run()
{
    Execute();
}

void cImageTransmission::Execute()
{
    while (!m_terminate) {
        // With live mode off there is nothing to fetch: the thread sleeps
        // until it is switched on or the thread is asked to end, instead of
        // waking every 10 ms to look.
        if (!Owner->bLiveImageMode) {
            m_stallWatchRunning = false;
            Owner->bLiveImageMode.WaitUntilOn([this] { return m_terminate.load(); });
        }
        // After a fetch that brought nothing new and posted nothing, nothing
        // can hold the next fetch back but live mode and the end: its 3 ms
        // pause is slept together with the 10 ms one, the same 13 ms with one
        // wake-up instead of two.
        const bool pauseTaken = m_releasedItself;
        m_releasedItself = false;
        QThread::msleep(pauseTaken ? 13 : 10);
        if (!Owner->bLiveImageMode)
            m_stallWatchRunning = false;
        bool pauseDue = !pauseTaken;
        while (!m_terminate && Owner->bLiveImageMode && !Owner->bPictureInFlight) {
            try {
                // After nothing new the next fetch follows the 10 ms pause, as
                // it did when the window released it.
                const int result = FetchPicture(pauseDue);
                pauseDue = true;
                if (result == vqs::kNothingNew)
                    break;
            } catch (...) {
                // Nothing is posted for a fetch that failed this way.
                Owner->bLiveImageMode = false;
                Owner->bPictureInFlight = false;
            }
        }
    }
}

int cImageTransmission::FetchPicture(bool pauseDue)
{
    Owner->bPictureInFlight = true;
    int result = 0;
    if (pauseDue)
        QThread::msleep(3);
    bool waitedForCommand = false;
    while (Owner->bCommandRunning && !m_terminate) {
        waitedForCommand = true;
        QThread::msleep(1);
    }
    // No picture is fetched while a command runs, so that time is no stall.
    if (waitedForCommand || !m_stallWatchRunning) {
        m_stallWatch.Restart(PictureStallWatch::Clock::now());
        m_stallWatchRunning = true;
    }
    // A command taken from here on waits until this picture is stored.
    const std::lock_guard<std::mutex> stores(Owner->WorkerStores);

    Owner->bPictureTransfer = true;
    // The image watchdog watches from here; the window judges the deadline.
    Owner->PictureLoop.CallStarted(PictureStallWatch::Clock::now());
    if (bSlowSensor)
        QThread::msleep(75);
    // Live mode may have ended while this fetch waited for a command or the
    // stores: no fetch starts then, and nothing is posted that would arrive
    // in the view that followed.
    if (!Owner->bLiveImageMode) {
        Owner->PictureLoop.CallEnded();
        Owner->bPictureTransfer = false;
        Owner->bPictureInFlight = false;
        return vqs::kNothingNew;
    }

    result = CallsByVisualization(Owner->PictureLoop.OutputsButtonDown());
    const PictureStallWatch::Clock::time_point fetched = PictureStallWatch::Clock::now();
    if (result == 0) {
        m_stallWatch.NewPicture(fetched);
        ++NewPictures;
        m_headerFromPicture = true;
    }
    if (result == vqs::kNothingNew && !NothingNewIsWanted()) {
        // The window shows this already (see PictureLoopWatch): the thread
        // releases itself for the next fetch.
        Owner->PictureLoop.CallEnded();
        Owner->bPictureTransfer = false;
        JudgeStall(fetched);
        bPictureDelivered = true;
        Owner->bPictureInFlight = false;
        m_releasedItself = true;
        return result;
    }
    // Without a picture of this connection the header would tell of another
    // sensor, or of none.
    const bool headerKnown = m_headerFromPicture;
    // The calls that a product change asks for are made here, while the
    // watchdog runs, and not on the GUI thread, which a slow sensor would
    // hold up. A hung sensor costs one call limit a second, not one a picture.
    T_PictureHeaderReads reads;
    if (headerKnown) {
        const ReadRetry::Clock::time_point now = ReadRetry::Now();
        reads = Owner->Data.ReadForPictureHeader(Header, m_nameRetry.Due(now), m_regionRetry.Due(now));
        if (reads.nameAsked && !reads.nameRead)
            m_nameRetry.Failed(ReadRetry::Now());
        if (reads.regionsAsked && !reads.regionsRead)
            m_regionRetry.Failed(ReadRetry::Now());
    }

    // The header is stored on the GUI thread, which reads cData at any time;
    // the same hand-over publishes what the header told of the sensor's
    // timing, judges the stall watch with it and posts the picture message,
    // which the GUI thread then handles without being woken again.
    const int fetchResult = result;
    if (result == vqs::kNoImageServer || result == vqs::kNoPicture)
        result = 0;
    platform::GuiHandOver::Run([this, fetchResult, result, headerKnown, fetched, &reads] {
        const float* words = Header.Words;
        const bool resultsKnown = words[19] != -1.0f || Owner->Data.TriggerMode >= 2;
        bSlowSensor = (resultsKnown && words[25] != -1.0f) ? 0 : 1;
        if (headerKnown)
            Owner->Data.ApplyPictureHeader(Header, fetchResult, reads);
        Owner->PictureLoop.PublishStallLimits(Owner->StallLimitsNow());
        Owner->PictureLoop.CallEnded();
        Owner->bPictureTransfer = false;
        JudgeStall(fetched);
        if (result != 0 && result != vqs::kNothingNew) {
            if (Owner->LogFile->IsVerbose())
                Owner->LogFile->Write(0, QStringLiteral("ERROR: ImageTransmission returned : ") + QString::number(result));
            Owner->bPictureInFlight = false;
        }
        platform::PostWmUser(Owner, MSG_DISPLAYIMAGE, result);
    });
    // A hand-over that lapsed at the end of the program posts nothing.
    Owner->PictureLoop.CallEnded();
    Owner->bPictureTransfer = false;
    bPictureDelivered = true;
    return result;
}

bool cImageTransmission::NothingNewIsWanted()
{
    // The first picture message after the monitor was asked for clears its
    // request, whether or not the sensor had something new.
    return Owner->PictureLoop.TakePictureCaseRequest() || Owner->bMonitorRequested;
}

void cImageTransmission::JudgeStall(PictureStallWatch::Clock::time_point fetched)
{
    if (!m_stallWatch.Lapsed(fetched, Owner->PictureLoop.StallLimits()))
        return;
    ++StallsSeen;
    // Told as the image watchdog's lapse, after this fetch has ended.
    VizMain* owner = Owner;
    const platform::PostGuard ordered;
    QMetaObject::invokeMethod(
        owner, [owner] {
            platform::OrderAfterPost();
            if (owner->bLiveImageMode)
                owner->ctrlImgDataTimeoutTimer();
        },
        Qt::QueuedConnection);
}

int cImageTransmission::CallsByVisualization(bool outputsDown)
{
    const int mode = Owner->UIControl.VisualizationMode.load();
    int result = 0;
    if (mode == 0)
        result = GetSegmentationPicture(Owner->cf2DView->IntensityBuffer.data(), &Header);
    if (mode == 1 || outputsDown)
        result = GetIntensityPicture(Owner->cf2DView->IntensityBuffer.data(), &Header);
    if (mode == 2)
        result = GetDistancePicture(Owner->cf2DView->DistanceBuffer.data(), &Header);
    if (mode == 3)
        result = GetDistancePicture(Owner->cf3DView->DistanceBuffer.data(), &Header);
    return result;
}
