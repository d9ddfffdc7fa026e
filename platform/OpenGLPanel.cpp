#include "OpenGLPanel.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QVBoxLayout>

#include <GL/gl.h>

namespace platform {

class OpenGLPanel::Surface : public QOpenGLWidget {
public:
    explicit Surface(OpenGLPanel* owner) : QOpenGLWidget(owner), m_owner(owner)
    {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
        setFormat(format);
    }

protected:
    void initializeGL() override
    {
        if (m_owner->OnInit)
            m_owner->OnInit();
    }
    void resizeGL(int width, int height) override
    {
        if (m_owner->OnResize)
            m_owner->OnResize(width, height);
    }
    void paintGL() override { m_owner->PaintFrame(); }

private:
    OpenGLPanel* m_owner;
};

OpenGLPanel::OpenGLPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    m_openGL = QGuiApplication::platformName() == QLatin1String("xcb");
}

OpenGLPanel::~OpenGLPanel() = default;

void OpenGLPanel::EnsureSurface()
{
    if (!m_openGL || m_surface)
        return;
    m_surface = new Surface(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
    m_surface->show();
}

void OpenGLPanel::showEvent(QShowEvent* event)
{
    EnsureSurface();
    QWidget::showEvent(event);
}

void OpenGLPanel::TextOut(const QPointF& at, const QString& text, const QColor& colour)
{
    m_texts.push_back({at, text, colour});
}

void OpenGLPanel::Repaint()
{
    if (m_surface)
        m_surface->update();
}

QImage OpenGLPanel::Screenshot()
{
    EnsureSurface();
    if (!m_surface) {
        QImage black(size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return m_surface->grabFramebuffer();
}

qreal OpenGLPanel::PixelRatio() const
{
    return m_surface ? m_surface->devicePixelRatioF() : 1.0;
}

void OpenGLPanel::PaintFrame()
{
    // The text painter leaves its own program and buffers bound; the fixed
    // pipeline and client-side arrays of the frame need neither.
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glUseProgram(0);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_texts.clear();
    if (OnPaint)
        OnPaint();
    if (m_texts.empty())
        return;
    // The painter changes the state that the init event set for every frame.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        QPainter painter(m_surface);
        painter.setFont(m_font);
        for (const Text& t : m_texts) {
            painter.setPen(t.colour);
            painter.drawText(t.at, t.text);
        }
    }
    gl->glUseProgram(0);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    m_texts.clear();
}

} // namespace platform
