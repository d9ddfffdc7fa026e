/*
 * Installs the German catalogue from the program's resources into a live tab and checks, by
 * translation context, the form texts, the segment table headers and the captions of boxes raised
 * while German is active. It then removes the catalogue and checks that English returns. Boxes are
 * recorded by a scripted service installed for this test.
 */
#include "EthIPParameterWidget.h"
#include "EthIPTableModel.h"
#include "EthIpTestSupport.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using pisetuptest::ScopedDialogs;

TEST(EthIpTranslation, ProgramCatalogueTranslatesFormMessagesAndTableByContext)
{
    ScopedDialogs dialogs;
    EthIPParameterWidget tab;
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/lang/i18n/piconf_de_DE.qm")));
    QCoreApplication::installTranslator(&german);
    // Posted language-change events are delivered now rather than on a later event-loop pass.
    QCoreApplication::sendPostedEvents(); // the language change reaches the tab

    EXPECT_EQ(tab.pushButton_ok->text(), QString::fromUtf8("Anwenden"));
    EXPECT_EQ(tab.pushButton_cancel->text(), QString::fromUtf8("Rückgängig"));
    EXPECT_EQ(tab.groupBox->title(), QString::fromUtf8("Einstellungen"));
    EXPECT_EQ(tab.windowTitle(), "Form"); // no German entry
    EXPECT_EQ(tab.segmentModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8("Länge"));
    EXPECT_EQ(tab.segmentModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Offset");

    tab.invalidParameter("[401]");
    auto* model = tab.segmentModel();
    // An offset of 440 plus the row's length passes the 450-byte limit, which raises the second
    // box.
    model->setData(model->index(0, 1), 440);
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(tab.pushButton_ok->text(), "Apply");

    // Both boxes were shown while German was installed, so they keep their German captions after
    // the removal.
    const auto boxes = dialogs.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, QString::fromUtf8("Ein Ungültiger parameter wurde angewandt"));
    EXPECT_EQ(boxes[1].caption, QString::fromUtf8("Assembly-Größe"));
    EXPECT_EQ(boxes[1].text, QString::fromUtf8("Die maximalen Grenzen der Assembly wurden überschritten.\n"
                                               "Die Summe aus Offset und Größe wurde überschritten. "
                                               "Das Limit liegt bei die maximale Assembly Grenzen (450 Bytes)."));
}
