#pragma once
// Starting another program or opening a document: always with an argument
// list, never through a shell, so no text can change what is run.

#include <QString>
#include <QStringList>

#include <mutex>

class QProcess;
#include <vector>

namespace platform {

struct ProcessRequest {
    QString program;
    QStringList arguments;
    QString workingFolder;
    // "NAME=value" entries the program gets beside this program's environment.
    QStringList environment = {};
};

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts the program detached; true when it started.
    virtual bool StartDetached(const ProcessRequest& request) = 0;
    // Opens a URL or a document with the desktop's handler.
    virtual bool OpenUrl(const QString& url) = 0;
    // Starts the program on a process object the caller owns (read and write
    // channels open), so the caller can tell whether it still runs and ends
    // it with the object; true when it started.
    virtual bool StartOwned(QProcess& process, const ProcessRequest& request) = 0;
};

class QtProcessStarter : public ProcessStarter {
public:
    bool StartDetached(const ProcessRequest& request) override;
    bool OpenUrl(const QString& url) override;
    bool StartOwned(QProcess& process, const ProcessRequest& request) override;
};

// Records what would have been started; answers with the result the test sets.
class RecordingProcessStarter : public ProcessStarter {
public:
    bool StartDetached(const ProcessRequest& request) override;
    bool OpenUrl(const QString& url) override;
    // Records the request; the process object is left as it is.
    bool StartOwned(QProcess& process, const ProcessRequest& request) override;
    void SetResult(bool result);
    std::vector<ProcessRequest> Started() const;
    QStringList OpenedUrls() const;

private:
    mutable std::mutex m_mutex;
    bool m_result = true;
    std::vector<ProcessRequest> m_started;
    QStringList m_urls;
};

ProcessStarter& Processes();
void SetProcessStarter(ProcessStarter* starter);

} // namespace platform
