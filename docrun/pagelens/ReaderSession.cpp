/*
 * Runs one reader session. Start first adds this process's window record, then starts the first
 * installed viewer as a child process; if there is none, or it fails to start, it shows a notice
 * window and prints the same text. The session reports its end through Ended in three ways: the
 * viewer process finishes, the user closes the notice, or Close finds no running viewer. The
 * destructor stops a viewer that is still running and removes the record only if adding it
 * succeeded.
 */
#include "ReaderSession.h"

#include "HelpTexts.h"
#include "ReaderNotice.h"
#include "ReaderWindowRecords.h"
#include "ViewerCommand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

// A stopped viewer gets this long to end before it is killed.
constexpr int kViewerEndMs = 3000;

// Ends the session when the user closes the notice window.
class NoticeWindow : public QLabel {
public:
    NoticeWindow(const QString& text, std::function<void()> onClose)
        : QLabel(text)
        , m_onClose(std::move(onClose))
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The base handler runs first, then the callback, on every close event the window
        // receives.
        QLabel::closeEvent(event);
        m_onClose();
    }

private:
    std::function<void()> m_onClose;
};

} // namespace

ReaderSession::ReaderSession(const QStringList& arguments, QObject* parent)
    : QObject(parent)
    , m_arguments(arguments)
{
}

ReaderSession::~ReaderSession()
{
    // terminate only asks the viewer to end. If it has not ended within kViewerEndMs it is killed,
    // and the process is waited for again before its QProcess is destroyed along with this object.
    if (m_viewer && m_viewer->state() != QProcess::NotRunning) {
        m_viewer->terminate();
        if (!m_viewer->waitForFinished(kViewerEndMs))
            m_viewer->kill();
        m_viewer->waitForFinished(kViewerEndMs);
    }
    // Only a record that this process actually managed to add is removed.
    if (m_recorded)
        ReaderWindowRecords::Remove(QCoreApplication::applicationPid());
}

QString ReaderSession::WindowTitle(const QString& file)
{
    // For example, "/docs/manual.pdf" gives "manual.pdf - " followed by the help text fragment.
    // The record and the notice window both use this title.
    return QFileInfo(file).fileName() + QStringLiteral(" - ") + helptexts::kReaderTitleFragment;
}

bool ReaderSession::Start()
{
    // An empty list, or an empty first argument, names no document.
    if (m_arguments.isEmpty() || m_arguments.at(0).isEmpty())
        return false;
    const QString file = m_arguments.at(0);
    // With no second argument the page is empty, and toInt then yields 0, which opens the document
    // at its start.
    const QString page = m_arguments.value(1);

    ReaderWindowRecord record;
    record.pid = QCoreApplication::applicationPid();
    record.title = WindowTitle(file);
    record.file = file;
    record.page = page;
    record.arguments = m_arguments;
    // The record is written before any viewer starts, so it exists whether a viewer or the notice
    // ends up showing.
    m_recorded = ReaderWindowRecords::Add(record);

    const QString absolute = QFileInfo(file).absoluteFilePath();
    const std::optional<ViewerLaunch> launch = viewercommand::FindViewer(
        absolute, page.toInt(), [](const QString& name) { return QStandardPaths::findExecutable(name); });
    if (launch) {
        m_viewer = new QProcess(this);
        m_viewer->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(m_viewer, &QProcess::finished, this, &ReaderSession::Ended);
        m_viewer->start(launch->program, launch->arguments);
        // waitForStarted blocks until the process has started or failed. On failure the QProcess
        // is dropped and the notice is shown, just as when no viewer is installed.
        if (m_viewer->waitForStarted())
            return true;
        delete m_viewer;
        m_viewer = nullptr;
    }
    ShowNotice(file, page);
    // Still true when only the notice shows, because a document was named.
    return true;
}

void ReaderSession::ShowNotice(const QString& file, const QString& page)
{
    // An unset or malformed variable gives language 0, and so the English text.
    const int language = ReaderLanguage(qEnvironmentVariable(qPrintable(helptexts::kReaderLanguageVariable)));
    const QString text = ReaderNotice(language, file, page);
    // The text is also written to standard output with a prefix and flushed at once.
    std::fputs((QStringLiteral("Pagelens: ") + text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
    // The session owns the notice, so the notice is destroyed with it. Closing the notice emits
    // Ended.
    auto notice = std::make_unique<NoticeWindow>(text, [this] { emit Ended(); });
    notice->setObjectName(QStringLiteral("PagelensNotice"));
    notice->setWindowTitle(WindowTitle(file));
    notice->setMargin(16);
    notice->show();
    m_notice = std::move(notice);
}

void ReaderSession::Close()
{
    if (m_viewer && m_viewer->state() != QProcess::NotRunning) {
        m_viewer->terminate();
        return; // finished() ends the session
    }
    // There is no running viewer (the notice is shown, or the viewer has already ended), so the
    // session ends at once.
    emit Ended();
}
