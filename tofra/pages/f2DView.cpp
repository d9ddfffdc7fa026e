/*
 * The widget side of the 2D view: it places the controls, switches the norming panels and the
 * invalid-pixel legend with the visualization mode, shows timed messages, and sends mouse events
 * from the picture label to the ROI handlers. The constructor builds the form before the colour
 * bar and the first screen update, which both need the controls. The picture label draws
 * ScreenPicture by pointer, so showing a picture only schedules a repaint. ShowVisualizationPanels
 * runs once per mode change, tracked in m_panelMode, and it applies the legend texts and colours
 * from the main window's language resource and tuning values.
 */
#include "f2DView.h"

#include "DistanceScaleBar.h"
#include "ElidingLabel.h"
#include "ImageLabel.h"
#include "FormKit.h"
#include "ViewNorming.h"
#include "VqsRecords.h"
#include "cRessource.h"
#include "f2DLegend.h"
#include "fMain.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {


// Every norming choice button gets the same 105 x 26 size.
QToolButton* MakeGroupedButton(QWidget* parent, const char* name, int left, int top, const char* caption)
{
    return MakeSpeedButton(parent, name, left, top, 105, 26, QLatin1String(caption));
}

} // namespace

// PictureBitmap is kSensorRows wide and kSensorColumns high, one scan line per sensor column.
// ScreenPicture is that grid enlarged five times.
Viz2DView::Viz2DView(QWidget* parent)
    : QFrame(parent), PictureBitmap(kSensorRows, kSensorColumns, QImage::Format_RGB32), ScreenPicture(250, 320, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("cf2DView"));
    PixelCount = kPixelCount;
    // Both images stay white until the first drawing.
    PictureBitmap.fill(Qt::white);
    ScreenPicture.fill(Qt::white);
    // AddROIFrame uses the intensity pens only in intensity mode and the distance pens otherwise;
    // the selected region gets the Selected pen.
    SelectedIntensityPen = QPen(QColor(255, 0, 0), 1);
    FrameIntensityPen = QPen(QColor(0, 0, 255), 1);
    SelectedDistancePen = QPen(QColor(255, 0, 255), 1);
    FrameDistancePen = QPen(QColor(171, 84, 37), 1);
    // BuildForm must run first, because DrawColorBar and ShowScreenPicture use the controls it
    // creates.
    BuildForm();
    DrawColorBar();
    ShowScreenPicture();
}

Viz2DView::~Viz2DView() = default;

VizMain* Viz2DView::Main() const
{
    // Can be null; ApplyLanguageTexts and ShowLegend return early in that case.
    return cfMain;
}

void Viz2DView::BuildForm()
{
    resize(498, 370);
    const T_DistanceScaleBar scale = BuildDistanceScaleBar(this, 8, 8, 4, 24);
    ctrlPanRefBar = scale.ctrlPanRefBar;
    ctrlImgRed = scale.ctrlImgRed;
    ctrlImgDistBar = scale.ctrlImgDistBar;
    ctrlImgBlue = scale.ctrlImgBlue;
    ctrlGrdCalibGrid = scale.ctrlGrdCalibGrid;

    // The image panel holds the 250 x 320 picture at offset 1,1 and, below it, the legend, the
    // mouse readout and the message label.
    ctrlPanImage = Place(new QFrame(this), "ctrlPanImage", 107, 8, 252, 353);
    ctrl2DMonitor = Place(new ImageLabel(&ScreenPicture, ctrlPanImage), "ctrl2DMonitor", 1, 1, 250, 320);
    // Tracking lets moves without a pressed button reach eventFilter.
    ctrl2DMonitor->setMouseTracking(true);
    ctrl2DMonitor->installEventFilter(this);
    // These x positions and widths are only a start: LayOutLegend sets them again from the texts
    // and keeps each y and height.
    ctrlLabInvalidPixels = Place(new ElidingLabel(ctrlPanImage), "ctrlLabInvalidPixels", 2, 324, 80, 13);
    ctrlShpInvalid_Min = Place(new QFrame(ctrlPanImage), "ctrlShpInvalid_Min", 84, 326, 10, 10);
    ctrlLabInvalid_Min = Place(new ElidingLabel(ctrlPanImage), "ctrlLabInvalid_Min", 96, 324, 60, 13);
    ctrlShpInvalid_Max = Place(new QFrame(ctrlPanImage), "ctrlShpInvalid_Max", 158, 326, 10, 10);
    ctrlLabInvalid_Max = Place(new ElidingLabel(ctrlPanImage), "ctrlLabInvalid_Max", 170, 324, 80, 13);
    // Without auto-fill, the Window colour that ShowLegend sets on these frames would not be
    // painted.
    for (QFrame* shape : {ctrlShpInvalid_Min, ctrlShpInvalid_Max})
        shape->setAutoFillBackground(true);
    // Small print, so that the legend's three texts fit under the picture.
    for (QLabel* legend : {ctrlLabInvalidPixels, ctrlLabInvalid_Min, ctrlLabInvalid_Max})
        legend->setFont(FormFont(QStringLiteral("Tahoma"), 10));
    ctrlLblDistanceOnMouse = Place(new QLabel(ctrlPanImage), "ctrlLblDistanceOnMouse", 2, 338, 248, 14);
    QPalette red = ctrlLblDistanceOnMouse->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ctrlLblDistanceOnMouse->setPalette(red);
    // Rests under the picture, hidden. ShowMessage lifts it over the picture and the timer puts it
    // back at y 325.
    ctrlLabMessage = Place(new QLabel(ctrlPanImage), "ctrlLabMessage", 6, 325, 239, 20);
    ctrlLabMessage->setFont(FormFont(QStringLiteral("Tahoma"), 13, true));
    ctrlLabMessage->setWordWrap(true);
    ctrlLabMessage->setAlignment(Qt::AlignCenter);
    // Only Enter is handled for this label (see eventFilter).
    ctrlLabMessage->installEventFilter(this);
    ctrlLabMessage->hide();

    BuildNormingPanels();

    ctrlTmrMessage = new QTimer(this);
    ctrlTmrMessage->setObjectName(QStringLiteral("ctrlTmrMessage"));
    // A message disappears 8 seconds after the most recent ShowMessage, because start() restarts a
    // running timer.
    ctrlTmrMessage->setInterval(8000);
    connect(ctrlTmrMessage, &QTimer::timeout, this, &Viz2DView::ctrlTmrMessageTimer);

    ctrlMnuROIHandling = new QMenu(this);
    ctrlMnuROIHandling->setObjectName(QStringLiteral("ctrlMnuROIHandling"));
    mNewROI = ctrlMnuROIHandling->addAction(QStringLiteral("New ROI"));
    mNewROI->setObjectName(QStringLiteral("mNewROI"));
    mDuplROI = ctrlMnuROIHandling->addAction(QStringLiteral("Duplicate ROI"));
    mDuplROI->setObjectName(QStringLiteral("mDuplROI"));
    mDelROI = ctrlMnuROIHandling->addAction(QStringLiteral("Delete ROI"));
    mDelROI->setObjectName(QStringLiteral("mDelROI"));
    connect(mNewROI, &QAction::triggered, this, &Viz2DView::mNewROIClick);
    connect(mDuplROI, &QAction::triggered, this, &Viz2DView::mDuplROIClick);
    connect(mDelROI, &QAction::triggered, this, &Viz2DView::mDelROIClick);
}

void Viz2DView::BuildNormingPanels()
{
    // Both norming panels share one rectangle; ShowVisualizationPanels keeps exactly one of them
    // visible.
    ctrlPanIntensityNorming = Place(new QFrame(this), "ctrlPanIntensityNorming", 368, 8, 121, 353);
    ctrlLblIntensityNorming = MakeLabel(ctrlPanIntensityNorming, "ctrlLblIntensityNorming", 8, 8, 105, 18);
    ctrlBtnLinNorming = MakeGroupedButton(ctrlPanIntensityNorming, "ctrlBtnLinNorming", 8, 30, "Linear");
    ctrlBtnLogNorming = MakeGroupedButton(ctrlPanIntensityNorming, "ctrlBtnLogNorming", 8, 60, "Logarithmic");
    ctrlBtnLogNorming->setChecked(true);

    ctrlPanDistNorming = Place(new QFrame(this), "ctrlPanDistNorming", 368, 8, 121, 353);
    ctrlLblDistanceNorming = MakeLabel(ctrlPanDistNorming, "ctrlLblDistanceNorming", 8, 8, 105, 18);
    ctrlBtnAutoNorming = MakeGroupedButton(ctrlPanDistNorming, "ctrlBtnAutoNorming", 8, 30, "Auto");
    ctrlBtnManualNorming = MakeGroupedButton(ctrlPanDistNorming, "ctrlBtnManualNorming", 8, 60, "Manual");
    // Logarithmic intensity and manual distance norming are checked from the start.
    ctrlBtnManualNorming->setChecked(true);
    ctrlLabPlane = MakeLabel(ctrlPanDistNorming, "ctrlLabPlane", 8, 94, 105, 18);
    ctrlEditPlane = Place(new QLineEdit(ctrlPanDistNorming), "ctrlEditPlane", 8, 112, 70, 22);
    ctrlEditPlane->setText(QStringLiteral("1"));
    ctrlLbl1_mm = Place(new QLabel(ctrlPanDistNorming), "ctrlLbl1_mm", 82, 114, 36, 18);
    ctrlLabObject = MakeLabel(ctrlPanDistNorming, "ctrlLabObject", 8, 140, 105, 18);
    ctrlEditObject = Place(new QLineEdit(ctrlPanDistNorming), "ctrlEditObject", 8, 158, 70, 22);
    ctrlEditObject->setText(QStringLiteral("0"));
    ctrlLbl2_mm = Place(new QLabel(ctrlPanDistNorming), "ctrlLbl2_mm", 82, 160, 36, 18);
    ctrlBtnRecalibrate = MakeButton(ctrlPanDistNorming, "ctrlBtnRecalibrate", 8, 190, 105, 26, QStringLiteral("Adjust"));
    // The Adjust button and the distance panel stay hidden until the distance mode shows them.
    ctrlBtnRecalibrate->hide();
    ctrlPanDistNorming->hide();

    connect(ctrlBtnAutoNorming, &QToolButton::clicked, this, &Viz2DView::ctrlBtnAutoNormingClick);
    connect(ctrlBtnManualNorming, &QToolButton::clicked, this, &Viz2DView::ctrlBtnManualNormingClick);
    connect(ctrlBtnRecalibrate, &QPushButton::clicked, this, &Viz2DView::ctrlBtnRecalibrateClick);
}

void Viz2DView::ApplyLanguageTexts()
{
    if (!Main())
        return;
    // Applying the legend again translates its texts and lays it out for their new widths.
    ShowLegend(Main()->UIControl.VisualizationMode);
    KeepInchUnitLabels(*Main(), NormingEdits());
}

void Viz2DView::ShowLegend(int mode)
{
    VizMain* main = Main();
    if (!main)
        return;
    // Modes 0 to 2 have their own legend. Mode 3 and any other value get the distance texts with
    // the colours left as they are.
    const T_2DLegend legend = LegendOf(mode);
    if (const cRessource* language = main->LanguageRes) {
        ctrlLabInvalidPixels->setText(
            legend.showCaption ? language->GetLanguageText(kTextInvalidPixels) + QStringLiteral(" :") : QString());
        ctrlLabInvalid_Min->setText(language->GetLanguageText(legend.minTextId));
        ctrlLabInvalid_Max->setText(language->GetLanguageText(legend.maxTextId));
        // The layout depends on the text widths, so it follows every text change.
        LayOutLegend();
    }
    const T_TuningValues& tuning = main->Tuning;
    QRgb minColour = 0;
    QRgb maxColour = 0;
    switch (legend.colours) {
    // The shapes keep whatever colours the previous mode gave them.
    case LegendColours::Kept: return;
    case LegendColours::WhiteAndBlack:
        minColour = qRgb(255, 255, 255);
        maxColour = qRgb(0, 0, 0);
        break;
    case LegendColours::Intensity:
        // The tuning values hold Windows colour values, which are converted to Qt colours.
        minColour = FromColorRef(tuning.InvMinIntensPix);
        maxColour = FromColorRef(tuning.InvMaxIntensPix);
        break;
    case LegendColours::Distance:
        minColour = FromColorRef(tuning.InvMinDistPix);
        maxColour = FromColorRef(tuning.InvMaxDistPix);
        break;
    }
    for (auto [shape, colour] : {std::pair{ctrlShpInvalid_Min, minColour}, std::pair{ctrlShpInvalid_Max, maxColour}}) {
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, QColor(colour));
        shape->setPalette(palette);
    }
}

// Example: a 60-pixel caption gives fixed = 60 + 4 + 2 x (10 + 3) + 6 = 96 and room = 252 - 2 - 96
// = 154. Entry texts of 100 and 80 need 180, so they get 154 x 100 / 180 = 85 and 154 - 85 = 69.
void Viz2DView::LayOutLegend()
{
    // One row from the left, each shape before its text and each text as wide
    // as it is; where the row would pass the picture's edge, the two entry
    // texts share what room is left.
    constexpr int kShapeGap = 3;
    constexpr int kEntryGap = 6;
    constexpr int kCaptionGap = 4;
    // Two pixels are added to the measured advance so the text does not touch the next item.
    auto textWidth = [](const QLabel* label) { return label->fontMetrics().horizontalAdvance(label->text()) + 2; };
    const int left = ctrlLabInvalidPixels->x();
    // An empty caption is how ShowLegend marks a mode without it, such as segmentation.
    const bool caption = !ctrlLabInvalidPixels->text().isEmpty();
    const int captionWidth = caption ? textWidth(ctrlLabInvalidPixels) : 0;
    int minWidth = textWidth(ctrlLabInvalid_Min);
    int maxWidth = textWidth(ctrlLabInvalid_Max);
    const int fixed = (caption ? captionWidth + kCaptionGap : 0) + 2 * (ctrlShpInvalid_Min->width() + kShapeGap) + kEntryGap;
    const int room = ctrlPanImage->width() - left - fixed;
    if (minWidth + maxWidth > room) {
        minWidth = room * minWidth / (minWidth + maxWidth);
        // maxWidth takes the remainder that integer division leaves, so the two widths add up to
        // room exactly.
        maxWidth = room - minWidth;
    }
    int x = left;
    // Only x and width change; each item keeps its y and height from BuildForm.
    auto place = [&x](QWidget* item, int width, int gap) {
        item->setGeometry(x, item->y(), width, item->height());
        x += width + gap;
    };
    // Without a caption, the first shape starts at the caption's own x.
    if (caption)
        place(ctrlLabInvalidPixels, captionWidth, kCaptionGap);
    place(ctrlShpInvalid_Min, ctrlShpInvalid_Min->width(), kShapeGap);
    place(ctrlLabInvalid_Min, minWidth, kEntryGap);
    place(ctrlShpInvalid_Max, ctrlShpInvalid_Max->width(), kShapeGap);
    place(ctrlLabInvalid_Max, maxWidth, 0);
}

void Viz2DView::ShowVisualizationPanels(int mode)
{
    // Mode 2 is the only mode with the scale bar, the distance norming panel and the Adjust
    // button.
    const bool distance = mode == 2;
    ctrlPanRefBar->setVisible(distance);
    // The scale bar is raised so it sits in front of any control that overlaps it.
    if (distance)
        ctrlPanRefBar->raise();
    ctrlPanDistNorming->setVisible(distance);
    ctrlBtnRecalibrate->setVisible(distance);
    ctrlPanIntensityNorming->setVisible(!distance);
    ShowLegend(mode);
    VizMain* main = Main();
    if (main) {
        if (distance) {
            // Entering the distance mode takes the main window's auto-norming choice both for
            // AutoNorming2D and for ForceAutoRange (1 or 0).
            const bool automatic = main->bAutoNorming;
            main->AutoNorming2D = automatic;
            ForceAutoRange = automatic ? 1 : 0;
            // The automatic range leaves nothing to type or to adjust.
            for (QWidget* control : std::initializer_list<QWidget*>{ctrlBtnRecalibrate, ctrlEditPlane, ctrlEditObject,
                                                                    ctrlLbl1_mm, ctrlLbl2_mm})
                control->setEnabled(!automatic);
        } else {
            // Modes other than distance always set AutoNorming2D.
            main->AutoNorming2D = true;
        }
    }
    // Recorded even without a main window, so FollowVisualizationMode does not call this again for
    // the same mode.
    m_panelMode = mode;
    QPalette palette = ctrlLabMessage->palette();
    // The message text is black in distance mode and red in the other modes.
    palette.setColor(QPalette::WindowText, distance ? Qt::black : Qt::red);
    ctrlLabMessage->setPalette(palette);
}

void Viz2DView::FollowVisualizationMode()
{
    const int mode = Main()->UIControl.VisualizationMode;
    // m_panelMode starts at -1, so the first drawing always sets up the panels; later drawings do
    // so only when the mode changes.
    if (mode != m_panelMode)
        ShowVisualizationPanels(mode);
}

void Viz2DView::ShowScreenPicture()
{
    // The label paints ScreenPicture through its pointer, so a scheduled repaint is enough to show
    // the changes.
    ctrl2DMonitor->update();
}

void Viz2DView::ClearImage()
{
    // A null image never equals the bitmap in SamePixels, so the next drawing paints over the
    // white and does not skip it as unchanged.
    m_shownBitmap = QImage();
    ScreenPicture.fill(Qt::white);
    ShowScreenPicture();
}

void Viz2DView::ShowMessage(const QString& text)
{
    // The label is moved over the picture, 150 pixels high, so longer wrapped texts fit.
    ctrlLabMessage->setGeometry(6, 8, 239, 150);
    ctrlLabMessage->setAlignment(Qt::AlignCenter);
    ctrlLabMessage->setText(text);
    ctrlLabMessage->show();
    ctrlLabMessage->raise();
    ctrlTmrMessage->start();
}

void Viz2DView::ctrlTmrMessageTimer()
{
    // Back under the picture, empty and hidden. Stopping the timer makes each message fire only
    // once.
    ctrlLabMessage->move(ctrlLabMessage->x(), 325);
    ctrlLabMessage->clear();
    ctrlLabMessage->hide();
    ctrlTmrMessage->stop();
}

bool Viz2DView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ctrlLabMessage && event->type() == QEvent::Enter) {
        ctrlLabMessageMouseEnter();
        // Returning false lets the label handle Enter as usual.
        return false;
    }
    if (watched != ctrl2DMonitor)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        // Press and release pass the one button that changed; a move passes every button held.
        // Positions are integer label coordinates.
        ctrl2DMonitorMouseDown(mouse->button(), p.x(), p.y());
        // Mouse presses, moves and releases are consumed here, so the label itself never gets
        // them.
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        ctrl2DMonitorMouseMove(mouse->buttons(), p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        ctrl2DMonitorMouseUp(mouse->button(), p.x(), p.y());
        return true;
    }
    case QEvent::Enter:
        ctrl2DMonitorMouseEnter();
        // Enter and Leave go on to the label after the handler runs.
        return false;
    case QEvent::Leave:
        ctrl2DMonitorMouseLeave();
        return false;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
