#pragma once
// Library calls that end a connection, run on a thread of their own so that
// the GUI thread decides how it waits for them: a sensor that stopped
// answering would otherwise hold it for every call's limit in turn.

#include <functional>

class QWidget;

// Waits for steps at most boundMs. Past the bound the library's connection
// is closed, so that the call under way and every later one return at once,
// and the steps are waited for to their end. True when they ended within the
// bound.
bool RunSensorStepsWithin(const std::function<void()>& steps, int boundMs);

// Serves the GUI thread's events (paints, timers, posted messages) until
// steps have ended; the library's own call limits bound them. With a window,
// the user's input to it is dropped meanwhile (its boxes still take theirs),
// so nothing is started from it. With boundMs above 0 the library's
// connection is closed once that time has passed, as RunSensorStepsWithin
// does.
void RunSensorStepsServingEvents(const std::function<void()>& steps, QWidget* window = nullptr, int boundMs = 0);
