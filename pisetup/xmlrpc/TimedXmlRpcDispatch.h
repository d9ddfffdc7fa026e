#pragma once
// The library's event loop with a time-out per wait: each wait for socket
// activity is bounded by `timeout`, not the call as a whole, so a sensor that
// answers slowly but steadily is never cut off, while a silent one is noticed.
// A source removed from within its own event handler is only marked and is
// dropped once the handler has returned, so the loop never walks a freed entry.

#include <xmlrpcpp/XmlRpcDispatch.h>

#include <poll.h>

#include <chrono>
#include <list>
#include <vector>

namespace pisetup {

class TimedXmlRpcDispatch : public XmlRpc::XmlRpcDispatch {
public:
    enum WorkResult {
        TimedOut = 0,      // no event on any watched socket within the time-out
        ExitRequested = 1, // no event, and exit() had set the end time to 0
        Finished = 2,      // no source left to watch
        WaitFailed = 3,    // the wait on the sockets failed
        Interrupted = 4    // the program is ending (CallInterruption.h)
    };

    // Seconds; negative: every wait is without limit. Set before each work().
    double timeout = -1.0;
    // False for a call that goes out even while the program ends (the
    // closing log-off, bounded by its own limit).
    bool watchesInterruption = true;

    void addSource(XmlRpc::XmlRpcSource* source, unsigned eventMask);
    void removeSource(XmlRpc::XmlRpcSource* source);
    void setSourceEvents(XmlRpc::XmlRpcSource* source, unsigned eventMask);
    void exit();
    void clear();

    int work();

    bool isWatching(const XmlRpc::XmlRpcSource* source) const;

private:
    struct WatchedSource {
        XmlRpc::XmlRpcSource* source;
        unsigned mask;
        bool removed;
    };

    void dropMarked();
    // One wait for socket activity of at most limit seconds (negative: none),
    // serving the window meanwhile (CallWait.h). ppoll's result.
    int waitForEvents(std::vector<pollfd>& fds, double limit);
    static constexpr std::chrono::milliseconds ServeSlice{25};
    static constexpr int MaxDescriptorsPerKind = 64;

    std::list<WatchedSource> watched;
    XmlRpc::XmlRpcSource* handling = nullptr;
};

} // namespace pisetup
