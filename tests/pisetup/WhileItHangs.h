#pragma once
// Waits on its own thread until a call to the simulated sensor hangs, then
// runs what it was given, as a user or the system would while the window
// waits for the sensor.

#include "ConfiguratorSim.h"

#include <chrono>
#include <functional>
#include <thread>

namespace pisetuptest {

class WhileItHangs {
public:
    WhileItHangs(ConfiguratorSim& sensor, std::function<void()> action)
    {
        worker = std::thread([&sensor, action = std::move(action)] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (sensor.sim.HangingCalls() == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            action();
        });
    }
    ~WhileItHangs() { worker.join(); }
    WhileItHangs(const WhileItHangs&) = delete;
    WhileItHangs& operator=(const WhileItHangs&) = delete;

private:
    std::thread worker;
};

} // namespace pisetuptest
