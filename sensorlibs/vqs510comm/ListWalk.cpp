/*
 * Walks a loaded list by a position that Next moves forward and Current reads. Once the position
 * is past the last entry, Current and Next answer kInvalidArgument until Load starts over at 0.
 */
#include "ListWalk.h"

#include "VqsResultCodes.h"
#include "VqsWire.h"

namespace vqs {

void ListWalk::Load(std::vector<ListEntry> entries)
{
    m_entries = std::move(entries);
    m_position = 0;
    m_loaded = true;
}

int ListWalk::Size(int* count) const
{
    if (!count || !m_loaded)
        return kInvalidArgument;
    *count = static_cast<int>(m_entries.size());
    return 0;
}

int ListWalk::Current(char* text, int textSize, int* number) const
{
    if (!text || !m_loaded || m_position >= m_entries.size())
        return kInvalidArgument;
    sensorwire::CopyText(text, static_cast<std::size_t>(textSize), m_entries[m_position].text);
    if (number)
        *number = m_entries[m_position].number;
    return 0;
}

int ListWalk::Next()
{
    if (!m_loaded || m_position >= m_entries.size())
        return kInvalidArgument;
    // The position may reach size(), one past the last entry, which Current then refuses.
    ++m_position;
    return 0;
}

int ListWalk::Free()
{
    m_entries.clear();
    m_position = 0;
    m_loaded = false;
    return 0;
}

} // namespace vqs
