/*
 * Builds the about dialog. A graphics scene set on the form's view holds the banner picture, with
 * text lines placed at fixed positions, and the form's text browser holds the licence text.
 * languageChange runs from the constructor: it replaces the translatable description line, refills
 * the browser, retranslates the form, and then sizes the view so the whole banner shows.
 * changeEvent hands events to dispatchLanguageChange and passes on to QDialog the ones that
 * function does not take.
 */
#include "AboutWidget.h"

#include "ApplicationIdentity.h"
#include "LanguageChangeHook.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPixmap>
#include <QtMath>

const char* const AboutWidget::WebAddress = "www.velbor-zodadedivu.example";

namespace {

const char* const FontFamily = "Verdanna";
// The left edge shared by every banner text line.
constexpr qreal TextColumn = 122;

QFont bannerFont(int points, int weight, bool italic = false)
{
    QFont font(QString::fromLatin1(FontFamily), points);
    // Only two weights come out of this: 75 gives Bold and any other value gives DemiBold, so 63
    // gives DemiBold.
    font.setWeight(static_cast<QFont::Weight>(weight == 75 ? QFont::Bold : QFont::DemiBold));
    font.setItalic(italic);
    return font;
}

QGraphicsTextItem* addText(QGraphicsScene* scene, const QString& text, const QFont& font, qreal y)
{
    QGraphicsTextItem* item = scene->addText(text, font);
    item->setPos(TextColumn, y);
    return item;
}

QString disclaimer()
{
    return QObject::tr(
        "<p>This software is provided by velbor electronic gmbh to configure the process interface of its "
        "sensors. It may be used and passed on free of charge together with the sensors.</p>"
        "<p>The software is provided \"as is\", without warranty of any kind, express or implied, including "
        "but not limited to the warranties of merchantability, fitness for a particular purpose and "
        "non-infringement.</p>"
        "<p>In no event shall velbor electronic gmbh be liable for any claim, damages or other liability, "
        "whether in an action of contract, tort or otherwise, arising from, out of or in connection with the "
        "software or the use of or other dealings in the software, except where the law makes such liability "
        "mandatory.</p>");
}

} // namespace

AboutWidget::AboutWidget(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    QObject::connect(pushButton, &QPushButton::pressed, this, &AboutWidget::hideDialog);
    // Removes the title bar's context help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    aboutScene = new QGraphicsScene(graphicsView);
    graphicsView->setScene(aboutScene);
    // The picture sits at the scene origin. Together with the text items it sets the scene rect
    // that showWholeBanner reads.
    aboutScene->addPixmap(QPixmap(QStringLiteral(":/images/about_banner_vqsxxx.png")))->setPos(0, 0);

    // Made once: these lines keep the language of the start.
    addText(aboutScene, tr("ardel sensor"), bannerFont(20, 75), 198);
    addText(aboutScene, tr("Version") + QStringLiteral(": ") + QString::fromLatin1(pisetup::FullVersion),
            bannerFont(12, 63, true), 261);
    addText(aboutScene, QString::fromLatin1(WebAddress), bannerFont(12, 63), 301);

    // Called once here to place the description line and the licence text for the first time.
    languageChange();
}

AboutWidget::~AboutWidget()
{
    // The description item is deleted first, which takes it out of the scene; the scene then
    // deletes the items still in it.
    delete descriptionItem;
    delete aboutScene;
}

void AboutWidget::languageChange()
{
    const QString text = disclaimer();
    // The old line is taken out of the scene before the new one is added, and deleted afterwards.
    // On the first call there is none.
    if (descriptionItem)
        aboutScene->removeItem(descriptionItem);
    textBrowser->setHtml(text);
    QGraphicsTextItem* item = aboutScene->addText(tr("Process interface configuration software"), bannerFont(12, 63));
    delete descriptionItem;
    descriptionItem = item;
    // y 235 places the line between the product line at 198 and the version at 261.
    descriptionItem->setPos(TextColumn, 235);
    retranslateUi(this);
    showWholeBanner();
}

void AboutWidget::showWholeBanner()
{
    // The licence text below takes what is left; the banner, the web
    // address on its last line included, is never cut, in any language.
    const QSizeF banner = aboutScene->sceneRect().size();
    // frameWidth is the width of one side, so twice it is added to each dimension. A 400.5 by 300
    // banner with a 1-pixel frame needs at least 403 by 302.
    const int frame = 2 * graphicsView->frameWidth();
    graphicsView->setMinimumSize(qCeil(banner.width()) + frame, qCeil(banner.height()) + frame);
}

void AboutWidget::hideDialog()
{
    hide();
}

void AboutWidget::changeEvent(QEvent* event)
{
    if (!pisetup::dispatchLanguageChange(*this, event))
        QDialog::changeEvent(event);
}
