#pragma once
// Lists the connected sensor's identity and version texts as the model and
// the command thread last stored them; no command goes to the sensor.

#include <QDialog>

class QPushButton;
class QTableWidget;
class VizMain;

class VizService : public QDialog {
    Q_OBJECT
public:
    VizService(VizMain* main, QWidget* owner);

    void FillServiceGrid();
    void ctrlBtnOKClick();

    QTableWidget* ctrlGrdService;
    QPushButton* ctrlBtnOK;

private:
    VizMain* m_main;
};
