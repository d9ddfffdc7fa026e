#pragma once
// The 2D picture view: the live intensity, segmentation or distance picture
// of 50 x 64 pixels enlarged five times, its colour scale and norming, the
// value of one examined pixel, and in the image-definition view the editor
// of the regions of interest.

#include "DistanceNorming.h"
#include "NormingEdits.h"
#include "f2DColorTables.h"
#include "f2DPicturePaint.h"

#include <QFrame>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <array>
#include <vector>
#include <cstdint>

class ElidingLabel;
class QLabel;
class QMenu;
class QPainter;
class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class VizMain;

class Viz2DView : public QFrame, public T_DistanceNorming {
    Q_OBJECT
public:
    static constexpr int kPixelCount = 3200;
    using PictureBuffer = std::array<float, kPixelCount>;

    explicit Viz2DView(QWidget* parent = nullptr);
    ~Viz2DView() override;

    // --- Written by the picture thread while no picture is drawn ---
    PictureBuffer DistanceBuffer{};
    PictureBuffer IntensityBuffer{};
    PictureBuffer DisplayBuffer{};
    int PixelCount = kPixelCount;

    // One bitmap pixel per sensor pixel: x = row, y = column.
    QImage PictureBitmap;
    // The picture of ctrl2DMonitor, 250 x 320.
    QImage ScreenPicture;
    QRect ScreenRect{0, 0, 250, 320};
    T_2DColorTables Colors;
    QPen SelectedIntensityPen;
    QPen FrameIntensityPen;
    QPen SelectedDistancePen;
    QPen FrameDistancePen;

    // RangeMin, RangeMax, ShownRangeMin, ShownRangeMax, ScaleDirty,
    // EditsDirty and ForceAutoRange: see T_DistanceNorming.

    std::uint8_t PixelExamined = 0;
    int ExaminedRow = 0;
    int ExaminedColumn = 0;

    int SelectedROI = -1;
    std::uint8_t NewROIMode = 0;
    QPoint NewROIStart;
    std::array<int, 4> NewROIRect{}; // left, top, right, bottom in screen units
    std::uint8_t DragMode = 0;
    std::array<int, 6> DragRect{}; // left, top, right, bottom, width, height
    std::uint8_t ROIsChanged = 0;

    // --- Drawing ---
    int DrawIntensityImage2D();
    int DrawDistanceImage2D();
    void ShowPixelInfo(int kind);
    void ClearImage();
    bool HasExaminedPixel() const { return PixelExamined != 0; }
    int NormalizeIntensities(float low, float high);
    int NormalizeDistances(float target);
    void UpdateNormingEdits();
    void UpdateScaleLabels();
    void DrawColorBar();
    // The plane and object edits with their unit labels.
    T_NormingEdits NormingEdits() const;
    // Which panels show in a visualization mode (0 segmentation, 1 intensity,
    // 2 distance) and, entering the distance mode, the norming it starts with.
    void ShowVisualizationPanels(int mode);
    // The invalid-pixel legend of a visualization mode: captions and colours.
    void ShowLegend(int mode);
    void ApplyLanguageTexts();

    // The next left drag no longer draws a new region.
    void EndNewROIMode();
    void ShowMessage(const QString& text);
    void ctrlTmrMessageTimer();
    // 0 written, -1 no file chosen, kResultFileNotWritten.
    int ExportImageValues();
    // The values export the user asked for, if any; a failed write is told.
    void ExportRequestedValues();

    // --- Handlers ---
    void ctrlBtnAutoNormingClick();
    void ctrlBtnManualNormingClick();
    void ctrlBtnRecalibrateClick();
    void ctrl2DMonitorMouseDown(Qt::MouseButton button, int x, int y);
    void ctrl2DMonitorMouseMove(Qt::MouseButtons buttons, int x, int y);
    void ctrl2DMonitorMouseUp(Qt::MouseButton button, int x, int y);
    void ctrl2DMonitorMouseEnter();
    void ctrl2DMonitorMouseLeave();
    void ctrlLabMessageMouseEnter();
    void mNewROIClick();
    void mDuplROIClick();
    void mDelROIClick();
    // Moves the selected region by whole pixels (rows, columns) and writes
    // all regions to the sensor; false when none is selected or the move
    // would leave the picture.
    bool MoveSelectedROI(int rows, int columns);
    // All regions to the sensor at once; a refusal is told and the sensor's
    // regions are read back.
    void WriteRegionsToSensor();

    // --- Controls ---
    QFrame* ctrlPanRefBar = nullptr;
    QLabel* ctrlImgRed = nullptr;
    QLabel* ctrlImgDistBar = nullptr;
    QLabel* ctrlImgBlue = nullptr;
    QTableWidget* ctrlGrdCalibGrid = nullptr;
    QFrame* ctrlPanImage = nullptr;
    QLabel* ctrl2DMonitor = nullptr;
    ElidingLabel* ctrlLabInvalidPixels = nullptr;
    QFrame* ctrlShpInvalid_Min = nullptr;
    ElidingLabel* ctrlLabInvalid_Min = nullptr;
    QFrame* ctrlShpInvalid_Max = nullptr;
    ElidingLabel* ctrlLabInvalid_Max = nullptr;
    QLabel* ctrlLblDistanceOnMouse = nullptr;
    QLabel* ctrlLabMessage = nullptr;
    QFrame* ctrlPanIntensityNorming = nullptr;
    QLabel* ctrlLblIntensityNorming = nullptr;
    QToolButton* ctrlBtnLinNorming = nullptr;
    QToolButton* ctrlBtnLogNorming = nullptr;
    QFrame* ctrlPanDistNorming = nullptr;
    QLabel* ctrlLblDistanceNorming = nullptr;
    QToolButton* ctrlBtnAutoNorming = nullptr;
    QToolButton* ctrlBtnManualNorming = nullptr;
    QLabel* ctrlLabPlane = nullptr;
    QLabel* ctrlLabObject = nullptr;
    QLineEdit* ctrlEditPlane = nullptr;
    QLineEdit* ctrlEditObject = nullptr;
    QLabel* ctrlLbl1_mm = nullptr;
    QLabel* ctrlLbl2_mm = nullptr;
    QPushButton* ctrlBtnRecalibrate = nullptr;
    QTimer* ctrlTmrMessage = nullptr;
    QMenu* ctrlMnuROIHandling = nullptr;
    QAction* mNewROI = nullptr;
    QAction* mDuplROI = nullptr;
    QAction* mDelROI = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildNormingPanels();
    void LayOutLegend();
    // Steps 3 to 6 of a drawing: bitmap, stretch, frames, rubber band.
    void PaintPicture(bool distance);
    // One rectangle that a drawing strokes on the enlarged picture.
    struct T_Outline {
        QRect rect;
        QPen pen;
        bool operator==(const T_Outline& other) const { return rect == other.rect && pen == other.pen; }
    };
    // The frame and centre square of a used region slot.
    void AddROIFrame(std::vector<T_Outline>& outlines, int slot) const;
    void ShowScreenPicture();
    void ClampMovedRect();
    void SetROICursor();
    // The panels follow the mode of the picture being drawn.
    void FollowVisualizationMode();
    // IntensityBuffer onto low..high in DisplayBuffer.
    int NormIntensitiesInto(float low, float high, bool logarithmic);
    VizMain* Main() const;

    int m_panelMode = -1;
    // What DisplayBuffer holds from the last intensity norming: the picture
    // thread fetches several times per picture, and a picture normed again
    // the same way (a logarithm per pixel) would give the same display.
    struct T_IntensityNorming {
        bool valid = false;
        bool logarithmic = false;
        float low = 0.0f;
        float high = 0.0f;
        int pixelCount = 0;
        int result = 0;
        PictureBuffer input{};
        bool Holds(const PictureBuffer& picture, bool log, float lo, float hi, int count) const;
    };
    T_IntensityNorming m_intensityNorming;
    BitmapPainter m_bitmapPainter;
    // The bitmap and the outlines that ScreenPicture shows.
    QImage m_shownBitmap;
    std::vector<T_Outline> m_shownOutlines;
};
