/*
 * Finds the format editor's controls by object name and gives gtest readable printers for QString
 * and FormatSelection. FormatEditorControls resolves every pointer once in its constructor. There
 * Find throws std::runtime_error naming the first missing control, so a renamed widget fails the
 * test by name. checkBoxes fixes the form order that checkedStates and setAllChecked share.
 */
#include "FormatEditorProbe.h"

#include <QTest>

#include <stdexcept>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace pisetup::format {
void PrintTo(const FormatSelection& selection, std::ostream* out)
{
    *out << "{";
    // Only elements set true are printed, followed by both picture codes and the three texts in
    // quotes.
    for (auto it = selection.elements.cbegin(); it != selection.elements.cend(); ++it)
        if (it.value())
            *out << it.key().toStdString() << " ";
    *out << "| grey " << selection.images.value("grey_image") << " dist " << selection.images.value("cartesian_z_image")
         << " | start \"" << selection.startString.toStdString() << "\" stop \"" << selection.stopString.toStdString()
         << "\" delim \"" << selection.separatorString.toStdString() << "\"}";
}
} // namespace pisetup::format

namespace pisetuptest {

namespace {
template <typename Control>
Control* Find(QWidget& editor, const char* name)
{
    // findChild searches all descendants, not only direct children.
    auto* control = editor.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return control;
}
} // namespace

FormatEditorControls::FormatEditorControls(FormatStringWidgetSimple& editor)
    : startString(Find<QLineEdit>(editor, "lineEditStartString")),
      stopString(Find<QLineEdit>(editor, "lineEditStopString")),
      delimiter(Find<QLineEdit>(editor, "lineEditDelimiter")),
      intensity(Find<QComboBox>(editor, "comboBoxIntensity")),
      distance(Find<QComboBox>(editor, "comboBoxDistance")),
      overallProcVal(Find<QCheckBox>(editor, "checkBoxOverallProcVal")),
      overallMinProcVal(Find<QCheckBox>(editor, "checkBoxOverallMinProcVal")),
      overallMaxProcVal(Find<QCheckBox>(editor, "checkBoxOverallMaxProcVal")),
      appIndex(Find<QCheckBox>(editor, "checkBoxAppIndex")),
      amountOfRois(Find<QCheckBox>(editor, "checkBoxAmountOfRois")),
      roiProcVal(Find<QCheckBox>(editor, "checkBoxRoiProcVal")),
      roiId(Find<QCheckBox>(editor, "checkBoxRoiID")),
      help(Find<QPushButton>(editor, "pushButtonHelp")),
      cancel(Find<QPushButton>(editor, "pushButtonCancel")),
      apply(Find<QPushButton>(editor, "pushButtonApply"))
{
}

QList<QCheckBox*> FormatEditorControls::checkBoxes() const
{
    return {overallProcVal, overallMinProcVal, overallMaxProcVal, appIndex, amountOfRois, roiProcVal, roiId};
}

QList<bool> FormatEditorControls::checkedStates() const
{
    QList<bool> states;
    for (QCheckBox* box : checkBoxes())
        states << box->isChecked();
    return states;
}

// Clicks, so the editor's signals fire as they would for a user. Only boxes not yet in the wanted
// state are clicked, so none is toggled back.
void FormatEditorControls::setAllChecked(bool checked) const
{
    for (QCheckBox* box : checkBoxes())
        if (box->isChecked() != checked)
            box->click();
}

void TypeInto(QLineEdit* edit, const QString& text)
{
    // Select all and Delete clear the edit first, so the typed keys replace its text rather than
    // add to it; an empty text leaves it empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace pisetuptest
