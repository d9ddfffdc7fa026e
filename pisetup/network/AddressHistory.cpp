/*
 * Plain list arithmetic with no settings access: the tab passes in the box's entries and writes
 * the result itself.
 */
#include "AddressHistory.h"

#include <algorithm>

namespace pisetup {

const char* const AddressHistory::DefaultAddress = "192.168.0.69";

int AddressHistory::startIndex(const QStringList& stored, int storedIndex)
{
    return storedIndex >= 0 && storedIndex < stored.size() ? storedIndex : 0;
}

AddressHistory::Stored AddressHistory::onConnected(const QStringList& boxEntries, const QString& current,
                                                   int currentIndex)
{
    Stored result;
    // Example: 12 box entries with current equal to entry 11 at currentIndex 11. The first 10 are
    // kept, current is not among them and is appended at 10, and 11 lies beyond the list, so
    // indexOf gives 10.
    const int kept = std::min<int>(static_cast<int>(boxEntries.size()), KeptEntries);
    bool found = false;
    for (int i = 0; i < kept; ++i) {
        result.addresses << boxEntries.at(i);
        found = found || boxEntries.at(i) == current;
    }
    if (!found) {
        result.addresses << current;
        result.appended = true;
    }
    // currentIndex is -1 when the box has no current item; indexOf then finds current, which is in
    // the list by now in every case.
    result.index = currentIndex >= 0 && currentIndex < result.addresses.size()
        ? currentIndex
        : static_cast<int>(result.addresses.indexOf(current));
    return result;
}

} // namespace pisetup
