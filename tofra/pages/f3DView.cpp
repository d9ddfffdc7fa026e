/*
 * Builds and runs the frame of the 3D view. The constructor lays out the distance scale, the
 * OpenGL panel with its bottom border, the invalid-pixel legend and the foldable options panel,
 * then resets the camera and draws the colour bar. The panel's mouse, enter, leave and resize
 * events reach eventFilter, which turns them into camera rotation, cursor and message changes.
 * Each change that alters the picture ends in RepaintScene, which asks the panel for a new frame.
 * The norming buttons hand the choice to the main window, while the edits and scale labels are
 * rebuilt from T_DistanceNorming state that the drawing code shares. Main() returns cfMain, which
 * EnterPerspectiveMode and the handlers dereference without a check.
 */
#include "f3DView.h"

#include "DistanceScaleBar.h"
#include "FormKit.h"
#include "MainWindowModes.h"
#include "ViewNorming.h"
#include "OpenGLPanel.h"
#include "VqsRecords.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "fMain.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace {

// Language text numbers read in ApplyLanguageTexts: the options button caption and the overlay
// message that is split into two lines.
constexpr int kTextOptions = 1605;
constexpr int kTextViewMessage = 1612;
// The graphics library's rotation cursor (screen cursor 111).
constexpr int kRotationCursor = 4261;
// How long the overlay message stays after ShowViewMessage; ctrlTmrMessageTimer stops the timer on
// its first timeout, so the message ends after one interval.
constexpr int kMessageMilliseconds = 5000;
// The overlay message is split at a blank before this column, giving MessageLine1 and
// MessageLine2.
constexpr int kMessageSplitColumn = 58;
// Height of the black strip at the panel's bottom; PlaceBorder keeps it at gl->height() - 21, e.g.
// 304 for a panel 325 pixels high.
constexpr int kBorderHeight = 21;

// The two norming choices share top 28 and size 85 x 26 and differ only in left; checkable and
// auto-exclusive, so checking one unchecks the other in the same parent.
QToolButton* MakeGroupedButton(QWidget* parent, const char* name, int left, const char* caption)
{
    auto* button = Place(new QToolButton(parent), name, left, 28, 85, 26);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setText(QLatin1String(caption));
    return button;
}

// Example: caption "Options" with the panel unfolded gives "Options <<", folded gives "Options
// >>".
QString OptionsButtonText(const QString& caption, bool unfolded)
{
    return caption + (unfolded ? QStringLiteral(" <<") : QStringLiteral(" >>"));
}

} // namespace

Viz3DView::Viz3DView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cf3DView"));
    // A starting count; Draw3DImage sets PixelCount to rows times columns for every picture.
    PixelCount = kPicturePixels;
    // No picture yet: nothing is drawn until the first distance picture came.
    DistanceBuffer.fill(std::numeric_limits<float>::quiet_NaN());
    // The order matters: ResetView repaints through gl and the colour bar draws into labels, and
    // BuildForm creates both.
    BuildForm();
    ResetView();
    DistanceColors = BuildColorTable();
    DrawDistanceColorBar({ctrlPanRefBar, ctrlImgRed, ctrlImgDistBar, ctrlImgBlue, ctrlGrdCalibGrid}, DistanceColors);
}

Viz3DView::~Viz3DView() = default;

VizMain* Viz3DView::Main() const
{
    // Null until the main window sets it; FrameInputs, glPaint and SetFullView check for null, the
    // other callers dereference it directly.
    return cfMain;
}

void Viz3DView::BuildForm()
{
    // 695 is the unfolded width; ctrlBtnOptionsClick compares against this exact value to decide
    // whether to fold.
    resize(695, 370);
    ctrlPanMain = Place(new QFrame(this), "ctrlPanMain", 0, 0, 695, 369);
    ctrlPanMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The enlarged view covers the main window's left column and pages.
    ctrlPanMain->setAutoFillBackground(true);

    // The scale bar's widgets are kept in this frame's fields, because SetFullView moves them and
    // the colour bar and scale grid are written into them.
    const T_DistanceScaleBar scale = BuildDistanceScaleBar(ctrlPanMain, 8, 8, 10, 30);
    ctrlPanRefBar = scale.ctrlPanRefBar;
    ctrlImgRed = scale.ctrlImgRed;
    ctrlImgDistBar = scale.ctrlImgDistBar;
    ctrlImgBlue = scale.ctrlImgBlue;
    ctrlGrdCalibGrid = scale.ctrlGrdCalibGrid;

    ctrlPanImage = Place(new QFrame(ctrlPanMain), "ctrlPanImage", 107, 8, 380, 353);
    ctrlPanImage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    gl = Place(new platform::OpenGLPanel(ctrlPanImage), "gl", 1, 1, 372, 325);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    gl->SetTextFont(font);
    // The panel calls these back for its own init, resize and paint, so all GL calls of the view
    // run from glInit, glResize and glPaint.
    gl->OnInit = [this] { glInit(); };
    gl->OnResize = [this](int width, int height) { glResize(width, height); };
    gl->OnPaint = [this] { glPaint(); };
    // Sends the panel's mouse, enter, leave and resize events through eventFilter below.
    gl->installEventFilter(this);
    // A child of gl at its bottom edge, y = 325 - 21 = 304; it stays hidden until
    // SetBorderVisible(true).
    ctrl3DBorder = Place(new QFrame(gl), "ctrl3DBorder", 0, 325 - kBorderHeight, 385, kBorderHeight);
    ctrl3DBorder->setAutoFillBackground(true);
    QPalette black = ctrl3DBorder->palette();
    black.setColor(QPalette::Window, Qt::black);
    ctrl3DBorder->setPalette(black);
    ctrl3DBorder->hide();
    ctrlShpInvalidPixels = Place(new QFrame(ctrlPanImage), "ctrlShpInvalidPixels", 8, 334, 12, 12);
    ctrlShpInvalidPixels->setAutoFillBackground(true);
    ctrlShpInvalidPixels->setFrameShape(QFrame::Box);
    ctrlLabInvalidPixel = Place(new QLabel(ctrlPanImage), "ctrlLabInvalidPixel", 26, 334, 200, 14);
    ctrlLabInvalidPixel->setText(QStringLiteral("Invalid Pixels"));
    // "Options <<" matches the unfolded 695 width; ApplyLanguageTexts replaces the caption with
    // the language text.
    ctrlBtnOptions = MakeButton(ctrlPanImage, "ctrlBtnOptions", 286, 329, 90, 22, QStringLiteral("Options <<"));

    BuildOptions();

    // The timer is not single-shot; start() restarts the interval on each call and
    // ctrlTmrMessageTimer stops it.
    ctrlTmrMessage = new QTimer(this);
    ctrlTmrMessage->setObjectName(QStringLiteral("ctrlTmrMessage"));
    ctrlTmrMessage->setInterval(kMessageMilliseconds);
    connect(ctrlTmrMessage, &QTimer::timeout, this, &Viz3DView::ctrlTmrMessageTimer);
    connect(ctrlBtnOptions, &QPushButton::clicked, this, &Viz3DView::ctrlBtnOptionsClick);
}

void Viz3DView::BuildOptions()
{
    ctrlPanOptions = Place(new QFrame(ctrlPanMain), "ctrlPanOptions", 493, 8, 192, 353);
    ctrlPanOptions->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ctrlLblNormingMode = MakeLabel(ctrlPanOptions, "ctrlLblNormingMode", 8, 8, 176, 16);
    ctrlBtnAutoNorming = MakeGroupedButton(ctrlPanOptions, "ctrlBtnAutoNorming", 8, "Auto");
    ctrlBtnManualNorming = MakeGroupedButton(ctrlPanOptions, "ctrlBtnManualNorming", 99, "Manual");
    // Auto is the initial choice, so the plane and object edits below also start disabled.
    ctrlBtnAutoNorming->setChecked(true);
    ctrlLabPlane = MakeLabel(ctrlPanOptions, "ctrlLabPlane", 8, 66, 60, 18);
    ctrlEditPlane = Place(new QLineEdit(ctrlPanOptions), "ctrlEditPlane", 70, 64, 70, 22);
    ctrlLabPlaneUnit = MakeLabel(ctrlPanOptions, "ctrlLabPlaneUnit", 144, 66, 40, 18);
    ctrlLabObject = MakeLabel(ctrlPanOptions, "ctrlLabObject", 8, 94, 60, 18);
    ctrlEditObject = Place(new QLineEdit(ctrlPanOptions), "ctrlEditObject", 70, 92, 70, 22);
    ctrlLabObjectUnit = MakeLabel(ctrlPanOptions, "ctrlLabObjectUnit", 144, 94, 40, 18);
    ctrlBtnRecalibrate = MakeButton(ctrlPanOptions, "ctrlBtnRecalibrate", 8, 122, 176, 26, QStringLiteral("Adjust"));
    ctrlLabPerspective = MakeLabel(ctrlPanOptions, "ctrlLabPerspective", 8, 166, 176, 16);
    ctrlBtnDefaults = MakeButton(ctrlPanOptions, "ctrlBtnDefaults", 8, 186, 176, 26, QStringLiteral("Default view"));
    ctrlEditPlane->setEnabled(false);
    ctrlEditObject->setEnabled(false);

    connect(ctrlBtnAutoNorming, &QToolButton::clicked, this, &Viz3DView::ctrlBtnAutoNormingClick);
    connect(ctrlBtnManualNorming, &QToolButton::clicked, this, &Viz3DView::ctrlBtnManualNormingClick);
    connect(ctrlBtnRecalibrate, &QPushButton::clicked, this, &Viz3DView::ctrlBtnRecalibrateClick);
    connect(ctrlBtnDefaults, &QPushButton::clicked, this, &Viz3DView::ctrlBtnDefaultsClick);
}

void Viz3DView::ApplyLanguageTexts(const cRessource& t)
{
    OptionsCaption = t.GetLanguageText(kTextOptions);
    // The arrows follow the panel's current state, so a language change while the panel is folded
    // still shows " >>".
    ctrlBtnOptions->setText(OptionsButtonText(OptionsCaption, !ctrlPanOptions->isHidden()));
    SplitAtBlank(t.GetLanguageText(kTextViewMessage), kMessageSplitColumn, &MessageLine1, &MessageLine2);
    // Repaints so that an overlay message already on screen shows in the new language.
    RepaintScene();
}

void Viz3DView::ResetView()
{
    Camera.Reset();
    // Labels come back only here; a rotation in glMouseMove hides them.
    SceneLabelsShown = 1;
    RepaintScene();
}

void Viz3DView::RepaintScene()
{
    gl->Repaint();
}

QImage Viz3DView::ViewBitmap()
{
    return gl->Screenshot();
}

void Viz3DView::ShowViewMessage()
{
    // Every call restarts the five-second interval, so repeated calls keep the message up longer.
    ctrlTmrMessage->start();
    MessageShown = 1;
    RepaintScene();
}

void Viz3DView::ctrlTmrMessageTimer()
{
    ctrlTmrMessage->stop();
    MessageShown = 0;
    RepaintScene();
}

void Viz3DView::SetBorderVisible(bool shown)
{
    ctrl3DBorder->setVisible(shown);
    // Puts the strip above the panel's other children so it is not covered.
    if (shown)
        ctrl3DBorder->raise();
    // glPaint passes BorderShown to SceneLayout, which moves the scene and its labels.
    BorderShown = shown ? 1 : 0;
    RepaintScene();
}

void Viz3DView::PlaceBorder()
{
    ctrl3DBorder->move(0, gl->height() - kBorderHeight);
}

void Viz3DView::ctrlBtnDefaultsClick()
{
    // Shows the message first; ResetView then repaints with it included.
    ShowViewMessage();
    ResetView();
}

void Viz3DView::ctrlBtnOptionsClick()
{
    // Only exactly 695 folds the panel; any other width, such as 498 when folded or 849 in the
    // enlarged layout, leads to UnfoldOptions.
    if (width() == 695) {
        // 498 still holds the image panel, which ends at 107 + 380 = 487.
        resize(498, height());
        ctrlPanMain->resize(497, ctrlPanMain->height());
        ctrlPanOptions->hide();
        ctrlBtnOptions->setText(OptionsButtonText(OptionsCaption, false));
    } else {
        UnfoldOptions();
    }
}

void Viz3DView::UnfoldOptions()
{
    resize(695, height());
    ctrlPanMain->resize(695, ctrlPanMain->height());
    ctrlPanOptions->show();
    ctrlBtnOptions->setText(OptionsButtonText(OptionsCaption, true));
}

void Viz3DView::EnableNormingControls(bool on)
{
    // The adjust button, both edits and their labels and unit labels switch together; the norming
    // mode label and the perspective label stay enabled.
    for (QWidget* control : std::initializer_list<QWidget*>{ctrlBtnRecalibrate, ctrlEditPlane, ctrlEditObject,
                                                            ctrlLabPlane, ctrlLabObject, ctrlLabPlaneUnit,
                                                            ctrlLabObjectUnit})
        control->setEnabled(on);
}

void Viz3DView::EnterPerspectiveMode()
{
    VizMain* main = Main();
    ShowViewMessage();
    // The main window's bAutoNorming decides the choice. In auto mode ForceAutoRange makes the
    // next picture find a new range, and Draw3DImage clears the flag after norming.
    if (main->bAutoNorming) {
        ForceAutoRange = 1;
        main->AutoNorming3D = true;
        ctrlBtnAutoNorming->setChecked(true);
        EnableNormingControls(false);
    } else {
        main->AutoNorming3D = false;
        ctrlBtnManualNorming->setChecked(true);
        EnableNormingControls(true);
    }
    // Tested in this order; the last button found down wins.
    const std::pair<QToolButton*, RenderMode3D> modes[] = {
        {main->ctrlBtnSmooth, RenderMode3D::Filled},
        {main->ctrlBtnMeshes, RenderMode3D::Mesh},
        {main->ctrlBtnPeaks, RenderMode3D::Points},
        {main->ctrlBtnLines, RenderMode3D::Lines},
    };
    // Each checked button overwrites the mode, so the last checked one in the list wins; if none
    // is checked RenderMode3D keeps its value.
    for (const auto& [button, mode] : modes)
        if (button->isChecked())
            main->RenderMode3D = static_cast<std::uint8_t>(mode);
    QPalette palette = ctrlShpInvalidPixels->palette();
    // The legend square takes the colour the tuning gives for invalid pixels in perspective.
    palette.setColor(QPalette::Window, QColor(FromColorRef(main->Tuning.InvPerspPix)));
    ctrlShpInvalidPixels->setPalette(palette);
}

void Viz3DView::ctrlBtnAutoNormingClick()
{
    Main()->SetNormingButtons(true);
    // After setting the main window's norming buttons, the perspective mode is selected again so
    // that the new choice is applied.
    Main()->UIControl.SetVisualizationMode(VisPerspective);
}

void Viz3DView::ctrlBtnManualNormingClick()
{
    Main()->SetNormingButtons(false);
    Main()->UIControl.SetVisualizationMode(VisPerspective);
}

T_NormingEdits Viz3DView::NormingEdits() const
{
    return {ctrlEditPlane, ctrlEditObject, ctrlLabPlaneUnit, ctrlLabObjectUnit};
}

void Viz3DView::UpdateNormingEdits()
{
    // Passes both the page's own button state and the main window's AutoNorming3D.
    ShowViewNormingEdits(*Main(), NormingEdits(), *this, ctrlBtnAutoNorming->isChecked(), Main()->AutoNorming3D);
}

void Viz3DView::UpdateScaleLabels()
{
    VizMain* main = Main();
    const bool automatic = ctrlBtnAutoNorming->isChecked();
    // In auto mode the shown range is multiplied by 1000 to match the scale of NormMin and
    // NormMax; e.g. a ShownRangeMax of 1.2 gives 1200.
    const double lower = automatic ? ShownRangeMin * 1000.0 : main->NormMin;
    const double upper = automatic ? ShownRangeMax * 1000.0 : main->NormMax;
    // Data.Unit 1 selects inch labels; any other value gives mm.
    const bool inch = main->Data.Unit == 1;
    ScaleLabels = SceneScaleLabels(lower, upper, inch);
    WriteScaleGrid(ctrlGrdCalibGrid, ScaleLabels, inch ? QStringLiteral(" inch") : QStringLiteral(" mm"));
    // Clears the flag, so Draw3DImage does not rebuild the labels a second time for this picture.
    ScaleDirty = 0;
}

void Viz3DView::ctrlBtnRecalibrateClick()
{
    AdjustViewRange(*Main(), NormingEdits(), *this);
}

void Viz3DView::glMouseDown(Qt::MouseButton button, int x, int y)
{
    // Only the left button turns the scene; the filter still consumes presses of the other
    // buttons.
    if (button == Qt::LeftButton)
        Camera.StartRotation(x, y);
}

void Viz3DView::glMouseMove(int x, int y)
{
    // If the camera reports no rotation, the scene is left as it is. After a rotation the labels
    // are hidden until ResetView, because they stand in unturned coordinates.
    if (!Camera.RotateTo(x, y))
        return;
    SceneLabelsShown = 0;
    RepaintScene();
}

void Viz3DView::glMouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        Camera.EndRotation();
}

void Viz3DView::glMouseEnter()
{
    // Uses Qt's size-all cursor when the graphics library holds no cursor under this key.
    gl->setCursor(Main()->Graphics.Cursors.value(kRotationCursor, QCursor(Qt::SizeAllCursor)));
    ShowViewMessage();
}

void Viz3DView::glMouseLeave()
{
    gl->unsetCursor();
    // Leaving the panel ends the message at once instead of waiting for the timer.
    ctrlTmrMessage->stop();
    MessageShown = 0;
    RepaintScene();
}

bool Viz3DView::eventFilter(QObject* watched, QEvent* event)
{
    // Events for any other object get the default handling.
    if (watched != gl)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        glMouseDown(mouse->button(), p.x(), p.y());
        // Mouse presses, moves and releases are consumed so that the panel does not see them.
        // Enter, leave and resize return false, so the panel still gets those events, including
        // its own resize handling.
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        glMouseMove(p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease:
        glMouseUp(static_cast<QMouseEvent*>(event)->button());
        return true;
    case QEvent::Enter:
        glMouseEnter();
        return false;
    case QEvent::Leave:
        glMouseLeave();
        return false;
    case QEvent::Resize:
        // Keeps the border strip at the new bottom edge of the panel.
        PlaceBorder();
        return false;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
