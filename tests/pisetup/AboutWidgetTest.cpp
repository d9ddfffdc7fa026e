/*
 * Tests an about dialog made of a graphics scene of text items, a text browser and an OK button.
 * SceneTexts gathers the plain text of each QGraphicsTextItem in the scene, and the tests compare
 * those lines before and after a German translator is installed. They also check that each banner
 * line fits inside the part of the scene the view shows, in both languages, and that the button
 * hides the dialog. Each test removes its translator at the end so the next one starts with the
 * untranslated strings.
 */
#include "AboutWidget.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPushButton>
#include <QTextBrowser>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {
// Ascending order follows the items' stacking order, so the exact list comparison in the first
// test also fixes the order of the banner lines.
QStringList SceneTexts(AboutWidget& about)
{
    QStringList texts;
    auto* view = about.findChild<QGraphicsView*>(QStringLiteral("graphicsView"));
    for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder))
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
    return texts;
}
} // namespace

TEST(AboutWidget, OnlyTheDescriptionDisclaimerAndFormFollowTheLanguage)
{
    AboutWidget about;
    EXPECT_EQ(SceneTexts(about),
              (QStringList{"ardel sensor", "Version: 1.0.24056", "www.velbor-zodadedivu.example",
                           "Process interface configuration software"}));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Dialogue"));
    EXPECT_FALSE(about.windowFlags() & Qt::WindowContextHelpButtonHint);

    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/lang/i18n/piconf_de_DE.qm")));
    QCoreApplication::installTranslator(&german);
    // Delivers the LanguageChange event that installing the translator posts, before
    // languageChange is called directly.
    QCoreApplication::sendPostedEvents();
    // Called twice so a second retranslation must replace the description item, not add one; the
    // size check below expects exactly four lines.
    about.languageChange();
    about.languageChange();
    const QStringList texts = SceneTexts(about);
    EXPECT_EQ(texts.count(QStringLiteral("Prozessschnittstellen-Konfigurationssoftware")), 1);
    EXPECT_EQ(texts.size(), 4) << "exactly one description item";
    EXPECT_TRUE(texts.contains(QStringLiteral("ardel sensor")));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_TRUE(about.findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("velbor electronic gmbh")));
    EXPECT_TRUE(about.findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("haftet")));
    QCoreApplication::removeTranslator(&german);
}

TEST(AboutWidget, EveryBannerLineIsShownWholeInBothLanguages)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/lang/i18n/piconf_de_DE.qm")));
    for (const bool inGerman : {false, true}) {
        SCOPED_TRACE(inGerman ? "German" : "English");
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        AboutWidget about;
        about.show();
        QCoreApplication::sendPostedEvents();
        auto* view = about.findChild<QGraphicsView*>(QStringLiteral("graphicsView"));
        // The viewport rectangle mapped into scene coordinates, so it can be compared with the
        // items' scene positions.
        const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
        int lines = 0;
        for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder)) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text)
                continue;
            ++lines;
            const QFontMetricsF metrics(text->font());
            const qreal margin = text->document()->documentMargin();
            // The text starts one document margin inside the item's position and is one line high
            // and as wide as its advance; for example, an item at (10, 20) with margin 4 gives a
            // line starting at (14, 24).
            const QRectF line(text->pos() + QPointF(margin, margin),
                              QSizeF(metrics.horizontalAdvance(text->toPlainText()), metrics.height()));
            EXPECT_TRUE(visible.contains(line))
                << text->toPlainText().toStdString() << " needs " << line.right() << " x " << line.bottom()
                << ", the view shows " << visible.right() << " x " << visible.bottom();
        }
        EXPECT_EQ(lines, 4);
        // Removed at the end of each pass so the English pass and later tests see no German
        // strings.
        QCoreApplication::removeTranslator(&german);
    }
}

TEST(AboutWidget, OkHidesTheSameDialog)
{
    AboutWidget about;
    about.show();
    ASSERT_TRUE(about.isVisible());
    // Only pressed is emitted, not clicked, so the dialog has to hide on pressed alone.
    Q_EMIT about.findChild<QPushButton*>(QStringLiteral("pushButton"))->pressed();
    EXPECT_FALSE(about.isVisible());
}
