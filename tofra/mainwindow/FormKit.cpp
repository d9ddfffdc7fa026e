/*
 * Builds the forms' controls with a fixed object name and geometry through Place, gives them
 * fonts, and sets palette colours only when they would change. The font substitutions are
 * registered for the whole application, so the families FormFont names resolve to installed faces.
 * The colour calls form a chain. KeptColours compares with the colours it passed last. SetColours
 * and SetTextColour fix the roles, and SetPaletteColour skips the palette write when every colour
 * group already holds the colour as its own.
 */
#include "FormKit.h"

#include <QHeaderView>

#include <utility>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

void InstallFormFontStandIns()
{
    const std::pair<const char*, const char*> standIns[] = {
        {"Arial", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Tahoma", "DejaVu Sans Condensed"},
    };
    for (const auto& [named, installed] : standIns)
        QFont::insertSubstitution(QLatin1String(named), QLatin1String(installed));
}

QFont StandardFormFont()
{
    return FormFont(QStringLiteral("Tahoma"), 11);
}

QFont FormFont(const QString& family, int pixelHeight, bool bold, bool italic, bool underline)
{
    QFont font(family);
    // A pixel size, not a point size, keeps the forms' text the same height whatever the screen's
    // dpi.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    return Place(new QLabel(parent), name, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption)
{
    auto* button = Place(new QPushButton(caption, parent), name, left, top, width, height);
    // Stops a focused push button in a dialog from becoming the default one that takes the Enter
    // key.
    button->setAutoDefault(false);
    return button;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                             const QString& caption)
{
    auto* button = Place(new QToolButton(parent), name, left, top, width, height);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setText(caption);
    return button;
}

void ReleaseSpeedButton(QToolButton* button)
{
    // Qt does not let an auto-exclusive button uncheck itself, so exclusivity is lifted for the
    // uncheck and then restored; the whole group may end up up.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, int left, int top, int width, int height, bool toggle)
{
    auto* button = Place(new QToolButton(parent), name, left, top, width, height);
    button->setCheckable(toggle);
    return button;
}

QTableWidget* MakeRowGrid(QWidget* parent, const char* name, int left, int top, int width, int height, int columns)
{
    auto* grid = Place(new QTableWidget(parent), name, left, top, width, height);
    grid->setColumnCount(columns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return grid;
}

void SetPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    const QPalette& current = widget->palette();
    // Stays true only if each of the three groups has the role set explicitly to that colour. An
    // equal colour inherited from the parent still leads to a write.
    bool shown = true;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        shown = shown && current.isBrushSet(group, role) && current.color(group, role) == colour;
    if (shown)
        return;
    QPalette palette = current;
    // setColor without a group sets the role in every colour group.
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void SetTextColour(QWidget* widget, const QColor& text)
{
    // A widget without roles of its own paints with its parent's: on a
    // panel of the Base role that is Text, whatever WindowText holds.
    if (widget->foregroundRole() != QPalette::WindowText)
        widget->setForegroundRole(QPalette::WindowText);
    SetPaletteColour(widget, QPalette::WindowText, text);
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background)
{
    SetTextColour(widget, text);
    if (widget->backgroundRole() != QPalette::Window)
        widget->setBackgroundRole(QPalette::Window);
    SetPaletteColour(widget, QPalette::Window, background);
    // Without auto-fill, the Window colour is not painted behind the widget.
    if (!widget->autoFillBackground())
        widget->setAutoFillBackground(true);
}

void KeptColours::SetText(QWidget* widget, const QColor& text)
{
    // The stored colours start invalid, so the first valid colour always passes; an invalid colour
    // on the first call is skipped.
    if (text == m_text)
        return;
    SetTextColour(widget, text);
    m_text = text;
}

void KeptColours::Set(QWidget* widget, const QColor& text, const QColor& background)
{
    // Both colours are passed on when either differs from the last ones.
    if (text == m_text && background == m_background)
        return;
    SetColours(widget, text, background);
    m_text = text;
    m_background = background;
}
