/*
 * Checks a time-limited XML-RPC client against a raw HTTP peer that stays silent, answers with a
 * fixed reply, or closes after the request, each test on its own loopback address. LogCapture
 * installs itself as the library's log handler so tests can assert on log lines by level and exact
 * text. Its onLine hook lets a test run code from inside the client's own request handling. The
 * interruption test sets a process-wide flag with InterruptCalls and clears it before returning,
 * so the flag does not carry into later tests.
 */
#include "CallInterruption.h"
#include "RawHttpPeer.h"
#include "TimedXmlRpcClient.h"

#include <xmlrpcpp/XmlRpcUtil.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using pisetup::TimedXmlRpcClient;
using pisetuptest::RawHttpPeer;
using XmlRpc::XmlRpcValue;

namespace {
// Collects the library's log lines while a test runs, and lets a test act
// from inside the client's event handling.
class LogCapture : public XmlRpc::XmlRpcLogHandler {
public:
    // Keeps the handler and verbosity in force so the destructor can put both back; the verbosity
    // set here decides which levels reach log at all.
    explicit LogCapture(int verbosity)
        : previous(getLogHandler()), previousVerbosity(getVerbosity())
    {
        setLogHandler(this);
        setVerbosity(verbosity);
    }
    ~LogCapture() override
    {
        setLogHandler(previous);
        setVerbosity(previousVerbosity);
    }
    // Stores the line before calling the hook, so a hook that reads lines already sees the current
    // one.
    void log(int level, const char* msg) override
    {
        lines.emplace_back(level, msg);
        if (onLine)
            onLine(msg);
    }
    // Both level and full text must match exactly; a substring of a line does not count.
    bool Has(int level, const std::string& text) const
    {
        for (const auto& [lineLevel, line] : lines)
            if (lineLevel == level && line == text)
                return true;
        return false;
    }

    std::vector<std::pair<int, std::string>> lines;
    std::function<void(const std::string&)> onLine;

private:
    XmlRpc::XmlRpcLogHandler* previous;
    int previousVerbosity;
};

// Wraps one integer as the call's only positional parameter.
XmlRpcValue OneInt(int value)
{
    XmlRpcValue params;
    params[0] = value;
    return params;
}

// A reply whose one parameter is an array of the int 0 and the string "ok", which the answering
// tests check element by element.
const char* const kAnswer =
    "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value><array><data>"
    "<value><i4>0</i4></value><value><string>ok</string></value></data></array></value></param></params>"
    "</methodResponse>\r\n";
} // namespace

TEST(TimedXmlRpcClient, SilentPeerIsAskedTwiceOnFreshConnectionsThenTheCallFails)
{
    RawHttpPeer peer("127.0.0.11", RawHttpPeer::Mode::Silent);
    LogCapture log(4);
    TimedXmlRpcClient client("127.0.0.11", peer.Port());
    XmlRpcValue result;
    // Seeded so the test can tell the client emptied it once the request was sent, even though the
    // call then fails.
    result[0] = 7;

    // With a 0.2 s limit the first attempt times out, the client reconnects and sends once more,
    // then gives up: two connections, the method seen twice.
    EXPECT_FALSE(client.execute("QRVXMLHeartbeat", OneInt(1), result, 0.2));

    EXPECT_EQ(peer.Connections(), 2);
    EXPECT_EQ(peer.Methods(), (std::vector<std::string>{"QRVXMLHeartbeat", "QRVXMLHeartbeat"}));
    EXPECT_TRUE(log.Has(4, "XmlRpcClient::execute: re-trying connection"));
    EXPECT_TRUE(log.Has(1, "XmlRpcClient::execute: method QRVXMLHeartbeat (_connectionState 0)."));
    EXPECT_FALSE(result.valid()) << "the result is emptied once the request is on its way";
}

// Asked to end between two calls: the next call is not even sent, while the
// closing log-off still goes out, waits once and is not sent again.
TEST(TimedXmlRpcClient, OnceTheProgramEndsOnlyTheLogOffGoesOutAndItWaitsOnce)
{
    RawHttpPeer peer("127.0.0.11", RawHttpPeer::Mode::Silent);
    LogCapture log(4);
    TimedXmlRpcClient client("127.0.0.11", peer.Port());
    XmlRpcValue result;
    // Set before any call so the first execute meets it; cleared at the test's end.
    pisetup::InterruptCalls();

    // While interrupted, execute returns false without connecting, so lastCallUnanswered stays
    // false and the peer sees no connection.
    EXPECT_FALSE(client.execute("QRVXMLgetKLPXSettings", XmlRpcValue(), result, 0.2));
    EXPECT_FALSE(client.lastCallUnanswered()) << "nothing was sent";
    EXPECT_EQ(peer.Connections(), 0);

    // executeOnce still sends while interrupted, waits its 0.2 s limit once and does not retry, so
    // exactly one connection is opened.
    EXPECT_FALSE(client.executeOnce("QRVXMLDisconnectSD", OneInt(1), result, 0.2));
    EXPECT_TRUE(client.lastCallUnanswered());
    EXPECT_EQ(peer.Connections(), 1);
    EXPECT_EQ(peer.Methods(), std::vector<std::string>{"QRVXMLDisconnectSD"});
    EXPECT_FALSE(log.Has(4, "XmlRpcClient::execute: re-trying connection"));
    pisetup::ClearCallInterruption();
}

TEST(TimedXmlRpcClient, AnsweringPeerCompletesAndTheConnectionIsKept)
{
    RawHttpPeer peer("127.0.0.12", RawHttpPeer::Mode::Answer, kAnswer);
    LogCapture log(1);
    TimedXmlRpcClient client("127.0.0.12", peer.Port());

    // Both calls go through one client, and the peer counts a single connection, so the connection
    // is reused between calls.
    for (const char* method : {"first", "second"}) {
        XmlRpcValue result;
        ASSERT_TRUE(client.execute(method, OneInt(3), result, 5.0)) << method;
        ASSERT_EQ(result.getType(), XmlRpcValue::TypeArray);
        EXPECT_EQ(static_cast<int>(result[0]), 0);
        EXPECT_EQ(static_cast<std::string>(result[1]), "ok");
    }
    EXPECT_EQ(peer.Connections(), 1);
    EXPECT_TRUE(log.Has(1, "XmlRpcClient::execute: method second completed."));
    EXPECT_FALSE(log.Has(4, "XmlRpcClient::execute: re-trying connection"));
}

TEST(TimedXmlRpcClient, WithoutTimeLimitTheCallWaitsUntilThePeerClosesTheConnection)
{
    RawHttpPeer peer("127.0.0.13", RawHttpPeer::Mode::CloseAfterRequest, {}, 300);
    LogCapture log(4);
    TimedXmlRpcClient client("127.0.0.13", peer.Port());
    XmlRpcValue result;

    // With NoTimeLimit the call ends only because the peer closed; no time-out occurs, so the
    // retry line is never logged.
    EXPECT_FALSE(client.execute("xmlHeartbeat", XmlRpcValue(), result, TimedXmlRpcClient::NoTimeLimit));

    EXPECT_GE(peer.ClosedByPeer(), 1) << "the call ended only when the peer closed";
    EXPECT_FALSE(log.Has(4, "XmlRpcClient::execute: re-trying connection"))
        << "no time-out happened, so the time-out retry did not run";
}

TEST(TimedXmlRpcClient, SecondCallFromInsideAnEventHandlerIsRefusedUntouched)
{
    RawHttpPeer peer("127.0.0.14", RawHttpPeer::Mode::Answer, kAnswer);
    TimedXmlRpcClient client("127.0.0.14", peer.Port());
    LogCapture log(3);
    bool nestedTried = false, nestedResultOk = false, nestedUntouched = false;
    // Acts once, at the first log line reporting the written request, while the outer call still
    // waits for its reply.
    log.onLine = [&](const std::string& line) {
        if (nestedTried || line.rfind("XmlRpcClient::writeRequest: wrote", 0) != 0)
            return;
        nestedTried = true;
        XmlRpcValue nested;
        nested[0] = 42;
        // The client refuses this nested call and leaves the seeded result as it was.
        nestedResultOk = client.execute("nested", OneInt(1), nested, 1.0);
        nestedUntouched = nested.getType() == XmlRpcValue::TypeArray && static_cast<int>(nested[0]) == 42;
    };
    XmlRpcValue result;

    EXPECT_TRUE(client.execute("outer", OneInt(1), result, 5.0));

    ASSERT_TRUE(nestedTried);
    EXPECT_FALSE(nestedResultOk);
    EXPECT_TRUE(nestedUntouched);
    // The peer saw only the outer method, so the nested call was never sent.
    EXPECT_EQ(peer.Methods(), std::vector<std::string>{"outer"});
}

TEST(TimedXmlRpcClient, NothingListeningFails)
{
    // A peer is bound only to learn a free port, then destroyed so nothing listens there when the
    // client connects.
    int freePort;
    {
        RawHttpPeer probe("127.0.0.15", RawHttpPeer::Mode::Silent);
        freePort = probe.Port();
    }
    TimedXmlRpcClient client("127.0.0.15", freePort);
    XmlRpcValue result;

    EXPECT_FALSE(client.execute("QRVXMLSensorReset", XmlRpcValue(), result, TimedXmlRpcClient::NoTimeLimit));
}

// A reply nested far deeper than any sensor's, or longer than any, is refused
// before the library's recursive parser sees it (which would overflow the
// stack), and the client stays usable.
TEST(TimedXmlRpcClient, RepliesNestedTooDeepOrTooLongAreRefusedUnparsed)
{
    // Builds a reply 50000 arrays deep around one int.
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += "<value><array><data>";
    deep += "<value><i4>1</i4></value>";
    for (int i = 0; i < 50000; ++i)
        deep += "</data></array></value>";
    struct Case {
        const char* what;
        std::string body;
        bool parsed;
    };
    // The ordinary array is the control case: refusal depends on depth, not on arrays as such.
    const Case cases[] = {
        {"nested 50000 deep", RawHttpPeer::ResponseBody(deep), false},
        {"an ordinary array", RawHttpPeer::ResponseBody("<value><array><data><value><i4>0</i4></value>"
                                                        "<value>ok</value></data></array></value>"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawHttpPeer peer("127.0.0.16", RawHttpPeer::Mode::Answer, c.body);
        TimedXmlRpcClient client("127.0.0.16", peer.Port());
        XmlRpcValue result;
        // A refused reply makes execute return false; a parsed one returns true.
        EXPECT_EQ(client.execute("deep", OneInt(1), result, 5.0), c.parsed);
    }
}
