/*
 * Binds the XML-RPC library's server to one TCP socket and sends every request through the fault
 * script before its handler runs. Each accepted connection becomes a ScriptedConnection, which
 * records the call and then applies the scripted delay, hang, drop or fault code. Otherwise it
 * runs the registered HandlerMethod, with any scripted sensor-state code readable through
 * InjectedCode only while that call runs. A restart that a call asks for through the hooks waits
 * until that call's answer has left the connection. The server counts open connections, and
 * acceptConnection uses that count to close clients beyond kMaxClients.
 */
#include "RpcServer.h"

#include "TcpLink.h"
#include "VqsResultCodes.h"

#include <xmlrpcpp/XmlRpcServerConnection.h>
#include <xmlrpcpp/XmlRpcServerMethod.h>
#include <xmlrpcpp/XmlRpcSocket.h>

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sensorsim {

namespace {

// Adapts a plain function to the library's method interface; constructing it with the server
// registers its name there, which is how Add makes a method callable.
class HandlerMethod : public XmlRpc::XmlRpcServerMethod {
public:
    HandlerMethod(const std::string& name, XmlRpc::XmlRpcServer* server, RpcHandler handler)
        : XmlRpc::XmlRpcServerMethod(name, server), m_handler(std::move(handler))
    {
    }
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override { m_handler(params, result); }

private:
    RpcHandler m_handler;
};

// A connection that logs each call and applies what was scripted for it.
class ScriptedConnection : public XmlRpc::XmlRpcServerConnection {
public:
    // The base connection is made with deleteOnClose set, so the dispatcher deletes it once it
    // closes, and this constructor and the destructor keep the owner's client count in step with
    // the open connections.
    ScriptedConnection(int fd, RpcServer* server) : XmlRpc::XmlRpcServerConnection(fd, server, true), m_owner(server)
    {
        m_owner->ClientOpened();
    }
    ~ScriptedConnection() override { m_owner->ClientClosed(); }

    unsigned handleEvent(unsigned eventType) override
    {
        // A return of 0 tells the dispatcher to close and drop this connection, which here happens
        // after the answer of a call that set keep-alive off; only then does the deferred restart
        // run.
        const unsigned next = XmlRpc::XmlRpcServerConnection::handleEvent(eventType);
        if (next == 0 && m_restartAfterAnswer) { // the answer is out (or its reader gone)
            m_restartAfterAnswer = false;
            m_owner->Callbacks().restart();
        }
        return next;
    }

protected:
    void executeRequest() override
    {
        XmlRpc::XmlRpcValue params;
        const std::string method = parseRequest(params);
        FaultScript& script = m_owner->Script();
        // The call is recorded before its action is taken, so calls that end up dropped or
        // unanswered still appear in the log.
        script.Record(method, params);
        const ScriptedAction action = script.Take(method);
        // A request that reaches the server while it stops is not served.
        bool running = !script.IsShutDown();
        // Sleep and Hang return false when the server was stopped while they waited, which sends
        // the call down the unanswered path below.
        if (action.delayMs > 0)
            running = script.Sleep(action.delayMs);
        if (action.hang && running)
            running = script.Hang();
        if (!running) { // stopped while it waited: a stopped sensor answers nothing
            _response.clear();
            _keepAlive = false;
            return;
        }
        if (action.drop) {
            m_owner->Callbacks().dropAll();
            _response.clear(); // no answer: the connection closes
            _keepAlive = false;
            return;
        }
        // A nonzero code that is not a sensor-state code becomes an XML-RPC fault and the method
        // never runs; a sensor-state code, or 0, lets the method run and reaches its reply through
        // InjectedCode.
        if (action.code && *action.code != 0 && !vqs::IsSensorStateCode(*action.code)) {
            generateFaultResponse("scripted fault of " + method, *action.code);
        } else {
            // The code is set only around the method's run, so later calls without a scripted code
            // read 0.
            m_owner->SetInjectedCode(action.code.value_or(0));
            XmlRpc::XmlRpcServerConnection::executeRequest();
            m_owner->SetInjectedCode(0);
            const RpcServer::Hooks& hooks = m_owner->Callbacks();
            // takeRestart clears the request it reports, so one request leads to one restart; the
            // restart itself waits in handleEvent until the answer has been sent.
            if (hooks.takeRestart && hooks.takeRestart() && hooks.restart) {
                _keepAlive = false; // the connection ends after this answer
                m_restartAfterAnswer = true;
            }
        }
        // Runs after answered calls and after scripted faults, but not on the stopped or dropped
        // paths, which return earlier.
        if (m_owner->Callbacks().afterCall)
            m_owner->Callbacks().afterCall();
    }

private:
    RpcServer* m_owner;
    bool m_restartAfterAnswer = false;
};

} // namespace

RpcServer::RpcServer(FaultScript& script, Hooks hooks) : m_script(script), m_hooks(std::move(hooks))
{
    enableIntrospection(true);
}

RpcServer::~RpcServer()
{
    shutdown();
    // Clearing here destroys the methods while the server they remove themselves from still
    // exists.
    m_methods.clear(); // each method takes itself off this server
}

bool RpcServer::Listen(const std::string& address, int port)
{
    const int fd = sensorwire::ListenTcp(address, port);
    if (fd < 0)
        return false;
    // The library's dispatcher serves many sockets from one thread, so the listening socket must
    // not block it.
    XmlRpc::XmlRpcSocket::setNonBlocking(fd);
    setfd(fd);
    // Reads the bound port back, so a request for port 0 reports the port the system picked.
    _port = sensorwire::LocalPort(fd);
    get_dispatch()->addSource(this, XmlRpc::XmlRpcDispatch::ReadableEvent);
    return true;
}

void RpcServer::Serve(const std::atomic<bool>& stop)
{
    // Each work call waits at most 0.05 seconds for events, so a set stop is noticed within about
    // that time once any call in progress returns.
    while (!stop)
        work(0.05);
}

void RpcServer::Add(const std::string& name, RpcHandler handler)
{
    m_methods.push_back(std::make_unique<HandlerMethod>(name, this, std::move(handler)));
}

std::vector<std::string> RpcServer::MethodNames() const
{
    std::vector<std::string> names;
    for (const auto& method : m_methods)
        names.push_back(method->name());
    return names;
}

unsigned RpcServer::acceptConnection()
{
    // accept4 makes the new socket non-blocking and close-on-exec in one step.
    const int fd = ::accept4(getfd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        // These errors mean that no connection is waiting or that it vanished before it was taken;
        // the listening socket stays watched.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
            return XmlRpc::XmlRpcDispatch::ReadableEvent;
        // Out of descriptors: the listening socket rests a while, as the
        // library's own server lets it.
        _accept_error = true;
        _accept_retry_time_sec = _disp.getTime() + ACCEPT_RETRY_INTERVAL_SEC;
        return 0;
    }
    // With 32 connections open, a 33rd is accepted and closed at once, so the client sees the
    // connection end rather than wait.
    if (ClientCount() >= kMaxClients) {
        ::close(fd);
        return XmlRpc::XmlRpcDispatch::ReadableEvent;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    _disp.addSource(createConnection(fd), XmlRpc::XmlRpcDispatch::ReadableEvent);
    return XmlRpc::XmlRpcDispatch::ReadableEvent;
}

XmlRpc::XmlRpcServerConnection* RpcServer::createConnection(int socket)
{
    return new ScriptedConnection(socket, this);
}

} // namespace sensorsim
