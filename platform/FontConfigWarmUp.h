#pragma once
// Reads the system's font configuration and font caches on a thread of its
// own while the application object connects to the display. Reading them
// takes several milliseconds, and the first text the start measures would
// otherwise wait for it on the GUI thread.
//
// Create it before the QApplication and call Wait once that exists, before
// the first widget: the configuration is then read once, not twice at the
// same time.

#include <thread>

namespace platform {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Wait();

private:
    std::thread m_thread;
};

} // namespace platform
