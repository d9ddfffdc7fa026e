#pragma once
// Time limits of the sensor communication library. A call that gets no
// answer within its limit returns vqs::kCallTimedOut instead of blocking.

namespace vqs {

constexpr int kDefaultCallTimeoutMs = 4000;
constexpr int kDefaultTransferTimeoutMs = 30000; // product upload and download

// Changes the limit of ordinary calls (tests use short limits); 0 or less
// restores the default. Returns the previous limit.
int SetCallTimeoutMs(int ms);
int CallTimeoutMs();
// The same for product uploads and downloads.
int SetTransferTimeoutMs(int ms);
int TransferTimeoutMs();

} // namespace vqs
