#pragma once
// What the OpenGL tests of the 3D view share: they need an X display, they
// wait until the panel has shown the last picture, and they read what the
// panel shows.

#include "TestEnvironment.h"
#include "f3DView.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <dlfcn.h>

#define SKIP_WITHOUT_OPENGL()                                                                                      \
    if (QGuiApplication::platformName() != QLatin1String("xcb"))                                                  \
    GTEST_SKIP() << "OpenGL draws only on an X display"

namespace gltest {

// Waits until the panel painted a picture drawn after `after`.
inline bool WaitForPaintedPicture(const Viz3DView& view, std::uint64_t after, int timeoutMs = 10000)
{
    return testsupport::WaitFor([&] { return view.PicturesDrawn() > after && view.PicturePainted() == view.PicturesDrawn(); },
                                timeoutMs);
}

// The OpenGL driver is unloaded when the program ends, before the leak check
// runs, and the check could then not tell the driver's own allocations (see
// lsan.supp) from ours. Kept loaded, it can.
inline void KeepOpenGLDriverLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && line.contains("_dri.so"))
            dlopen(line.mid(path).constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// The share of pixels that are not black.
inline double LitShare(const QImage& image)
{
    if (image.isNull())
        return 0;
    long lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return static_cast<double>(lit) / (image.width() * image.height());
}

// The pixels of the far end's blue: the floor of the test pictures.
inline long BluePixels(const QImage& image)
{
    long blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            blue += qBlue(p) > 200 && qRed(p) < 40 && qGreen(p) < 40;
        }
    return blue;
}

// build/screenshots/<name>.png
inline void SaveImage(const QImage& image, const QString& name)
{
    const QString folder = testsupport::BinFolder() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace gltest
