#pragma once
// The check of a sensor address before it is used: not the PC's own address,
// and, when asked, a device of the program's sensor line answers there.

#include <QString>

class cError;

// 1 when the address may be used (also when the device that answers is of
// another line: that is reported, not refused), 0 when it is the PC's own.
int CheckSensorAddress(const QString& address, bool askSensor, cError& error);
