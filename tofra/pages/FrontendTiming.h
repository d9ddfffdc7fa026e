#pragma once
// The exposure and idle-time steps of the front end's two sliders, and the
// frame time that follows from the front-end record. Pure functions: the
// front-end page and the monitor page share them.

#include <QString>

#include <array>

class VQS;

// Microseconds, indexed by the exposure slider's position.
extern const std::array<int, 20> ExposureSteps;
// Milliseconds, indexed by the idle-time slider's position.
extern const std::array<int, 13> IdleTimeSteps;

// The slider position nearest to a value; a value exactly between two steps
// goes to the upper one, a value below the first step to 0, one beyond the
// last step to the last position.
int ExposureStepOf(int microseconds);
int IdleStepOf(int milliseconds);

// The two exposure times a slider position stands for: the high-dynamics
// second exposure lies ten steps below the first (the first step below 10).
int FirstExposureAt(int position);
int SecondExposureAt(int position);

// The frame time in milliseconds, rounded to a tenth (an exact half to the
// even tenth), of background mode 3 (open-ended, else bordered) and dynamics
// 1 (high, else normal) with the two exposure times in microseconds.
float FrameTimeMs(int backgroundMode, int dynamics, int exposure1, int exposure2);
// The frame time of the front end the sensor-state model holds.
float FrameTimeMs(const VQS& data);
// A frame time as the pages show it: two decimals and " ms".
QString FrameTimeText(float milliseconds);
