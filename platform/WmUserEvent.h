#pragma once
// A window message WM_USER (wParam, lParam) posted to a receiving object.
// The receiving object is the "window handle"; it handles the event in its
// event() override. A found-sensor record travels by value with the event.

#include "PostOrdering.h"

#include <QEvent>
#include <QObject>
#include <array>
#include <cstdint>
#include <optional>

namespace platform {

using WindowHandle = QObject*;

constexpr int kWmUser = 1024;
constexpr std::size_t kFoundSensorRecordSize = 384;
using FoundSensorRecord = std::array<std::uint8_t, kFoundSensorRecordSize>;

class WmUserEvent : public QEvent {
public:
    static QEvent::Type EventType();

    WmUserEvent(int wParam, std::intptr_t lParam);
    WmUserEvent(int wParam, const FoundSensorRecord& record);

    int WParam() const
    {
        OrderAfterPost();
        return m_wParam;
    }
    std::intptr_t LParam() const
    {
        OrderAfterPost();
        return m_lParam;
    }
    // The record of a found sensor (message 4900), when one came with the event.
    const std::optional<FoundSensorRecord>& Record() const
    {
        OrderAfterPost();
        return m_record;
    }

private:
    int m_wParam;
    std::intptr_t m_lParam;
    std::optional<FoundSensorRecord> m_record;
};

// Post WM_USER to the window; returns false when there is no window.
// Safe from any thread; the window handles it on its own thread.
bool PostWmUser(WindowHandle window, int wParam, std::intptr_t lParam);
bool PostWmUser(WindowHandle window, int wParam, const FoundSensorRecord& record);

} // namespace platform
