#pragma once
// The results panel of the main window. Its drawing belongs to the results
// panel; the main window calls these from the start, the reset and the
// picture case.

class cResultOutput {
public:
    void Clear() { bOutputStatesShown = bProcessValueLabelsShown = false; }
    void ShowOutputStates(bool on) { bOutputStatesShown = on; }
    void ShowProcessValueLabels(bool on) { bProcessValueLabelsShown = on; }
    void ShowResultArea(bool on) { bResultAreaShown = on; }

    bool bOutputStatesShown = false;
    bool bProcessValueLabelsShown = false;
    bool bResultAreaShown = false;
};
