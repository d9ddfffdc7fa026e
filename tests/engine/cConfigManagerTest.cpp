/*
 * Tests the product table of cConfigManager: storing trimmed names into numbered slots, refusing
 * duplicates and bad slots, reading names back, marking an active slot and finding free ones.
 * TableFixture gives each test a fresh table over a cData limited to 8 product slots, with an
 * active index that starts at -1. The EngineFixture test instead loads the connected engine's own
 * table from the simulated sensor, first with success and then with a scripted failure.
 */
#include "EngineFixture.h"

#include "cConfigManager.h"
#include "cMisc.h"

namespace {

struct TableFixture : ::testing::Test {
    cData sensor;
    // The table's active slot lives in this atomic; -1 means no slot is marked, as
    // ActiveMarkAndFreeSlots reads right after set-up.
    std::atomic<int> active{-1};
    std::unique_ptr<cConfigManager> table;
    void SetUp() override
    {
        // Eight product slots make 0 to 7 the valid range, so slot 8 and slot -1 are refused
        // below.
        sensor.Ranges[kRangeProductCount] = 8;
        // std::atomic cannot be copied, so the table must use this fixture's own index, and the
        // tests can see what it writes.
        table = std::make_unique<cConfigManager>(sensor, active);
    }
};

} // namespace

TEST_F(TableFixture, StoreProductRules)
{
    EXPECT_EQ(table->StoreProduct(0, QStringLiteral("Alpha  ")), 0);
    QString name;
    ASSERT_EQ(table->NameOf(0, &name), 0);
    EXPECT_EQ(name, QStringLiteral("Alpha")) << "trailing blanks go";
    // "Alpha " trims to "Alpha", which slot 0 already holds, so the duplicate is refused even in a
    // free slot.
    EXPECT_EQ(table->StoreProduct(1, QStringLiteral("Alpha ")), -19020);
    EXPECT_EQ(table->StoreProduct(0, QStringLiteral("Beta")), -1) << "slot in use";
    EXPECT_EQ(table->StoreProduct(8, QStringLiteral("Beta")), -1) << "beyond the sensor's slots";
    EXPECT_EQ(table->StoreProduct(-1, QStringLiteral("Beta")), -1);
    // A name of blanks trims to nothing; the store fails and slot 1 stays free.
    EXPECT_EQ(table->StoreProduct(1, QStringLiteral("   ")), -19011) << "no name: the slot is free";
    EXPECT_EQ(table->StoreProduct(7, QStringLiteral("Last")), 0);
    EXPECT_TRUE(table->Contains(QStringLiteral("Last")));
    // Free slots hold no name, yet an empty name is not reported as contained.
    EXPECT_FALSE(table->Contains(QString()));
    EXPECT_EQ(table->SetActiveIndex(7), 0);
    EXPECT_EQ(table->ActiveName(), QStringLiteral("Last"));
    // Slot 3 was never stored, so NameOf fails and also empties the output string.
    EXPECT_EQ(table->NameOf(3, &name), -1);
    EXPECT_TRUE(name.isEmpty());
}

// What the sensor holds is listed as it is, also a name that the product
// page would not let the user type.
TEST_F(TableFixture, NamesReadFromTheSensorAreListedAsTheyAre)
{
    const QString names[] = {
        QStringLiteral("K\u00e4sten"), QStringLiteral("Gr\u00fc\u00dfe"), QStringLiteral("Caf\u00e9 {1}"),
        QStringLiteral("com1"), QStringLiteral("a/b"), QStringLiteral(" Leading"),
    };
    int slot = 0;
    for (const QString& name : names) {
        // CheckProductName refuses every one of these names, yet StoreProduct keeps each one
        // unchanged.
        ASSERT_NE(CheckProductName(name), 0) << name.toStdString() << " is one the user cannot type";
        EXPECT_EQ(table->StoreProduct(slot, name), 0) << name.toStdString();
        QString stored;
        EXPECT_EQ(table->NameOf(slot, &stored), 0);
        EXPECT_EQ(stored, name);
        EXPECT_FALSE(table->IsEmptySlot(slot)) << name.toStdString();
        ++slot;
    }
    // The six names fill slots 0 to 5, so the first free slot is 6.
    EXPECT_EQ(table->FirstFreeSlot(false), slot);
}

TEST_F(TableFixture, ActiveMarkAndFreeSlots)
{
    int slot = 5;
    table->ActiveIndex(&slot);
    // The -1 start value overwrites the caller's 5.
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(table->SetActiveIndex(2), 0);
    EXPECT_EQ(table->SetActiveIndex(-1), -1);
    EXPECT_EQ(table->SetActiveIndex(8), -1);
    table->ActiveIndex(&slot);
    EXPECT_EQ(slot, 2) << "an out-of-range mark changes nothing";
    EXPECT_TRUE(table->ActiveName().isEmpty()) << "the active slot is free";

    // Fills slots 0 to 3, which is exactly the range FirstFreeSlot(true) looks at.
    for (int s = 0; s < 4; ++s)
        table->StoreProduct(s, QStringLiteral("P%1").arg(s));
    EXPECT_EQ(table->FirstFreeSlot(true), -1) << "external switching uses the first four slots only";
    EXPECT_EQ(table->FirstFreeSlot(false), 4);
    EXPECT_TRUE(table->IsEmptySlot(7));
    EXPECT_FALSE(table->IsEmptySlot(0));
    table->Clear();
    // Clear frees every slot, so the first of the four is free again.
    EXPECT_EQ(table->FirstFreeSlot(true), 0);
}

TEST_F(EngineFixture, TheProductListIsReadFromTheSensor)
{
    // Names slots 3 and 5 in the simulator before connecting, so the loaded list must carry them.
    sim->UpdateState([](sensorsim::SimState& s) {
        s.products[3].name = "Third";
        s.products[5].name = "Fourth";
    });
    Connect();
    ASSERT_EQ(Run(MSG_GET_CONNECT_DATA), 0);
    const sensorsim::SimState state = sim->State();
    ASSERT_EQ(main->ConfigManager.LoadFromSensor(), 0);
    EXPECT_EQ(main->ActiveProductIndex.load(), state.activeSlot);
    int active = -1;
    main->ConfigManager.ActiveIndex(&active);
    EXPECT_EQ(active, state.activeSlot);
    int used = 0;
    for (int s = 0; s < state.ProductCount(); ++s) {
        QString name;
        if (!state.products[s].IsFree()) {
            ++used;
            ASSERT_EQ(main->ConfigManager.NameOf(s, &name), 0);
            EXPECT_EQ(name, QString::fromStdString(state.products[s].name));
        }
    }
    ASSERT_GE(used, 4);
    EXPECT_TRUE(main->ConfigManager.ListRead());

    // A list that cannot be read leaves the table cleared, says why, and is known not read.
    sim->ScriptResult(sensorsim::VqsMethod("GetProductList"), -5008);
    // The scripted code from GetProductList is passed back unchanged.
    EXPECT_EQ(main->ConfigManager.LoadFromSensor(), -5008);
    EXPECT_FALSE(main->ConfigManager.ListRead());
    for (int s = 0; s < state.ProductCount(); ++s)
        EXPECT_TRUE(main->ConfigManager.IsEmptySlot(s)) << s;
}
