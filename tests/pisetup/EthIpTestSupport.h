#pragma once
// Shared pieces of the EtherNet/IP tab's tests: scripted dialogs installed
// for one test, readable segment lists, pressing a button as a user does.

#include "DialogService.h"

#include <QList>
#include <QPair>
#include <QString>

#include <ostream>

class QAbstractButton;
class QAbstractItemModel;

namespace pisetuptest {

using SegmentRows = QList<QPair<int, int> >; // (length, offset)

struct ScopedDialogs {
    ScopedDialogs() { platform::SetDialogService(&dialogs); }
    ~ScopedDialogs() { platform::SetDialogService(nullptr); }
    // The texts of the boxes shown so far.
    QStringList Texts() const;
    platform::ScriptedDialogService dialogs;
};

// Press and release with the mouse; the tab acts on the press.
void Press(QAbstractButton* button);
// (length, offset) of every row as the model shows it.
SegmentRows RowsOf(const QAbstractItemModel& model);

} // namespace pisetuptest

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
