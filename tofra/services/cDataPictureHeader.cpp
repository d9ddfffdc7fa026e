// The picture header's words applied to the sensor-state model. It lives
// beside the main window's code because several steps show what changed.

#include "cData.h"

#include "GuiHandOver.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fImgDefinition.h"
#include "fMain.h"
#include "fMonitorMode.h"
#include "MainWindowModes.h"
#include "vqs510comm.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTextProductCaption = 4207;
constexpr int kMaxHeaderRegions = 36;
constexpr int kFirstRegionWord = 58;

// A word that holds no whole number the int can take counts as 0.
int IntOf(float word) { return IntOrInvalid(word, 0); }

// A word that is not finite is absent: what it would set keeps its value.
bool Present(float word) { return std::isfinite(word); }

template <typename Field>
void TakeInt(Field& field, float word)
{
    if (Present(word))
        field = static_cast<Field>(IntOf(word));
}

template <typename Field>
void TakeValue(Field& field, float word)
{
    if (Present(word))
        field = word;
}

void TakeNonZero(std::uint8_t& flag, float word)
{
    if (Present(word))
        flag = word != 0.0f ? 1 : 0;
}

void TakePositive(std::uint8_t& flag, float word)
{
    if (Present(word))
        flag = word > 0.0f ? 1 : 0;
}

// The 32 bits of a float word, kept unchanged in an int field.
std::int32_t RawBits(float word)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &word, sizeof bits);
    return bits;
}

void TakeRawBits(std::int32_t& field, float word)
{
    if (Present(word))
        field = RawBits(word);
}

// The active product the header names; without a number, the one known.
int ProductNumberOf(const float* w, int known) { return Present(w[25]) ? IntOf(w[25]) : known; }

void TakeMonitorWords(cData& data, const float* w)
{
    TakeNonZero(data.Filters.Median, w[13]);
    TakeNonZero(data.Filters.Mean, w[14]);
    TakeNonZero(data.Filters.ThirdSwitch, w[15]);
    if (data.Filters.ThirdSwitch)
        TakeRawBits(data.Filters.ThirdValue, w[18]);
    TakeNonZero(data.Filters.FourthSwitch, w[16]);
    if (data.Filters.FourthSwitch)
        TakeRawBits(data.Filters.FourthValue, w[17]);
    TakeInt(data.Dynamics, w[4]);
    TakeInt(data.BackgroundMode, w[6]);
    TakeInt(data.IdleTime, w[29]);
    TakeNonZero(data.bAnalogOutput, w[31]);
    TakeInt(data.Output1Mode, data.bAnalogOutput ? w[53] : w[33]);
    TakeValue(data.Out1Points.Point1, w[35]);
    TakeValue(data.Out1Points.Point2, w[34]);
    TakeValue(data.Out2Points.Point1, w[45]);
    TakeValue(data.Out2Points.Point2, w[44]);
    TakeValue(data.AnalogPoints.Point1, w[54]);
    TakeValue(data.AnalogPoints.Point2, w[55]);
    TakeInt(data.TriggerMode, w[24]);
    TakeInt(data.ExposureTime1, w[9]);
    TakeInt(data.AveragingCount, w[57]);
    TakeInt(data.Unit, w[26]);
}

} // namespace

void cData::ResetPictureValues()
{
    bROIEditing = 1;
    bResultValid = 0;
    bResultPresent = 0;
    AbsentWords.reset();
    SensorStateCode = 0;
    SensorTemperature = 0.0f;
    ProcessValue = 0.0f;
    MinValue = 0.0f;
    MaxValue = 0.0f;
    FrameTime = 0.0f;
    std::fill(std::begin(ROIValues), std::end(ROIValues), 0.0f);
    bOut1On = 0;
    bOut2On = 0;
    bProductActive = 0;
    bProductChanged = 0;
}

T_PictureHeaderReads cData::ReadForPictureHeader(const T_PictureHeader& header, bool nameRetryDue,
                                                 bool regionsRetryDue) const
{
    T_PictureHeaderReads reads;
    const VizMain* main = cfMain;
    const T_SensorState& sensor = main->SensorState;
    const int number = ProductNumberOf(header.Words, sensor.ActiveProductNumber);
    if (main->ViewState != ViewMonitor || number == -1)
        return reads;
    const bool changed = number != sensor.ActiveProductNumber;
    if (changed || (sensor.bRegionsUnread && regionsRetryDue)) {
        reads.regionsAsked = true;
        reads.regionsRead = GetRegionsOfInterest(reads.regions, MaxROICount()) == 0;
    }
    if (changed || (sensor.bNameUnread && nameRetryDue)) {
        reads.nameAsked = true;
        int asked = number;
        char name[128] = {};
        if (GetActiveProduct(&asked, name) == 0) {
            reads.nameRead = true;
            reads.name = FieldToString(name, sizeof name);
        }
    }
    return reads;
}

int cData::ApplyPictureHeader(T_PictureHeader header, int fetchResult, const T_PictureHeaderReads& reads)
{
    VizMain* main = cfMain;
    const float* w = header.Words;
    const int view = main->ViewState;

    // Without a new picture the header is that of the last one, which may be
    // older than what the monitor's read just stored: a triggered sensor
    // that was not triggered since its outputs were edited.
    if (view == ViewMonitor && fetchResult == 0)
        TakeMonitorWords(*this, w);

    for (int word = 0; word < kPictureHeaderWords; ++word)
        AbsentWords[static_cast<std::size_t>(word)] = !Present(w[word]);

    TakeInt(SensorStateCode, w[20]);
    TakePositive(bOut1On, w[42]);
    TakePositive(bOut2On, w[52]);
    TakeValue(ProcessValue, w[23]);
    TakePositive(bResultValid, w[19]);
    if (Present(w[19]))
        bResultPresent = w[19] != -1.0f ? 1 : 0;

    std::uint8_t editing = bROIEditing;
    TakePositive(editing, w[2]);
    const bool editingChanged = editing != bROIEditing;
    bROIEditing = editing;
    if (editingChanged && view == ViewTaskImgDefinition)
        platform::GuiHandOver::Run([main] { main->cfImgDefinition->UpdateROIButtons(); });

    // A temperature that is no number is no temperature.
    SensorTemperature = std::isfinite(w[21]) ? w[21] : 0.0f;
    const int regions = std::min(MaxROICount(), kMaxHeaderRegions);
    for (int region = 0; region < regions; ++region)
        TakeValue(ROIValues[region], w[kFirstRegionWord + region]);
    TakeValue(MinValue, w[27]);
    TakeValue(MaxValue, w[28]);

    T_SensorState& sensor = main->SensorState;
    const int number = ProductNumberOf(w, sensor.ActiveProductNumber);
    bProductChanged = number != sensor.ActiveProductNumber ? 1 : 0;
    // A change seen in another view (a product opened in the tasks) leaves
    // the name for the monitor to read when it shows the product.
    if (bProductChanged && view != ViewMonitor)
        sensor.bNameUnread = true;
    sensor.ActiveProductNumber = number;
    main->ConfigManager.SetActiveIndex(number);
    bProductActive = number != -1 ? 1 : 0;

    if (!bProductActive) {
        sensor.ActiveProductNumber = -1;
        const bool changed = bProductChanged;
        platform::GuiHandOver::Run([main, view, changed] {
            main->ctrlLblProgram->hide();
            main->UIControl.SetStatusText(3, QString());
            main->UIControl.SetStatusText(4, QString());
            main->ShowTriggerWaitLabel(0);
            if (changed && view == ViewMonitor)
                main->cfMonitorMode->ClearParameters();
        });
        return 0;
    }

    const int triggerMode = TriggerMode;
    const bool changed = bProductChanged;
    const bool valid = bResultValid;
    if (valid)
        TakeValue(FrameTime, w[8]);
    const float frameTime = FrameTime;
    const bool frameTimeKnown = Present(w[8]);
    // The caption is read on the GUI thread, which writes it at a language switch.
    platform::GuiHandOver::Run([this, main, view, triggerMode, changed, valid, frameTime, frameTimeKnown] {
        if (view == ViewMonitor) {
            const QString caption = main->LanguageRes ? main->LanguageRes->GetLanguageText(kTextProductCaption) : QString();
            main->UIControl.SetStatusText(3, caption + QLatin1Char(' ')
                                                 + ShortenText(main->SensorState.ActiveProductName, 22));
            main->ShowTriggerWaitLabel(triggerMode);
            main->ctrlLblProgram->show();
        }
        if (valid) {
            // A frame time the picture did not bring is not shown as the last one.
            if (view == ViewMonitor || view == ViewTaskFrontend)
                main->UIControl.SetStatusText(4, frameTimeKnown ? FrameTimeCaption + QString::number(frameTime, 'f', 0)
                                                                      + QStringLiteral(" ms")
                                                                : QString());
        } else if (changed) {
            main->UIControl.SetStatusText(4, QString());
        }
    });

    // Only a new picture tells the program: the last one's header, applied
    // again without one, may be older than the program the program task
    // just read for the product opened since.
    const int type = Present(w[22]) && fetchResult == 0 ? IntOf(w[22]) : ProgramMode;
    if (type != ProgramMode) {
        ProgramMode = static_cast<std::uint8_t>(type);
        platform::GuiHandOver::Run([main, type] { main->ShowProgramMode(type); });
    }

    if (view == ViewMonitor) {
        // The picture thread made the calls; only what they read is taken
        // here. Regions that could not be read leave the table as it is: an
        // empty one would lose them from the view and, with the next region
        // edit, from the sensor.
        if (reads.regionsRead) {
            main->ROI.LoadFromSensor(reads.regions);
            sensor.bRegionsUnread = false;
        } else if (changed) {
            sensor.bRegionsUnread = true;
        }
        if (reads.nameRead) {
            sensor.ActiveProductName = reads.name;
            sensor.bNameUnread = false;
        } else if (changed) {
            sensor.bNameUnread = true;
        }
        platform::GuiHandOver::Run([main] { main->cfMonitorMode->ShowParameters(); });
    }
    return 0;
}
