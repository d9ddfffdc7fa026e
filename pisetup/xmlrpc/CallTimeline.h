#pragma once
// When the GUI thread last sat in a sensor call long enough for the window
// to look frozen. Input that the user gave meanwhile waited in the queue and
// would reach a window that has changed since; this tells which input that is.

#include <cstdint>

namespace pisetup {

// Milliseconds of the monotonic clock, cut to 32 bits: the time base of the
// X server's event times on this machine.
std::uint32_t MonotonicMilliseconds();

// A call shorter than this leaves input alone: nobody saw the window stop.
constexpr std::uint32_t FrozenCallMilliseconds = 250;

void NoteCall(std::uint32_t startedMs, std::uint32_t endedMs);
// True when eventMs lies within one of the last long calls.
bool InputWaitedForCall(std::uint32_t eventMs);
// Forgets every call noted so far.
void ForgetCalls();

} // namespace pisetup
