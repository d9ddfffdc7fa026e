#include "fProg.h"

#include "FormKit.h"
#include "PagePattern.h"
#include "PageTabs.h"
#include "cRessource.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// By program number: volume, the three distance and the three level programs.
constexpr int kTextPrograms[VizProg::kProgramCount] = {1709, 1703, 1704, 1705, 1706, 1707, 1708};
constexpr int kTextVolumeUnit = 1710;
constexpr int kTextMillimetre = 1711;
constexpr int kTextInch = 1712;

constexpr int kVolumeProgram = 0;
// The unit values the sensor takes: the volume program's own unit, and the
// two units of the other programs by their item.
constexpr int kUnitMillimetre = 0;
constexpr int kUnitInch = 1;
constexpr int kUnitVolume = 2;

QComboBox* MakeDropDownList(QWidget* sheet, const char* name)
{
    auto* combo = Place(new QComboBox(sheet), name, 16, 40, 300, 24);
    combo->setEditable(false);
    return combo;
}

} // namespace

VizProg::VizProg(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfProg"));
    BuildForm();
}

void VizProg::BuildForm()
{
    resize(695, 189);
    ctrlPageCtrl = AddPageTabs(this, {"ctrlTabProgram", "ctrlTabUnits"});
    ctrlPageCtrl->setFocusPolicy(Qt::StrongFocus);
    QWidget* programSheet = ctrlPageCtrl->widget(0);
    QWidget* unitSheet = ctrlPageCtrl->widget(1);
    ctrlLabProgram = MakeLabel(programSheet, "ctrlLabProgram", 16, 16, 300, 18);
    ctrlCmbProgram = MakeDropDownList(programSheet, "ctrlCmbProgram");
    ctrlLabUnits = MakeLabel(unitSheet, "ctrlLabUnits", 16, 16, 300, 18);
    ctrlCmbUnits = MakeDropDownList(unitSheet, "ctrlCmbUnits");
    // Only the user's choices count as changes; the fills send nothing.
    connect(ctrlCmbProgram, &QComboBox::activated, this, &VizProg::ctrlCmbProgramChange);
    connect(ctrlCmbUnits, &QComboBox::activated, this, &VizProg::ctrlCmbUnitsChange);
}

void VizProg::ApplyLanguageTexts(const cRessource& texts)
{
    // New names only: a choice not applied yet stays chosen.
    const int program = ctrlCmbProgram->currentIndex();
    const int unit = ctrlCmbUnits->currentIndex();
    const std::uint8_t changed = bChanged;
    ctrlCmbProgram->clear();
    for (int id : kTextPrograms)
        ctrlCmbProgram->addItem(texts.GetLanguageText(id));
    ctrlCmbUnits->clear();
    for (int id : {kTextVolumeUnit, kTextMillimetre, kTextInch})
        ctrlCmbUnits->addItem(texts.GetLanguageText(id));
    if (!changed) {
        ShowProgramAndUnit();
        return;
    }
    ctrlCmbProgram->setCurrentIndex(program);
    FillUnitItems(program);
    ctrlCmbUnits->setCurrentIndex(unit);
    bChanged = changed;
}

void VizProg::ShowProgramAndUnit()
{
    const int program = cfMain ? cfMain->Data.ProgramMode : 0;
    const int unit = cfMain ? cfMain->Data.Unit : 0;
    // A program the list does not have shows no item.
    ctrlCmbProgram->setCurrentIndex(program < ctrlCmbProgram->count() ? program : -1);
    FillUnitItems(program);
    if (unit == kUnitInch)
        ctrlCmbUnits->setCurrentIndex(1);
    else if (unit == kUnitMillimetre || unit == kUnitVolume)
        ctrlCmbUnits->setCurrentIndex(0);
    bChanged = 0;
}

void VizProg::FillUnitItems(int program)
{
    ctrlCmbUnits->clear();
    if (program == kVolumeProgram) {
        ctrlCmbUnits->addItem(PageText(kTextVolumeUnit));
    } else {
        ctrlCmbUnits->addItem(PageText(kTextMillimetre));
        ctrlCmbUnits->addItem(PageText(kTextInch));
    }
    ctrlCmbUnits->setCurrentIndex(-1);
}

void VizProg::ShowFirstPage()
{
    ctrlPageCtrl->setCurrentIndex(0);
}

void VizProg::ctrlCmbProgramChange(int index)
{
    bChanged = 1;
    FillUnitItems(index);
    ctrlCmbUnits->setCurrentIndex(0);
    ctrlPageCtrl->setFocus();
}

void VizProg::ctrlCmbUnitsChange(int /*index*/)
{
    bChanged = 1;
    ctrlPageCtrl->setFocus();
}

void VizProg::ApplyProgramAndUnit()
{
    if (!cfMain)
        return;
    VizMain& main = *cfMain;
    const int program = ctrlCmbProgram->currentIndex();
    // With no program shown there is nothing to apply: the sensor would be
    // sent a program number that does not exist.
    if (program < 0)
        return;
    main.SetBusyCursor();
    const int unit = program == kVolumeProgram ? kUnitVolume
        : ctrlCmbUnits->currentIndex() == 0    ? kUnitMillimetre
        : ctrlCmbUnits->currentIndex() == 1    ? kUnitInch
                                               : -1;
    // The unit belongs to the program chosen with it: a refused program
    // takes its unit along, and the page shows what the sensor holds.
    if (DirectCallTaken(SetProgram(program))) {
        main.Data.SetProgramMode(static_cast<std::uint8_t>(program));
        if (unit >= 0 && DirectCallTaken(SetUnit(unit)))
            main.Data.SetUnit(static_cast<std::uint8_t>(unit));
    }
    main.ShowProgramMode(main.Data.ProgramMode);
    if (main.Data.ProgramMode != program || (unit >= 0 && main.Data.Unit != unit))
        ShowProgramAndUnit();
    main.RestoreCursor();
    main.UpdateResultPanel();
}
