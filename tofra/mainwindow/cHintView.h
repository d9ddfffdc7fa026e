#pragma once
// The info panel's hint text for each view and the Info button's captions.

#include <QString>

#include <array>

class VizMain;

class cHintView {
public:
    explicit cHintView(VizMain* owner) : m_owner(owner) {}

    // The memo shows the hint of views 1 to 6 and 8, nothing for the others.
    void SetView(int view);
    void ApplyLanguageTexts();
    QString ButtonCaption() const;

    int View = 0;
    bool bOpen = false;
    // Hints of views 1 to 6, the two unused ones, view 8, Info closed, Info open.
    std::array<QString, 12> Texts;

private:
    VizMain* m_owner;
};
