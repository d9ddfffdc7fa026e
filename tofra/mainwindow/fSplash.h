#pragma once
// The splash window shown while the program starts; its bar shows the progress.

#include <QWidget>

class QFrame;
class QLabel;
class VizMain;

class VizSplash : public QWidget {
    Q_OBJECT
public:
    // Reads the main window's libraries, so the main window must exist.
    explicit VizSplash(VizMain* main, QWidget* owner = nullptr);

    QLabel* ctrlPictSplash;
    QFrame* ctrlFlowStatus;
    QLabel* ctrlLblAppName;
    QLabel* ctrlLblParamSoftware;
    QLabel* ctrlLblArtNr;
    QLabel* ctrlLblLegal;
};
