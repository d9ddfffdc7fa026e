#pragma once
// The time limit of the update library's one call. An update that the
// sensor does not finish within it ends with flashup::kNoAnswer.

namespace flashup {

constexpr int kDefaultUpdateTimeoutMs = 120000;

// Changes the limit (tests use short ones); 0 or less restores the default.
// Returns the previous limit.
int SetUpdateTimeoutMs(int ms);
int UpdateTimeoutMs();

} // namespace flashup
