#include "cImageTransmission.h"

#include "CommandCodes.h"
#include "GuiHandOver.h"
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
        QThread::msleep(10);
        if (!Owner->bLiveImageMode)
            m_stallWatchRunning = false;
        while (!m_terminate && Owner->bLiveImageMode && !Owner->bPictureInFlight) {
            try {
                FetchPicture();
            } catch (...) {
                // Nothing is posted for a fetch that failed this way.
                Owner->bLiveImageMode = false;
                Owner->bPictureInFlight = false;
            }
        }
    }
}

int cImageTransmission::FetchPicture()
{
    Owner->bPictureInFlight = true;
    int result = 0;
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
    bool outputsDown = false;
    platform::GuiHandOver::Run([this, &outputsDown] {
        Owner->ctrlImgDataTimeout->start();
        outputsDown = Owner->ctrlBtnVisOutputs->isChecked();
    });
    if (bSlowSensor)
        QThread::msleep(75);
    // Live mode may have ended while this fetch waited for a command, the
    // stores or the GUI: no fetch starts then, and nothing is posted that
    // would arrive in the view that followed.
    if (!Owner->bLiveImageMode) {
        platform::GuiHandOver::Run([this] { Owner->ctrlImgDataTimeout->stop(); });
        Owner->bPictureTransfer = false;
        Owner->bPictureInFlight = false;
        return vqs::kNothingNew;
    }

    result = CallsByVisualization(outputsDown);
    const PictureStallWatch::Clock::time_point fetched = PictureStallWatch::Clock::now();
    if (result == 0) {
        m_stallWatch.NewPicture(fetched);
        ++NewPictures;
        m_headerFromPicture = true;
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
    // the same hand-over stops the transfer's timeout and judges a silent
    // stream with what the header told of the sensor's timing.
    platform::GuiHandOver::Run([this, fetched, result, headerKnown, &reads] {
        const float* words = Header.Words;
        const bool resultsKnown = words[19] != -1.0f || Owner->Data.TriggerMode >= 2;
        bSlowSensor = (resultsKnown && words[25] != -1.0f) ? 0 : 1;
        if (headerKnown)
            Owner->Data.ApplyPictureHeader(Header, result, reads);
        Owner->ctrlImgDataTimeout->stop();
        PictureStallLimits limits;
        limits.videoTimeoutMs = Owner->ctrlImgDataTimeout->interval();
        limits.idleTimeMs = Owner->Data.IdleTime;
        limits.frameTimeMs = Owner->Data.FrameTime;
        limits.triggerMode = Owner->Data.TriggerMode;
        if (m_stallWatch.Lapsed(fetched, limits)) {
            ++StallsSeen;
            // Told as the image watchdog's lapse, after this fetch has ended.
            VizMain* owner = Owner;
            QMetaObject::invokeMethod(
                owner, [owner] {
                    if (owner->bLiveImageMode)
                        owner->ctrlImgDataTimeoutTimer();
                },
                Qt::QueuedConnection);
        }
    });
    Owner->bPictureTransfer = false;

    if (result == vqs::kNoImageServer || result == vqs::kNoPicture)
        result = 0;
    if (result != 0 && result != vqs::kNothingNew) {
        if (Owner->LogFile->IsVerbose())
            Owner->LogFile->Write(0, QStringLiteral("ERROR: ImageTransmission returned : ") + QString::number(result));
        Owner->bPictureInFlight = false;
    }
    platform::PostWmUser(Owner, MSG_DISPLAYIMAGE, result);
    bPictureDelivered = true;
    return result;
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
