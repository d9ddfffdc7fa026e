#pragma once
// The sensor's product list as the program mirrors it: the name of every
// used slot and which slot is active.

#include <QString>

#include <atomic>

class VQS;

struct T_Configuration {
    int Active = 0;
    QString Name;
};

class cConfigManager {
public:
    static constexpr int kSlotCount = 1024;

    // sensor: for the number of product slots; activeProductIndex: the main
    // window's record of the active slot from the last list read.
    cConfigManager(const VQS& sensor, std::atomic<int>& activeProductIndex);

    // Also forgets that the list was read.
    void Clear();
    // 0, or the library's code of the read that failed (-1 where a failed
    // entry read gave no code).
    int LoadFromSensor();
    // The table holds the list the sensor gave at the last read: a table
    // that could not be read offers no slot as free.
    bool ListRead() const { return m_listRead; }
    int StoreProduct(int slot, const QString& name);
    bool Contains(const QString& name) const;
    int NameOf(int slot, QString* name) const;
    int ActiveIndex(int* slot) const;
    int SetActiveIndex(int slot);
    bool IsEmptySlot(int slot) const;
    int FirstFreeSlot(bool externalSwitching) const;
    QString ActiveName() const;

    int SlotCount() const;

private:
    bool InRange(int slot) const { return slot >= 0 && slot < SlotCount(); }

    const VQS& m_sensor;
    std::atomic<int>& m_activeProductIndex;
    T_Configuration m_slots[kSlotCount];
    bool m_listRead = false;
};
