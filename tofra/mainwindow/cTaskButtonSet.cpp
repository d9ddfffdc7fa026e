#include "cTaskButtonSet.h"

#include <QPushButton>

void cTaskButtonSet::SetEnabled(bool on)
{
    for (QPushButton* button : m_buttons)
        if (button)
            button->setEnabled(on);
}

void cTaskButtonSet::Reset()
{
    SetEnabled(false);
    m_states.fill(0);
    m_selected = 0;
}

void cTaskButtonSet::EnableAll()
{
    SetEnabled(true);
}

void cTaskButtonSet::DisableAll()
{
    SetEnabled(false);
}

void cTaskButtonSet::DisableButtons()
{
    SetEnabled(false);
}

void cTaskButtonSet::SelectTask(int entry)
{
    m_states.fill(0);
    if (entry >= 1 && entry <= 4)
        m_states[static_cast<std::size_t>(entry - 1)] = 2;
    m_selected = entry;
}

void cTaskButtonSet::SetCaption(int entry, const QString& text)
{
    if (entry >= 1 && entry <= 4 && m_buttons[static_cast<std::size_t>(entry - 1)])
        m_buttons[static_cast<std::size_t>(entry - 1)]->setText(text);
}
