#pragma once
// Answers the detection probe on the sensor's address with its found-sensor record.

#include "FoundSensorRecord.h"
#include "SimCore.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sensorsim {

class DetectionResponder {
public:
    explicit DetectionResponder(SimCore& core) : m_core(core) {}
    ~DetectionResponder() { Stop(); }
    bool Bind(const std::string& address, int port);
    void Start();
    void Stop();
    // The record the sensor answers with.
    static T_FoundSensor RecordOf(const SimCore& core);
    // Applied to every answer datagram before it is sent; empty: none.
    void SetAnswerEdit(std::function<void(std::string&)> edit);

private:
    void Serve();

    SimCore& m_core;
    int m_fd = -1;
    std::thread m_thread;
    std::mutex m_editMutex;
    std::function<void(std::string&)> m_answerEdit;
};

} // namespace sensorsim
