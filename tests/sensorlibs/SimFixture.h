/*
 * SetUp starts the sensor on kAddress and connects the library with sink as its window, so derived
 * tests start connected unless they replace SetUp. TearDown closes all of the library's
 * connections before stopping the sensor.
 */
#pragma once
// A simulated sensor on a loopback address of the test, a window that
// records the WM_USER messages it gets, and a connection of the library.

#include "SimSensor.h"
#include "TestEnvironment.h"
#include "WmUserEvent.h"
#include "vqs510comm.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <utility>
#include <vector>

class MessageSink : public QObject {
public:
    bool event(QEvent* event) override
    {
        // Only WmUserEvent is recorded; every other event goes to QObject as usual.
        if (event->type() != platform::WmUserEvent::EventType())
            return QObject::event(event);
        auto* message = static_cast<platform::WmUserEvent*>(event);
        messages.emplace_back(message->WParam(), message->LParam());
        // A record is kept only when the message carries one.
        if (message->Record())
            records.push_back(*message->Record());
        return true;
    }
    int Count(int wParam) const
    {
        int count = 0;
        for (const auto& message : messages)
            count += message.first == wParam ? 1 : 0;
        return count;
    }
    std::vector<std::pair<int, std::intptr_t>> messages;
    std::vector<platform::FoundSensorRecord> records;
};

class SimFixture : public ::testing::Test {
protected:
    static constexpr const char* kAddress = "127.0.3.2";

    void StartSensor(sensorsim::SimOptions options = {})
    {
        // Only an address left at its default is moved to kAddress, so a test may choose its own.
        if (options.address == sensorsim::SimOptions{}.address)
            options.address = kAddress;
        options.detectionPort = -1;
        sensor = std::make_unique<sensorsim::SimSensor>(options);
        ASSERT_EQ(sensor->Start(), 0);
    }

    int ConnectLibrary()
    {
        char version[256] = {};
        char type[256] = {};
        // The texts are stored even when Connect fails, so tests can check that they stay empty.
        const int code = Connect(&sink, sensor->Options().address.c_str(), sensor->XmlRpcPort(), version, type);
        connectedVersion = version;
        connectedType = type;
        return code;
    }

    void SetUp() override
    {
        StartSensor();
        ASSERT_EQ(ConnectLibrary(), 0);
    }

    void TearDown() override
    {
        // Runs even if no connection was made, and sensor may be null if a test's own SetUp never
        // started one.
        CloseAllConnections();
        if (sensor)
            sensor->Stop();
    }

    MessageSink sink;
    std::unique_ptr<sensorsim::SimSensor> sensor;
    std::string connectedVersion;
    std::string connectedType;
};
