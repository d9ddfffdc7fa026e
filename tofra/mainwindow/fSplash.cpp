/*
 * Builds a frameless, always-on-top splash window centred on the primary screen and shows it at
 * the end of the constructor. It holds a scaled picture, a thin coloured frame along the bottom
 * and four text labels laid over the picture. The texts come from the main window's default and
 * language resources; a resource that is absent leaves its labels empty instead of failing.
 */
#include "fSplash.h"

#include "FormKit.h"
#include "cRessource.h"
#include "fMain.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

constexpr int kDefaultTextCaption = 20010;
constexpr int kDefaultTextArticle = 20025;
constexpr int kTextVersionWord = 3202;
constexpr int kTextParamSoftware = 3207;
constexpr int kTextLegal = 3208;

} // namespace

VizSplash::VizSplash(VizMain* main, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VizSplash"));
    setFixedSize(400, 325);
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    ctrlPictSplash = MakeLabel(this, "ctrlPictSplash", 0, 1, 400, 320);
    ctrlPictSplash->setScaledContents(true);
    ctrlFlowStatus = Place(new QFrame(this), "ctrlFlowStatus", 0, 319, 390, 6);
    // A plain frame paints its Window colour only with an auto-filled background; the colour is
    // the window palette's Dark role.
    ctrlFlowStatus->setAutoFillBackground(true);
    QPalette bar = ctrlFlowStatus->palette();
    bar.setColor(QPalette::Window, palette().color(QPalette::Dark));
    ctrlFlowStatus->setPalette(bar);

    ctrlLblAppName = MakeLabel(this, "ctrlLblAppName", 100, 168, 293, 70);
    ctrlLblAppName->setFont(FormFont(QStringLiteral("Arial"), 30, true));
    ctrlLblAppName->setWordWrap(true);
    ctrlLblParamSoftware = MakeLabel(this, "ctrlLblParamSoftware", 104, 244, 289, 29);
    ctrlLblParamSoftware->setFont(FormFont(QStringLiteral("Arial"), 21, true));
    ctrlLblArtNr = MakeLabel(this, "ctrlLblArtNr", 104, 269, 289, 29);
    ctrlLblArtNr->setFont(FormFont(QStringLiteral("Arial"), 21, true));
    ctrlLblLegal = MakeLabel(this, "ctrlLblLegal", 104, 304, 289, 17);
    ctrlLblLegal->setFont(FormFont(QStringLiteral("Arial"), 9));

    const cRessource* defaults = main->DefaultRes;
    const cRessource* language = main->LanguageRes;
    // Both lambdas capture the resource pointers at construction, so texts reflect the resources
    // loaded before the splash is made.
    auto defaultText = [defaults](int id) { return defaults ? defaults->GetDefaultText(id) : QString(); };
    auto text = [language](int id) { return language ? language->GetLanguageText(id) : QString(); };

    ctrlLblAppName->setText(defaultText(kDefaultTextCaption));
    // The article line reads: article text, three spaces, the version word, one space, then the
    // program's version text.
    ctrlLblArtNr->setText(defaultText(kDefaultTextArticle) + QStringLiteral("   ") + text(kTextVersionWord)
                          + QLatin1Char(' ') + main->ProgramVersionText);
    ctrlLblParamSoftware->setText(text(kTextParamSoftware));
    QPalette legal = ctrlLblLegal->palette();
    // A fixed dark grey, so the legal text keeps its colour whatever the style's palette.
    legal.setColor(QPalette::WindowText, QColor(50, 50, 50));
    ctrlLblLegal->setPalette(legal);
    ctrlLblLegal->setText(text(kTextLegal));
    // Complete before it shows: showing a splash paints it at once.
    ctrlPictSplash->setPixmap(main->Graphics.Splash);
    show();
}
