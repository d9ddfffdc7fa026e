#include "EthIPTableModel.h"

#include "ConfiguratorBoxes.h"

EthIPTableModel::EthIPTableModel(QObject* parent) : QAbstractTableModel(parent) {}

EthIPTableModel::EthIPTableModel(SegmentList segments, QObject* parent)
    : QAbstractTableModel(parent), segmentList(std::move(segments))
{
}

EthIPTableModel::~EthIPTableModel() = default;

// A table has no children: cells report no rows or columns of their own, as
// item views and the model checks expect.
int EthIPTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(segmentList.size());
}

int EthIPTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EthIPTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !hasRow(index.row()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const Segment& segment = segmentList.at(index.row());
    switch (index.column()) {
    case ColumnSegment: return index.row() + 1;
    case ColumnOffset: return segment.second;
    case ColumnLength: return segment.first;
    default: return QVariant();
    }
}

bool EthIPTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !hasRow(index.row()) || role != Qt::EditRole)
        return false;
    const int row = index.row();
    const int v = value.toInt();
    Segment candidate = segmentList.at(row);
    if (index.column() == ColumnOffset) {
        if (v < 0 || v >= AssemblyLimit) {
            refuse(tr("Invalid offset applied"));
            return false;
        }
        candidate.second = v;
    } else if (index.column() == ColumnLength) {
        if (v <= 0 || v > AssemblyLimit) {
            refuse(tr("Invalid size applied"));
            return false;
        }
        candidate.first = v;
    } else {
        return false;
    }

    // A row that create or copy has just inserted goes again when its values
    // break a sum rule; a row the user already had keeps its values.
    const bool justInserted = row == insertedRow;
    if (candidate.first + candidate.second > AssemblyLimit) {
        refuse(tr("The maximum assembly limits were exeeded.\n") + tr("The sum of offset and size was exeeded. The limit is ")
               + tr("the maximum assembly limits (") + QString::number(AssemblyLimit) + tr(" bytes)."));
        if (justInserted)
            removeRows(row, 1, QModelIndex());
        return false;
    }
    const Segment previous = segmentList.at(row);
    segmentList[row] = candidate;
    if (totalSegmentLength() > AssemblyLimit) {
        refuse(tr("The maximum assembly size was exeeded"));
        if (justInserted) {
            removeRows(row, 1, QModelIndex());
        } else {
            segmentList[row] = previous;
        }
        return false;
    }
    if (justInserted && index.column() == ColumnLength)
        insertedRow = -1;
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant EthIPTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section;
    switch (section) {
    case ColumnSegment: return tr("Segment");
    case ColumnOffset: return tr("Offset");
    case ColumnLength: return tr("Length");
    default: return QVariant();
    }
}

bool EthIPTableModel::insertRows(int row, int count, const QModelIndex&)
{
    if (count <= 0 || row < 0 || row > segmentList.size())
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        segmentList.insert(row, Segment(0, 0));
    insertedRow = count == 1 ? row : -1;
    endInsertRows();
    return true;
}

// The removal notice (rowsRemoved) is what tells the tab to recompute its total.
bool EthIPTableModel::removeRows(int row, int count, const QModelIndex&)
{
    if (count <= 0 || !hasRow(row) || !hasRow(row + count - 1))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    insertedRow = -1;
    for (int i = 0; i < count; ++i)
        segmentList.removeAt(row);
    endRemoveRows();
    return true;
}

Qt::ItemFlags EthIPTableModel::flags(const QModelIndex& index) const
{
    // The root carries no flags, as item views expect of it.
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    if (index.column() == ColumnSegment)
        return base & ~Qt::ItemIsEditable;
    return base | Qt::ItemIsEditable;
}

EthIPTableModel::SegmentList EthIPTableModel::segments() const
{
    return segmentList;
}

int EthIPTableModel::totalSegmentLength() const
{
    int total = 0;
    for (const Segment& segment : segmentList)
        total += segment.first;
    return total;
}

void EthIPTableModel::updateEthIpSegments(QList<QPair<int, int> >& segments)
{
    beginResetModel();
    insertedRow = -1;
    segmentList = segments;
    endResetModel();
}

void EthIPTableModel::swapRows(int source, int destination)
{
    if (source == destination || !hasRow(source) || !hasRow(destination))
        return;
    // The column-0 cells of the two rows as parents make the announcement
    // acceptable in both directions; with the root as both parents a move one
    // row down is refused.
    if (!beginMoveRows(index(source, 0), source, source, index(destination, 0), destination))
        return;
    insertedRow = -1;
    segmentList.swapItemsAt(source, destination);
    endMoveRows();
}

void EthIPTableModel::refuse(const QString& text) const
{
    pisetup::showCriticalMessage(nullptr, tr("Assembly size"), text);
}
