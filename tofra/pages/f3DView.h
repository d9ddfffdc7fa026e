#pragma once
// The 3D view of the live distance picture: every sensor pixel a point of a
// 50 x 64 height field whose height and colour follow its distance, drawn
// filled, as a mesh, as lines or as points on the OpenGL panel `gl`, turned
// with the mouse. Beside it the distance scale and the norming options that
// it shares with the 2D view.
//
// The parts: f3DScene (what a picture gives, without OpenGL), f3DCamera
// (angles and matrices), the panel of platform/OpenGLPanel, and this frame.
// The scene of the last picture is drawn in every paint of the panel, so a
// repaint (rotation, resize, a window on top) always shows it.

#include "DistanceNorming.h"
#include "NormingEdits.h"
#include "f2DColorTables.h"
#include "f3DCamera.h"
#include "f3DScene.h"

#include <QFrame>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class VizMain;
class cRessource;
namespace platform {
class OpenGLPanel;
}

class Viz3DView : public QFrame, public T_DistanceNorming {
    Q_OBJECT
public:
    static constexpr int kBufferSize = 3500;
    explicit Viz3DView(QWidget* parent = nullptr);
    ~Viz3DView() override;

    // --- Written by the picture thread while no picture is drawn (3200 used) ---
    std::array<float, kBufferSize> DistanceBuffer{};
    // The normed values of the picture drawn last: 0..765, 766 invalid.
    std::array<float, kBufferSize> DisplayBuffer{};
    int PixelCount = 0;
    T_DistanceColors DistanceColors{};
    // RangeMin, RangeMax, ShownRangeMin, ShownRangeMax, ScaleDirty,
    // EditsDirty and ForceAutoRange: see T_DistanceNorming.

    std::array<QString, 6> ScaleLabels;
    // The options button's caption without its arrows, and the overlay
    // message in two lines (set with the language texts).
    QString OptionsCaption;
    QString MessageLine1;
    QString MessageLine2;
    // AngleX, AngleY, the rotation in progress, viewport, zoom and scale.
    T_Camera3D Camera;
    int SceneY = -38;
    int LabelBase = 0;
    std::uint8_t SceneLabelsShown = 1;
    std::uint8_t MessageShown = 0;
    std::uint8_t BorderShown = 0;
    std::uint8_t EnlargedView = 0;

    // Renders the current distance picture: 0, or -19100 when its first
    // value is not a number (nothing drawn).
    int Draw3DImage();
    void ResetView();
    void SetFullView(bool enlarged);
    void ShowViewMessage();
    void SetBorderVisible(bool shown);
    void UpdateScaleLabels();
    void UpdateNormingEdits();
    T_NormingEdits NormingEdits() const;
    // The options caption (its button as the panel is folded or not) and the
    // two lines of the overlay message, split before column 58.
    void ApplyLanguageTexts(const cRessource& language);
    // What entering the perspective mode sets here: the view message, the
    // norming by the main window's choice, the render mode by its tool
    // buttons and the legend's colour.
    void EnterPerspectiveMode();
    // Widens the frame to show the options panel (its button shows " <<").
    void UnfoldOptions();
    // The panel as it shows the scene now, for the picture file.
    QImage ViewBitmap();
    // A new frame of the scene as it stands (the tool bar changed).
    void RepaintScene();
    // Pictures turned into the scene; the number of the last one a frame of
    // the panel showed; how many of them frames showed (a picture that the
    // next one replaced before the panel painted is never shown).
    std::uint64_t PicturesDrawn() const { return m_picturesDrawn; }
    // Pictures that gave the scene of the last one, whose frame stayed.
    std::uint64_t PicturesReused() const { return m_picturesReused; }
    std::uint64_t PicturePainted() const { return m_picturePainted; }
    std::uint64_t PicturesShown() const { return m_picturesShown; }

    // --- Panel events ---
    void glInit();
    void glResize(int width, int height);
    void glPaint();
    void glMouseDown(Qt::MouseButton button, int x, int y);
    void glMouseMove(int x, int y);
    void glMouseUp(Qt::MouseButton button);
    void glMouseEnter();
    void glMouseLeave();

    // --- Handlers ---
    void ctrlTmrMessageTimer();
    void ctrlBtnDefaultsClick();
    void ctrlBtnOptionsClick();
    void ctrlBtnAutoNormingClick();
    void ctrlBtnManualNormingClick();
    void ctrlBtnRecalibrateClick();

    // --- Controls ---
    QFrame* ctrlPanMain = nullptr;
    QFrame* ctrlPanRefBar = nullptr;
    QLabel* ctrlImgRed = nullptr;
    QLabel* ctrlImgDistBar = nullptr;
    QLabel* ctrlImgBlue = nullptr;
    QTableWidget* ctrlGrdCalibGrid = nullptr;
    QFrame* ctrlPanImage = nullptr;
    platform::OpenGLPanel* gl = nullptr;
    QFrame* ctrl3DBorder = nullptr;
    QFrame* ctrlShpInvalidPixels = nullptr;
    QLabel* ctrlLabInvalidPixel = nullptr;
    QPushButton* ctrlBtnOptions = nullptr;
    QFrame* ctrlPanOptions = nullptr;
    QLabel* ctrlLblNormingMode = nullptr;
    QToolButton* ctrlBtnAutoNorming = nullptr;
    QToolButton* ctrlBtnManualNorming = nullptr;
    QLabel* ctrlLabPlane = nullptr;
    QLineEdit* ctrlEditPlane = nullptr;
    QLabel* ctrlLabPlaneUnit = nullptr;
    QLabel* ctrlLabObject = nullptr;
    QLineEdit* ctrlEditObject = nullptr;
    QLabel* ctrlLabObjectUnit = nullptr;
    QPushButton* ctrlBtnRecalibrate = nullptr;
    QLabel* ctrlLabPerspective = nullptr;
    QPushButton* ctrlBtnDefaults = nullptr;
    QTimer* ctrlTmrMessage = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildOptions();
    void PlaceBorder();
    void EnableNormingControls(bool on);
    void DrawGrid3D();
    void DrawScene();
    VizMain* Main() const;

    // What a picture's frame depends on besides its normed values; the
    // layout, the texts and the panel's size ask for a new frame themselves.
    struct T_FrameInputs {
        float rangeMin = 0;
        float rangeMax = 0;
        float angleX = 0;
        float angleY = 0;
        std::uint8_t renderMode = 0;
        bool grid = false;
        bool operator==(const T_FrameInputs& o) const
        {
            return rangeMin == o.rangeMin && rangeMax == o.rangeMax && angleX == o.angleX && angleY == o.angleY
                && renderMode == o.renderMode && grid == o.grid;
        }
    };
    T_FrameInputs FrameInputs() const;

    T_HeightField m_scene;
    std::array<float, kBufferSize> m_sceneDisplay{};
    T_FrameInputs m_frameInputs;
    std::uint64_t m_picturesReused = 0;
    float m_sceneRangeMax = 0.0f;
    bool m_hasScene = false;
    std::uint64_t m_picturesDrawn = 0;
    std::uint64_t m_picturePainted = 0;
    std::uint64_t m_picturesShown = 0;
};
