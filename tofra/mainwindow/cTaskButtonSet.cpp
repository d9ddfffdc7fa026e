/*
 * Keeps the four task buttons' states and shows each one as one of five glyphs loaded from the
 * graphics library. SetState and SelectTask change the states and redraw through UpdateGlyphs.
 * LoadGlyphs must run before any redraw, since UpdateGlyphs indexes the loaded glyphs. Reset does
 * that loading and then clears every state.
 */
#include "cTaskButtonSet.h"

#include "cRessource.h"

#include <QIcon>
#include <QPushButton>

namespace {

constexpr int kFirstGlyph = 2050;
constexpr int kBitmapTaskSelected = 2050;
constexpr int kBitmapTaskOne = 2051;
constexpr int kBitmapTaskThree = 2052;
constexpr int kBitmapTaskNone = 2053;
constexpr int kBitmapTaskFour = 2054;

} // namespace

// Every state above 3 falls to the default and shows the same glyph as 4.
int cTaskButtonSet::GlyphId(std::uint8_t state)
{
    switch (state) {
    case 0: return kBitmapTaskNone;
    case 1: return kBitmapTaskOne;
    case 2: return kBitmapTaskSelected;
    case 3: return kBitmapTaskThree;
    default: return kBitmapTaskFour;
    }
}

void cTaskButtonSet::SetEnabled(bool on)
{
    for (QPushButton* button : m_buttons)
        if (button)
            button->setEnabled(on);
}

void cTaskButtonSet::SetState(int entry, std::uint8_t state)
{
    // Entries outside 1 to 4 are ignored without a redraw.
    if (entry < 1 || entry > 4)
        return;
    m_states[static_cast<std::size_t>(entry - 1)] = state;
    UpdateGlyphs();
}

void cTaskButtonSet::LoadGlyphs()
{
    // Reset overwrites these states of 3 with 0 right after.
    m_states.fill(3);
    for (int i = 0; i < 5; ++i) {
        QPixmap glyph;
        // Without a graphics library each glyph stays an empty pixmap, and the buttons then show
        // no icon.
        if (m_graphics)
            m_graphics->GetBitmap(kFirstGlyph + i, glyph);
        m_glyphs[static_cast<std::size_t>(i)] = glyph;
    }
}

void cTaskButtonSet::Reset()
{
    LoadGlyphs();
    SetEnabled(false);
    m_states.fill(0);
    m_selected = 0;
    UpdateGlyphs();
}

// The glyph identifiers run from kFirstGlyph to kFirstGlyph + 4, so subtracting kFirstGlyph gives
// an index of 0 to 4; for example state 0 gives 2053, which is index 3. The shown identifier is
// recorded even for a missing button.
void cTaskButtonSet::UpdateGlyphs()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const int id = GlyphId(m_states[i]);
        m_shownGlyphs[i] = id;
        if (m_buttons[i])
            m_buttons[i]->setIcon(QIcon(m_glyphs[static_cast<std::size_t>(id - kFirstGlyph)]));
    }
}

void cTaskButtonSet::EnableAll()
{
    SetEnabled(true);
}

void cTaskButtonSet::DisableAll()
{
    SetEnabled(false);
    // Unlike DisableButtons, this also redraws the glyphs of the current states.
    UpdateGlyphs();
}

void cTaskButtonSet::DisableButtons()
{
    SetEnabled(false);
}

void cTaskButtonSet::SelectTask(int entry)
{
    m_states.fill(0);
    // An entry outside 1 to 4, such as 0, leaves every state 0, yet it is still stored as the
    // selected task.
    if (entry >= 1 && entry <= 4)
        m_states[static_cast<std::size_t>(entry - 1)] = 2;
    m_selected = entry;
    UpdateGlyphs();
}

void cTaskButtonSet::ShowAll()
{
    for (QPushButton* button : m_buttons)
        if (button)
            button->show();
}

void cTaskButtonSet::HideAll()
{
    for (QPushButton* button : m_buttons)
        if (button)
            button->hide();
}

void cTaskButtonSet::SetCaption(int entry, const QString& text)
{
    if (entry >= 1 && entry <= 4 && m_buttons[static_cast<std::size_t>(entry - 1)])
        m_buttons[static_cast<std::size_t>(entry - 1)]->setText(text);
}
