// Pagelens: the document reader the help launcher starts with a document and
// a page: "Pagelens <document> [page]".

#include "ReaderSession.h"
#include "TerminationSignal.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    // A reader started without a display still says what it was asked.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The reader outlives the launcher that started it, and with it the pipe
    // its output may have gone to: a line it cannot write must not end it.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Pagelens"));
    app.setQuitOnLastWindowClosed(false);

    QStringList arguments = app.arguments();
    arguments.removeFirst();
    ReaderSession session(arguments);
    platform::TerminationSignal termination;
    QObject::connect(&termination, &platform::TerminationSignal::Received, &session, &ReaderSession::Close);
    QObject::connect(&session, &ReaderSession::Ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!session.Start()) {
        std::fputs("Usage: Pagelens <document> [page]\n", stderr);
        return 2;
    }
    return app.exec();
}
