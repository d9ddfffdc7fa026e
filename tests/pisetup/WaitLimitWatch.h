#pragma once
// Sees the limit every wait of every sensor call asks for, while it lives.
// It can give a wait that asks for the configurator's call limit a shorter
// one, so that a silent call ends quickly while the limit it asked for is
// still seen.

#include "CallWait.h"

#include <mutex>
#include <optional>
#include <vector>

namespace pisetuptest {

class WaitLimitWatch {
public:
    // The configurator's limit of every call, as the test knows it.
    static constexpr double CallLimit = 3.0;

    explicit WaitLimitWatch(std::optional<double> shortCallLimit = std::nullopt)
    {
        pisetup::WatchWaitLimits([this, shortCallLimit](double asked) {
            std::lock_guard<std::mutex> lock(mutex);
            if (seen.empty() || seen.back() != asked)
                seen.push_back(asked);
            return asked == CallLimit && shortCallLimit ? *shortCallLimit : asked;
        });
    }
    ~WaitLimitWatch() { pisetup::WatchWaitLimits({}); }
    WaitLimitWatch(const WaitLimitWatch&) = delete;
    WaitLimitWatch& operator=(const WaitLimitWatch&) = delete;

    // The limits asked for so far, each run of equal ones once.
    std::vector<double> Asked() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

private:
    mutable std::mutex mutex;
    std::vector<double> seen;
};

} // namespace pisetuptest
