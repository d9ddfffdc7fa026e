/*
 * Routes process starts and URL opening through a replaceable ProcessStarter. Processes() returns
 * the starter given to SetProcessStarter, or a static QtProcessStarter when none or nullptr was
 * given; the installed one is not owned, so it must outlive its installation. QtProcessStarter
 * hands requests to QProcess and QDesktopServices, while RecordingProcessStarter only stores them
 * under its mutex and answers with the result set by SetResult.
 */
#include "ProcessStarter.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {
ProcessStarter* g_installed = nullptr;
}

bool QtProcessStarter::StartDetached(const ProcessRequest& request)
{
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
    if (!request.environment.isEmpty()) {
        // The request's entries are laid over the full system environment; each must read
        // "NAME=value" with a non-empty name or it is skipped, and a later entry for the same name
        // wins.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : request.environment) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            if (equals > 0)
                environment.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(environment);
    }
    return process.startDetached();
}

bool QtProcessStarter::StartOwned(QProcess& process, const ProcessRequest& request)
{
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
    // Unlike a detached start, the request's environment is not applied here, and the call blocks
    // until the process has started or failed to.
    process.start(QIODevice::ReadWrite);
    return process.waitForStarted();
}

bool QtProcessStarter::OpenUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

bool RecordingProcessStarter::StartDetached(const ProcessRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_started.push_back(request);
    return m_result;
}

bool RecordingProcessStarter::OpenUrl(const QString& url)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_urls << url;
    return m_result;
}

bool RecordingProcessStarter::StartOwned(QProcess&, const ProcessRequest& request)
{
    // An owned start is recorded like a detached one and leaves the process untouched.
    return StartDetached(request);
}

void RecordingProcessStarter::SetResult(bool result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_result = result;
}

std::vector<ProcessRequest> RecordingProcessStarter::Started() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
}

QStringList RecordingProcessStarter::OpenedUrls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_urls;
}

ProcessStarter& Processes()
{
    static QtProcessStarter qtStarter;
    return g_installed ? *g_installed : qtStarter;
}

void SetProcessStarter(ProcessStarter* starter)
{
    g_installed = starter;
}

} // namespace platform
