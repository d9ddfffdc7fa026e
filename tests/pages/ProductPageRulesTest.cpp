// The product page's rules that need no window: node texts and images, the
// root text, the proposed name, the slot number, the node parsing and the
// product file check.

#include "ProductPageRules.h"
#include "TestEnvironment.h"
#include "fAdminConfig.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

TEST(ProductPageRules, NodeTextsLineUpTheSlotsAndMarkExternalSwitching)
{
    const QString suffix = QStringLiteral(" [ext]");
    // 33 characters is more than a node shows: the name is cut to its first 28 characters and "
    // ..." is added.
    const QString name33(33, QLatin1Char('n'));
    struct Case {
        int number;
        QString name;
        bool external;
        QString expected;
    } cases[] = {
        {9, "Nine", false, "9     :   Nine"},
        {10, "Ten", false, "10   :   Ten"},
        {12, name33, false, "12   :   " + name33.left(28) + " ..."},
        {4, "Four", true, "4 : Four [ext]"},
        {5, "Five", true, "5 : Five"},
    };
    // One-digit slots are followed by five spaces and two-digit slots by three, so the names line
    // up. External switching uses the compact form, and only slot 4 of these gets the suffix.
    for (const Case& c : cases)
        EXPECT_EQ(ProductNodeText(c.number, c.name, c.external, suffix), c.expected) << c.number;
    // The active slot gets its own image; with external switching, the image tells slots up to
    // four from those above four.
    EXPECT_EQ(ProductNodeImage(3, 3, false), kImageActiveProduct);
    EXPECT_EQ(ProductNodeImage(2, 3, false), kImageProduct);
    EXPECT_EQ(ProductNodeImage(3, 3, true), kImageSwitchedFirstFour);
    EXPECT_EQ(ProductNodeImage(4, 4, true), kImageSwitchedAboveFour);
}

TEST(ProductPageRules, TheRootIsShortenedOnlyBeyondFortyCharacters)
{
    const QString name22 = QStringLiteral("abcdefghijklmnopqrstuv");
    const QString location20 = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // Name 22 plus location 20 is 42, over 40, so the name is cut to 16 characters and " ..." is
    // added. 21 plus 19 is 40, which stays whole.
    EXPECT_EQ(ProductRootText(name22, location20), QStringLiteral("abcdefghijklmnop ... [ABCDEFGHIJKLMNOPQRST]"));
    EXPECT_EQ(ProductRootText(name22.left(21), location20.left(19)), name22.left(21) + " [" + location20.left(19) + "]");
}

TEST(ProductPageRules, TheProposedNameIsTheFirstOneNotTaken)
{
    struct Case {
        QSet<QString> taken;
        QString expected;
    } cases[] = {
        {{}, "P_3"},
        {{"P_3"}, "P_3.2"},
        {{"P_3", "P_3.2"}, "P_3.3"},
        {{"P_3", "P_3.3"}, "P_3.2"},
    };
    // The proposal is the base name, then .2, .3 and so on up to .32, taking the first that is
    // free, so a gap at .2 is filled before .4.
    for (const Case& c : cases)
        EXPECT_EQ(DefaultProductName("P_3", [&](const QString& n) { return c.taken.contains(n); }), c.expected);
    QSet<QString> all{"P_3"};
    for (int i = 2; i <= 32; ++i)
        all.insert("P_3." + QString::number(i));
    // With the base name and .2 to .32 all taken, there is no proposal.
    EXPECT_TRUE(DefaultProductName("P_3", [&](const QString& n) { return all.contains(n); }).isEmpty());
}

TEST(ProductPageRules, NodesParseIntoSlotAndName)
{
    struct Case {
        QString text;
        int result;
        int slot;
        QString name;
    } cases[] = {
        {"9     :   Nine", 0, 9, "Nine"},
        {"2 : Boxes [external]", 0, 2, "Boxes [external]"},
        {"12   :   a:b", 0, 12, "a:b"},
        {"3 :   ", 0, 3, ""},
        // A failed parse leaves both as they were: the sensor's node is no product.
        {"x : Name", -1, -7, "before"},
        {"Sensor [Line 1]", -1, -7, "before"},
    };
    for (const Case& c : cases) {
        int slot = -7;
        QString name = QStringLiteral("before");
        // 0 means parsed. The name is everything after the first colon with the leading spaces
        // dropped, so "a:b" stays whole; -1 leaves both outputs unchanged.
        EXPECT_EQ(VizAdminConfig::ParseProductNode(c.text, &slot, &name), c.result) << c.text.toStdString();
        EXPECT_EQ(slot, c.slot) << c.text.toStdString();
        EXPECT_EQ(name, c.name) << c.text.toStdString();
    }
    // A trailing bracketed part and the space before it are removed; a name that is only a bracket
    // part becomes empty.
    EXPECT_EQ(VizAdminConfig::StripNodeSuffix("Boxes [external]"), "Boxes");
    EXPECT_EQ(VizAdminConfig::StripNodeSuffix("Boxes"), "Boxes");
    EXPECT_EQ(VizAdminConfig::StripNodeSuffix("[x]"), "");
}

TEST(ProductPageRules, SlotNumbersRunFromOneToTheProductCount)
{
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"1", true}, {"16", true}, {"0", false}, {"17", false}, {"-1", false}, {"x", false}, {"", false},
                 {"2.5", false}};
    for (const Case& c : cases)
        EXPECT_EQ(VizAdminConfig::IsValidSlotNumber(QLatin1String(c.text), 16), c.valid) << c.text;
}

TEST(ProductPageRules, AProductFileMustBeReadableNotEmptyAndAtMostTheLimit)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("sizes"));
    // Writes a file of the given number of 'p' bytes into the folder and returns its path.
    auto file = [&](const char* name, long long bytes) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(static_cast<int>(bytes), 'p'));
        return f.fileName();
    };
    // A missing file and an empty file give the same unreadable text; one byte and exactly
    // kMaxProductFileBytes pass with 0, and one byte more is too big.
    EXPECT_EQ(CheckProductFile(folder + QStringLiteral("/missing")), kTextProductFileUnreadable);
    EXPECT_EQ(CheckProductFile(file("empty", 0)), kTextProductFileUnreadable);
    EXPECT_EQ(CheckProductFile(file("one", 1)), 0);
    EXPECT_EQ(CheckProductFile(file("limit", kMaxProductFileBytes)), 0);
    EXPECT_EQ(CheckProductFile(file("over", kMaxProductFileBytes + 1)), kResultProductFileTooBig);
}
