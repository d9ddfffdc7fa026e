#pragma once
// The OpenGL panel of the 3D view: an OpenGL 1.1 surface (compatibility
// context) on a panel with init, resize and paint events, short texts
// written over the picture, and a screenshot of what it shows. The panel's
// own mouse events reach the panel widget, so a filter on it sees them.
//
// OpenGL renders only on an X display (the xcb platform); elsewhere the panel
// is a black area that never calls its events. The OpenGL surface is made
// when the panel first shows (or its screenshot is taken): from then on the
// whole window around it is composed by OpenGL, which a window that never
// shows the panel does not pay for, at its start or for any other drawing.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace platform {

class OpenGLPanel : public QWidget {
    Q_OBJECT
public:
    explicit OpenGLPanel(QWidget* parent = nullptr);
    ~OpenGLPanel() override;

    // True when the panel draws (or, once shown, will draw) with OpenGL.
    bool HasOpenGL() const { return m_openGL; }

    // Called with the panel's context current: once before the first paint,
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
    // The frame as the panel shows it now, drawn anew; black without OpenGL.
    QImage Screenshot();
    // Device pixels per panel pixel, for the viewport.
    qreal PixelRatio() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Surface;
    friend class Surface;
    // Makes the OpenGL surface where there is OpenGL and none is made yet.
    void EnsureSurface();
    struct Text {
        QPointF at;
        QString text;
        QColor colour;
    };
    void PaintFrame();

    bool m_openGL = false;
    Surface* m_surface = nullptr;
    QFont m_font;
    std::vector<Text> m_texts;
};

} // namespace platform
