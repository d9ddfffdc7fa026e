/*
 * Keeps the 3D view's camera as plain math: a drag started by StartRotation turns the two angles
 * through RotateTo, and the free functions turn the camera into the projection, viewport and model
 * matrices. ToPanel sends a scene point through these as OpenGL's raster position would and flips
 * y to count from the panel's top.
 */
#include "f3DCamera.h"

#include <QVector4D>

#include <cmath>

namespace {

constexpr float kDegreesPerPixel = 0.5f;
constexpr float kFieldOfView = 90.0f;
constexpr float kNearPlane = 0.01f;
constexpr float kFarPlane = 1000.0f;
constexpr float kHeightShown = 1.0f / 3.0f;

} // namespace

void T_Camera3D::Reset()
{
    ViewportX = 0;
    ViewportY = -8;
    Zoom = 200;
    AngleY = 0.0f;
    AngleX = 0.0f;
}

void T_Camera3D::StartRotation(int x, int y)
{
    Rotating = 1;
    LastMouseX = x;
    LastMouseY = y;
}

bool T_Camera3D::RotateTo(int x, int y)
{
    if (!Rotating)
        return false;
    // A drag of 20 pixels to the right adds 10 degrees to AngleY.
    AngleY += (x - LastMouseX) * kDegreesPerPixel;
    AngleX += (y - LastMouseY) * kDegreesPerPixel;
    LastMouseX = x;
    LastMouseY = y;
    return true;
}

QMatrix4x4 SceneProjection(int width, int height)
{
    QMatrix4x4 projection;
    // A panel of zero height falls back to aspect 1 instead of dividing by zero.
    projection.perspective(kFieldOfView, height > 0 ? static_cast<float>(width) / height : 1.0f, kNearPlane, kFarPlane);
    return projection;
}

QRect SceneViewport(const T_Camera3D& camera, int width, int height)
{
    // Integer math: a 300 pixel wide panel at zoom 200 gives a viewport 600 wide.
    return {camera.ViewportX, camera.ViewportY, width * camera.Zoom / 100, height * camera.Zoom / 100};
}

QMatrix4x4 SceneAnchor(int sceneY)
{
    QMatrix4x4 anchor;
    anchor.translate(-40.0f, static_cast<float>(sceneY), -100.0f);
    return anchor;
}

QMatrix4x4 SceneModel(const T_Camera3D& camera, int sceneY)
{
    QMatrix4x4 model = SceneAnchor(sceneY);
    model.rotate(camera.AngleY, 0.0f, 1.0f, 0.0f);
    model.rotate(camera.AngleX, 1.0f, 0.0f, 0.0f);
    model.scale(camera.ScaleX, camera.ScaleY * kHeightShown, camera.ScaleZ);
    return model;
}

bool ToPanel(const QVector3D& point, const QMatrix4x4& projection, const QMatrix4x4& modelView, const QRect& viewport,
             int panelHeight, QPointF* at)
{
    const QVector4D clip = projection * modelView * QVector4D(point, 1.0f);
    const float w = clip.w();
    // Points behind the camera or outside the clip cube are rejected, so the division by w below
    // never meets zero.
    if (w <= 0.0f || std::abs(clip.x()) > w || std::abs(clip.y()) > w || std::abs(clip.z()) > w)
        return false;
    const float x = viewport.x() + (clip.x() / w + 1.0f) * 0.5f * viewport.width();
    const float y = viewport.y() + (clip.y() / w + 1.0f) * 0.5f * viewport.height();
    *at = QPointF(x, panelHeight - y);
    return true;
}
