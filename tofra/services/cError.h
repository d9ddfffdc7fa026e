#pragma once
// Turns result codes into what the user sees and the log records, and holds
// the critical sensor state.

#include "ResultCodes.h"

#include <QString>

class cError {
public:
    // False for 0 and the sensor states that are no failure (-7004 to -7002,
    // -4004 to -4000); true for every other code.
    static bool IsError(int code) { return IsHardError(code); }

    // Updates the critical state from a code; true when the code is a sensor state.
    bool CheckCriticalState(int code);
    int LastCheckedCode = 0;

    // The caption of every box (the message-box caption of the program).
    QString Caption;
};
