/*
 * Replaces the library's select loop with ppoll over a list of watched sources. Each wait is
 * bounded by timeout and, when a serve function is set, cut into 25 ms slices with the window
 * served between them. work rebuilds the poll set on each pass, waits, hands each ready source its
 * events, and keeps or drops it by the mask it returns. A removal during a handler only marks the
 * entry, and a clear during work is deferred; both are settled after the pass.
 */
#include "TimedXmlRpcDispatch.h"

#include "CallInterruption.h"
#include "CallWait.h"

#include <xmlrpcpp/XmlRpcSource.h>
#include <xmlrpcpp/XmlRpcUtil.h>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace pisetup {

using XmlRpc::XmlRpcSource;

void TimedXmlRpcDispatch::addSource(XmlRpcSource* source, unsigned eventMask)
{
    watched.push_back(WatchedSource{source, eventMask, false});
}

void TimedXmlRpcDispatch::removeSource(XmlRpcSource* source)
{
    for (auto it = watched.begin(); it != watched.end();) {
        // An entry already marked is skipped, so removing a source twice does no harm.
        if (it->source != source || it->removed) {
            ++it;
        } else if (_inWork && handling != nullptr) {
            // The loop may hold this entry right now: drop it after the handler.
            it->removed = true;
            ++it;
        } else {
            it = watched.erase(it);
        }
    }
}

void TimedXmlRpcDispatch::setSourceEvents(XmlRpcSource* source, unsigned eventMask)
{
    for (auto& entry : watched)
        if (entry.source == source && !entry.removed)
            entry.mask = eventMask;
}

void TimedXmlRpcDispatch::exit()
{
    // An end time of 0 makes a quiet wait report ExitRequested instead of TimedOut. work sets
    // _endTime again at the start of each pass, so this only counts when exit runs during the
    // wait, such as from the serve function.
    _endTime = 0.0;
}

void TimedXmlRpcDispatch::clear()
{
    if (_inWork) {
        _doClear = true;
        return;
    }
    std::list<WatchedSource> closing;
    // Swapping first empties watched before any close runs, so a close that calls removeSource
    // finds nothing to erase.
    closing.swap(watched);
    for (auto& entry : closing)
        if (!entry.removed)
            entry.source->close();
}

bool TimedXmlRpcDispatch::isWatching(const XmlRpcSource* source) const
{
    for (const auto& entry : watched)
        if (entry.source == source && !entry.removed)
            return true;
    return false;
}

void TimedXmlRpcDispatch::dropMarked()
{
    for (auto it = watched.begin(); it != watched.end();)
        it = it->removed ? watched.erase(it) : std::next(it);
}

int TimedXmlRpcDispatch::waitForEvents(std::vector<pollfd>& fds, double limit)
{
    using Clock = std::chrono::steady_clock;
    const bool limited = limit >= 0.0;
    const auto deadline = Clock::now()
        + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limited ? limit : 0.0));
    for (;;) {
        // Without a window to serve the wait is one plain wait; with one it is
        // cut into slices, and the window is served after each quiet slice.
        timespec slice{};
        timespec* slicePointer = nullptr;
        bool lastSlice = true;
        if (limited || detail::CanServeWindow()) {
            // With a limit of 0.06 s and a serve function, the slices run 25, 25 and 10 ms. Only
            // the last is lastSlice, and a quiet last slice returns 0.
            auto left = limited ? deadline - Clock::now() : ServeSlice;
            if (left < Clock::duration::zero())
                left = Clock::duration::zero();
            if (detail::CanServeWindow() && left > ServeSlice) {
                left = ServeSlice;
                lastSlice = false;
            }
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            slice.tv_sec = static_cast<time_t>(seconds.count());
            slice.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
            slicePointer = &slice;
        }
        int events;
        do {
            events = ppoll(fds.data(), fds.size(), slicePointer, nullptr);
        } while (events < 0 && errno == EINTR);
        // Events, an error, or the quiet end of a limited wait return here. An unlimited wait or a
        // quiet middle slice serves the window and waits again.
        if (events != 0 || (lastSlice && limited))
            return events;
        // The flag is checked both before and after serving, since serving may lead to
        // InterruptCalls. Returning 0 sends work to its interruption check.
        if (watchesInterruption && CallsInterrupted())
            return 0;
        detail::ServeWindow();
        if (watchesInterruption && CallsInterrupted())
            return 0;
    }
}

int TimedXmlRpcDispatch::work()
{
    _doClear = false;
    _inWork = true;

    while (!watched.empty()) {
        _endTime = timeout >= 0.0 ? getTime() + timeout : -1.0;

        // One poll entry per descriptor; each kind holds at most 64 of them.
        std::vector<pollfd> fds;
        std::map<int, size_t> slotOf;
        int readers = 0, writers = 0, watchers = 0;
        for (const auto& entry : watched) {
            const int fd = entry.source->getfd();
            // Marked entries, entries that ask for nothing, and closed sockets get no poll slot,
            // so they are also skipped when events are handed out.
            if (entry.removed || entry.mask == 0 || fd < 0)
                continue;
            auto slot = slotOf.find(fd);
            // Sources that share a descriptor share one pollfd; slotOf maps each descriptor to its
            // slot.
            if (slot == slotOf.end()) {
                slot = slotOf.emplace(fd, fds.size()).first;
                fds.push_back(pollfd{fd, 0, 0});
            }
            pollfd& p = fds[slot->second];
            if ((entry.mask & ReadableEvent) && !(p.events & POLLIN) && readers < MaxDescriptorsPerKind) {
                p.events |= POLLIN;
                ++readers;
            }
            if ((entry.mask & WritableEvent) && !(p.events & POLLOUT) && writers < MaxDescriptorsPerKind) {
                p.events |= POLLOUT;
                ++writers;
            }
            if ((entry.mask & Exception) && !(p.events & POLLPRI) && watchers < MaxDescriptorsPerKind) {
                p.events |= POLLPRI;
                ++watchers;
            }
        }

        // The last entry wakes the wait when the program is asked to end.
        const size_t interruptionSlot = fds.size();
        if (watchesInterruption)
            fds.push_back(pollfd{CallInterruptionDescriptor(), POLLIN, 0});

        const int events = waitForEvents(fds, detail::WaitLimit(timeout));
        if (events < 0) {
            XmlRpc::XmlRpcUtil::error("Error in XmlRpcDispatch::work: error in select (%d).", events);
            _inWork = false;
            return WaitFailed;
        }
        // An interruption wins over socket events that arrived in the same wait.
        if (watchesInterruption && (fds[interruptionSlot].revents != 0 || CallsInterrupted())) {
            _inWork = false;
            return Interrupted;
        }
        if (events == 0) {
            _inWork = false;
            return _endTime == 0.0 ? ExitRequested : TimedOut;
        }

        for (auto it = watched.begin(); it != watched.end();) {
            // The iterator moves on before the handlers run, so erasing current leaves it valid.
            auto current = it++;
            if (current->removed)
                continue;
            XmlRpcSource* source = current->source;
            const auto slot = slotOf.find(source->getfd());
            if (slot == slotOf.end())
                continue; // added during this pass: it is waited for next time
            const short ready = fds[slot->second].revents;
            const short asked = fds[slot->second].events;
            // Report readiness the way select does: a hang-up or an error
            // makes a socket readable and writable.
            const bool readable = (asked & POLLIN) && (ready & (POLLIN | POLLHUP | POLLERR));
            const bool writable = (asked & POLLOUT) && (ready & (POLLOUT | POLLERR));
            const bool exceptional = (asked & POLLPRI) && (ready & POLLPRI);
            if (!readable && !writable && !exceptional)
                continue;

            // newMask starts as all ones and is ANDed with each handler's result. A result of 0
            // means the source is done, and all ones leaves the mask unchanged.
            unsigned newMask = static_cast<unsigned>(-1);
            handling = source;
            if (readable && (current->mask & ReadableEvent))
                newMask &= source->handleEvent(ReadableEvent);
            if (writable && (current->mask & WritableEvent) && !current->removed)
                newMask &= source->handleEvent(WritableEvent);
            if (exceptional && (current->mask & Exception) && !current->removed)
                newMask &= source->handleEvent(Exception);
            handling = nullptr;

            if (current->removed) {
                watched.erase(current);
            } else if (newMask == 0) {
                watched.erase(current);
                // A finished source that keeps its connection open stays open and is only no
                // longer watched.
                if (!source->getKeepOpen())
                    source->close();
            } else if (newMask != static_cast<unsigned>(-1)) {
                current->mask = newMask;
            }
        }
        dropMarked();

        // A clear requested during the pass runs now, with _inWork false so it is not deferred
        // again. With watched emptied, the loop then ends.
        if (_doClear) {
            _doClear = false;
            _inWork = false;
            clear();
            _inWork = true;
        }
    }

    _inWork = false;
    return Finished;
}

} // namespace pisetup
