#pragma once
// The program and unit page.

#include <QFrame>

#include <cstdint>

class VizProg : public QFrame {
    Q_OBJECT
public:
    explicit VizProg(QWidget* parent = nullptr);

    // Built with the page; the dispatcher calls it.
    void ShowProgramAndUnit() {}
    // Sends the changed program and unit; the page builds it.
    void ApplyProgramAndUnit() { bChanged = 0; }
    // The program or unit was changed and not sent yet.
    std::uint8_t bChanged = 0;
};
