/*
 * Takes every line edit, combo box and spin box under a root with their signals held, and
 * restore() writes back only the values that differ before letting the signals go. Each control's
 * earlier blocked state is kept beside it, so release returns that state rather than unblocking
 * outright. The destructor releases too, so signals are let go even when restore() never runs.
 */
#include "KeptEntries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

namespace pisetup {

KeptEntries::KeptEntries(QWidget* root)
{
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        // An editable combo box's own edit is kept with its box.
        if (qobject_cast<QComboBox*>(edit->parentWidget()) || qobject_cast<QSpinBox*>(edit->parentWidget()))
            continue;
        m_lines.append({edit, edit->text(), edit->isModified(), edit->cursorPosition()});
        hold(edit);
    }
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        m_combos.append({box, box->currentIndex(), box->currentText()});
        hold(box);
    }
    for (QSpinBox* box : root->findChildren<QSpinBox*>()) {
        m_spins.append({box, box->value()});
        hold(box);
    }
}

KeptEntries::~KeptEntries()
{
    release();
}

void KeptEntries::hold(QObject* control)
{
    m_held.append(control);
    // blockSignals returns the previous state: a control that was already blocked when taken stays
    // blocked after release.
    m_wasBlocked.append(control->blockSignals(true));
}

void KeptEntries::release()
{
    for (int i = 0; i < m_held.size(); ++i)
        if (m_held[i])
            m_held[i]->blockSignals(m_wasBlocked[i]);
    m_held.clear();
    m_wasBlocked.clear();
}

void KeptEntries::restore()
{
    for (const LineEntry& entry : m_lines) {
        if (!entry.edit || entry.edit->text() == entry.text)
            continue;
        entry.edit->setText(entry.text);
        // setText clears the modified flag, so the flag that was taken is put back after it.
        entry.edit->setModified(entry.modified);
        entry.edit->setCursorPosition(entry.cursor);
    }
    for (const ComboEntry& entry : m_combos) {
        if (!entry.box)
            continue;
        // An index past the list that is there now, say 3 when the box holds 2 items, is left as
        // it is.
        if (entry.box->currentIndex() != entry.index && entry.index < entry.box->count())
            entry.box->setCurrentIndex(entry.index);
        // After the index: setCurrentIndex replaces an editable box's text with the item's own.
        if (entry.box->isEditable() && entry.box->currentText() != entry.editText)
            entry.box->setEditText(entry.editText);
    }
    for (const SpinEntry& entry : m_spins) {
        if (!entry.box || entry.box->value() == entry.value)
            continue;
        entry.box->setValue(entry.value);
    }
    release();
}

} // namespace pisetup
