#pragma once
// The sensor addresses that the network tab remembers in the settings store
// (group "network"): which entry the address box shows at start, and what is
// stored once a connection has been accepted.

#include <QString>
#include <QStringList>

namespace pisetup {

struct AddressHistory {
    static constexpr int KeptEntries = 10;
    static const char* const DefaultAddress; // offered when nothing is stored

    // The entry shown at start; an index that does not name a stored entry
    // shows the first one.
    static int startIndex(const QStringList& stored, int storedIndex);

    // What a connection to current (shown at currentIndex of the box's
    // entries) stores: the first KeptEntries entries, plus current when none
    // of them is current. The stored index is the box's current index, or
    // the position of current in the stored list when the box's index lies
    // beyond it, so that it always names a stored entry.
    struct Stored {
        QStringList addresses;
        int index = 0;
        bool appended = false; // current was new and goes to the end of the box too
    };
    static Stored onConnected(const QStringList& boxEntries, const QString& current, int currentIndex);
};

} // namespace pisetup
