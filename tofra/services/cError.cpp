#include "cError.h"

bool cError::CheckCriticalState(int code)
{
    LastCheckedCode = code;
    return IsSensorState(code);
}
