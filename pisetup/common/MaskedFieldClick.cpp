#include "MaskedFieldClick.h"

#include <QEvent>
#include <QLineEdit>

namespace pisetup {

MaskedFieldClick::MaskedFieldClick(QLineEdit* edit) : QObject(edit) {}

void MaskedFieldClick::install(QLineEdit* edit)
{
    edit->installEventFilter(new MaskedFieldClick(edit));
}

bool MaskedFieldClick::eventFilter(QObject* watched, QEvent* event)
{
    // The press has placed the cursor by then; a drag's selection is left alone.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* edit = static_cast<QLineEdit*>(watched);
        const int end = int(edit->displayText().size());
        if (!edit->inputMask().isEmpty() && !edit->hasSelectedText() && end > 0 && edit->cursorPosition() >= end)
            edit->setCursorPosition(end - 1);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pisetup
