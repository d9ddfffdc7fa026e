/*
 * Starts test programs with a chosen PATH and working folder, and stops a reader by its pid.
 * StartProgram returns the QProcess that owns the child, leaving waiting and ending to the caller.
 * EndProcess asks ReaderWindowRecords whether the pid still belongs to a running reader.
 */
#include "ReaderProcess.h"

#include "ReaderWindowRecords.h"
#include "TestEnvironment.h"

#include <csignal>

std::unique_ptr<QProcess> StartProgram(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder, const QString& path)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PATH is replaced, not extended, so only programs in the given folder are found.
    environment.insert(QStringLiteral("PATH"), path);
    // The built programs carry the leak checker; what the system libraries
    // leave behind is suppressed for them as for the tests.
    if (!environment.contains(QStringLiteral("LSAN_OPTIONS")))
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=" TOFRA_LSAN_SUPPRESSIONS ":print_suppressions=0"));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(workingFolder);
    process->start(program, arguments);
    return process;
}

bool EndProcess(qint64 pid)
{
    // A pid that is not a running reader counts as already ended, so no other process is
    // signalled.
    if (!ReaderWindowRecords::IsRunningReader(pid))
        return true;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    return testsupport::WaitFor([&] { return !ReaderWindowRecords::IsRunningReader(pid); }, 20000);
}
