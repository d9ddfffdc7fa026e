#pragma once
// The info panel's hint texts per view. Its texts belong to the results
// panel; the main window only tells it the view.

class cHintView {
public:
    void SetView(int view) { View = view; }
    int View = 0;
};
