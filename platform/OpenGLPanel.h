#pragma once
// The OpenGL panel of the 3D view: an OpenGL 1.1 context (compatibility
// profile) that renders into a framebuffer object on an offscreen surface,
// with init, resize and paint events, short texts written over the frame and
// a screenshot of what it shows. The panel itself is an ordinary widget that
// paints the rendered frame as an image, so the window around it stays a
// raster window: showing the panel never makes Qt compose the whole window
// with OpenGL. Its mouse events reach the panel widget, so a filter on it
// sees them.
//
// A new frame is rendered only when one was asked for (Repaint) or the size
// changed; any other paint (a window on top, an expose) shows the last frame
// again. Where no OpenGL context can be made the panel is a black area that
// never calls its events.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace platform {

class OpenGLPanel : public QWidget {
    Q_OBJECT
public:
    explicit OpenGLPanel(QWidget* parent = nullptr);
    ~OpenGLPanel() override;

    // True when the panel draws with OpenGL (the context is made at the
    // first frame; false once making it failed).
    bool HasOpenGL();

    // Called with the panel's context current: once before the first frame,
    // on every size change (the panel's size), and for every frame. The
    // frame is shown when OnPaint returns.
    std::function<void()> OnInit;
    std::function<void(int width, int height)> OnResize;
    std::function<void()> OnPaint;

    // During OnPaint: a text whose base line starts at a point of the panel
    // (from its upper left corner), written over the frame when OnPaint ends.
    void TextOut(const QPointF& at, const QString& text, const QColor& colour);
    void SetTextFont(const QFont& font) { m_font = font; }

    // Asks for a new frame.
    void Repaint();
    // The frame as the panel shows it now (a frame asked for is rendered
    // first); black without OpenGL.
    QImage Screenshot();
    // Device pixels per panel pixel, for the viewport.
    qreal PixelRatio() const;
    // Frames rendered so far.
    std::uint64_t FramesRendered() const { return m_framesRendered; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Text {
        QPointF at;
        QString text;
        QColor colour;
    };
    bool MakeCurrent();
    void RenderFrame();
    void ReleaseGL();

    bool m_triedGL = false;
    bool m_initialised = false;
    bool m_frameWanted = true;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    QImage m_frame;
    QFont m_font;
    std::vector<Text> m_texts;
    std::uint64_t m_framesRendered = 0;
};

} // namespace platform
