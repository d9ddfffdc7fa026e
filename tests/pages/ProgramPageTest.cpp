// The program and unit page against the simulated sensor, reached as a user
// reaches it (a product of the overview opened with Edit): what it shows of
// the product, what it sends when the user leaves it, and that it sends
// nothing while the user chooses.

#include "ProductsFixture.h"

#include "../live/LiveTestKit.h"
#include "PageTestKit.h"
#include "fProg.h"

#include <QComboBox>
#include <QTabWidget>

#include <utility>

namespace {

// Products seeded beside the fixture's, by 1-based slot: program and unit.
struct Seed {
    // One-based slot of the simulated product; SetUp subtracts one to index SimState::products, so
    // slot 12 writes products[11].
    int slot;
    // Stored program number; while it is in range, the page shows it as the program item with the
    // same index.
    int program;
    // Stored unit number, 0 to 2 for the three units the page knows.
    int unit;
};
// Slots 1 to 3 and 9 cover every listed unit and the volume program; slots 10 and 12 hold values
// the page cannot show.
constexpr Seed kSeeds[] = {
    {.slot = 1, .program = 1, .unit = 0},
    {.slot = 2, .program = 4, .unit = 1},
    {.slot = 3, .program = 3, .unit = 2},
    {.slot = 9, .program = 0, .unit = 2},
    // What the program does not know: a program beyond the list, a unit beyond the three.
    {.slot = 10, .program = 9, .unit = 0},
    {.slot = 12, .program = 5, .unit = 7},
};

class ProgramPage : public ProductsFixture {
protected:
    // The seeds go into the simulator after the base SetUp and before OpenProducts, so the
    // overview opens on the seeded products.
    void SetUp() override
    {
        ProductsFixture::SetUp();
        sim->UpdateState([](sensorsim::SimState& s) {
            for (const Seed& seed : kSeeds) {
                s.products[static_cast<std::size_t>(seed.slot - 1)].program = seed.program;
                s.products[static_cast<std::size_t>(seed.slot - 1)].unit = seed.unit;
            }
        });
        OpenProducts();
    }

    // Dereferences the window's page pointer, so it is only valid while main lives.
    VizProg& Prog() const { return *main->cfProg; }
    QComboBox* Programs() const { return pagetest::Control<QComboBox>(main.get(), "ctrlCmbProgram"); }
    QComboBox* Units() const { return pagetest::Control<QComboBox>(main.get(), "ctrlCmbUnits"); }

    // The product of the slot opened with Edit: the program task.
    void EditProduct(int slot)
    {
        ClickSlot(slot);
        QTest::mouseClick(Products().ctrlBtnEdit, Qt::LeftButton);
        // A failed assertion here only returns from the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test. View 4 is the program task that the Edit
        // button leads to.
        ASSERT_TRUE(WaitIdle(4)) << "program task of slot " << slot << ": view " << main->ViewState;
        // Clearing the log once the page is open leaves ProgramCalls only the calls made while the
        // page was shown or left.
        sim->ClearCallLog();
    }

    // Leaves a task view with a button and waits for the view it leads to.
    void Leave(QAbstractButton* button, int view)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(view)) << button->objectName().toStdString() << ": view " << main->ViewState;
    }

    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // The program and unit calls the sensor received, in their order.
    std::vector<std::pair<std::string, int>> ProgramCalls() const
    {
        std::vector<std::pair<std::string, int>> calls;
        // Walks the whole log once, in order. It keeps a call only when its method matches one of
        // the two names and records its first parameter.
        for (sensorsim::SimCall call : sim->CallLog())
            for (const char* method : {"SetProgram", "SetUnit"})
                if (call.method == sensorsim::VqsMethod(method))
                    calls.emplace_back(method, int(call.params[0]));
        return calls;
    }

    using Calls = std::vector<std::pair<std::string, int>>;
};

} // namespace

TEST_F(ProgramPage, ShowsTheProgramAndUnitOfTheProduct)
{
    struct Case {
        int slot;
        // Index in the program list, or -1 when the stored program lies beyond the list, as for
        // slot 10 with program 9 against seven items.
        int programItem;
        // True for program 0, whose unit list holds a single item.
        bool volume;
        // Index in the unit list, or -1 for slot 12, whose unit 7 has no item.
        int unitItem;
    };
    const Case cases[] = {
        {.slot = 1, .programItem = 1, .volume = false, .unitItem = 0},
        {.slot = 2, .programItem = 4, .volume = false, .unitItem = 1},
        // The volume program's own unit stands as the first item of the others too.
        {.slot = 3, .programItem = 3, .volume = false, .unitItem = 0},
        {.slot = 9, .programItem = 0, .volume = true, .unitItem = 0},
        {.slot = 10, .programItem = -1, .volume = false, .unitItem = 0},
        {.slot = 12, .programItem = 5, .volume = false, .unitItem = -1},
    };
    // Item 0 is the volume program, the one with its own unit list.
    const QStringList programs = {Text(1709), Text(1703), Text(1704), Text(1705), Text(1706), Text(1707), Text(1708)};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(EditProduct(c.slot));
        EXPECT_TRUE(Prog().isVisible()) << "slot " << c.slot;
        EXPECT_EQ(Prog().ctrlPageCtrl->currentWidget()->objectName(), QStringLiteral("ctrlTabProgram"));
        EXPECT_EQ(Items(Programs()), programs);
        EXPECT_EQ(Programs()->currentIndex(), c.programItem) << "slot " << c.slot;
        const QStringList units = c.volume ? QStringList{Text(1710)} : QStringList{Text(1711), Text(1712)};
        EXPECT_EQ(Items(Units()), units) << "slot " << c.slot;
        EXPECT_EQ(Units()->currentIndex(), c.unitItem) << "slot " << c.slot;
        // Showing the stored values marks nothing as changed.
        EXPECT_EQ(Prog().bChanged, 0);

        // Looked at and left: nothing is sent.
        ASSERT_NO_FATAL_FAILURE(Leave(main->ctrlBtnNavEsc, 3));
        EXPECT_EQ(ProgramCalls(), Calls{}) << "slot " << c.slot;
    }
    // Checked once after the loop, since the captions do not depend on the product.
    EXPECT_EQ(pagetest::Control<QLabel>(main.get(), "ctrlLabProgram")->text(), Text(1715) + " :");
    EXPECT_EQ(pagetest::Control<QLabel>(main.get(), "ctrlLabUnits")->text(), Text(1716) + " :");
    EXPECT_EQ(Prog().ctrlPageCtrl->tabText(1), Text(1716));
}

TEST_F(ProgramPage, AChoiceIsSentWhenTheUserLeavesThePage)
{
    struct Case {
        const char* what;
        int slot;
        int program; // -1: left as shown
        int unitItem; // -1: left as shown
        const char* leaveBy;
        int view;
        Calls sent;
        // The unit written to Data and the simulator. For the volume program, unit item 0 stores
        // unit 2; for the other programs the item index is the unit, as the first two cases show.
        int storedUnit;
    };
    // The third case changes only the unit, yet both calls go out, carrying the product's program
    // 4.
    const Case cases[] = {
        {"the volume program, then Next", 1, 0, -1, "ctrlBtnNavNext", 5, {{"SetProgram", 0}, {"SetUnit", 2}}, 2},
        {"a level program in inch, then Back", 1, 4, 1, "ctrlBtnNavBack", 3, {{"SetProgram", 4}, {"SetUnit", 1}}, 1},
        {"only the unit, then Cancel", 2, -1, 0, "ctrlBtnNavEsc", 3, {{"SetProgram", 4}, {"SetUnit", 0}}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(EditProduct(c.slot));
        if (c.program >= 0) {
            ASSERT_NO_FATAL_FAILURE(pagetest::ChooseItem(Programs(), c.program));
            // Choosing a program rebuilds the unit list with its first item selected: one item for
            // program 0, two for the others.
            EXPECT_EQ(Units()->currentIndex(), 0) << c.what << ": a new program starts at its first unit";
            EXPECT_EQ(Units()->count(), c.program == 0 ? 1 : 2) << c.what;
        }
        if (c.unitItem >= 0) {
            ASSERT_NO_FATAL_FAILURE(pagetest::ChooseItem(Units(), c.unitItem));
        }
        EXPECT_EQ(Prog().bChanged, 1) << c.what;
        EXPECT_EQ(ProgramCalls(), Calls{}) << c.what << ": nothing is sent while the user chooses";

        ASSERT_NO_FATAL_FAILURE(Leave(pagetest::Control<QPushButton>(main.get(), c.leaveBy), c.view));
        EXPECT_EQ(ProgramCalls(), c.sent) << c.what;
        EXPECT_EQ(Prog().bChanged, 0) << c.what;
        // front() is the SetProgram call, so its parameter is the program that must now be stored.
        EXPECT_EQ(main->Data.ProgramMode, c.sent.front().second) << c.what;
        EXPECT_EQ(main->Data.Unit, c.storedUnit) << c.what;
        EXPECT_EQ(sim->State().products[static_cast<std::size_t>(c.slot - 1)].program, c.sent.front().second)
            << c.what;
        EXPECT_EQ(sim->State().products[static_cast<std::size_t>(c.slot - 1)].unit, c.storedUnit) << c.what;
        // Next leads to view 5, and Esc from there returns to the overview so the next case can
        // click a slot.
        if (c.view == 5) {
            ASSERT_NO_FATAL_FAILURE(Leave(main->ctrlBtnNavEsc, 3));
        }
    }
    // The last case applied program 4, which the results panel must name.
    EXPECT_EQ(main->ctrlLblProgram->text(), main->LanguageRes->GetLanguageText(2311))
        << "the results panel names the program last applied";
}

TEST_F(ProgramPage, TheImageDefinitionTaskAppliesWhatThePageShows)
{
    // Slot 2 stores program 4 and unit 1.
    ASSERT_NO_FATAL_FAILURE(EditProduct(2));
    ASSERT_NO_FATAL_FAILURE(Leave(main->ctrlBtnNavNext, 5));
    EXPECT_EQ(ProgramCalls(), Calls{}) << "Next without a choice sends nothing";
    ASSERT_NO_FATAL_FAILURE(Leave(main->ctrlBtnNavBack, 4));
    // From view 4, the image definition task applies the shown program and unit even though the
    // user chose nothing.
    ASSERT_NO_FATAL_FAILURE(Leave(main->ctrlBtnTaskImgDefinition, 6));
    EXPECT_EQ(ProgramCalls(), (Calls{{"SetProgram", 4}, {"SetUnit", 1}}));
    ASSERT_NO_FATAL_FAILURE(Leave(main->ctrlBtnNavEsc, 3));

    // A program the list does not have is never sent as a program number.
    ASSERT_NO_FATAL_FAILURE(EditProduct(10));
    // Slot 10 holds program 9, which is beyond the list, so no item is selected.
    ASSERT_EQ(Programs()->currentIndex(), -1);
    ASSERT_NO_FATAL_FAILURE(Leave(main->ctrlBtnTaskImgDefinition, 6));
    EXPECT_EQ(ProgramCalls(), Calls{});
    // products[9] is slot 10, and its program stays as seeded.
    EXPECT_EQ(sim->State().products[9].program, 9);
}

TEST_F(ProgramPage, GermanTexts)
{
    ASSERT_NO_FATAL_FAILURE(EditProduct(9));
    // The test asserts that the load reports the library it was asked for, then applies the texts
    // to the open page.
    ASSERT_EQ(main->LoadLanguageLibrary(7, false), 7);
    main->ApplyLanguageTexts();
    EXPECT_EQ(Prog().ctrlPageCtrl->tabText(0), QStringLiteral("Programm"));
    EXPECT_EQ(Programs()->itemText(0), QStringLiteral("Volumen"));
    EXPECT_EQ(Programs()->currentIndex(), 0) << "the language keeps the product's program";
    EXPECT_EQ(Items(Units()), QStringList{QStringLiteral("dm³")});
    // Program 2 is not the volume program, so the unit list changes to its two items.
    ASSERT_NO_FATAL_FAILURE(pagetest::ChooseItem(Programs(), 2));
    EXPECT_EQ(Items(Units()), (QStringList{QStringLiteral("mm"), QStringLiteral("Zoll")}));
    livetest::SaveScreenshot(main.get(), QStringLiteral("program-page-german"));
}
