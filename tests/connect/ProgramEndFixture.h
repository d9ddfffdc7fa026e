#pragma once
// The main program in a child process (program_end_child), connected to
// this test's simulated sensor and live, for the ways that process ends.

#include "ChildProcess.h"
#include "SimulatedSensorRig.h"
#include "SingleInstanceLock.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// Exit ends the program within 2 s, with a sensor that stopped answering too.
constexpr int kProgramEndMs = 2000;

inline QString LoadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readAll().trimmed()) : QString();
}

class ProgramEnd : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (sim) {
            sim->ReleaseHang();
            sim->Stop();
        }
    }

    // The child, live, until it has printed line. It is started before the
    // sensor, while this process runs one thread.
    void StartChild(const char* mode, const QByteArray& line)
    {
        const QString registry = testsupport::FreshFolder(QStringLiteral("registry")) + QStringLiteral("/store.ini");
        ASSERT_TRUE(child.Start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("program_end_child")),
                                {QString::fromLatin1(mode), registry}));
        sim = testsupport::MakeTestSensor();
        ASSERT_EQ(sim->Start(), 0);
        child.Write(QByteArray::fromStdString(sim->Address()) + ' ' + QByteArray::number(sim->XmlRpcPort()) + '\n');
        ASSERT_TRUE(child.WaitForLine(line, 90000)) << "no \"" << line.constData() << "\" from the child";
        ASSERT_TRUE(child.Running()) << "the child ended with " << child.ExitCode();
    }

    // Another start would get the instance lock now.
    static bool NextStartGetsIn()
    {
        platform::SingleInstanceLock next(QStringLiteral("DUDURE"));
        return next.TryAcquire();
    }

    std::unique_ptr<sensorsim::SimSensor> sim;
    testsupport::ChildProcess child;
};

