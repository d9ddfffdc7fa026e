// The picture header's words applied to the sensor-state model. It lives
// beside the main window's code because several steps show what changed.

#include "cData.h"

#include "GuiHandOver.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fImgDefinition.h"
#include "fMain.h"
#include "fMonitorMode.h"
#include "vqs510comm.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMonitorView = 1;
constexpr int kFrontendView = 5;
constexpr int kImgDefinitionView = 6;
constexpr int kTextProductCaption = 4207;
constexpr int kMaxHeaderRegions = 36;
constexpr int kFirstRegionWord = 58;

// A word that holds no whole number the int can take counts as 0.
int IntOf(float word) { return IntOrInvalid(word, 0); }

// The 32 bits of a float word, kept unchanged in an int field.
std::int32_t RawBits(float word)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &word, sizeof bits);
    return bits;
}

void TakeMonitorWords(cData& data, const float* w)
{
    data.Filters.Median = w[13] != 0.0f ? 1 : 0;
    data.Filters.Mean = w[14] != 0.0f ? 1 : 0;
    data.Filters.ThirdSwitch = w[15] != 0.0f ? 1 : 0;
    if (data.Filters.ThirdSwitch)
        data.Filters.ThirdValue = RawBits(w[18]);
    data.Filters.FourthSwitch = w[16] != 0.0f ? 1 : 0;
    if (data.Filters.FourthSwitch)
        data.Filters.FourthValue = RawBits(w[17]);
    data.Dynamics = IntOf(w[4]);
    data.BackgroundMode = IntOf(w[6]);
    data.IdleTime = IntOf(w[29]);
    data.bAnalogOutput = w[31] != 0.0f ? 1 : 0;
    data.Output1Mode = static_cast<std::uint8_t>(IntOf(data.bAnalogOutput ? w[53] : w[33]));
    data.Out1Points.Point1 = w[35];
    data.Out1Points.Point2 = w[34];
    data.Out2Points.Point1 = w[45];
    data.Out2Points.Point2 = w[44];
    data.AnalogPoints.Point1 = w[54];
    data.AnalogPoints.Point2 = w[55];
    data.TriggerMode = static_cast<std::uint8_t>(IntOf(w[24]));
    data.ExposureTime1 = IntOf(w[9]);
    data.AveragingCount = IntOf(w[57]);
    data.Unit = static_cast<std::uint8_t>(IntOf(w[26]));
}

} // namespace

void cData::ResetPictureValues()
{
    bROIEditing = 1;
    bResultValid = 0;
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

T_PictureHeaderReads cData::ReadForPictureHeader(const T_PictureHeader& header, bool nameRetryDue) const
{
    T_PictureHeaderReads reads;
    const VizMain* main = cfMain;
    const int number = IntOf(header.Words[25]);
    if (main->ViewState != kMonitorView || number == -1)
        return reads;
    const T_SensorState& sensor = main->SensorState;
    const bool changed = number != sensor.ActiveProductNumber;
    if (changed)
        reads.regionsRead = GetRegionsOfInterest(reads.regions, MaxROICount()) == 0;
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
    if (view == kMonitorView && fetchResult == 0)
        TakeMonitorWords(*this, w);

    SensorStateCode = IntOf(w[20]);
    bOut1On = w[42] > 0.0f ? 1 : 0;
    bOut2On = w[52] > 0.0f ? 1 : 0;
    ProcessValue = w[23];
    bResultValid = w[19] > 0.0f ? 1 : 0;

    const std::uint8_t editing = w[2] > 0.0f ? 1 : 0;
    const bool editingChanged = editing != bROIEditing;
    bROIEditing = editing;
    if (editingChanged && view == kImgDefinitionView)
        platform::GuiHandOver::Run([main] { main->cfImgDefinition->UpdateROIButtons(); });

    // A temperature that is no number is no temperature.
    SensorTemperature = std::isfinite(w[21]) ? w[21] : 0.0f;
    const int regions = std::min(MaxROICount(), kMaxHeaderRegions);
    for (int region = 0; region < regions; ++region)
        ROIValues[region] = w[kFirstRegionWord + region];
    MinValue = w[27];
    MaxValue = w[28];

    const int number = IntOf(w[25]);
    T_SensorState& sensor = main->SensorState;
    bProductChanged = number != sensor.ActiveProductNumber ? 1 : 0;
    // A change seen in another view (a product opened in the tasks) leaves
    // the name for the monitor to read when it shows the product.
    if (bProductChanged && view != kMonitorView)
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
            if (changed && view == kMonitorView)
                main->cfMonitorMode->ClearParameters();
        });
        return 0;
    }

    const int triggerMode = TriggerMode;
    const bool changed = bProductChanged;
    const bool valid = bResultValid;
    if (valid)
        FrameTime = w[8];
    const float frameTime = FrameTime;
    // The caption is read on the GUI thread, which writes it at a language switch.
    platform::GuiHandOver::Run([this, main, view, triggerMode, changed, valid, frameTime] {
        if (view == kMonitorView) {
            const QString caption = main->LanguageRes ? main->LanguageRes->GetLanguageText(kTextProductCaption) : QString();
            main->UIControl.SetStatusText(3, caption + QLatin1Char(' ')
                                                 + ShortenText(main->SensorState.ActiveProductName, 22));
            main->ShowTriggerWaitLabel(triggerMode);
            main->ctrlLblProgram->show();
        }
        if (valid) {
            if (view == kMonitorView || view == kFrontendView)
                main->UIControl.SetStatusText(4, FrameTimeCaption + QString::number(frameTime, 'f', 0)
                                                     + QStringLiteral(" ms"));
        } else if (changed) {
            main->UIControl.SetStatusText(4, QString());
        }
    });

    const int type = IntOf(w[22]);
    if (type != ProgramMode) {
        ProgramMode = static_cast<std::uint8_t>(type);
        platform::GuiHandOver::Run([main, type] { main->ShowProgramMode(type); });
    }

    if (view == kMonitorView) {
        // The picture thread made the calls; only what they read is taken
        // here. Regions that could not be read leave the table as it is: an
        // empty one would lose them from the view and, with the next region
        // edit, from the sensor.
        if (changed && reads.regionsRead)
            main->ROI.LoadFromSensor(reads.regions);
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
