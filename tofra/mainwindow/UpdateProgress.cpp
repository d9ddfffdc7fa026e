/*
 * Derives the step count of an update's progress estimate from the file size, and advances a
 * counter that stops below 95 % of it.
 */
#include "UpdateProgress.h"

namespace {

constexpr long long kBytesPerStep = 30000;

} // namespace

int UpdateProgressMaximum(long long fileSize)
{
    // Integer division: 95000 bytes give 3 steps.
    return fileSize > 0 ? static_cast<int>(fileSize / kBytesPerStep) : 0;
}

// With a maximum of 20, the counter rises to 19 and then stays there, since 20 × 19 is not below
// 19 × 20.
int NextUpdateProgress(int counter, int maximum)
{
    // counter < 0.95 x maximum, in whole numbers.
    return 20LL * counter < 19LL * maximum ? counter + 1 : counter;
}
