#pragma once
// Thread priorities. The priorities below normal that the programs give
// their worker threads (idle, lowest, low) become one below-normal priority
// that still runs beside ordinary work: a positive nice value in the
// ordinary scheduling class. Linux's idle class, where Qt would put an
// idle-priority thread, gives it no time at all while the PC is busy.

#include <QThread>

namespace platform {

// How far below its program a below-normal thread runs, in nice steps. One:
// the worker threads sleep most of the time and must wake on time, and on a
// busy PC every further step delays each of their short waits (the picture
// loop has four for every picture).
constexpr int kBelowNormalNiceSteps = 1;

// Starts thread at priority: normal and above as Qt sets them; below normal
// kBelowNormalNiceSteps nice steps below the starting thread, which the new
// thread sets on itself before its work begins.
void StartThread(QThread& thread, QThread::Priority priority);

// The nice value of the calling thread.
int CurrentThreadNice();

} // namespace platform
