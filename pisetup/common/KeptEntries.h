#pragma once
// A language switch re-applies a form's texts, and the generated form writes
// its designed contents back into line edits on the way ("star", "8080",
// "450", ...). What the user entered, and what the tabs show of the sensor,
// must survive that: the entries are taken before the texts are re-applied
// and put back afterwards, with the controls' signals held, so no handler
// ever sees the designed values and nothing counts as edited.

#include <QList>
#include <QPointer>
#include <QString>

class QComboBox;
class QObject;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace pisetup {

class KeptEntries {
public:
    // Takes every line edit, combo box and spin box below the root and holds
    // their signals until restore().
    explicit KeptEntries(QWidget* root);
    ~KeptEntries();
    KeptEntries(const KeptEntries&) = delete;
    KeptEntries& operator=(const KeptEntries&) = delete;
    // Puts every entry back as it was taken and releases the signals.
    void restore();

private:
    void hold(QObject* control);
    void release();

    struct LineEntry {
        QPointer<QLineEdit> edit;
        QString text;
        bool modified;
        int cursor;
    };
    struct ComboEntry {
        QPointer<QComboBox> box;
        int index;
        QString editText;
    };
    struct SpinEntry {
        QPointer<QSpinBox> box;
        int value;
    };
    QList<LineEntry> m_lines;
    QList<ComboEntry> m_combos;
    QList<SpinEntry> m_spins;
    QList<QPointer<QObject>> m_held;
    QList<bool> m_wasBlocked;
};

} // namespace pisetup
