#pragma once
// The 3D view of the live distance picture.

#include <QFrame>

class Viz3DView : public QFrame {
    Q_OBJECT
public:
    explicit Viz3DView(QWidget* parent = nullptr);

    // Built with the view; the picture case and the reset call them. The
    // drawing answers 0 until the view draws.
    int Draw3DImage() { return 0; }
    void ResetView() {}
    void SetFullView(bool /*on*/) {}
};
