#pragma once
// The four task buttons of the wizard: program, front end, image definition,
// outputs. Their glyphs and states belong to the task wizard; here the
// operations the start and the dispatcher need.

#include <QString>

#include <array>
#include <cstdint>

class QPushButton;

class cTaskButtonSet {
public:
    void SetButtons(const std::array<QPushButton*, 4>& buttons) { m_buttons = buttons; }

    // All states 0, no task selected, the four buttons disabled.
    void Reset();
    void EnableAll();
    void DisableAll();
    // Disables the buttons without redrawing them.
    void DisableButtons();
    void SelectTask(int entry);
    void SetCaption(int entry, const QString& text);

    int SelectedTask() const { return m_selected; }
    std::uint8_t State(int entry) const { return m_states.at(static_cast<std::size_t>(entry)); }

private:
    void SetEnabled(bool on);

    std::array<QPushButton*, 4> m_buttons{};
    std::array<std::uint8_t, 4> m_states{};
    int m_selected = 0;
};
