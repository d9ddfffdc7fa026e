#pragma once
// The state of the main window's controls: views, status bar, navigation.

class VizMain;

class cUIControl {
public:
    explicit cUIControl(VizMain* owner) : m_owner(owner) {}

    // The front-end page's averaging spin takes the sensor's averaging range.
    void SetAverageDeterminationRange();
    int AveragingMin = 0;
    int AveragingMax = 0;

private:
    VizMain* m_owner;
};
