/*
 * Builds the distance colour bar with its scale labels, paints its images and writes the labels.
 * BuildDistanceScaleBar makes the panel, three stacked image labels (red top, colour steps, blue
 * bottom) and a disabled grid of 16 one-column rows. DrawDistanceColorBar paints the images from a
 * colour table; ScaleValues and WriteScaleGrid compute and place six labels. WriteScaleGrid relies
 * on the items BuildDistanceScaleBar creates in each row.
 */
#include "DistanceScaleBar.h"

#include "FormKit.h"

#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kScaleRows = 16;
constexpr int kRowHeight = 17;
// Every third row carries a label: rows 0, 3, 6, 9, 12 and 15 give the six labels.
constexpr int kLabelledRowStep = 3;

} // namespace

T_DistanceScaleBar BuildDistanceScaleBar(QWidget* parent, int left, int top, int imagesLeft, int gridLeft)
{
    T_DistanceScaleBar bar;
    bar.ctrlPanRefBar = Place(new QFrame(parent), "ctrlPanRefBar", left, top, 91, 353);
    bar.ctrlImgRed = Place(new QLabel(bar.ctrlPanRefBar), "ctrlImgRed", imagesLeft, 4, 18, 35);
    bar.ctrlImgDistBar = Place(new QLabel(bar.ctrlPanRefBar), "ctrlImgDistBar", imagesLeft, 39, 18, 259);
    bar.ctrlImgBlue = Place(new QLabel(bar.ctrlPanRefBar), "ctrlImgBlue", imagesLeft, 298, 18, 29);
    for (QLabel* image : {bar.ctrlImgRed, bar.ctrlImgDistBar, bar.ctrlImgBlue})
        image->setScaledContents(true);

    // Height holds all rows without scrolling: 16 × 17 + 2 = 274 pixels.
    auto* grid = Place(new QTableWidget(kScaleRows, 1, bar.ctrlPanRefBar), "ctrlGrdCalibGrid", gridLeft, 34, 66,
                       kScaleRows * kRowHeight + 2);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // A minimum of 1 stops the style's own minimum section size from raising the 17-pixel row
    // height.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setShowGrid(false);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFont(FormFont(QStringLiteral("Tahoma"), 9));
    for (int row = 0; row < kScaleRows; ++row)
        grid->setItem(row, 0, new QTableWidgetItem(QStringLiteral("- ")));
    // Disabled, so nothing in it can be chosen or typed; yet its labels read
    // as labels, in the window's text colour, not in the greyed one.
    QPalette readable = grid->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
    grid->setPalette(readable);
    grid->setEnabled(false);
    bar.ctrlGrdCalibGrid = grid;
    return bar;
}

void DrawDistanceColorBar(const T_DistanceScaleBar& bar, const T_DistanceColors& distanceColors)
{
    QImage red(30, 50, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QImage steps(30, 255, QImage::Format_RGB32);
    // Row i takes entry 3 × i, so the 255 rows sample entries 0 to 762; the table must hold at
    // least 763 colours.
    for (int i = 0; i < 255; ++i) {
        auto* line = reinterpret_cast<QRgb*>(steps.scanLine(i));
        std::fill(line, line + 30, distanceColors[static_cast<std::size_t>(3 * i)]);
    }
    QImage blue(30, 50, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    // The labels scale their contents, so the 30-pixel-wide images shrink to the 18-pixel-wide
    // labels.
    bar.ctrlImgRed->setPixmap(QPixmap::fromImage(red));
    bar.ctrlImgDistBar->setPixmap(QPixmap::fromImage(steps));
    bar.ctrlImgBlue->setPixmap(QPixmap::fromImage(blue));
}

std::array<double, 6> ScaleValues(double lower, double upper)
{
    // Six values at equal steps of a fifth: lower 0.5, upper 1.5 gives 0.5, 0.7, 0.9, 1.1, 1.3,
    // 1.5.
    const double step = (upper - lower) * 0.2;
    std::array<double, 6> values{};
    for (int k = 0; k < 6; ++k)
        values[static_cast<std::size_t>(k)] = lower + k * step;
    return values;
}

void WriteScaleGrid(QTableWidget* grid, const std::array<QString, 6>& labels, const QString& unit)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        QString text = QStringLiteral("- ");
        // The row / 3 < 6 test keeps the label index in range should the grid have more than 16
        // rows.
        if (row % kLabelledRowStep == 0 && row / kLabelledRowStep < 6)
            text += labels[static_cast<std::size_t>(row / kLabelledRowStep)] + unit;
        grid->item(row, 0)->setText(text);
    }
    // Clearing the current cell and disabling again keeps the grid showing no selection after its
    // texts change.
    grid->setCurrentCell(-1, -1);
    grid->setEnabled(false);
}
