/*
 * Tests the main window's small dialogs on a started main window: the input dialog, the start
 * hint, the service dialog and the splash. Each modal dialog runs through Exec, which queues the
 * user's actions and returns the dialog's result. The result is 1 for OK or Yes, and 2 for Cancel,
 * No, Escape or the close box. The splash is also checked for its texts and size. Its labels must
 * stand on plain parts of its picture with a contrast of at least 4.5.
 */
#include "MainWindowFixture.h"

#include "cCommThread.h"
#include "cRegistry.h"
#include "cRessource.h"
#include "fInputDialog.h"
#include "fService.h"
#include "fSplash.h"
#include "fStartHint.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

class Dialogs : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
    }

    // Runs the dialog modally and lets act do what the user does.
    int Exec(QDialog& dialog, const std::function<void()>& act)
    {
        // exec blocks until the dialog closes, so act is queued on a zero-time timer that fires
        // inside exec's own loop. Act must end the dialog, or exec does not return.
        QTimer::singleShot(0, &dialog, act);
        return dialog.exec();
    }
};

TEST_F(Dialogs, TheInputDialogAnswersOkWithTheTextAsTyped)
{
    VizInputDialog dialog(main.get(), QStringLiteral("Name"), QStringLiteral("New name :"), QStringLiteral("old"));
    EXPECT_EQ(dialog.ctrlEditInput->text(), QStringLiteral("old"));
    EXPECT_EQ(dialog.ctrlBtnOK->text(), main->LanguageRes->GetLanguageText(3200));
    const int result = Exec(dialog, [&] {
        dialog.ctrlEditInput->clear();
        // Two trailing blanks are typed to show the text comes back as typed, not trimmed.
        QTest::keyClicks(dialog.ctrlEditInput, QStringLiteral("Product 1  "));
        QTest::keyClick(dialog.ctrlEditInput, Qt::Key_Return);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.InputText, QStringLiteral("Product 1  "));
}

TEST_F(Dialogs, TheInputDialogAnswersCancelWithAnEmptyText)
{
    struct Case {
        const char* how;
        std::function<void(VizInputDialog&)> act;
    } cases[] = {
        {"Escape", [](VizInputDialog& d) { QTest::keyClick(d.ctrlEditInput, Qt::Key_Escape); }},
        {"close box", [](VizInputDialog& d) { d.close(); }},
        {"Cancel", [](VizInputDialog& d) { d.ctrlBtnCancel->click(); }},
    };
    for (const Case& c : cases) {
        VizInputDialog dialog(main.get(), QStringLiteral("Name"), QStringLiteral("New name :"), QString());
        const int result = Exec(dialog, [&] {
            QTest::keyClicks(dialog.ctrlEditInput, QStringLiteral("typed"));
            c.act(dialog);
        });
        // Each way of cancelling answers 2 and drops the typed text.
        EXPECT_EQ(result, 2) << c.how;
        EXPECT_TRUE(dialog.InputText.isEmpty()) << c.how;
    }
}

TEST_F(Dialogs, OkWithAnEmptyEditAnswersOkAndEmpty)
{
    VizInputDialog dialog(main.get(), QStringLiteral("Name"), QStringLiteral("New name :"), QString());
    EXPECT_EQ(Exec(dialog, [&] { dialog.ctrlBtnOK->click(); }), 1);
    EXPECT_TRUE(dialog.InputText.isEmpty());
}

TEST_F(Dialogs, TheStartHintWritesItsCheckBoxAtEveryClickAndItsCloseBoxIsNo)
{
    // A second registry on the same file reads the value while the hint is still open, so each
    // click must have written it.
    cRegistry registry(registryFile);
    registry.SetAppDefs(main->AppDefs);
    VizStartHint hint(main.get(), &main->Registry);
    const int result = Exec(hint, [&] {
        hint.ctrlChkDoNotShow->click();
        EXPECT_EQ(registry.ReadCommonValue(QStringLiteral("ShowHint")), QStringLiteral("0"));
        hint.ctrlChkDoNotShow->click();
        EXPECT_EQ(registry.ReadCommonValue(QStringLiteral("ShowHint")), QStringLiteral("1"));
        hint.close();
    });
    EXPECT_EQ(result, 2);
    // The same hint runs again after closing: Yes answers 1 and No answers 2.
    EXPECT_EQ(Exec(hint, [&] { hint.ctrlBtnYes->click(); }), 1);
    EXPECT_EQ(Exec(hint, [&] { hint.ctrlBtnNo->click(); }), 2);
}

TEST_F(Dialogs, TheServiceDialogShowsTheStoredIdentityAndVersionTexts)
{
    VizService service(main.get(), main.get());
    main->Data.SetName(QStringLiteral("Line 3"));
    main->SensorState.SensorType = QStringLiteral("VQS510");
    // There are seven texts, but the grid shows only six of them, from row 5 on. C1 is at row 5,
    // the empty text at 6 and M6 at 10, so "hidden" never appears and the grid has 11 rows.
    const char* texts[7] = {"C1", "", "F3", "I4", "Q5", "M6", "hidden"};
    for (int i = 0; i < 7; ++i)
        std::strncpy(main->Data.SWVersion.Texts[i], texts[i], sizeof main->Data.SWVersion.Texts[i]);
    service.FillServiceGrid();
    auto cell = [&](int row, int column) { return service.ctrlGrdService->item(row, column)->text(); };
    EXPECT_EQ(cell(0, 0), QStringLiteral(" Sensor name :"));
    EXPECT_EQ(cell(0, 1), QStringLiteral(" Line 3"));
    EXPECT_EQ(cell(4, 1), QStringLiteral(" VQS510"));
    EXPECT_EQ(cell(5, 1), QStringLiteral(" C1"));
    EXPECT_EQ(cell(6, 1), QStringLiteral(" ")) << "an empty text is a single blank";
    EXPECT_EQ(cell(10, 1), QStringLiteral(" M6"));
    EXPECT_EQ(service.ctrlGrdService->rowCount(), 11);
    EXPECT_EQ(service.windowTitle(), QStringLiteral("tofra service dialog"));
}

TEST_F(Dialogs, TheSplashNamesTheProgramArticleAndVersion)
{
    system.version.fileVersion = QStringLiteral("1.4.0.40");
    // The main window is rebuilt so it reads the changed file version. The article line shows only
    // its first two parts, 1.4.
    main.reset();
    Start();
    VizSplash splash(main.get());
    EXPECT_EQ(splash.ctrlLblAppName->text(), QStringLiteral("ardel tofrA"));
    EXPECT_EQ(splash.ctrlLblArtNr->text(),
              QStringLiteral("VQE510   ") + main->LanguageRes->GetLanguageText(3202) + QStringLiteral(" 1.4"));
    // The splash is 400 × 325, five pixels taller than its 400 × 320 picture.
    EXPECT_EQ(splash.size(), QSize(400, 325));
}

namespace {

// The contrast of two colours as the web's accessibility rules measure it.
double RelativeLuminance(QRgb colour)
{
    // Each channel goes from its gamma-encoded value back to linear light. Values up to 0.03928
    // are divided by 12.92; larger ones follow the 2.4 power curve.
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter luminance over the darker, each plus 0.05, gives ratios from 1 for equal colours
    // to 21 for black on white: (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(Dialogs, TheSplashLabelsStandOnAPlainPartOfThePicture)
{
    VizSplash splash(main.get());
    const QImage picture = main->Graphics.Splash.toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(400, 320));
    const QPoint pictureAt = splash.ctrlPictSplash->pos();
    for (const QLabel* label : {splash.ctrlLblAppName, splash.ctrlLblParamSoftware, splash.ctrlLblArtNr,
                                splash.ctrlLblLegal}) {
        const QRgb text = label->palette().color(QPalette::WindowText).rgb();
        // The label's rectangle is moved into picture coordinates by subtracting the picture
        // widget's position, then cut to the picture.
        const QRect place = label->geometry().translated(-pictureAt).intersected(picture.rect());
        ASSERT_FALSE(place.isEmpty()) << label->objectName().toStdString();
        // 21 is the highest contrast possible, so each pixel can only lower it.
        double lowest = 21.0;
        int darkest = 255;
        int lightest = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                lowest = std::min(lowest, Contrast(text, pixel));
                darkest = std::min(darkest, qGray(pixel));
                lightest = std::max(lightest, qGray(pixel));
            }
        // Readable text needs a contrast of 4.5; nothing drawn under the
        // label (no picture, no text of its own) leaves the part plain.
        EXPECT_GE(lowest, 4.5) << label->objectName().toStdString();
        EXPECT_LE(lightest - darkest, 40) << label->objectName().toStdString() << ": a plain background";
    }
}

} // namespace
