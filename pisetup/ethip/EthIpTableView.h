#pragma once
// The segment table's view: moves the selected row one up or down and keeps
// it selected. Keys do not act on the table: they go on to the tab, and Tab
// moves the focus to the next control rather than the next cell.

#include <QTableView>

class EthIpTableView : public QTableView {
    Q_OBJECT
public:
    explicit EthIpTableView(QWidget* parent = nullptr);

Q_SIGNALS:
    void swapRows(int source, int destination);

public Q_SLOTS:
    void move(bool up);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
