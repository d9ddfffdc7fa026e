#pragma once
// The 2D picture view with region editing.

#include <QFrame>
#include <QLabel>

class Viz2DView : public QFrame {
    Q_OBJECT
public:
    explicit Viz2DView(QWidget* parent = nullptr);

    int SelectedROI = -1;

    // Built with the view; the picture case and the reset call them. The
    // drawings answer 0 until the view draws.
    int DrawIntensityImage2D() { return 0; }
    int DrawDistanceImage2D() { return 0; }
    void ShowPixelInfo(int /*kind*/) {}
    void ClearImage() {}
    bool HasExaminedPixel() const { return false; }
    QLabel* ctrlLabMessage = nullptr;
};
