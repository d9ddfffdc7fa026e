#pragma once
// The 2D picture view with region editing.

#include <QFrame>

class Viz2DView : public QFrame {
    Q_OBJECT
public:
    explicit Viz2DView(QWidget* parent = nullptr);

    int SelectedROI = -1;
};
