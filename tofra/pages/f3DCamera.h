#pragma once
// The camera of the 3D view, without OpenGL: the angles the mouse turns, the
// viewport and the matrices that place the scene in the panel. The view
// loads these matrices into OpenGL, so what the tests compute here is what
// the panel shows.

#include <QMatrix4x4>
#include <QPointF>
#include <QRect>
#include <QVector3D>

#include <cstdint>

struct T_Camera3D {
    // The viewport's origin and its size in percent of the panel.
    int ViewportX = 0;
    int ViewportY = -8;
    int Zoom = 200;
    // Degrees about the vertical and the horizontal axis.
    float AngleY = 0.0f;
    float AngleX = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float ScaleZ = 1.0f;
    std::uint8_t Rotating = 0;
    int LastMouseX = 0;
    int LastMouseY = 0;

    // Viewport and zoom as at the start, the scene unturned.
    void Reset();
    void StartRotation(int x, int y);
    // Half a degree per pixel of the mouse's way; false when no rotation runs.
    bool RotateTo(int x, int y);
    void EndRotation() { Rotating = 0; }
};

// A vertical field of view of 90 degrees over width / height, near plane
// 0.01, far plane 1000.
QMatrix4x4 SceneProjection(int width, int height);
// (ViewportX, ViewportY, width x Zoom / 100, height x Zoom / 100), from the
// panel's lower left corner.
QRect SceneViewport(const T_Camera3D& camera, int width, int height);
// Where the scene stands before it is turned: the scene labels and the
// message are placed in these coordinates, so they do not turn with it.
QMatrix4x4 SceneAnchor(int sceneY);
// The anchor turned by AngleY about the vertical, then AngleX about the
// horizontal axis, the height shown at a third.
QMatrix4x4 SceneModel(const T_Camera3D& camera, int sceneY);

// Where a point lands in the panel (from its upper left corner), as the
// raster position of OpenGL puts it; false when it lies outside the view
// volume, where no text is drawn.
bool ToPanel(const QVector3D& point, const QMatrix4x4& projection, const QMatrix4x4& modelView, const QRect& viewport,
             int panelHeight, QPointF* at);
