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
    EXPECT_EQ(Exec(hint, [&] { hint.ctrlBtnYes->click(); }), 1);
    EXPECT_EQ(Exec(hint, [&] { hint.ctrlBtnNo->click(); }), 2);
}

TEST_F(Dialogs, TheServiceDialogShowsTheStoredIdentityAndVersionTexts)
{
    VizService service(main.get(), main.get());
    main->Data.SetName(QStringLiteral("Line 3"));
    main->SensorState.SensorType = QStringLiteral("VQS510");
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
    main.reset();
    Start();
    VizSplash splash(main.get());
    EXPECT_EQ(splash.ctrlLblAppName->text(), QStringLiteral("ardel tofrA"));
    EXPECT_EQ(splash.ctrlLblArtNr->text(),
              QStringLiteral("VQE510   ") + main->LanguageRes->GetLanguageText(3202) + QStringLiteral(" 1.4"));
    EXPECT_EQ(splash.size(), QSize(400, 325));
}

} // namespace
