#pragma once
// A simulated sensor that the sensor library is connected to, for page
// tests without worker threads: the calls a page makes on the sensor at
// once reach it and are taken, as on a connected window.

#include "SimulatedSensorRig.h"
#include "vqs510comm.h"

#include <gtest/gtest.h>

class DirectCallSensor {
public:
    DirectCallSensor() : m_sim(testsupport::MakeTestSensor())
    {
        if (m_sim->Start() != 0)
            return;
        char version[256] = {};
        char type[256] = {};
        const QByteArray ip = QByteArray::fromStdString(m_sim->Options().address);
        m_connected = Connect(nullptr, ip.constData(), m_sim->XmlRpcPort(), version, type) == 0;
    }
    ~DirectCallSensor()
    {
        CloseAllConnections();
        m_sim->Stop();
    }
    DirectCallSensor(const DirectCallSensor&) = delete;
    DirectCallSensor& operator=(const DirectCallSensor&) = delete;

    bool Connected() const { return m_connected; }
    sensorsim::SimSensor& Sim() { return *m_sim; }

private:
    std::unique_ptr<sensorsim::SimSensor> m_sim;
    bool m_connected = false;
};
