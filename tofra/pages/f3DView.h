#pragma once
// The 3D view of the live distance picture.

#include <QFrame>

#include <array>
#include <cstdint>

class Viz3DView : public QFrame {
    Q_OBJECT
public:
    explicit Viz3DView(QWidget* parent = nullptr);

    // Built with the view; the picture case and the reset call them. The
    // drawing answers 0 until the view draws.
    int Draw3DImage() { return 0; }
    // Filled by the picture thread in the perspective mode.
    std::array<float, 3200> DistanceBuffer{};
    // The distance range its scale shows, shared with the 2D view's automatic norming.
    float ShownRangeMin = 0.0f;
    float ShownRangeMax = 0.0f;
    // Adopt the next automatic range at once.
    std::uint8_t ForceAutoRange = 0;
    void ResetView() {}
    void SetFullView(bool /*on*/) {}
};
