/*
 * Checks that the main window's pages show what the simulated sensor holds, and returns each
 * mismatch as text. Each PageValue row ties a page number and a control's object name to a getter
 * over SimState and to a way of comparing. PageDifferences takes the rows of one page, skips
 * controls that are hidden, disabled or excluded by the unit, and compares what each control shows
 * with what the state holds. On the sensor page it also compares the product tree.
 * SeedOtherProduct fills product slot 1 with values that differ from slot 0, so that a switch of
 * product changes what the controls show.
 */
#include "PageInvariant.h"

#include "ProductPageRules.h"
#include "fAdminConfig.h"
#include "fMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <vector>

namespace sweep {

namespace {

using sensorsim::SimProduct;
using sensorsim::SimState;

constexpr int kSensorPage = 3;
constexpr int kProgramPage = 4;
constexpr int kFrontendPage = 5;
constexpr int kImageDefinitionPage = 6;
constexpr int kOutputsPage = 8;
// Unit numbers as the state stores them. The unit row maps inch to list item 1 and every other
// unit to item 0.
constexpr int kUnitMillimetre = 0;
constexpr int kUnitInch = 1;

// How a control shows its value.
enum class Shows { Text, Number, Checked, Index };

// One row of the table: where a control lives, what it should show and how to judge it.
struct PageValue {
    int view;
    const char* control;
    const char* field; // the state record's field, as the failure names it
    Shows shows;
    // Used by Number, Checked and Index rows. A Checked row counts any non-zero result as down.
    std::function<double(const SimState&)> number; // Number, Checked (non-zero), Index
    std::function<QString(const SimState&)> text;  // Text
    // The largest absolute difference allowed between the parsed text and the number. 0.006 lets a
    // value shown with two decimals match: 12.345 shown as "12.35" is off by 0.005.
    double tolerance = 0.006;
    // A unit label beside the control: a value shown in percent is not judged.
    const char* unitLabel = nullptr;
    // Set only by the number helper, so Text, Checked and Index rows are judged in any unit.
    bool lengthInMillimetres = false; // judged only while the product's unit is the millimetre
};

const SimProduct& Live(const SimState& s) { return s.Live(); }

// The table is built again on every call. The helpers below fill the fields that the aggregate
// initialiser leaves at their defaults.
std::vector<PageValue> Table()
{
    auto number = [](int view, const char* control, const char* field, std::function<double(const SimState&)> of,
                     double tolerance = 0.006, const char* unitLabel = nullptr) {
        PageValue value{view, control, field, Shows::Number, std::move(of), {}};
        value.tolerance = tolerance;
        value.unitLabel = unitLabel;
        // Every Number row is treated as a length, so all of them are skipped while the unit is
        // the inch.
        value.lengthInMillimetres = true;
        return value;
    };
    auto checked = [](int view, const char* control, const char* field, std::function<double(const SimState&)> of) {
        return PageValue{view, control, field, Shows::Checked, std::move(of), {}};
    };
    auto text = [](int view, const char* control, const char* field, std::function<QString(const SimState&)> of) {
        return PageValue{view, control, field, Shows::Text, {}, std::move(of)};
    };
    auto index = [](int view, const char* control, const char* field, std::function<double(const SimState&)> of) {
        return PageValue{view, control, field, Shows::Index, std::move(of), {}};
    };
    // Rows that subtract 1 map a one-based mode to a list index: trigger mode 1, or region logic
    // 1, is item 0. The height rows turn metres into millimetres, so 0.02 m is compared as 20
    // within 0.5.
    std::vector<PageValue> table = {
        text(kSensorPage, "ctrlEditSensorName", "name", [](const SimState& s) { return QString::fromStdString(s.name); }),
        text(kSensorPage, "ctrlEditSensorLoc", "location",
             [](const SimState& s) { return QString::fromStdString(s.location); }),
        checked(kSensorPage, "ctrlBtnExtParamOn", "externalProductSwitching",
                [](const SimState& s) { return s.externalProductSwitching; }),
        checked(kSensorPage, "ctrlBtnDebTriggerOn", "triggerDebounce",
                [](const SimState& s) { return s.triggerDebounce == 1; }),
        text(kSensorPage, "ctrlEdit_XMLRPCPort", "network.XMLRPCPort",
             [](const SimState& s) { return QString::number(s.network.XMLRPCPort); }),
        text(kSensorPage, "ctrlEdit_VideoPort", "network.VideoPort",
             [](const SimState& s) { return QString::number(s.network.VideoPort); }),

        index(kProgramPage, "ctrlCmbProgram", "program", [](const SimState& s) { return Live(s).program; }),
        index(kProgramPage, "ctrlCmbUnits", "unit", [](const SimState& s) { return Live(s).unit == kUnitInch ? 1 : 0; }),

        checked(kFrontendPage, "ctrlBtnOpen", "frontend.BackgroundMode",
                [](const SimState& s) { return Live(s).frontend.BackgroundMode; }),
        checked(kFrontendPage, "ctrlBtnHighDynamic", "frontend.Dynamics",
                [](const SimState& s) { return Live(s).frontend.Dynamics; }),
        checked(kFrontendPage, "ctrlBtnFilter_Median", "filters.Median",
                [](const SimState& s) { return Live(s).filters.Median; }),
        checked(kFrontendPage, "ctrlBtnFilter_Mean", "filters.Mean", [](const SimState& s) { return Live(s).filters.Mean; }),
        index(kFrontendPage, "ctrlCmbTriggerMode", "triggerMode", [](const SimState& s) { return Live(s).triggerMode - 1; }),
        text(kFrontendPage, "ctrlEditAverageDeterm", "averaging",
             [](const SimState& s) { return QString::number(Live(s).averaging); }),

        number(kImageDefinitionPage, "ctrlEditRefDistance", "referenceObject",
               [](const SimState& s) { return Live(s).referenceObject; }),
        number(kImageDefinitionPage, "ctrlEditBackground", "referencePlane",
               [](const SimState& s) { return Live(s).referencePlane; }, 0.5),
        number(kImageDefinitionPage, "ctrlEditObjectHeight", "segmentOffsetMetres",
               [](const SimState& s) { return Live(s).segmentOffsetMetres * 1000; }, 0.5),
        // The debug panel's test picture: down while the sensor sends it.
        checked(kImageDefinitionPage, "ctrlBtnTestImage", "imageSource",
                [](const SimState& s) { return s.imageSource == 0; }),
        // The volume program's tab.
        number(kImageDefinitionPage, "ctrlEditEmpty", "referencePlane",
               [](const SimState& s) { return Live(s).referencePlane; }),
        number(kImageDefinitionPage, "ctrlEditFull", "referenceObject",
               [](const SimState& s) { return Live(s).referenceObject; }),
        number(kImageDefinitionPage, "ctrlEditObjectHeight2", "segmentOffsetMetres",
               [](const SimState& s) { return Live(s).segmentOffsetMetres * 1000; }, 0.5),

        number(kOutputsPage, "ctrlEditOut1Switch1", "out1.point1", [](const SimState& s) { return Live(s).out1.point1; },
               0.006, "ctrlLblOut1UnitSwitch1"),
        number(kOutputsPage, "ctrlEditOut1Switch2", "out1.point2", [](const SimState& s) { return Live(s).out1.point2; },
               0.006, "ctrlLblOut1UnitSwitch2"),
        number(kOutputsPage, "ctrlEditOut2Switch1", "out2.point1", [](const SimState& s) { return Live(s).out2.point1; },
               0.006, "ctrlLblOut2UnitSwitch1"),
        number(kOutputsPage, "ctrlEditOut2Switch2", "out2.point2", [](const SimState& s) { return Live(s).out2.point2; },
               0.006, "ctrlLblOut2UnitSwitch2"),
        number(kOutputsPage, "ctrlEditAnalogSwitch", "analog.point1",
               [](const SimState& s) { return Live(s).analog.point1; }, 0.006, "ctrlLblASP"),
        number(kOutputsPage, "ctrlEditAnalogBackSwitch", "analog.point2",
               [](const SimState& s) { return Live(s).analog.point2; }, 0.006, "ctrlLblAEP"),
        // The region logic of an output: logics 1 and 2 are the list's two
        // items.
        index(kOutputsPage, "ctrlCmbMultiROI_1", "controlModes[0]",
              [](const SimState& s) { return Live(s).controlModes[0] - 1; }),
        index(kOutputsPage, "ctrlCmbMultiROI_2", "controlModes[1]",
              [](const SimState& s) { return Live(s).controlModes[1] - 1; }),
    };
    return table;
}

// Reads the control by its widget class, not by the row's kind. A button gives "1" or "0", and a
// combo box gives its current index. An unknown widget gives "?" for non-text rows, which never
// parses as a number and never equals a held "0" or "1".
QString Shown(const QWidget* control, Shows shows)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return QString::number(button->isChecked() ? 1 : 0);
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return QString::number(combo->currentIndex());
    return shows == Shows::Text ? QString() : QStringLiteral("?");
}

// The product tree: the root names the sensor, one node per product it holds.
std::string TreeDifferences(const QWidget& window, const SimState& state)
{
    const auto* page = window.findChild<const VizAdminConfig*>();
    // With no admin page, or with its tree hidden, the tree is not judged.
    if (!page || !page->ctrlTreeConfigs->isVisible())
        return {};
    const QTreeWidgetItem* root = page->ctrlTreeConfigs->topLevelItem(0);
    // A visible tree without a root item is a difference in itself.
    if (!root)
        return "the product tree is empty; ";
    std::string out;
    const QString rootText =
        ProductRootText(QString::fromStdString(state.name), QString::fromStdString(state.location));
    if (root->text(0) != rootText)
        out += "ctrlTreeConfigs root \"" + root->text(0).toStdString() + "\" / \"" + rootText.toStdString() + "\"; ";
    // A list that could not be read is shown as no list: nothing shown
    // that was not read.
    const auto* main = qobject_cast<const VizMain*>(&window);
    // An empty tree is accepted while the product list could not be read, but not after a read
    // list.
    if (root->childCount() == 0 && main && !main->ConfigManager.ListRead())
        return out;
    QStringList shown;
    for (int i = 0; i < root->childCount(); ++i) {
        int slot = 0;
        QString name;
        // Only nodes that parse (a return of 0) enter the list. A node that does not parse is
        // missing from it, and so the lists differ.
        if (VizAdminConfig::ParseProductNode(root->child(i)->text(0), &slot, &name) == 0)
            shown << QString::number(slot) + QLatin1Char(' ') + name;
    }
    QStringList held;
    // Slots count from 0 but are shown from 1: slot 0 holding "Box" is expected as "1 Box". Free
    // slots are left out.
    for (int slot = 0; slot < state.ProductCount(); ++slot)
        if (!state.products[static_cast<std::size_t>(slot)].IsFree())
            held << QString::number(slot + 1) + QLatin1Char(' ')
                    + QString::fromStdString(state.products[static_cast<std::size_t>(slot)].name);
    // The lists are compared in order, so the same products in another order also count as a
    // difference.
    if (shown != held)
        out += "ctrlTreeConfigs \"" + shown.join(QStringLiteral(", ")).toStdString() + "\" / products \""
            + held.join(QStringLiteral(", ")).toStdString() + "\"; ";
    return out;
}

} // namespace

std::string PageDifferences(const QWidget& window, int view, const SimState& state)
{
    // The product tree belongs to the sensor page only.
    std::string out = view == kSensorPage ? TreeDifferences(window, state) : std::string();
    for (const PageValue& value : Table()) {
        if (value.view != view)
            continue;
        // The control is looked up by object name anywhere below the window.
        const auto* control = window.findChild<const QWidget*>(QLatin1String(value.control));
        // A page locked after a failed read may keep what it showed: it
        // offers nothing of it to send.
        if (!control || !control->isVisible() || !control->isEnabled())
            continue;
        if (value.lengthInMillimetres && Live(state).unit != kUnitMillimetre)
            continue;
        if (value.unitLabel) {
            const auto* unit = window.findChild<const QLabel*>(QLatin1String(value.unitLabel));
            // An output shown in percent is skipped, since its value is not the stored length.
            if (unit && unit->text() == QLatin1String("%"))
                continue;
        }
        const QString shown = Shown(control, value.shows);
        bool same = false;
        QString held;
        switch (value.shows) {
        case Shows::Text:
            held = value.text(state);
            same = shown == held;
            break;
        case Shows::Number: {
            bool parsed = false;
            // The held value is formatted with two decimals only for the message. The comparison
            // uses the unrounded number, and text that does not parse is never the same.
            const double number = shown.trimmed().toDouble(&parsed);
            held = QString::number(value.number(state), 'f', 2);
            same = parsed && std::fabs(number - value.number(state)) <= value.tolerance;
            break;
        }
        case Shows::Checked:
            held = QString::number(value.number(state) != 0 ? 1 : 0);
            same = shown == held;
            break;
        case Shows::Index:
            // The cast truncates toward zero, so a getter result of 1.9 is compared as item 1.
            held = QString::number(static_cast<int>(value.number(state)));
            same = shown == held;
            break;
        }
        // Each mismatch adds text such as ctrlEditSensorName "A" / name "B"; so several can be
        // reported at once.
        if (!same)
            out += std::string(value.control) + " \"" + shown.toStdString() + "\" / " + value.field + " \""
                + held.toStdString() + "\"; ";
    }
    return out;
}

// Copies product 0 into slot 1 and then changes each value that a table row shows, so each of
// those rows differs between the two products. With fewer than two slots it does nothing.
void SeedOtherProduct(SimState& state)
{
    if (state.products.size() < 2)
        return;
    const SimProduct& first = state.products[0];
    SimProduct other = first;
    // A name already held in slot 1 is kept. A free slot gets a name so that it becomes a held
    // product.
    other.name = state.products[1].IsFree() ? std::string("Cartons") : state.products[1].name;
    // Zero becomes non-zero and back, so the checked button flips either way.
    other.frontend.BackgroundMode = first.frontend.BackgroundMode != 0 ? 0 : 3;
    other.frontend.Dynamics = first.frontend.Dynamics != 0 ? 0 : 1;
    other.frontend.ExposureTime1 = first.frontend.ExposureTime1 + 100;
    // Averaging of 4 becomes 2 and any other value becomes 4, so the shown text always changes.
    other.averaging = first.averaging == 4 ? 2 : 4;
    other.filters.Median = first.filters.Median ? 0 : 1;
    other.filters.Mean = first.filters.Mean ? 0 : 1;
    other.referencePlane = first.referencePlane + 250;
    other.referenceObject = first.referenceObject + 125.5;
    other.segmentOffsetMetres = first.segmentOffsetMetres + 0.02;
    // The first point moves up by 100 and the second down by 100, so both edits change.
    other.out1 = {first.out1.point1 + 100, first.out1.point2 - 100};
    other.out2 = {first.out2.point1 + 100, first.out2.point2 - 100};
    other.analog = {first.analog.point1 + 100, first.analog.point2 - 100};
    // A logic the list shows (1 or 2) stays one, changed.
    for (std::size_t i = 0; i < other.controlModes.size(); ++i)
        if (first.controlModes[i] == 1 || first.controlModes[i] == 2)
            other.controlModes[i] = 3 - first.controlModes[i];
    state.products[1] = other;
}

bool AlternatesProducts(const std::string& row)
{
    // Only these four row names, matched exactly, return true.
    for (const char* page : {"program task", "front end task", "image definition task", "outputs task"})
        if (row == page)
            return true;
    return false;
}

} // namespace sweep
