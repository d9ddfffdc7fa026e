#pragma once
// The four task buttons of the wizard: program, front end, image definition,
// outputs. Each has a state (0 to 4) shown by a glyph from the graphics
// library: 0 -> 2053, 1 -> 2051, 2 (selected) -> 2050, 3 -> 2052, 4 -> 2054.

#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>

class QPushButton;
class cRessource;

class cTaskButtonSet {
public:
    void SetButtons(const std::array<QPushButton*, 4>& buttons) { m_buttons = buttons; }
    // The library the glyphs come from (the graphics library).
    void SetGraphics(const cRessource* graphics) { m_graphics = graphics; }

    // entry 1 to 4; the button is redrawn.
    void SetState(int entry, std::uint8_t state);
    // All states 3 and the five glyphs loaded afresh.
    void LoadGlyphs();
    // Glyphs loaded again, the buttons disabled, all states 0, no task selected.
    void Reset();
    // Every button shows the glyph of its state.
    void UpdateGlyphs();
    void EnableAll();
    void DisableAll();
    // Disables the buttons without redrawing them.
    void DisableButtons();
    // All states 0, the entry's 2.
    void SelectTask(int entry);
    void ShowAll();
    void HideAll();
    void SetCaption(int entry, const QString& text);

    int SelectedTask() const { return m_selected; }
    std::uint8_t State(int entry) const { return m_states.at(static_cast<std::size_t>(entry - 1)); }
    // The identifier of the glyph a state shows.
    static int GlyphId(std::uint8_t state);
    // The identifier of the glyph the entry's button shows now (0 before any draw).
    int ShownGlyph(int entry) const { return m_shownGlyphs.at(static_cast<std::size_t>(entry - 1)); }

private:
    void SetEnabled(bool on);

    std::array<QPushButton*, 4> m_buttons{};
    std::array<std::uint8_t, 4> m_states{};
    std::array<int, 4> m_shownGlyphs{};
    std::array<QPixmap, 5> m_glyphs{};
    const cRessource* m_graphics = nullptr;
    int m_selected = 0;
};
