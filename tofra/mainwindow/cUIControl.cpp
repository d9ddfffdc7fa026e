#include "cUIControl.h"

#include "fMain.h"

void cUIControl::SetAverageDeterminationRange()
{
    AveragingMin = m_owner->Data.Ranges[kRangeMinAveraging];
    AveragingMax = m_owner->Data.Ranges[kRangeMaxAveraging];
}
