#pragma once
// The bare widget of the 2D anchors: the picture the 2D view shows (every
// sensor pixel five screen pixels wide and high, coloured from the same
// colour table, normed to the picture's valid range) painted by a plain
// widget, and the anchor program that paints the same pictures at a given
// rate in a window of the main window's size and prints its CPU time per
// picture (the line that RunAnchor reads).
//
//   <benchmark> --anchor <seconds> <pictures file> [pictures per second]

#include "AnchorPictures.h"
#include "LiveBenchRig.h"

#include "f2DColorTables.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace livebench {

class AnchorPicture : public QWidget {
public:
    static constexpr int kRows = 50;
    static constexpr int kColumns = 64;
    static constexpr int kStretch = 5;

    explicit AnchorPicture(QWidget* parent)
        : QWidget(parent), m_picture(kRows * kStretch, kColumns * kStretch, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Draw(const T_DistancePicture& distances)
    {
        const auto [lower, upper] = ValidDistanceRange(distances);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const float d = distances[static_cast<std::size_t>(row * kColumns + column)];
                const int v = d < 0 ? 0 : std::min(765, static_cast<int>(std::max(0.0f, d - lower) / (upper - lower) * 765));
                const QRgb colour = m_colors[static_cast<std::size_t>(v)];
                for (int y = 0; y < kStretch; ++y) {
                    auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(column * kStretch + y));
                    std::fill(line + row * kStretch, line + (row + 1) * kStretch, colour);
                }
            }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
    T_DistanceColors m_colors = BuildColorTable();
};

// The anchor program; argv as the usage above says.
inline int RunBareWidgetAnchor(int argc, char** argv, double defaultRate)
{
    QApplication app(argc, argv);
    const int seconds = std::atoi(argv[2]);
    const double rate = argc > 4 ? std::atof(argv[4]) : defaultRate;
    const std::vector<T_DistancePicture> pictures = ReadAnchorPictures(QString::fromLocal8Bit(argv[3]));
    if (pictures.empty() || rate <= 0)
        return 1;
    QWidget window;
    window.resize(1024, 740);
    AnchorPicture picture(&window);
    picture.setGeometry(420, 60, AnchorPicture::kRows * AnchorPicture::kStretch,
                        AnchorPicture::kColumns * AnchorPicture::kStretch);
    window.show();
    std::size_t next = 0;
    PrintCpuPerDrawingAtRate(rate, seconds, [&] { picture.Draw(pictures[next++ % pictures.size()]); });
    return 0;
}

} // namespace livebench
