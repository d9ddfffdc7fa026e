// The 3D view's drawing: a picture is normed and turned into the scene once;
// every frame of the panel draws the scene held from the last picture with
// the current angles, render mode and grid.

#include "f3DView.h"

#include "OpenGLPanel.h"
#include "ResultCodes.h"
#include "ViewNorming.h"
#include "VqsRecords.h"
#include "fMain.h"

#include <QToolButton>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// White text colour for the overlay message.
constexpr QRgb kMessageColor = qRgb(255, 255, 255);

} // namespace

int Viz3DView::Draw3DImage()
{
    // Set to the full sensor size for every picture; the norming, the comparison and the copy all
    // use this count.
    PixelCount = kSensorRows * kSensorColumns;
    // The constructor fills the buffer with NaN, so a NaN first value means no picture has come
    // yet. The scene and the frame are left unchanged.
    if (std::isnan(DistanceBuffer[0]))
        return kResultPictureNoNumber;
    VizMain* main = Main();
    // The enlarged view uses the zoom recalibration percentage instead of the standard one.
    const T_RangeRules rules = ViewRangeRules(
        *main, main->AutoNorming3D, EnlargedView ? main->Tuning.ZoomRecalibPercentage : main->Tuning.RecalibPercentage);
    // When a new range is found, the edits and labels are refreshed at once.
    if (FindDistanceRange(*this, DistanceBuffer.data(), kSensorRows, kSensorColumns, rules)) {
        UpdateNormingEdits();
        UpdateScaleLabels();
    }
    // If min equals max the picture is skipped and the panel keeps the scene from the last
    // picture.
    if (RangeMax - RangeMin == 0.0f)
        return 0;
    NormDistances(DistanceBuffer.data(), DisplayBuffer.data(), PixelCount, RangeMin, RangeMax, kDistanceScaleTop,
                  kInvalidDisplayValue);
    // ForceAutoRange affects only the one picture after it was set.
    ForceAutoRange = 0;
    if (EditsDirty)
        UpdateNormingEdits();
    if (ScaleDirty)
        UpdateScaleLabels();
    // A picture that gives the scene and the frame of the last one (the
    // sensor had nothing new) draws the same pixels: the panel keeps showing
    // that frame.
    const T_FrameInputs inputs = FrameInputs();
    // Same range, angles, render mode, grid and the same first PixelCount normed values mean the
    // same frame, so it is only counted as reused and nothing is repainted.
    if (m_hasScene && inputs == m_frameInputs
        && std::equal(DisplayBuffer.begin(), DisplayBuffer.begin() + PixelCount, m_sceneDisplay.begin())) {
        ++m_picturesReused;
        return 0;
    }
    // The copy kept in m_sceneDisplay is what the next picture is compared against.
    BuildHeightField(DisplayBuffer.data(), kSensorRows, kSensorColumns, DistanceColors, m_scene);
    std::copy(DisplayBuffer.begin(), DisplayBuffer.begin() + PixelCount, m_sceneDisplay.begin());
    m_frameInputs = inputs;
    m_sceneRangeMax = RangeMax;
    m_hasScene = true;
    // glPaint compares this count with m_picturePainted to tell how many built scenes a frame
    // actually showed.
    ++m_picturesDrawn;
    RepaintScene();
    return 0;
}

Viz3DView::T_FrameInputs Viz3DView::FrameInputs() const
{
    const VizMain* main = Main();
    // With no main window the render mode is 0 and there is no grid.
    return {RangeMin, RangeMax, Camera.AngleX, Camera.AngleY, main ? main->RenderMode3D : std::uint8_t{0},
            main && main->ctrlBtnGrid->isChecked()};
}

void Viz3DView::glInit()
{
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearDepth(1.0);
    // A width of 0 is no line width (OpenGL refuses it); 1 is the thinnest.
    glLineWidth(1.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Depth testing lets nearer parts of the surface hide the parts behind them.
    glEnable(GL_DEPTH_TEST);
}

void Viz3DView::glResize(int width, int height)
{
    const qreal ratio = gl->PixelRatio();
    // The viewport is in device pixels; e.g. 372 x 325 at a ratio of 2 gives 744 x 650. The
    // projection still uses the logical size.
    glViewport(0, 0, static_cast<int>(width * ratio), static_cast<int>(height * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(SceneProjection(width, height).constData());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Viz3DView::glPaint()
{
    VizMain* main = Main();
    const int width = gl->width();
    const int height = gl->height();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const QRect viewport = SceneViewport(Camera, width, height);
    const qreal ratio = gl->PixelRatio();
    glViewport(static_cast<int>(viewport.x() * ratio), static_cast<int>(viewport.y() * ratio),
               static_cast<int>(viewport.width() * ratio), static_cast<int>(viewport.height() * ratio));

    // LabelBase and SceneY are stored in the fields for placing the labels and the scene.
    const T_SceneLayout layout = SceneLayout(BorderShown != 0, EnlargedView != 0);
    LabelBase = layout.LabelBase;
    SceneY = layout.SceneY;
    const QMatrix4x4 projection = SceneProjection(width, height);
    const QMatrix4x4 anchor = SceneAnchor(SceneY);
    glLoadMatrixf(anchor.constData());

    // Texts stand in the unturned coordinates, so they do not turn with the scene.
    auto write = [&](const std::vector<T_SceneText>& texts, QRgb colour) {
        for (const T_SceneText& t : texts) {
            QPointF at;
            // Texts that ToPanel cannot place on the panel are skipped.
            if (ToPanel(QVector3D(t.x, t.y, 0.0f), projection, anchor, viewport, height, &at))
                gl->TextOut(at, t.text, QColor(colour));
        }
    };
    const bool standardView = main && main->ctrlBtnStdView->isChecked();
    const bool fullView = main && main->ctrlBtnFullView->isChecked();
    const bool gridShown = main && main->ctrlBtnGrid->isChecked();
    if (MessageShown)
        write(OverlayMessageTexts(MessageLine1, MessageLine2, fullView, standardView), kMessageColor);
    if (gridShown && SceneLabelsShown)
        write(SceneLabelTexts(ScaleLabels, LabelBase, standardView), kGridColor);

    // The camera's model matrix is loaded only after the texts, so only the scene turns.
    glLoadMatrixf(SceneModel(Camera, SceneY).constData());
    if (main && m_hasScene)
        DrawScene();
    // Counts a frame as shown only the first time it paints a newly built scene. E.g. with 5 drawn
    // and 4 painted, shown goes up by one and painted becomes 5, so later repaints for rotation
    // add nothing.
    if (m_picturePainted != m_picturesDrawn)
        ++m_picturesShown;
    m_picturePainted = m_picturesDrawn;
}

void Viz3DView::DrawGrid3D()
{
    const std::vector<QVector3D> lines = GridLines3D(m_sceneRangeMax);
    glLineWidth(1.0f);
    glColor3ub(qRed(kGridColor), qGreen(kGridColor), qBlue(kGridColor));
    glBegin(GL_LINES);
    for (const QVector3D& p : lines)
        glVertex3f(p.x(), p.y(), p.z());
    glEnd();
}

void Viz3DView::DrawScene()
{
    VizMain* main = Main();
    const int mode = main->RenderMode3D;
    // A mode outside Filled..Points draws nothing, and the grid is not drawn either.
    if (mode < static_cast<int>(RenderMode3D::Filled) || mode > static_cast<int>(RenderMode3D::Points))
        return;
    if (main->ctrlBtnGrid->isChecked())
        DrawGrid3D();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    switch (static_cast<RenderMode3D>(mode)) {
    case RenderMode3D::Filled:
    case RenderMode3D::Mesh:
        if (mode == static_cast<int>(RenderMode3D::Mesh))
            glLineWidth(1.0f);
        // Mesh draws the same triangles as outlines; Filled fills them.
        glPolygonMode(GL_FRONT_AND_BACK, mode == static_cast<int>(RenderMode3D::Mesh) ? GL_LINE : GL_FILL);
        glVertexPointer(3, GL_FLOAT, 0, m_scene.vertices.data());
        glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_scene.colors.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_scene.triangles.size()), GL_UNSIGNED_INT,
                       m_scene.triangles.data());
        break;
    case RenderMode3D::Lines:
        glLineWidth(2.0f);
        glVertexPointer(3, GL_FLOAT, 0, m_scene.lineVertices.data());
        glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_scene.lineColors.data());
        // Three floats per vertex, so the vertex count is the array size divided by 3.
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_scene.lineVertices.size() / 3));
        break;
    case RenderMode3D::Points:
        glPointSize(2.0f);
        glVertexPointer(3, GL_FLOAT, 0, m_scene.vertices.data());
        glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_scene.colors.data());
        // Points uses only the indices in startPoints, not every vertex.
        glDrawElements(GL_POINTS, static_cast<GLsizei>(m_scene.startPoints.size()), GL_UNSIGNED_INT,
                       m_scene.startPoints.data());
        break;
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Resets fill mode so that a mesh frame does not leave later drawing in line mode.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
