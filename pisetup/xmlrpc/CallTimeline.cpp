/*
 * Keeps a ring of the last eight calls that lasted at least FrozenCallMilliseconds, each stored as
 * a 32-bit start and length under one mutex. NoteCall adds to the ring, InputWaitedForCall tests
 * an event time against it, and ForgetCalls empties it.
 */
#include "CallTimeline.h"

#include <array>
#include <ctime>
#include <mutex>

namespace pisetup {

namespace {

struct Span {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

std::mutex g_mutex;
std::array<Span, 8> g_spans;
size_t g_next = 0;

} // namespace

std::uint32_t MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u
                                      + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

void NoteCall(std::uint32_t startedMs, std::uint32_t endedMs)
{
    // Unsigned subtraction keeps the length right across a wrap: a call started at 4294967290 and
    // ended at 10 gives 16.
    const std::uint32_t length = endedMs - startedMs;
    if (length < FrozenCallMilliseconds)
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_spans[g_next] = Span{startedMs, length};
    // The ninth long call overwrites the oldest slot.
    g_next = (g_next + 1) % g_spans.size();
}

bool InputWaitedForCall(std::uint32_t eventMs)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Span& span : g_spans)
        // Unsigned arithmetic: correct across the 32-bit wrap of the clock.
        if (span.length != 0 && eventMs - span.start <= span.length)
            return true;
    return false;
}

void ForgetCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_spans = {};
    g_next = 0;
}

} // namespace pisetup
