/*
 * Builds the about dialog from fixed-position controls, fills its program texts from the main
 * window and the resource libraries, and handles its clicks and keys. ApplyLanguageTexts composes
 * the labels; the build label is placed beside the version at once when the dialog is visible,
 * otherwise showEvent places it before the first paint. The web-address label gets its clicks
 * through this dialog's event filter, F1 starts the about help, and OK closes with result 1.
 */
#include "fAbout.h"

#include "FormKit.h"
#include "HelpTopics.h"
#include "ProcessStarter.h"
#include "cRessource.h"
#include "fMain.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

const char* const VizAbout::kManufacturerUrl = "https://www.velbor-zodadedivu.example/";
const char* const VizAbout::kSystemInfoProgram = "hardinfo";

namespace {

constexpr int kDefaultTextArticle = 20025;
constexpr int kDefaultTextWebAddress = 20026;
constexpr int kTextVersion = 3202;
constexpr int kTextBuild = 3203;
constexpr int kTextArticle = 3206;
// Pixels between the version label's right edge and the build label, used by
// PlaceBuildBesideVersion.
constexpr int kBuildGap = 6;

} // namespace

VizAbout::VizAbout(VizMain* main, QWidget* owner) : QDialog(owner), m_main(main)
{
    setObjectName(QStringLiteral("VizAbout"));
    setFixedSize(575, 503);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const QString arial = QStringLiteral("Arial");
    ctrlPctBanner = MakeLabel(this, "ctrlPctBanner", 16, 12, 545, 325);
    // The banner pixmap is stretched to the label's 545x325 area whatever its own size.
    ctrlPctBanner->setScaledContents(true);
    auto* bevel = Place(new QFrame(this), "Bevel1", 16, 348, 545, 9);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    ctrlLblLicenceInfo = MakeLabel(this, "ctrlLblLicenceInfo", 16, 356, 545, 17);
    ctrlLblAppName = MakeLabel(this, "ctrlLblAppName", 136, 204, 417, 41);
    ctrlLblAppName->setFont(FormFont(arial, 35, true));
    ctrlLblSoftwareDesc = MakeLabel(this, "ctrlLblSoftwareDesc", 136, 244, 409, 29);
    ctrlLblSoftwareDesc->setFont(FormFont(arial, 21, true));
    ctrlLblVersion = MakeLabel(this, "ctrlLblVersion", 136, 272, 60, 18);
    ctrlLblVersion->setFont(FormFont(arial, 16, true, true));
    ctrlLblBuild = MakeLabel(this, "ctrlLblBuild", 200, 275, 113, 17);
    ctrlLblBuild->setFont(FormFont(arial, 11, false, true));
    ctrlLblArticleNo = MakeLabel(this, "ctrlLblArticleNo", 136, 292, 421, 21);
    ctrlLblArticleNo->setFont(FormFont(arial, 16, true, true));
    ctrlLblURL = MakeLabel(this, "ctrlLblURL", 136, 312, 413, 21);
    ctrlLblURL->setFont(FormFont(arial, 13, true, false, true));
    ctrlLblURL->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so releases on this label reach ctrlLblURLClick through
    // eventFilter below.
    ctrlLblURL->installEventFilter(this);
    ctrlMemLegal = Place(new QPlainTextEdit(this), "ctrlMemLegal", 16, 376, 545, 81);
    ctrlMemLegal->setReadOnly(true);
    ctrlMemLegal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ctrlMemLegal->setFocusPolicy(Qt::NoFocus);
    ctrlMemLegal->setFont(FormFont(QStringLiteral("Microsoft Sans Serif"), 11));
    // The read-only legal text gets the dialog's button colour as its background.
    QPalette face = ctrlMemLegal->palette();
    face.setColor(QPalette::Base, palette().color(QPalette::Button));
    ctrlMemLegal->setPalette(face);
    ctrlBtnOK = MakeButton(this, "ctrlBtnOK", 192, 468, 89, 23);
    ctrlBtnOK->setDefault(true);
    ctrlBtnSysInfo = MakeButton(this, "ctrlBtnSysInfo", 296, 468, 89, 23);
    setTabOrder(ctrlBtnOK, ctrlBtnSysInfo);
    // The labels lie over the banner, light on its dark ground.
    for (QLabel* label : {ctrlLblAppName, ctrlLblSoftwareDesc, ctrlLblVersion, ctrlLblBuild, ctrlLblArticleNo,
                          ctrlLblURL}) {
        QPalette light = label->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(light);
        label->raise();
    }

    // The same caption also becomes the program name label in ApplyLanguageTexts.
    setWindowTitle(main->Error.Caption);
    ctrlPctBanner->setPixmap(main->Graphics.AboutBanner);

    connect(ctrlBtnOK, &QPushButton::clicked, this, &VizAbout::ctrlBtnOKClick);
    connect(ctrlBtnSysInfo, &QPushButton::clicked, this, &VizAbout::ctrlBtnSysInfoClick);
}

void VizAbout::ApplyLanguageTexts(const cRessource& t)
{
    // Without DefaultRes the article number and web address stay empty; the article label then
    // shows only its language text and " : ".
    const cRessource* defaults = m_main->DefaultRes;
    ctrlLblAppName->setText(m_main->Error.Caption);
    ctrlLblVersion->setText(t.GetLanguageText(kTextVersion) + QStringLiteral(" : ") + m_main->ProgramVersionText);
    ctrlLblBuild->setText(QStringLiteral("(") + t.GetLanguageText(kTextBuild) + QStringLiteral(" : ")
                          + m_main->BuildNumberText + QStringLiteral(")"));
    // Set before the visibility check: a hidden dialog leaves the flag for showEvent, a visible
    // one places the label now, which clears it.
    m_buildPlacePending = true;
    if (isVisible())
        PlaceBuildBesideVersion();
    ctrlLblArticleNo->setText(t.GetLanguageText(kTextArticle) + QStringLiteral(" : ")
                              + (defaults ? defaults->GetDefaultText(kDefaultTextArticle) : QString()));
    ctrlLblURL->setText(defaults ? defaults->GetDefaultText(kDefaultTextWebAddress) : QString());
}

void VizAbout::PlaceBuildBesideVersion()
{
    m_buildPlacePending = false;
    // adjustSize shrinks each label to its new text, so the build label follows the version text's
    // real width.
    ctrlLblVersion->adjustSize();
    ctrlLblBuild->adjustSize();
    // QRect::right() is left + width - 1: a version label at x 136 sized to 60 wide ends at 195,
    // so the build label moves to 195 + 1 + 6 = 202, keeping its own y.
    ctrlLblBuild->move(ctrlLblVersion->geometry().right() + 1 + kBuildGap, ctrlLblBuild->y());
}

void VizAbout::showEvent(QShowEvent* event)
{
    // Placed before the base showEvent, so the first paint already shows the final position.
    if (m_buildPlacePending)
        PlaceBuildBesideVersion();
    QDialog::showEvent(event);
}

void VizAbout::ctrlBtnOKClick()
{
    // exec() returns 1 to the caller.
    done(1);
}

void VizAbout::ctrlBtnSysInfoClick()
{
    // The desktop's system-information program, where one is installed;
    // without it the button does nothing, and a failed start reports nothing.
    const QString program = QStandardPaths::findExecutable(QLatin1String(kSystemInfoProgram));
    // findExecutable gives an empty string when the program is not found on the search path.
    if (!program.isEmpty())
        platform::Processes().StartDetached({program, {}, QString()});
}

void VizAbout::ctrlLblURLClick()
{
    platform::Processes().OpenUrl(QLatin1String(kManufacturerUrl));
}

bool VizAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button's release opens the page; returning true keeps the event from the label.
    if (watched == ctrlLblURL && event->type() == QEvent::MouseButtonRelease) {
        ctrlLblURLClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void VizAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // One help per press: a held F1 repeats its key-down.
        if (!event->isAutoRepeat())
            m_main->StartHelpLauncher(helptopic::kAbout);
        // F1 is consumed here even when auto-repeated, so it never reaches the base handler.
        return;
    }
    // Other keys, Escape among them, get QDialog's own handling.
    QDialog::keyPressEvent(event);
}
