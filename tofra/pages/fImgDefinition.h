#pragma once
// The image definition page: reference plane, reference object and regions.

#include <QFrame>

#include <cstdint>

class VizImgDefinition : public QFrame {
    Q_OBJECT
public:
    explicit VizImgDefinition(QWidget* parent = nullptr);

    float PlaneValueToSet = 0.0f;
    float ObjectValueToSet = 0.0f;
    std::uint8_t bShowSegmentation = 0;
    std::uint8_t bKeepVisualization = 0;

    // Built with the page; the dispatcher and the reset call them.
    void ShowImageDefinition() {}
    void UnlockImgDefinitionPage() {}
    void LockImgDefinitionPage() {}

    // Enables the region buttons after the regions changed.
    void UpdateROIButtons();
    // The 2D view's pop-up menu: the selected region copied or removed.
    void DuplicateSelectedROI() {}
    void DeleteSelectedROI();
};
