#pragma once
// The program entry of tofra: one instance per user, the main window, the
// splash with its progress steps, the message loop.

#include "VizMainOptions.h"

#include <QString>

namespace platform {
class SingleInstanceLock;
}
class VizMain;

// Takes the instance lock "DUDURE"; when another instance holds it, shows
// "Program is already running !" and answers false.
bool AcquireSingleInstance(platform::SingleInstanceLock& lock);
// The splash and the creation steps after the main window exists; the splash
// stays until the main window's first showing frees it.
void RunSplashSequence(VizMain& main, bool fixedWaits);
// The application title: the caption of the box that shows an exception
// that ended the program. It is kept here, not as the application's display
// name, which the desktop would append to every window title.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
// The whole program; its exit code.
int WinMain(int argc, char** argv, const VizMainOptions& options);
