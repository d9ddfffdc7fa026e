/*
 * Mirrors the sensor's product list in a fixed table whose usable length is SlotCount, the
 * sensor's product count bounded by kSlotCount. LoadFromSensor clears the table, records the
 * active slot, then walks the library's product list and hands each entry to StoreProduct, which
 * trims trailing blanks and refuses empty, duplicate or already named entries. The active slot is
 * kept as a per-slot flag that SetActiveIndex sets on one slot only, and ActiveIndex and
 * ActiveName read it back. Every lookup stays below SlotCount, so slots beyond the sensor's count
 * are never touched.
 */
#include "cConfigManager.h"

#include "ResultCodes.h"
#include "cData.h"
#include "cError.h"
#include "cMisc.h"
#include "vqs510comm.h"

#include <algorithm>

cConfigManager::cConfigManager(const VQS& sensor, std::atomic<int>& activeProductIndex)
    : m_sensor(sensor), m_activeProductIndex(activeProductIndex)
{
}

int cConfigManager::SlotCount() const
{
    // Bounding by kSlotCount keeps every index inside m_slots whatever count the sensor reports.
    return std::min(m_sensor.ProductCount(), kSlotCount);
}

void cConfigManager::Clear()
{
    m_listRead = false;
    for (int slot = 0; slot < SlotCount(); ++slot)
        m_slots[slot] = T_Configuration{};
}

int cConfigManager::LoadFromSensor()
{
    Clear();
    int active = -1;
    const int result = GetProductList(&active);
    // The active slot is recorded and marked before the error check, so it is stored even when the
    // list read fails; SetActiveIndex ignores -1, which leaves no slot active after the Clear.
    m_activeProductIndex = active;
    SetActiveIndex(active);
    // The library's code says why, where -1 would tell the user nothing.
    if (cError::IsError(result))
        return result;
    int count = 0;
    ProductListGetSize(&count);
    int status = 0;
    for (int i = 0; i < count; ++i) {
        char name[256] = {};
        int slot = -1;
        const int read = ProductListGetCurrentData(name, &slot);
        // Any nonzero entry read ends the walk; a positive code becomes -1 so the caller always
        // sees a negative failure.
        if (read != 0) {
            status = read < 0 ? read : -1;
            break;
        }
        StoreProduct(slot, FieldToString(name, sizeof name));
        ProductListNextProduct();
    }
    // Reached after both a full walk and a break, so the list's memory is released either way.
    ProductListFreeMem();
    // Entries that StoreProduct refused do not count as a failed read; only a failed entry read
    // leaves the table marked unread.
    m_listRead = status == 0;
    return status;
}

int cConfigManager::StoreProduct(int slot, const QString& name)
{
    if (!InRange(slot))
        return -1;
    // A name the sensor holds is listed as it is, letters beyond those a
    // user may type included: left out, the product would vanish from the
    // list and its slot be offered as free. What the user types is checked
    // where it is typed.
    const QString trimmed = WithoutTrailingBlanks(name);
    if (trimmed.isEmpty())
        return kResultNameEmpty;
    if (Contains(trimmed))
        return kResultNameInUse;
    // A slot number the sensor gives twice keeps its first name.
    if (!m_slots[slot].Name.isEmpty())
        return -1;
    m_slots[slot].Name = trimmed;
    return 0;
}

bool cConfigManager::Contains(const QString& name) const
{
    if (name.isEmpty())
        return false;
    for (int slot = 0; slot < SlotCount(); ++slot)
        if (m_slots[slot].Name == name)
            return true;
    return false;
}

int cConfigManager::NameOf(int slot, QString* name) const
{
    name->clear();
    if (!InRange(slot) || m_slots[slot].Name.isEmpty())
        return -1;
    *name = m_slots[slot].Name;
    return 0;
}

int cConfigManager::ActiveIndex(int* slot) const
{
    *slot = -1;
    // With several flags set, the highest slot wins; with none, -1 is reported and the result is
    // still 0.
    for (int s = 0; s < SlotCount(); ++s)
        if (m_slots[s].Active)
            *slot = s;
    return 0;
}

int cConfigManager::SetActiveIndex(int slot)
{
    if (!InRange(slot))
        return -1;
    for (int s = 0; s < SlotCount(); ++s)
        m_slots[s].Active = 0;
    m_slots[slot].Active = 1;
    return 0;
}

bool cConfigManager::IsEmptySlot(int slot) const
{
    return InRange(slot) && m_slots[slot].Name.isEmpty();
}

int cConfigManager::FirstFreeSlot(bool externalSwitching) const
{
    // External switching offers only the first four slots: with slots 0 to 3 named, -1 is returned
    // even if slot 4 is free.
    const int limit = externalSwitching ? std::min(4, SlotCount()) : SlotCount();
    for (int slot = 0; slot < limit; ++slot)
        if (m_slots[slot].Name.isEmpty())
            return slot;
    return -1;
}

QString cConfigManager::ActiveName() const
{
    int slot = -1;
    ActiveIndex(&slot);
    return slot < 0 ? QString() : m_slots[slot].Name;
}
