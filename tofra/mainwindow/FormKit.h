#pragma once
// Builds the controls of the forms at the places the layouts give them
// (left, top, width, height in client pixels), each named as its layout names it.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QTableWidget;
class QWidget;

// The fonts the forms name stand for installed ones: Liberation Sans for
// Arial and "Microsoft Sans Serif" (metrics of the Arial kind), DejaVu Sans
// Condensed for Tahoma (a humanist face of nearly Tahoma's width), where the
// desktop's own choice would be a wider face that cuts the forms' texts.
// Installed for the whole program; once is enough, more times do no harm.
void InstallFormFontStandIns();
// The forms' standard font: Tahoma, 11 pixels (8 points at 96 dpi).
QFont StandardFormFont();
// A font of the given family whose characters are pixelHeight pixels high.
QFont FormFont(const QString& family, int pixelHeight, bool bold = false, bool italic = false,
               bool underline = false);
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height);
QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption = QString());
// A speed button of a group: checkable, and exclusive among the speed
// buttons of the same parent.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                             const QString& caption = QString());
// A speed button of a group up, though its group keeps one button down.
void ReleaseSpeedButton(QToolButton* button);
// A speed button of its own (not grouped with its siblings); a toggle one stays down when pressed (and comes up when
// pressed again, or when another button of its group goes down).
QToolButton* MakeToolButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                             bool toggle = false);
// A grid of whole-row selection, one row at a time, not editable, with its
// vertical scroll bar always shown and both headers hidden.
QTableWidget* MakeRowGrid(QWidget* parent, const char* name, int left, int top, int width, int height, int columns);
// One colour of a widget's palette, in every colour group. It is set only
// where the widget does not already have it as its own: a new palette
// repaints the widget and its children, and the live pictures set colours on
// every picture.
void SetPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// The colour of a widget's text, and of its filled background.
void SetTextColour(QWidget* widget, const QColor& text);
void SetColours(QWidget* widget, const QColor& text, const QColor& background);
// The colours that one caller gives one widget over and over, with every
// picture: passed on only when they differ from those it passed last, so
// that the widget's palette is not read each time (reading it asks whether
// the window is active, which is slow where no window manager answers). The
// widget's colours must be set through this object alone.
class KeptColours {
public:
    void SetText(QWidget* widget, const QColor& text);
    void Set(QWidget* widget, const QColor& text, const QColor& background);

private:
    QColor m_text;
    QColor m_background;
};
// Any child widget, named and placed.
template <typename W>
W* Place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}
