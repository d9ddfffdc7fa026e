#pragma once
// The text a control shows, written and read the same way whatever kind of
// control it is: a button's or label's caption, a menu's or group's title,
// a tab sheet's tab, a memo's text, or any control's hint.

#include <QList>
#include <QString>

#include <optional>

class QObject;
class QWidget;

enum class TextTarget { Caption, Hint };

// False when the control has no text of that kind.
bool SetControlText(QObject* control, TextTarget target, const QString& text);
// Empty when the control has no text of that kind.
std::optional<QString> ControlText(const QObject* control, TextTarget target);

// The control of that name that belongs to form: found among the form's
// descendants, but not inside another of the forms, which hold controls of
// the same names (the pages sit inside the main window). The nearest one
// wins, so a menu is found before its own menu action of the same name.
QObject* FindFormControl(QObject* form, const QString& name, const QList<QObject*>& forms);
