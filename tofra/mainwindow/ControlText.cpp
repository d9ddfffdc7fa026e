/*
 * Reads and writes a control's caption or hint through one pair of functions. Each tests the
 * object's Qt class in a fixed order and uses the first match. Hints go to a QAction before any
 * QWidget. Captions try menu, action, button, label, group box and plain text editor, and only
 * then a tab sheet, whose caption is held by the QTabWidget that shows it. Any other object gets
 * false or an empty optional. FindFormControl walks a form's object tree breadth first, never
 * entering another form.
 */
#include "ControlText.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <deque>

namespace {

// The tab control that shows sheet as one of its tabs, with its index.
QTabWidget* TabsOf(const QObject* sheet, int* index)
{
    // A tab page's parent is the QTabWidget's inner QStackedWidget, whose parent is the QTabWidget
    // itself, hence two steps up.
    const auto* widget = qobject_cast<const QWidget*>(sheet);
    const QWidget* stack = widget ? widget->parentWidget() : nullptr;
    auto* tabs = stack && qobject_cast<const QStackedWidget*>(stack) ? qobject_cast<QTabWidget*>(stack->parentWidget())
                                                                      : nullptr;
    *index = tabs ? tabs->indexOf(const_cast<QWidget*>(widget)) : -1;
    // index is always written, to -1 when control is not a page of a tab widget, and null is
    // returned then.
    return *index >= 0 ? tabs : nullptr;
}

} // namespace

bool SetControlText(QObject* control, TextTarget target, const QString& text)
{
    if (target == TextTarget::Hint) {
        if (auto* action = qobject_cast<QAction*>(control))
            action->setToolTip(text);
        else if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setToolTip(text);
        else
            return false;
        return true;
    }
    // Filled only by TabsOf, for the tab-sheet branch.
    int index = -1;
    if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(text);
    else if (QTabWidget* tabs = TabsOf(control, &index))
        tabs->setTabText(index, text);
    else
        return false;
    return true;
}

std::optional<QString> ControlText(const QObject* control, TextTarget target)
{
    if (target == TextTarget::Hint) {
        if (const auto* action = qobject_cast<const QAction*>(control))
            return action->toolTip();
        if (const auto* widget = qobject_cast<const QWidget*>(control))
            return widget->toolTip();
        return std::nullopt;
    }
    int index = -1;
    if (const auto* menu = qobject_cast<const QMenu*>(control))
        return menu->title();
    if (const auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (const QTabWidget* tabs = TabsOf(control, &index))
        return tabs->tabText(index);
    return std::nullopt;
}

QObject* FindFormControl(QObject* form, const QString& name, const QList<QObject*>& forms)
{
    // Seeded with the form's direct children; the form itself is never a candidate.
    std::deque<QObject*> next(form->children().begin(), form->children().end());
    while (!next.empty()) {
        QObject* candidate = next.front();
        next.pop_front();
        // Skipping another form here also prunes its whole subtree, since its children are never
        // queued.
        if (forms.contains(candidate))
            continue;
        if (candidate->objectName() == name)
            return candidate;
        // Children join the back of the queue, so all nearer descendants are tested first. At
        // equal depth the first in children order wins.
        next.insert(next.end(), candidate->children().begin(), candidate->children().end());
    }
    return nullptr;
}
