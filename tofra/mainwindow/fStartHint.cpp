/*
 * Builds a fixed-size dialog centred on the primary screen, with an information sign, wrapped
 * left-top text, Yes and No buttons and a check box. Yes ends it with 1; No, Escape and the close
 * box all end it with 2 through reject. Each click on the check box writes the registry at once.
 */
#include "fStartHint.h"

#include "FormKit.h"
#include "cRegistry.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

VizStartHint::VizStartHint(QWidget* owner, cRegistry* registry) : QDialog(owner), m_registry(registry)
{
    setObjectName(QStringLiteral("VizStartHint"));
    setFixedSize(453, 229);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // The information sign is made when the hint shows: most starts never show it.
    ctrlPctInfo = MakeLabel(this, "ctrlPctInfo", 8, 20, 33, 33);
    ctrlLabText = MakeLabel(this, "ctrlLabText", 56, 14, 369, 144);
    ctrlLabText->setWordWrap(true);
    ctrlLabText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ctrlBtnYes = MakeButton(this, "ctrlBtnYes", 144, 164, 73, 25);
    ctrlBtnNo = MakeButton(this, "ctrlBtnNo", 238, 164, 74, 25);
    ctrlChkDoNotShow = Place(new QCheckBox(this), "ctrlChkDoNotShow", 56, 202, 256, 17);
    // Keyboard focus moves Yes, then No, then the check box.
    setTabOrder(ctrlBtnYes, ctrlBtnNo);
    setTabOrder(ctrlBtnNo, ctrlChkDoNotShow);

    connect(ctrlBtnYes, &QPushButton::clicked, this, &VizStartHint::ctrlBtnYesClick);
    connect(ctrlBtnNo, &QPushButton::clicked, this, &VizStartHint::ctrlBtnNoClick);
    connect(ctrlChkDoNotShow, &QCheckBox::clicked, this, &VizStartHint::ctrlChkDoNotShowClick);
}

void VizStartHint::ctrlBtnYesClick()
{
    done(1);
}

void VizStartHint::ctrlBtnNoClick()
{
    done(2);
}

void VizStartHint::reject()
{
    // QDialog's own reject would end with 0; overriding it makes Escape and the close box answer
    // like No.
    done(2);
}

void VizStartHint::showEvent(QShowEvent* event)
{
    // The sign is made on the first show only; later shows find the pixmap already set.
    if (ctrlPctInfo->pixmap().isNull())
        ctrlPctInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    QDialog::showEvent(event);
}

// The registry value is the box's inverse: a checked box writes false. Without a registry a click
// only changes the box.
void VizStartHint::ctrlChkDoNotShowClick()
{
    // A failed write is not reported; the box keeps its state.
    if (m_registry)
        m_registry->WriteShowHint(!ctrlChkDoNotShow->isChecked());
}
