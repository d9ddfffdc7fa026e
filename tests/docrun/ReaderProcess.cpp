#include "ReaderProcess.h"

#include "ReaderWindowRecords.h"
#include "TestEnvironment.h"

#include <csignal>

std::unique_ptr<QProcess> StartProgram(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder, const QString& path)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), path);
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(workingFolder);
    process->start(program, arguments);
    return process;
}

bool EndProcess(qint64 pid)
{
    if (!ReaderWindowRecords::IsRunningReader(pid))
        return true;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    return testsupport::WaitFor([&] { return !ReaderWindowRecords::IsRunningReader(pid); }, 20000);
}
