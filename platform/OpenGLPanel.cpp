/*
 * Renders through a lazily made OpenGL context into a framebuffer object, copies each frame into
 * an image and paints that image as an ordinary widget. Rendering happens only while m_frameWanted
 * is set, by construction, Repaint or a resize; every other paint shows the stored image again.
 * RenderFrame calls OnInit, OnResize and OnPaint in that order with the context current, then
 * draws the queued texts onto the image.
 */
#include "OpenGLPanel.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QSurfaceFormat>

namespace platform {

namespace {

QSurfaceFormat PanelFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    return format;
}

} // namespace

OpenGLPanel::OpenGLPanel(QWidget* parent) : QWidget(parent)
{
    // The panel paints every pixel itself: the frame, or black.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

OpenGLPanel::~OpenGLPanel()
{
    ReleaseGL();
}

void OpenGLPanel::ReleaseGL()
{
    // The framebuffer object is freed with its context current when that works; otherwise it is
    // dropped anyway before the context goes.
    if (m_context && m_surface && m_context->makeCurrent(m_surface.get())) {
        m_fbo.reset();
        m_context->doneCurrent();
    }
    m_fbo.reset();
    m_context.reset();
    if (m_surface)
        m_surface->destroy();
    m_surface.reset();
}

bool OpenGLPanel::HasOpenGL()
{
    // Only one attempt is made: after a failure HasOpenGL stays false and the panel stays black.
    if (!m_triedGL) {
        m_triedGL = true;
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(PanelFormat());
        if (context->create()) {
            auto surface = std::make_unique<QOffscreenSurface>();
            surface->setFormat(context->format());
            surface->create();
            if (surface->isValid()) {
                m_context = std::move(context);
                m_surface = std::move(surface);
            }
        }
    }
    return m_context != nullptr;
}

bool OpenGLPanel::MakeCurrent()
{
    return HasOpenGL() && m_context->makeCurrent(m_surface.get());
}

void OpenGLPanel::TextOut(const QPointF& at, const QString& text, const QColor& colour)
{
    m_texts.push_back({at, text, colour});
}

void OpenGLPanel::Repaint()
{
    m_frameWanted = true;
    update();
}

void OpenGLPanel::resizeEvent(QResizeEvent* event)
{
    m_frameWanted = true;
    QWidget::resizeEvent(event);
}

qreal OpenGLPanel::PixelRatio() const
{
    return devicePixelRatioF();
}

void OpenGLPanel::RenderFrame()
{
    m_frameWanted = false;
    // Device pixels: a 400 by 300 panel at ratio 1.5 needs a 600 by 450 buffer, while OnResize
    // still gets 400 and 300.
    const QSize pixels = size() * PixelRatio();
    if (pixels.isEmpty() || !MakeCurrent()) {
        m_frame = QImage();
        return;
    }
    // A missing buffer counts as resized, so the first frame also calls OnResize, right after
    // OnInit.
    const bool resized = !m_fbo || m_fbo->size() != pixels;
    if (resized) {
        m_fbo.reset();
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(pixels, QOpenGLFramebufferObject::Depth);
    }
    m_fbo->bind();
    if (!m_initialised) {
        m_initialised = true;
        if (OnInit)
            OnInit();
    }
    if (resized && OnResize)
        OnResize(width(), height());
    // Cleared first so only texts given during this OnPaint are drawn.
    m_texts.clear();
    if (OnPaint)
        OnPaint();
    m_frame = m_fbo->toImage().convertToFormat(QImage::Format_RGB32);
    m_fbo->release();
    m_context->doneCurrent();
    // With the ratio set, drawing the image at the origin covers the panel at its logical size.
    m_frame.setDevicePixelRatio(PixelRatio());
    ++m_framesRendered;
    if (m_texts.empty())
        return;
    // The texts belong to the frame, so the screenshot shows them too.
    QPainter painter(&m_frame);
    painter.setFont(m_font);
    for (const Text& t : m_texts) {
        painter.setPen(t.colour);
        painter.drawText(t.at, t.text);
    }
    m_texts.clear();
}

void OpenGLPanel::paintEvent(QPaintEvent*)
{
    if (m_frameWanted)
        RenderFrame();
    QPainter painter(this);
    if (m_frame.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(QPoint(0, 0), m_frame);
}

QImage OpenGLPanel::Screenshot()
{
    // A stored frame is reused; the black fallback has the panel's logical size.
    if (m_frameWanted || m_frame.isNull())
        RenderFrame();
    if (m_frame.isNull()) {
        QImage black(size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return m_frame;
}

} // namespace platform
