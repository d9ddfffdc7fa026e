#pragma once
// A bare peer on a loopback address for the cases a well-behaved XML-RPC
// server cannot play: a sensor that accepts a connection and then stays
// silent, or that closes the connection after reading a request. It counts
// connections and the requests it received.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pisetuptest {

class RawHttpPeer {
public:
    enum class Mode { Silent, CloseAfterRequest, Answer };

    // The reply body to a method, or nothing: the peer then closes the
    // connection without a word, each time the method is called.
    using Responder = std::function<std::optional<std::string>(const std::string& method)>;

    // address: a loopback address of the test's own; port 0 picks one.
    RawHttpPeer(std::string address, Mode mode, std::string answerBody = {}, int closeDelayMs = 0);
    // Answers each method as responder says.
    RawHttpPeer(std::string address, Responder responder);

    // The body of a response that carries value (XML of an XmlRpcValue).
    static std::string ResponseBody(const std::string& valueXml);
    ~RawHttpPeer();

    int Port() const { return port; }
    int Connections() const { return connections.load(); }
    int ClosedByPeer() const { return closed.load(); }
    // The method names of the requests received, in order.
    std::vector<std::string> Methods() const;

private:
    void Serve();

    void Listen(const std::string& address);

    const Mode mode;
    const std::string answerBody;
    const Responder responder;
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
