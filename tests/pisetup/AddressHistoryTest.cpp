#include "AddressHistory.h"

#include <gtest/gtest.h>

using pisetup::AddressHistory;

namespace {
QStringList Numbered(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("127.0.0.%1").arg(i + 1);
    return list;
}
} // namespace

TEST(AddressHistory, StartIndexNamesAStoredEntryOrTheFirst)
{
    const QStringList stored = Numbered(3);
    const struct {
        int storedIndex;
        int shown;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {99, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AddressHistory::startIndex(stored, c.storedIndex), c.shown) << c.storedIndex;
}

TEST(AddressHistory, ConnectingStoresTheFirstTenEntriesAndANewAddress)
{
    struct Case {
        const char* name;
        QStringList box;
        QString current;
        int currentIndex;
        QStringList stored;
        int storedIndex;
        bool appended;
    };
    const QStringList eleven = Numbered(11);
    const QStringList twelve = Numbered(12);
    // Only the first ten box entries are kept; an entry at index 10 or 11 is treated as new and
    // appended after them, so its stored index is 10.
    const Case cases[] = {
        {"known entry keeps the list", Numbered(3), "127.0.0.2", 1, Numbered(3), 1, false},
        {"typed address goes last", Numbered(3), "127.0.0.99", 0, Numbered(3) << "127.0.0.99", 0, true},
        {"entry at index 10 counts as new", eleven, "127.0.0.11", 10, Numbered(10) << "127.0.0.11", 10, true},
        // The box's index lies past the stored list: the stored index names
        // the appended address instead.
        {"entry at index 11 is stored at its place", twelve, "127.0.0.12", 11, Numbered(10) << "127.0.0.12", 10,
         true},
    };
    for (const auto& c : cases) {
        const auto result = AddressHistory::onConnected(c.box, c.current, c.currentIndex);
        EXPECT_EQ(result.addresses, c.stored) << c.name;
        EXPECT_EQ(result.index, c.storedIndex) << c.name;
        EXPECT_EQ(result.appended, c.appended) << c.name;
        // The stored index always names an entry of the stored list.
        EXPECT_LT(result.index, result.addresses.size()) << c.name;
    }
}
