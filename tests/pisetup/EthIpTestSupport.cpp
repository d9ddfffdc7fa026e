/*
 * Helpers shared by the EtherNet/IP tab tests: they list the texts of the boxes the scripted
 * service recorded, press a button with a real mouse press and release, and read a segment model
 * as (length, offset) pairs.
 */
#include "EthIpTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QTest>

namespace pisetuptest {

QStringList ScopedDialogs::Texts() const
{
    QStringList texts;
    for (const auto& message : dialogs.Messages())
        texts << message.text;
    return texts;
}

void Press(QAbstractButton* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

SegmentRows RowsOf(const QAbstractItemModel& model)
{
    SegmentRows rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(qMakePair(model.index(row, 2).data().toInt(), model.index(row, 1).data().toInt()));
    return rows;
}

} // namespace pisetuptest
