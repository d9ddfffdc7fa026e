// A peer that answers with broken or cut-short messages must give error
// results, never a crash or a read beyond a buffer.

#include "LiveStream.h"
#include "RpcCall.h"
#include "TcpLink.h"
#include "VqsResultCodes.h"
#include "VqsWire.h"
#include "WmUserEvent.h"
#include "vqs510comm.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every FakePeer listens on this address at port 0, so the system picks a free port, which
// LocalPort reads back.
constexpr const char* kPeer = "127.0.3.50";

// Accepts connections and answers each with the same bytes, then closes.
class FakePeer {
public:
    // With readRequest false the peer sends its answer without reading the request first.
    explicit FakePeer(std::string answer, bool readRequest = true)
        : m_answer(std::move(answer)), m_readRequest(readRequest)
    {
        m_fd = sensorwire::ListenTcp(kPeer, 0);
        m_port = sensorwire::LocalPort(m_fd);
        // The thread starts last because Serve reads m_fd, which must already be set.
        m_thread = std::thread([this] { Serve(); });
    }
    // Setting m_stop ends Serve within one 50 ms poll. The socket is closed only after the join,
    // so Serve never polls a closed descriptor.
    ~FakePeer()
    {
        m_stop = true;
        m_thread.join();
        sensorwire::CloseSocket(m_fd);
    }
    int Port() const { return m_port; }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                continue;
            // Reading and sending share one deadline of one second, so a client that never reads
            // cannot hold the peer longer than that.
            const auto deadline = sensorwire::Clock::now() + std::chrono::seconds(1);
            if (m_readRequest) {
                char buffer[4096];
                // A single read of up to 4096 bytes; the answer goes out whether or not the whole
                // request arrived.
                sensorwire::ReceiveSome(client, buffer, sizeof buffer, deadline);
            }
            sensorwire::SendAll(client, m_answer.data(), m_answer.size(), deadline);
            ::shutdown(client, SHUT_RDWR);
            sensorwire::CloseSocket(client);
        }
    }

    std::string m_answer;
    bool m_readRequest;
    int m_fd = -1;
    int m_port = 0;
    // Atomic because the test thread writes it while Serve reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// With no length given, Content-length is the body's size. A given text lets a case claim a length
// the body does not have, for example a body cut to 60 bytes with the full answer's length.
std::string Http(const std::string& body, const std::string& length = "")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-length: "
           + (length.empty() ? std::to_string(body.size()) : length) + "\r\n\r\n" + body;
}

// A complete Connect answer: code 0, version 4041, type VQS510KL and videoPort 1. Connect then
// fails at the live port, as the last case of ConnectToBrokenPeerFails expects.
const std::string kGoodConnect =
    "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
    "<member><name>code</name><value><i4>0</i4></value></member>"
    "<member><name>value</name><value><struct>"
    "<member><name>version</name><value>4041</value></member>"
    "<member><name>type</name><value>VQS510KL</value></member>"
    "<member><name>videoPort</name><value><i4>1</i4></value></member>"
    "</struct></value></member></struct></value></param></params></methodResponse>";

// An answer whose value is an array nested levels deep.
std::string Nested(int levels)
{
    // For example, levels 2 wraps the single <value><i4>1</i4></value> in two <value><array><data>
    // openings and their closings.
    std::string body = "<?xml version=\"1.0\"?><methodResponse><params><param>";
    for (int i = 0; i < levels; ++i)
        body += "<value><array><data>";
    body += "<value><i4>1</i4></value>";
    for (int i = 0; i < levels; ++i)
        body += "</data></array></value>";
    return body + "</param></params></methodResponse>";
}

} // namespace

// Each case gets a fresh peer and a 2000 ms limit. Only the kind of outcome is checked, so a crash
// or hang would show as a failed or stuck test.
TEST(MalformedPeer, BrokenAnswersAreErrors)
{
    struct Case {
        const char* what;
        std::string answer;
        sensorwire::RpcOutcome::Kind expected;
    };
    const Case cases[] = {
        {"nothing at all", "", sensorwire::RpcOutcome::Dropped},
        {"not HTTP", "hello there\r\n\r\n", sensorwire::RpcOutcome::Malformed},
        {"HTTP error", "HTTP/1.1 500 Oops\r\nContent-length: 0\r\n\r\n", sensorwire::RpcOutcome::Malformed},
        {"header never ends", std::string(70000, 'h'), sensorwire::RpcOutcome::Malformed},
        {"body cut short", Http(kGoodConnect.substr(0, 60), std::to_string(kGoodConnect.size())),
         sensorwire::RpcOutcome::Malformed},
        {"absurd length", Http("", "99999999999999999999"), sensorwire::RpcOutcome::Malformed},
        {"no XML", Http("<<<>>>&&&"), sensorwire::RpcOutcome::Malformed},
        {"response cut inside a value", Http("<methodResponse><params><param><value><struct><member><name>co"),
         sensorwire::RpcOutcome::Malformed},
        {"fault without code", Http("<methodResponse><fault><value><struct></struct></value></fault></methodResponse>"),
         sensorwire::RpcOutcome::Malformed},
        {"good answer", Http(kGoodConnect), sensorwire::RpcOutcome::Ok},
        // Tens of thousands of levels overflow the parser's stack; a few
        // thousand cost seconds and hundreds of MB. Neither is parsed.
        {"nested 50000 deep", Http(Nested(50000)), sensorwire::RpcOutcome::Malformed},
        {"nested 3000 deep", Http(Nested(3000)), sensorwire::RpcOutcome::Malformed},
        {"nested as deep as real answers", Http(Nested(10)), sensorwire::RpcOutcome::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePeer peer(c.answer);
        XmlRpc::XmlRpcValue params, result;
        // Params stays empty; only the answer matters here.
        const auto outcome = sensorwire::CallRpc(kPeer, peer.Port(), "vqs.Connect", params, result, 2000);
        EXPECT_EQ(outcome.kind, c.expected);
    }
}

// Connect is called with no window, so no message can be posted.
TEST(MalformedPeer, ConnectToBrokenPeerFails)
{
    struct Case {
        const char* what;
        std::string answer;
        int expected;
    };
    const Case cases[] = {
        {"garbage", "garbage", vqs::kMalformedReply},
        {"answer without texts",
         Http("<methodResponse><params><param><value><struct><member><name>code</name><value><i4>0</i4></value>"
              "</member></struct></value></param></params></methodResponse>"),
         vqs::kMalformedReply},
        {"no live port behind the answer", Http(kGoodConnect), vqs::kConnectFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePeer peer(c.answer);
        char version[256] = {}, type[256] = {};
        EXPECT_EQ(Connect(nullptr, kPeer, peer.Port(), version, type), c.expected);
        // Whatever the failure, the type text stays empty.
        EXPECT_STREQ(type, "");
    }
}

TEST(MalformedPeer, RecordsOfTheWrongShapeAreRefused)
{
    using sensorwire::XmlRpcValue;
    XmlRpcValue shortFrontend;
    // A frontend record of only six elements is refused.
    shortFrontend.setSize(6);
    for (int i = 0; i < 6; ++i)
        shortFrontend[i] = i;
    EXPECT_THROW(sensorwire::ToFrontend(shortFrontend), XmlRpc::XmlRpcException);
    XmlRpcValue network;
    network["dhcp"] = 1;
    network["ip"] = 5; // not a text
    EXPECT_THROW(sensorwire::ToNetwork(network), XmlRpc::XmlRpcException);
    XmlRpcValue rois;
    rois.setSize(129);
    // 129 entries against a limit of 128 are refused.
    EXPECT_THROW(sensorwire::ToRois(rois, 128), XmlRpc::XmlRpcException);
    XmlRpcValue text("x");
    EXPECT_THROW(sensorwire::ToRanges(text), XmlRpc::XmlRpcException);
    // Numbers that are none, or too large for the record's float, are refused
    // where they arrive instead of reaching conversions as undefined values.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        // Starting from a valid record means point1 is the only bad member.
        XmlRpcValue points = sensorwire::FromSwitchPoints(T_SwitchPoints{});
        points["point1"] = bad;
        EXPECT_THROW(sensorwire::ToSwitchPoints(points), XmlRpc::XmlRpcException) << bad;
    }
    XmlRpcValue fine = sensorwire::FromSwitchPoints(T_SwitchPoints{});
    fine["point1"] = 12.5;
    // 12.5 is exact in a float, so the value read back must equal it.
    EXPECT_FLOAT_EQ(sensorwire::ToSwitchPoints(fine).Point1, 12.5f);
}

TEST(MalformedPeer, TextsAreCopiedWithinTheirFields)
{
    T_NetworkParams params;
    // Filling with 'x' shows any byte the copy did or did not write.
    std::memset(&params, 'x', sizeof params);
    // Forty characters do not fit the field, so the copy is cut and terminated inside it.
    sensorwire::CopyText(params.IPAddress, sizeof params.IPAddress, std::string(40, '1'));
    EXPECT_EQ(params.IPAddress[15], 0);
    EXPECT_EQ(params.SubnetMask[0], 'x') << "the next field is untouched";
    char field[4] = {'a', 'b', 'c', 'd'}; // no terminator
    // Without a terminator, TextOf stops at the end of the array.
    EXPECT_EQ(sensorwire::TextOf(field), "abcd");
}

TEST(MalformedPeer, BrokenLiveStreamGivesAnErrorResult)
{
    // The first stream starts with "XXXX" where the frame header belongs. The second starts with a
    // "VQSF" header and ends five bytes later.
    const std::string badFrame = std::string("XXXX") + std::string(8, '\0') + std::string(100, 'p');
    for (const std::string& stream : {badFrame, std::string("VQSF\x01\0\0\0\x10\0\0\0", 12) + "short"}) {
        FakePeer peer(stream);
        vqs::LiveStream live;
        // Start succeeds on both streams; the broken data shows only when a picture is fetched.
        ASSERT_EQ(live.Start(kPeer, peer.Port(), 1000), 0);
        std::vector<float> picture(kPicturePixels);
        T_PictureHeader header{};
        int code = vqs::kNoPicture;
        // Polls up to 100 times, 20 ms apart (about 2 s), while no picture has arrived.
        for (int i = 0; i < 100 && code == vqs::kNoPicture; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            code = live.Fetch(vqs::PictureKind::Distance, picture.data(), &header);
        }
        // The stream must fail with an error instead of reporting no picture forever.
        EXPECT_EQ(code, vqs::kLiveStreamFailed);
    }
}
