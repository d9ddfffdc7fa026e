#pragma once
// The sensor's video port: live picture streams and the connection watch
// sessions of the library, each served on a thread of its own.

#include "SimCore.h"

#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace sensorsim {

class VideoServer {
public:
    explicit VideoServer(SimCore& core) : m_core(core) {}
    ~VideoServer() { Stop(); }
    bool Listen(const std::string& address, int port);
    int Port() const { return m_port; }
    void Start();
    void Stop();

private:
    struct Client {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void Accept();
    void Serve(int fd, unsigned generation);
    void Stream(int fd, unsigned generation);
    void Watch(int fd, unsigned generation);
    bool Ended(unsigned generation) const;

    SimCore& m_core;
    int m_listenFd = -1;
    int m_port = 0;
    std::thread m_acceptor;
    std::mutex m_clientsMutex;
    std::list<std::unique_ptr<Client>> m_clients;
};

} // namespace sensorsim
