#pragma once
// The estimated progress of a firmware update: one step a second, as many
// steps as the file has 30000 bytes, and never past 95 % before the sensor
// has answered.

// The number of steps for a file of that size (0 for a file that cannot be
// read or is smaller than one step).
int UpdateProgressMaximum(long long fileSize);
// The counter after one more second.
int NextUpdateProgress(int counter, int maximum);
