// The process-interface configurator: one main window, one sensor at a time.

#include "ApplicationIdentity.h"
#include "ConfiguratorRun.h"
#include "MainWidget.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    // Qt's 8-bit conversions are UTF-8 already; the resource bundle is linked
    // in and registers itself.
    QApplication app(argc, argv);
    pisetup::applyApplicationIdentity();
    int result = 0;
    {
        auto window = std::make_unique<MainWidget>();
        window->show();
        result = pisetup::runUntilClosedOrSignalled(*window);
    }
    return result;
}
