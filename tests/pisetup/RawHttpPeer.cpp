/*
 * Runs a loopback TCP listener on a thread of its own that reads XML-RPC calls, records each
 * method name and, by mode, stays silent, answers, or closes the connection. The constructor binds
 * a free port and then starts the thread. The thread polls the listener and each open connection
 * every 10 ms until the destructor sets stopping and joins it. The method list is shared with the
 * test thread under the mutex, the counters are atomic, and the per-connection buffers live only
 * inside the thread.
 */
#include "RawHttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <stdexcept>

namespace pisetuptest {

RawHttpPeer::RawHttpPeer(std::string address, Mode mode, std::string answerBody, int closeDelayMs)
    : mode(mode), answerBody(std::move(answerBody)), closeDelayMs(closeDelayMs)
{
    Listen(address);
}

RawHttpPeer::RawHttpPeer(std::string address, Responder responder)
    : mode(Mode::Answer), responder(std::move(responder)), closeDelayMs(0)
{
    Listen(address);
}

std::string RawHttpPeer::ResponseBody(const std::string& valueXml)
{
    return "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>" + valueXml
        + "</param></params></methodResponse>\r\n";
}

void RawHttpPeer::Listen(const std::string& address)
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    // Port 0 lets the system choose; getsockname below reads back the one it chose.
    bound.sin_port = 0;
    if (::inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1 || (ntohl(bound.sin_addr.s_addr) >> 24) != 127)
        throw std::invalid_argument("loopback addresses only");
    if (::bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof(bound)) != 0 || ::listen(listener, 8) != 0)
        throw std::runtime_error("cannot listen");
    socklen_t length = sizeof(bound);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);
    port = ntohs(bound.sin_port);
    // Started last, once port is known, so Port() is valid as soon as the constructor returns.
    thread = std::thread([this] { Serve(); });
}

RawHttpPeer::~RawHttpPeer()
{
    stopping = true;
    // After stopping is set, join waits about one poll period of 10 ms at most.
    thread.join();
    ::close(listener);
}

std::vector<std::string> RawHttpPeer::Methods() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return methods;
}

void RawHttpPeer::Serve()
{
    // Per socket: bytes not yet framed into a call, and for CloseAfterRequest the time this peer
    // shuts it.
    struct Connection {
        std::string received;
        bool answered = false;
        std::chrono::steady_clock::time_point closeAt{};
    };
    std::map<int, Connection> open;

    while (!stopping) {
        // Slot 0 is the listener and the rest follow the map, so a socket accepted in this round
        // is first polled in the next.
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        for (const auto& entry : open)
            fds.push_back(pollfd{entry.first, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 10);

        if (fds[0].revents & POLLIN) {
            const int socket = ::accept(listener, nullptr, nullptr);
            if (socket >= 0) {
                open[socket];
                ++connections;
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const int socket = fds[i].fd;
            char buffer[4096];
            const ssize_t got = ::read(socket, buffer, sizeof(buffer));
            // The caller closed or failed; this close is not counted in closed, which counts only
            // closes made by this peer.
            if (got <= 0) {
                ::close(socket);
                open.erase(socket);
                continue;
            }
            Connection& connection = open[socket];
            connection.received.append(buffer, static_cast<size_t>(got));
            size_t end;
            bool hangUp = false;
            // Calls are framed by the closing tag rather than by Content-length, so two calls in
            // one read are each handled and a partial call waits for more bytes.
            while (!hangUp && (end = connection.received.find("</methodCall>")) != std::string::npos) {
                const std::string request = connection.received.substr(0, end);
                // 13 is the length of the closing tag, so the next call starts at the front of the
                // buffer.
                connection.received.erase(0, end + 13);
                const size_t nameStart = request.find("<methodName>");
                const size_t nameEnd = request.find("</methodName>");
                std::string method;
                if (nameStart != std::string::npos && nameEnd != std::string::npos) {
                    // 12 is the length of the opening tag; a request lacking either tag gives an
                    // empty method, which is still answered but not recorded.
                    method = request.substr(nameStart + 12, nameEnd - nameStart - 12);
                    std::lock_guard<std::mutex> lock(mutex);
                    methods.push_back(method);
                }
                if (mode == Mode::Answer) {
                    std::string body = answerBody;
                    if (responder) {
                        const auto answer = responder(method);
                        // An empty optional means hang up: no reply is sent and the socket is
                        // closed below.
                        hangUp = !answer;
                        if (hangUp)
                            break;
                        body = *answer;
                    }
                    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-length: "
                        + std::to_string(body.size()) + "\r\n\r\n" + body;
                    (void)!::write(socket, reply.data(), reply.size());
                } else if (mode == Mode::CloseAfterRequest) {
                    // Each further request moves closeAt, so the close comes closeDelayMs after
                    // the latest one.
                    connection.closeAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(closeDelayMs);
                    connection.answered = true;
                }
            }
            if (hangUp) {
                ::close(socket);
                ++closed;
                open.erase(socket);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto it = open.begin(); it != open.end();) {
            // Silent and Answer connections never set answered, so they stay open until the caller
            // closes them or the peer stops.
            if (it->second.answered && now >= it->second.closeAt) {
                ::close(it->first);
                ++closed;
                it = open.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Sockets still open at the stop are closed without counting in closed.
    for (const auto& entry : open)
        ::close(entry.first);
}

} // namespace pisetuptest
