#pragma once
// The program and unit page.

#include <QFrame>

class VizProg : public QFrame {
    Q_OBJECT
public:
    explicit VizProg(QWidget* parent = nullptr);

    // Built with the page; the dispatcher calls it.
    void ShowProgramAndUnit() {}
};
