#pragma once
// Asks at start whether to go on when the screen is not at 96 dpi. Yes
// answers 1, No and the close box 2 (the program then ends). The check box
// writes the registry value at every click.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class cRegistry;

class VizStartHint : public QDialog {
    Q_OBJECT
public:
    VizStartHint(QWidget* owner, cRegistry* registry);

    QLabel* ctrlPctInfo;
    QLabel* ctrlLabText;
    QPushButton* ctrlBtnYes;
    QPushButton* ctrlBtnNo;
    QCheckBox* ctrlChkDoNotShow;

    void ctrlBtnYesClick();
    void ctrlBtnNoClick();
    void ctrlChkDoNotShowClick();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    cRegistry* m_registry;
};
