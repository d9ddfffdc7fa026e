#pragma once
// The one-line text input with which the pages ask for names and numbers.
// Modal result 1 (OK) with the text as typed, or 2 (Cancel, Escape, close
// box) with the empty text. The caller validates the answer.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class VizInputDialog : public QDialog {
    Q_OBJECT
public:
    VizInputDialog(QWidget* owner, const QString& caption, const QString& labelText, const QString& initialText);

    QString InputText;

    QLabel* ctrlLblCaption;
    QLineEdit* ctrlEditInput;
    QPushButton* ctrlBtnOK;
    QPushButton* ctrlBtnCancel;

    void ctrlBtnOKClick();
    void ctrlBtnCancelClick();

protected:
    // Escape and the close box come here.
    void reject() override;
};
