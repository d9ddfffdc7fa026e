#pragma once
// An up-down control beside an edit: two arrow buttons that step a position
// within a range. It does not read or write the edit; its owner copies the
// position where it wants it.

#include <QWidget>

class QToolButton;

class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);

    // Keeps the position inside the new range.
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    int Position() const { return m_position; }
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    // A click on an arrow, after the position stepped (also at a limit,
    // where the position stays).
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta);

    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};
