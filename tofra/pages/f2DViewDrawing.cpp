// Turning a picture into colours: bitmap pixel by pixel from the colour
// tables, stretched once onto the screen picture, region frames on top.

#include "f2DView.h"

#include "ResultCodes.h"
#include "VqsRecords.h"
#include "fMain.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScale = 5;

int Clamp(int value, int last) { return std::clamp(value, 0, last); }

// The outline of the screen rectangle from (left, top) up to, not including,
// (right, bottom): a one-pixel pen strokes one pixel beyond a QRect's width,
// so the rectangle is one narrower, and the outline ends on the last pixel.
QRect Outline(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

} // namespace

int Viz2DView::DrawIntensityImage2D()
{
    VizMain* main = Main();
    if (main->SaveDataRequest) {
        ExportImageValues();
        main->SaveDataRequest = false;
    }
    FollowVisualizationMode();
    if (NormalizeIntensities(0.0f, 255.0f) == kResultPictureNoNumber)
        return kResultPictureNoNumber;
    PaintPicture(false);
    return 0;
}

int Viz2DView::DrawDistanceImage2D()
{
    VizMain* main = Main();
    if (main->SaveDataRequest) {
        ExportImageValues();
        main->SaveDataRequest = false;
    }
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
    const QRgb buttonFace = palette().color(QPalette::Button).rgb();
    const QRgb examined = FromColorRef(tuning.ExamPix);
    const QRgb invMinIntensity = FromColorRef(tuning.InvMinIntensPix);
    const QRgb invMaxIntensity = FromColorRef(tuning.InvMaxIntensPix);
    const QRgb invMinDistance = FromColorRef(tuning.InvMinDistPix);
    const QRgb invMaxDistance = FromColorRef(tuning.InvMaxDistPix);
    const cROI& rois = main->ROI;

    for (int i = 0; i < kSensorRows; ++i) {
        for (int j = 0; j < kSensorColumns; ++j) {
            auto* pixel = reinterpret_cast<QRgb*>(PictureBitmap.scanLine(j)) + i;
            int v = static_cast<int>(DisplayBuffer[static_cast<std::size_t>(i * kSensorColumns + j)]);
            QRgb colour;
            if (i == 0 || i == kSensorRows - 1) {
                colour = buttonFace;
            } else if (rois.FindROIAt(i, j) == -1) {
                if (v < 0)
                    v = 255;
                colour = distance ? Colors.DistanceOutsideColors[static_cast<std::size_t>(Clamp(v / 3, 255))]
                                  : Colors.IntensityOutsideColors[static_cast<std::size_t>(Clamp(v, 255))];
            } else if (!distance) {
                colour = v == -1 ? invMaxIntensity : v == -2 ? invMinIntensity : qRgb(v & 0xFF, v & 0xFF, v & 0xFF);
            } else {
                colour = v == -1 ? invMinDistance
                    : v == -2    ? invMaxDistance
                    : v < 0      ? invMinDistance
                                 : Colors.DistanceColors[static_cast<std::size_t>(Clamp(v, 767))];
            }
            if (PixelExamined && i == ExaminedRow && j == ExaminedColumn)
                colour = examined;
            *pixel = colour;
        }
    }

    QPainter painter(&ScreenPicture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(ScreenRect, PictureBitmap);
    painter.setBrush(Qt::NoBrush);
    const int view = main->ViewState;
    if (view == 1 || view == 6 || view == 8) {
        const int usable = main->Data.MaxROICount();
        for (int slot = 0; slot < usable; ++slot)
            DrawROIFrame(painter, slot);
    }
    if (NewROIMode) {
        painter.setPen(distance ? SelectedDistancePen : SelectedIntensityPen);
        const auto& r = NewROIRect;
        painter.drawRect(Outline(r[0], r[1], r[2], r[3]));
    }
    painter.end();
    ShowScreenPicture();
}

void Viz2DView::DrawROIFrame(QPainter& painter, int slot)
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
    const bool intensityMode = Main()->UIControl.VisualizationMode == 1;
    if (slot == SelectedROI)
        painter.setPen(intensityMode ? SelectedIntensityPen : SelectedDistancePen);
    else
        painter.setPen(intensityMode ? FrameIntensityPen : FrameDistancePen);
    painter.drawRect(Outline(x1, y1, x2, y2));
    painter.drawRect(Outline(cx - 2, cy - 2, cx + 2, cy + 2));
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
