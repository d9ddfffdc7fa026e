#pragma once
// The check of a sensor address before a connect: not the PC's own address
// and, when asked, a sensor of the program's line.

#include <QString>

class cError;

// 1 when the address may be used, 0 when it is the PC's own (reported with
// -14185). With ask the device at the address is queried; one that tells a
// type other than the line's is reported with -19030 and still accepted. A
// device that gives no answer is accepted without a word.
int CheckSensorAddress(const QString& address, bool ask, cError& error);
