#pragma once
// A bare peer on a loopback address for the cases a well-behaved XML-RPC
// server cannot play: a sensor that accepts a connection and then stays
// silent, or that closes the connection after reading a request. It counts
// connections and the requests it received.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pisetuptest {

class RawHttpPeer {
public:
    enum class Mode { Silent, CloseAfterRequest, Answer };

    // address: a loopback address of the test's own; port 0 picks one.
    RawHttpPeer(std::string address, Mode mode, std::string answerBody = {}, int closeDelayMs = 0);
    ~RawHttpPeer();

    int Port() const { return port; }
    int Connections() const { return connections.load(); }
    int ClosedByPeer() const { return closed.load(); }
    // The method names of the requests received, in order.
    std::vector<std::string> Methods() const;

private:
    void Serve();

    const Mode mode;
    const std::string answerBody;
    const int closeDelayMs;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> connections{0};
    std::atomic<int> closed{0};
    mutable std::mutex mutex;
    std::vector<std::string> methods;
    std::thread thread;
};

} // namespace pisetuptest
