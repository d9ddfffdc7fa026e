#pragma once
// A list read from the sensor and walked entry by entry: the product list
// and the two compatibility lists.

#include <string>
#include <vector>

namespace vqs {

struct ListEntry {
    std::string text;
    int number = 0;
};

class ListWalk {
public:
    void Load(std::vector<ListEntry> entries);
    // Each returns 0, or kInvalidArgument when the list is not loaded, the
    // walk has passed its end or an out-buffer is missing.
    int Size(int* count) const;
    int Current(char* text, int textSize, int* number) const;
    int Next();
    int Free();
    bool IsLoaded() const { return m_loaded; }

private:
    std::vector<ListEntry> m_entries;
    std::size_t m_position = 0;
    bool m_loaded = false;
};

} // namespace vqs
