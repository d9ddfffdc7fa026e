/*
 * Tests posting user events to a QObject from another thread. Each event carries two integers and,
 * optionally, its own copy of a sensor record, and all events arrive on the receiver's thread in
 * posting order. Posting to no object fails.
 */
#include "WmUserEvent.h"
#include "TestEnvironment.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class Receiver : public QObject {
public:
    struct Got {
        int wParam;
        std::intptr_t lParam;
        bool hasRecord;
        std::uint8_t firstByte;
        Qt::HANDLE thread;
    };
    std::vector<Got> got;

    // Records only WmUserEvent-type events, together with the thread that handled them; any other
    // event goes on to QObject::event.
    bool event(QEvent* e) override
    {
        if (e->type() != platform::WmUserEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<platform::WmUserEvent*>(e);
        got.push_back({m->WParam(), m->LParam(), m->Record().has_value(),
                       m->Record() ? (*m->Record())[0] : std::uint8_t(0), QThread::currentThreadId()});
        return true;
    }
};

} // namespace

TEST(WmUserEvent, PostedFromWorkersArriveOnTheReceiversThreadInOrder)
{
    Receiver receiver;
    platform::FoundSensorRecord record{};
    record[0] = 0xAB;
    record[383] = 0xCD;
    std::thread worker([&] {
        platform::PostWmUser(&receiver, 10002, -4006);
        platform::PostWmUser(&receiver, 4900, record);
        record[0] = 0; // the event carries its own copy
        platform::PostWmUser(&receiver, 4901, 0);
    });
    worker.join();
    // Delivery happens later, so the test waits until all three events have been handled.
    ASSERT_TRUE(testsupport::WaitFor([&] { return receiver.got.size() == 3; }));
    EXPECT_EQ(receiver.got[0].wParam, 10002);
    EXPECT_EQ(receiver.got[0].lParam, -4006);
    EXPECT_FALSE(receiver.got[0].hasRecord);
    EXPECT_EQ(receiver.got[1].wParam, 4900);
    EXPECT_TRUE(receiver.got[1].hasRecord);
    // 0xAB shows the copy was taken at posting, because the worker cleared byte 0 afterwards.
    EXPECT_EQ(receiver.got[1].firstByte, 0xAB);
    EXPECT_EQ(receiver.got[2].wParam, 4901);
    for (const auto& g : receiver.got)
        EXPECT_EQ(g.thread, QThread::currentThreadId());
}

TEST(WmUserEvent, NoWindowIsRefused)
{
    EXPECT_FALSE(platform::PostWmUser(nullptr, 10000, 0));
}
