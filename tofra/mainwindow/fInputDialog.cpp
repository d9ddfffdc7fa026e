/*
 * Builds a fixed-size one-line input dialog, centred on the primary screen, with caption, wrapped
 * label and initial text. The OK and Cancel texts come from the main window's language library and
 * stay empty without it. OK copies the typed text into InputText and ends with 1; Cancel, Escape
 * and the close box clear it and end with 2.
 */
#include "fInputDialog.h"

#include "FormKit.h"
#include "cRessource.h"
#include "fMain.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kTextOk = 3200;
constexpr int kTextCancel = 1101;

} // namespace

VizInputDialog::VizInputDialog(QWidget* owner, const QString& caption, const QString& labelText,
                               const QString& initialText)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("VizInputDialog"));
    setFixedSize(304, 114);
    // For the 304x114 dialog rect().center() is (151,56); on a 1920x1080 screen at the origin,
    // whose center is (959,539), the dialog moves to (808,483).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    ctrlLblCaption = MakeLabel(this, "ctrlLblCaption", 12, 20, 277, 17);
    ctrlLblCaption->setWordWrap(true);
    ctrlEditInput = Place(new QLineEdit(this), "ctrlEditInput", 12, 43, 277, 21);
    ctrlBtnOK = MakeButton(this, "ctrlBtnOK", 72, 72, 77, 25);
    ctrlBtnOK->setDefault(true);
    ctrlBtnCancel = MakeButton(this, "ctrlBtnCancel", 160, 72, 77, 25);
    setTabOrder(ctrlEditInput, ctrlBtnOK);
    setTabOrder(ctrlBtnOK, ctrlBtnCancel);

    InputText.clear();
    ctrlLblCaption->setText(labelText);
    // The label wraps and grows downwards at its fixed width.
    ctrlLblCaption->setFixedWidth(277);
    ctrlLblCaption->adjustSize();
    ctrlEditInput->setText(initialText);
    setWindowTitle(caption);
    // Both cfMain and its LanguageRes may be null here; the buttons are then left without text.
    const cRessource* language = cfMain ? cfMain->LanguageRes : nullptr;
    ctrlBtnOK->setText(language ? language->GetLanguageText(kTextOk) : QString());
    ctrlBtnCancel->setText(language ? language->GetLanguageText(kTextCancel) : QString());

    connect(ctrlBtnOK, &QPushButton::clicked, this, &VizInputDialog::ctrlBtnOKClick);
    connect(ctrlBtnCancel, &QPushButton::clicked, this, &VizInputDialog::ctrlBtnCancelClick);
}

void VizInputDialog::ctrlBtnOKClick()
{
    // Read only at OK, unvalidated.
    InputText = ctrlEditInput->text();
    done(1);
}

void VizInputDialog::ctrlBtnCancelClick()
{
    InputText.clear();
    done(2);
}

void VizInputDialog::reject()
{
    InputText.clear();
    done(2);
}
