#pragma once
// The segments of the producing assembly as a three-column table (row
// number, offset, length). The model enforces the size rules itself: an edit
// outside a value's range is refused and leaves the row alone; an edit that
// breaks a sum rule is refused too, keeps an existing row as it was and
// removes a row just inserted (create and copy rely on that). Each refusal
// is reported with a message box of its own.

#include <QAbstractTableModel>
#include <QList>
#include <QPair>

class EthIPTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // (length, offset) in bytes.
    using Segment = QPair<int, int>;
    using SegmentList = QList<Segment>;

    static constexpr int AssemblyLimit = 450;
    enum Column { ColumnSegment = 0, ColumnOffset = 1, ColumnLength = 2, ColumnCount = 3 };

    explicit EthIPTableModel(QObject* parent = nullptr);
    EthIPTableModel(SegmentList segments, QObject* parent = nullptr);
    ~EthIPTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    SegmentList segments() const;
    int totalSegmentLength() const;

public Q_SLOTS:
    void updateEthIpSegments(QList<QPair<int, int> >& segments);
    void swapRows(int source, int destination);

private:
    bool hasRow(int row) const { return row >= 0 && row < segmentList.size(); }
    void refuse(const QString& text) const;

    SegmentList segmentList;
    // The row that insertRows has just made, until its length is accepted.
    int insertedRow = -1;
};
