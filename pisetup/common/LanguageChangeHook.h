#pragma once
// The configurator's windows re-apply their texts in a slot languageChange()
// that the framework's language-change event runs.

#include <QEvent>

namespace pisetup {

template <typename Window>
bool dispatchLanguageChange(Window& window, QEvent* event)
{
    if (event->type() != QEvent::LanguageChange)
        return false;
    window.languageChange();
    return true;
}

} // namespace pisetup
