#pragma once
// The sensor's XML-RPC server: the library's server bound to one loopback
// address, with the call log and the scripted faults applied to every call
// before its method runs. Like a sensor it serves a few clients at a time
// (kMaxClients); a connection beyond them is closed at once. That bound
// stands in for the library's own check of free descriptors, which polls
// every descriptor up to the process's limit on each accepted connection.

#include "FaultScript.h"

#include <xmlrpcpp/XmlRpcServer.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sensorsim {

class RpcServer : public XmlRpc::XmlRpcServer {
public:
    static constexpr int kMaxClients = 32;

    struct Hooks {
        std::function<void()> dropAll;   // the sensor drops every connection
        std::function<void()> afterCall; // a call has been answered
        // Whether the call just run asked for a restart (the question clears it),
        // and the restart, asked for once that call's answer has gone out.
        std::function<bool()> takeRestart;
        std::function<void()> restart;
    };

    RpcServer(FaultScript& script, Hooks hooks);
    ~RpcServer() override;

    // Binds address:port (0 ephemeral); false when it cannot.
    bool Listen(const std::string& address, int port);
    int Port() const { return _port; }
    // Serves until stop is set.
    void Serve(const std::atomic<bool>& stop);
    void Add(const std::string& name, RpcHandler handler);
    // The names of the methods added, in the order they were added.
    std::vector<std::string> MethodNames() const;

    // The sensor-state code scripted for the call that runs now (0 none).
    int InjectedCode() const { return m_injected; }

    // Used by the connections.
    FaultScript& Script() { return m_script; }
    const Hooks& Callbacks() const { return m_hooks; }
    void SetInjectedCode(int code) { m_injected = code; }
    // Connections open now.
    int ClientCount() const { return m_clients; }
    void ClientOpened() { ++m_clients; }
    void ClientClosed() { --m_clients; }

protected:
    unsigned acceptConnection() override;
    XmlRpc::XmlRpcServerConnection* createConnection(int socket) override;

private:
    FaultScript& m_script;
    Hooks m_hooks;
    int m_injected = 0;
    std::atomic<int> m_clients{0};
    std::vector<std::unique_ptr<XmlRpc::XmlRpcServerMethod>> m_methods;
};

} // namespace sensorsim
