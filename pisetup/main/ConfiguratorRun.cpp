#include "ConfiguratorRun.h"

#include "CallInterruption.h"

#include "MainWidget.h"
#include "TerminationSignal.h"

#include <QApplication>

namespace pisetup {

int runUntilClosedOrSignalled(MainWidget& window)
{
    platform::TerminationSignal termination;
    // A call that waits for a silent sensor must not hold the end up.
    CallsEndOnTermination callsEnd;
    QObject::connect(&termination, &platform::TerminationSignal::Received, &window, [&window] {
        // The framework closes the open modal box first and gives up when
        // that box refuses, so the main window is closed by hand first.
        window.closeWithoutQuestions();
        QApplication::closeAllWindows();
        // Not quit(): a window that still refuses to close must not keep the
        // program alive.
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

} // namespace pisetup
