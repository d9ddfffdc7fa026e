// Turning a picture into colours: bitmap pixel by pixel from the colour
// tables, stretched once onto the screen picture, region frames on top.

#include "f2DView.h"

#include "MainWindowModes.h"
#include "ResultCodes.h"
#include "VqsRecords.h"
#include "f2DPicturePaint.h"
#include "fMain.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kScale = 5;

// The outline of the screen rectangle from (left, top) up to, not including,
// (right, bottom): a one-pixel pen strokes one pixel beyond a QRect's width,
// so the rectangle is one narrower, and the outline ends on the last pixel.
QRect Outline(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

} // namespace

// A file that could not be written is told: the user would otherwise take
// the values for saved.
void Viz2DView::ExportRequestedValues()
{
    VizMain* main = Main();
    if (!main->SaveDataRequest)
        return;
    const int result = ExportImageValues();
    main->SaveDataRequest = false;
    if (result != 0 && result != -1)
        main->Error.ShowError(result);
}

int Viz2DView::DrawIntensityImage2D()
{
    ExportRequestedValues();
    FollowVisualizationMode();
    if (NormalizeIntensities(0.0f, 255.0f) == kResultPictureNoNumber)
        return kResultPictureNoNumber;
    PaintPicture(false);
    return 0;
}

int Viz2DView::DrawDistanceImage2D()
{
    ExportRequestedValues();
    FollowVisualizationMode();
    if (NormalizeDistances(765.0f) == kResultPictureNoNumber)
        return kResultPictureNoNumber;
    PaintPicture(true);
    return 0;
}

void Viz2DView::PaintPicture(bool distance)
{
    VizMain* main = Main();
    const T_TuningValues& tuning = main->Tuning;
    T_PixelColours colours;
    colours.ButtonFace = palette().color(QPalette::Button).rgb();
    colours.Examined = FromColorRef(tuning.ExamPix);
    colours.InvMinIntensity = FromColorRef(tuning.InvMinIntensPix);
    colours.InvMaxIntensity = FromColorRef(tuning.InvMaxIntensPix);
    colours.InvMinDistance = FromColorRef(tuning.InvMinDistPix);
    colours.InvMaxDistance = FromColorRef(tuning.InvMaxDistPix);
    std::uint8_t inside[kPixelCount];
    main->ROI.InsideMask(inside);
    const int examined = PixelExamined ? ExaminedRow * kSensorColumns + ExaminedColumn : -1;
    m_bitmapPainter.Paint(DisplayBuffer.data(), inside, distance, Colors, colours, examined, PictureBitmap);

    // A drawing whose bitmap and outlines equal those on the screen (a
    // "nothing new" picture with nothing edited) would show what is shown.
    std::vector<T_Outline> outlines;
    const int view = main->ViewState;
    if (view == ViewMonitor || view == ViewTaskImgDefinition || view == ViewTaskIOConfig) {
        const int usable = main->Data.MaxROICount();
        for (int slot = 0; slot < usable; ++slot)
            AddROIFrame(outlines, slot);
    }
    if (NewROIMode) {
        const auto& r = NewROIRect;
        outlines.push_back({Outline(r[0], r[1], r[2], r[3]), distance ? SelectedDistancePen : SelectedIntensityPen});
    }
    if (SamePixels(PictureBitmap, m_shownBitmap) && outlines == m_shownOutlines)
        return;

    StretchFivefold(PictureBitmap, ScreenPicture);
    QPainter painter(&ScreenPicture);
    painter.setBrush(Qt::NoBrush);
    for (const T_Outline& outline : outlines) {
        painter.setPen(outline.pen);
        painter.drawRect(outline.rect);
    }
    painter.end();
    m_shownBitmap = PictureBitmap;
    m_shownOutlines = std::move(outlines);
    ShowScreenPicture();
}

void Viz2DView::AddROIFrame(std::vector<T_Outline>& outlines, int slot) const
{
    const cROI& rois = Main()->ROI;
    if (rois.IsFree(slot))
        return;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (rois.GetROI(slot, &left, &top, &right, &bottom) != 0)
        return;
    const int x1 = kScale * left;
    const int y1 = kScale * top;
    const int x2 = kScale * (right + 1);
    const int y2 = kScale * (bottom + 1);
    const int cx = x1 + (x2 - x1) / 2;
    const int cy = y1 + (y2 - y1) / 2;
    const bool intensityMode = Main()->UIControl.VisualizationMode == VisIntensity;
    const QPen& pen = slot == SelectedROI ? (intensityMode ? SelectedIntensityPen : SelectedDistancePen)
                                          : (intensityMode ? FrameIntensityPen : FrameDistancePen);
    outlines.push_back({Outline(x1, y1, x2, y2), pen});
    outlines.push_back({Outline(cx - 2, cy - 2, cx + 2, cy + 2), pen});
}

void Viz2DView::ShowPixelInfo(int kind)
{
    const int index = ExaminedRow * kSensorColumns + ExaminedColumn;
    if (index < 0 || index >= kPixelCount)
        return;
    const QString place = QStringLiteral("Pixel [") + QString::number(ExaminedRow) + QLatin1Char('/')
        + QString::number(ExaminedColumn) + QStringLiteral("] : ");
    if (kind == 2) {
        const float value = DistanceBuffer[static_cast<std::size_t>(index)];
        if (std::isnan(value))
            return;
        ctrlLblDistanceOnMouse->setText(place + QString::number(value * 1000.0, 'f', 0) + QStringLiteral(" mm"));
    } else if (kind == 1) {
        const float value = IntensityBuffer[static_cast<std::size_t>(index)];
        if (std::isnan(value))
            return;
        ctrlLblDistanceOnMouse->setText(place + QString::number(value, 'f', 2) + QStringLiteral(" - ")
                                        + QString::number(Main()->Data.ExposureTime1) + QStringLiteral(" us"));
    }
}
