// Norming of the 2D view: intensities onto 0..255 (linear or logarithmic),
// distances onto the 765 steps of the colour scale with an automatic or a
// manual range, the scale labels, the two edits and "Adjust".

#include "f2DView.h"

#include "cMisc.h"
#include "cRessource.h"
#include "f3DView.h"
#include "fMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int kNotANumber = -19100;
constexpr float kScaleTop = 765.0f;
constexpr double kInchPerMillimetre = 0.03937007874015748;
constexpr double kInchPerMetre = 39.37;
constexpr int kTextInch = 1712;
constexpr int kTextMillimetre = 2315;
constexpr int kRows = 50;
constexpr int kColumns = 64;

// The change of a range end in percent, relative to the smaller of the two.
float ChangePercent(float shown, float now)
{
    if (now == 0.0f)
        now = 0.01f;
    return now >= shown ? (now / shown - 1.0f) * 100.0f : (shown / now - 1.0f) * 100.0f;
}

// Rounded to one decimal, then truncated to a whole number.
int RoundedTruncated(double value)
{
    return static_cast<int>(std::round(value * 10.0) / 10.0);
}

QString LanguageText(const VizMain* main, int id)
{
    return main && main->LanguageRes ? main->LanguageRes->GetLanguageText(id) : QString();
}

} // namespace

int Viz2DView::NormalizeIntensities(float low, float high)
{
    if (std::isnan(IntensityBuffer[0]))
        return kNotANumber;
    const bool logarithmic = ctrlBtnLogNorming->isChecked();
    float minimum = 10000000.0f;
    float maximum = 0.0f;
    for (int i = 0; i < PixelCount; ++i) {
        const float x = IntensityBuffer[static_cast<std::size_t>(i)];
        const float d = logarithmic && x >= 0.0f ? std::log10(x + 1.0f) : x;
        DisplayBuffer[static_cast<std::size_t>(i)] = d;
        if (d >= 0.0f && d < minimum)
            minimum = d;
        if (d > maximum)
            maximum = d;
    }
    if (maximum - minimum == 0.0f)
        return -1;
    for (int i = 0; i < PixelCount; ++i) {
        float& d = DisplayBuffer[static_cast<std::size_t>(i)];
        if (d >= 0.0f)
            d = std::min(high, low + (high - low) * (d - minimum) / (maximum - minimum));
    }
    return 0;
}

int Viz2DView::NormalizeDistances(float target)
{
    if (std::isnan(DistanceBuffer[0]))
        return kNotANumber;
    VizMain* main = Main();
    DisplayBuffer = DistanceBuffer;
    if (main->AutoNorming2D || ForceAutoRange) {
        constexpr float kStartMin = 1000.0f;
        RangeMax = DistanceBuffer[0];
        RangeMin = kStartMin;
        const float maxValid = main->Tuning.MaxValidDistance;
        for (int row = 1; row < kRows - 1; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const float v = DistanceBuffer[static_cast<std::size_t>(row * kColumns + column)];
                if (v < RangeMin && v > 0.01f)
                    RangeMin = v;
                if (v > RangeMax && v <= maxValid)
                    RangeMax = v;
            }
        // A picture without any distance above 0.01 m has no near end: the
        // range starts at 0, so it widens to [0, 0.1].
        if (RangeMin == kStartMin)
            RangeMin = 0.0f;
        if (RangeMax > -1.0f && RangeMax <= 0.0f)
            RangeMax = 0.0f;
        if (RangeMin > -1.0f && RangeMin < 0.0f)
            RangeMin = 0.0f;
        if (RangeMax - RangeMin < 0.1f) {
            const float centre = RangeMin + (RangeMax - RangeMin) * 0.5f;
            if (RangeMin < 0.01f) {
                RangeMin = 0.0f;
                RangeMax = 0.1f;
            } else if (RangeMax > 6.45f) {
                RangeMin = 6.4f;
                RangeMax = 6.5f;
            } else {
                RangeMin = centre - 0.05f;
                RangeMax = centre + 0.05f;
            }
            ForceAutoRange = 1;
        }
        if (ForceAutoRange) {
            ShownRangeMin = RangeMin;
            ShownRangeMax = RangeMax;
            main->cf3DView->ShownRangeMin = RangeMin;
            main->cf3DView->ShownRangeMax = RangeMax;
            ForceAutoRange = 0;
            UpdateNormingEdits();
            UpdateScaleLabels();
        }
    } else {
        RangeMin = static_cast<float>(main->NormMin) * 0.001f;
        RangeMax = static_cast<float>(main->NormMax) * 0.001f;
    }

    if (ShownRangeMin != 0.0f && ShownRangeMax != 0.0f) {
        const float recalib = static_cast<float>(main->Tuning.RecalibPercentage);
        if (ChangePercent(ShownRangeMin, RangeMin) > recalib || ChangePercent(ShownRangeMax, RangeMax) > recalib) {
            ScaleDirty = EditsDirty = 1;
            ShownRangeMin = RangeMin;
            ShownRangeMax = RangeMax;
        }
    } else if (ShownRangeMin != RangeMin || ShownRangeMax != RangeMax) {
        // A shown end of 0 gives no percentage: the new range is taken at once.
        ScaleDirty = EditsDirty = 1;
        ShownRangeMin = RangeMin;
        ShownRangeMax = RangeMax;
    }

    const float span = RangeMax - RangeMin;
    if (span == 0.0f)
        return -1;
    for (float& d : DisplayBuffer) {
        if (d < 0.0f)
            continue;
        if (d < RangeMin)
            d = RangeMin;
        d = std::min(kScaleTop, (d - RangeMin) / span * target);
    }
    if (EditsDirty)
        UpdateNormingEdits();
    if (ScaleDirty)
        UpdateScaleLabels();
    return 0;
}

void Viz2DView::UpdateNormingEdits()
{
    VizMain* main = Main();
    const bool useShown = ctrlBtnAutoNorming->isChecked() && ShownRangeMin != 0.0f && ShownRangeMax != 0.0f;
    const float lower = useShown ? ShownRangeMin : RangeMin;
    const float upper = useShown ? ShownRangeMax : RangeMax;
    main->NormMax = RoundedTruncated(upper * 1000.0);
    main->NormMin = RoundedTruncated(lower * 1000.0);
    if (main->Data.Unit == 1) {
        ctrlEditPlane->setText(QString::number(upper * kInchPerMetre, 'f', 1));
        ctrlEditObject->setText(QString::number(lower * kInchPerMetre, 'f', 1));
        ctrlLabPlaneUnit->setText(LanguageText(main, kTextInch));
        ctrlLabObjectUnit->setText(LanguageText(main, kTextInch));
    } else {
        ctrlEditPlane->setText(QString::number(main->NormMax));
        ctrlEditObject->setText(QString::number(main->NormMin));
        ctrlLabPlaneUnit->setText(LanguageText(main, kTextMillimetre));
        ctrlLabObjectUnit->setText(LanguageText(main, kTextMillimetre));
    }
    ctrlEditPlane->setEnabled(!main->AutoNorming2D);
    ctrlEditObject->setEnabled(!main->AutoNorming2D);
    EditsDirty = 0;
}

void Viz2DView::UpdateScaleLabels()
{
    VizMain* main = Main();
    double lower = ctrlBtnAutoNorming->isChecked() ? ShownRangeMin * 1000.0 : main->NormMin;
    double upper = ctrlBtnAutoNorming->isChecked() ? ShownRangeMax * 1000.0 : main->NormMax;
    QString unit;
    if (main->Data.Unit == 1) {
        lower *= kInchPerMillimetre;
        upper *= kInchPerMillimetre;
        unit = QLatin1Char(' ') + LanguageText(main, kTextInch);
    } else {
        unit = QLatin1Char(' ') + LanguageText(main, kTextMillimetre);
    }
    const double step = (upper - lower) * 0.2;
    for (int row = 0; row < ctrlGrdCalibGrid->rowCount(); ++row) {
        QString text = QStringLiteral("- ");
        if (row % 3 == 0) {
            const int value = RoundToFive(static_cast<int>(lower + (row / 3) * step));
            text += QString::number(value) + unit;
        }
        ctrlGrdCalibGrid->item(row, 0)->setText(text);
    }
    ctrlGrdCalibGrid->setCurrentCell(-1, -1);
    ctrlGrdCalibGrid->setEnabled(false);
    ScaleDirty = 0;
}

void Viz2DView::DrawColorBar()
{
    QImage red(30, 50, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QImage bar(30, 255, QImage::Format_RGB32);
    for (int i = 0; i < 255; ++i) {
        const QRgb colour = Colors.DistanceColors[static_cast<std::size_t>(3 * i)];
        auto* line = reinterpret_cast<QRgb*>(bar.scanLine(i));
        std::fill(line, line + 30, colour);
    }
    QImage blue(30, 50, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ctrlImgRed->setPixmap(QPixmap::fromImage(red));
    ctrlImgDistBar->setPixmap(QPixmap::fromImage(bar));
    ctrlImgBlue->setPixmap(QPixmap::fromImage(blue));
}

void Viz2DView::ctrlBtnAutoNormingClick()
{
    Main()->SetNormingButtons(true);
    Main()->UIControl.SetVisualizationMode(2);
    ShowVisualizationPanels(2);
}

void Viz2DView::ctrlBtnManualNormingClick()
{
    Main()->SetNormingButtons(false);
    Main()->UIControl.SetVisualizationMode(2);
    ShowVisualizationPanels(2);
}

void Viz2DView::ctrlBtnRecalibrateClick()
{
    if (Main()->Data.Unit == 1)
        AdjustInch();
    else
        AdjustMillimetres();
    ApplyManualRange();
}

void Viz2DView::AdjustMillimetres()
{
    VizMain* main = Main();
    const T_TuningValues& tuning = main->Tuning;
    auto check = [](QLineEdit* edit, int minimum, int maximum, int fallback) {
        int value = 0;
        const int result = CheckIntRange(edit->text(), minimum, maximum, &value);
        if (result == -19052)
            edit->setText(QString::number(fallback));
        else if (result == -19051)
            edit->setText(QString::number(maximum));
        else if (result == -19050)
            edit->setText(QString::number(minimum));
    };
    check(ctrlEditPlane, static_cast<int>(tuning.MinPlaneNormVal), static_cast<int>(tuning.MaxPlaneNormVal), main->NormMax);
    check(ctrlEditObject, static_cast<int>(tuning.MinObjNormVal), static_cast<int>(tuning.MaxObjNormVal), main->NormMin);
    int plane = ctrlEditPlane->text().trimmed().toInt();
    int object = ctrlEditObject->text().trimmed().toInt();
    if (object != main->NormMin && object >= plane) {
        object = plane - 1;
        ctrlEditObject->setText(QString::number(object));
    }
    if (plane != main->NormMax && object >= plane) {
        plane = object + 1;
        ctrlEditPlane->setText(QString::number(plane));
    }
    main->NormMin = object;
    main->NormMax = plane;
    ctrlEditPlane->setText(QString::number(plane));
    ctrlEditObject->setText(QString::number(object));
}

void Viz2DView::AdjustInch()
{
    VizMain* main = Main();
    const T_TuningValues& tuning = main->Tuning;
    auto check = [](QLineEdit* edit, double minimum, double maximum, double fallback) {
        double value = 0;
        const int result = CheckFloatRange(edit->text(), minimum, maximum, &value);
        double taken = value;
        if (result == -19052)
            taken = fallback;
        else if (result == -19051)
            taken = maximum;
        else if (result == -19050)
            taken = minimum;
        if (result != 0)
            edit->setText(QString::number(taken, 'f', 1));
        return taken;
    };
    const double normMaxInch = main->NormMax * kInchPerMillimetre;
    const double normMinInch = main->NormMin * kInchPerMillimetre;
    double plane = check(ctrlEditPlane, tuning.MinPlaneNormVal * kInchPerMillimetre,
                         tuning.MaxPlaneNormVal * kInchPerMillimetre, normMaxInch);
    double object = check(ctrlEditObject, tuning.MinObjNormVal * kInchPerMillimetre,
                          tuning.MaxObjNormVal * kInchPerMillimetre, normMinInch);
    if (object != normMinInch && object >= plane) {
        object = plane - 0.1;
        ctrlEditObject->setText(QString::number(object, 'f', 1));
    }
    if (plane != normMaxInch && plane <= object) {
        plane = object + 0.1;
        ctrlEditPlane->setText(QString::number(plane, 'f', 1));
    }
    main->NormMin = RoundedTruncated(object * 25.4);
    main->NormMax = RoundedTruncated(plane * 25.4);
    ctrlEditPlane->setText(QString::number(plane, 'f', 2));
    ctrlEditObject->setText(QString::number(object, 'f', 2));
}

void Viz2DView::ApplyManualRange()
{
    VizMain* main = Main();
    RangeMin = main->NormMin * 0.001f;
    RangeMax = main->NormMax * 0.001f;
    ShownRangeMin = RangeMin;
    ShownRangeMax = RangeMax;
    ScaleDirty = EditsDirty = 1;
    main->AutoNorming3D = false;
}
