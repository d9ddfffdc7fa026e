#pragma once
// The OpenGL driver that Mesa loads for a context is unloaded again when the
// display connection closes, before the leak checker of a sanitizer build
// reports at the process's end. What the driver keeps for good is then
// reported from a module without a name, which no suppression can match.
// Pinning the loaded driver modules keeps them, and their names, until the
// process ends. Only sanitizer builds pin; elsewhere this does nothing.

namespace platform {

// Call once the program's windows are done with OpenGL, before the
// application object goes.
void KeepGraphicsDriversLoaded();

} // namespace platform
