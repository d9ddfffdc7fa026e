// The two layouts of the 3D view: the standard one beside the visualization
// panel, and the enlarged one over the left column of the main window.

#include "f3DView.h"

#include "OpenGLPanel.h"
#include "fMain.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The geometry of one layout for the frame and each control it moves; SetFullView applies every
// field.
struct T_3DLayout {
    QRect frame;
    QSize panMain;
    bool bevels;
    // The main window's visualization panel and the options button.
    bool sideControls;
    int optionsLeft;
    int optionsHeight;
    int refBarTop;
    int refBarLeft;
    int refBarWidth;
    QRect panImage;
    QSize gl;
    int legendTop;
    int barImagesLeft;
    int gridLeft;
    int borderWidth;
};

constexpr int kOptionsTop = 8;
constexpr int kRefBarHeight = 353;
constexpr int kLegendShapeLeft = 8;
constexpr int kLegendLabelLeft = 26;

// Standard: a 695 x 370 frame at (312, 42) with a raised bevel, and the visualization panel and
// options button shown.
const T_3DLayout kStandard{{312, 42, 695, 370}, {695, 369}, true, true, 493, 353, 8, 8, 91,
                           {107, 8, 380, 353}, {378, 325}, 334, 10, 30, 385};
// Enlarged: an 849 x 614 frame at (158, 38) with no bevel, and the visualization panel and options
// button hidden.
const T_3DLayout kEnlarged{{158, 38, 849, 614}, {849, 613}, false, false, 654, 238, 254, 654, 192,
                           {8, 8, 638, 599}, {636, 570}, 580, 20, 40, 645};

} // namespace

void Viz3DView::SetFullView(bool enlarged)
{
    const T_3DLayout& layout = enlarged ? kEnlarged : kStandard;
    setGeometry(layout.frame);
    ctrlPanMain->setGeometry(QRect(QPoint(0, 0), layout.panMain));
    ctrlPanMain->setFrameStyle(layout.bevels ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    // The main window's visualization panel is only toggled when both the window and the panel
    // exist.
    if (VizMain* main = Main(); main && main->ctrlPanVisualization)
        main->ctrlPanVisualization->setVisible(layout.sideControls);
    ctrlBtnOptions->setVisible(layout.sideControls);
    // The options panel keeps its width; only its left edge and height change.
    ctrlPanOptions->setGeometry(layout.optionsLeft, kOptionsTop, ctrlPanOptions->width(), layout.optionsHeight);
    ctrlPanRefBar->setGeometry(layout.refBarLeft, layout.refBarTop, layout.refBarWidth, kRefBarHeight);
    ctrlPanImage->setGeometry(layout.panImage);
    gl->setGeometry(QRect(QPoint(1, 1), layout.gl));
    ctrlShpInvalidPixels->move(kLegendShapeLeft, layout.legendTop);
    ctrlLabInvalidPixel->move(kLegendLabelLeft, layout.legendTop);
    for (QLabel* image : {ctrlImgRed, ctrlImgDistBar, ctrlImgBlue})
        image->move(layout.barImagesLeft, image->y());
    ctrlGrdCalibGrid->move(layout.gridLeft, ctrlGrdCalibGrid->y());
    ctrl3DBorder->resize(layout.borderWidth, ctrl3DBorder->height());
    // Called after gl gets its new size, so the border lands at the new bottom.
    PlaceBorder();
    // Draw3DImage uses EnlargedView to pick the zoom percentage, and glPaint uses it to pick the
    // layout.
    EnlargedView = enlarged ? 1 : 0;
    ctrlGrdCalibGrid->show();
    ctrlGrdCalibGrid->raise();
    // The enlarged view covers the pages below the work area.
    if (enlarged)
        raise();
    RepaintScene();
}
