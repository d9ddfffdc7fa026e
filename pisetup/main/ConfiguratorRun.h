#pragma once
// Runs the configurator until its main window is closed. SIGTERM and SIGINT
// end it as closing the window does: the main window closes first, which
// logs a connected sensor off, and the end of that connection answers a
// tab's open question with Discard; then every other window closes and the
// loop ends, whatever box was open.

class MainWidget;

namespace pisetup {

int runUntilClosedOrSignalled(MainWidget& window);

} // namespace pisetup
