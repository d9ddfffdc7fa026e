#pragma once
// Library calls that end a connection, run on a thread of their own so that
// the GUI thread decides how it waits for them: a sensor that stopped
// answering would otherwise hold it for every call's limit in turn.

#include <functional>

// Waits for steps at most boundMs. Past the bound the library's connection
// is closed, so that the call under way and every later one return at once,
// and the steps are waited for to their end. True when they ended within the
// bound.
bool RunSensorStepsWithin(const std::function<void()>& steps, int boundMs);

// Serves the GUI thread's events (paints, timers, posted messages) until
// steps have ended; the library's own call limits bound them.
void RunSensorStepsServingEvents(const std::function<void()>& steps);
