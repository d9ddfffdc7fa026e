/*
 * Keeps the language texts of the info panel's hints and the Info button's captions, and writes
 * the hint of the current view into the main window's memo. ApplyLanguageTexts fills Texts from a
 * fixed identifier table, while SetView and ButtonCaption only read Texts.
 */
#include "cHintView.h"

#include "cRessource.h"
#include "fMain.h"

#include <QPlainTextEdit>

namespace {

// Indexed like Texts; the last slot has identifier 0 and is always left empty.
constexpr int kTextIds[12] = {2801, 2802, 2803, 2804, 2805, 2806, 2807, 2809, 2808, 2811, 2810, 0};
constexpr int kHintOfView8 = 8;
constexpr int kInfoClosed = 9;
constexpr int kInfoOpen = 10;

} // namespace

void cHintView::ApplyLanguageTexts()
{
    const cRessource* language = m_owner->LanguageRes;
    for (std::size_t i = 0; i < Texts.size(); ++i)
        Texts[i] = language && kTextIds[i] != 0 ? language->GetLanguageText(kTextIds[i]) : QString();
}

QString cHintView::ButtonCaption() const
{
    return Texts[bOpen ? kInfoOpen : kInfoClosed];
}

void cHintView::SetView(int view)
{
    View = view;
    QString hint;
    // Views 1 to 6 map to slots 0 to 5, so view 3 shows Texts[2]. View 8 uses slot 8. Every other
    // view, 0 and 7 included, clears the memo.
    if (view >= 1 && view <= 6)
        hint = Texts[static_cast<std::size_t>(view - 1)];
    else if (view == 8)
        hint = Texts[kHintOfView8];
    if (m_owner->ctrlMemoHint)
        m_owner->ctrlMemoHint->setPlainText(hint);
}
