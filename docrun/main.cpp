// Docrun: opens the manual page of one help topic in the reader, then ends.

#include "ReaderProcessWindows.h"
#include "cfMain.h"

#include "DialogService.h"

#include <QApplication>
#include <QMetaObject>

#include <exception>
#include <memory>

namespace {

void ShowException(const QString& message)
{
    platform::MessageBoxRequest box;
    box.text = message;
    box.caption = QCoreApplication::applicationName();
    box.icon = platform::BoxIcon::Error;
    platform::Dialogs().ShowMessage(box);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Docrun"));
    app.setQuitOnLastWindowClosed(false);
    try {
        QStringList arguments = app.arguments();
        arguments.removeFirst();
        ReaderProcessWindows windows;
        TfMain form(arguments, windows, [] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        });
        return app.exec();
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return 0;
}
