/*
 * Runs the image definition page, where the reference plane (background or empty level), the
 * reference object (reference, full level or reference distance) and the object height are typed
 * or taught, with one parameter tab per evaluation type. ShowImageDefinition fills the edits from
 * cfMain->Data under a fill guard and picks the edits by ProgramMode. A Set button checks the
 * typed number, and for the level types also the order of empty and full, then writes it into the
 * data record and sends its command. A Teach button locks the page and sends a teach command.
 * Neither sends while CommandBusy reports a command pending.
 */
#include "fImgDefinition.h"

#include "CommandCodes.h"
#include "ImgDefinitionRules.h"
#include "OutputLogic.h"
#include "PagePattern.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "fMain.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int kTextPlaneNotTaught = 2015;
constexpr int kTextLevelsEqual = 3905;
constexpr int kTextSelectRegionToTeach = 3919;
constexpr int kTextLevelsSwapped = 3929;
constexpr int kDefaultTextShortProgramName = 20020;
constexpr int kTextMillimetre = 2315;

// Evaluation types as ProgramMode holds them: 0 is volume, 1 to 3 get the distance tab, and 4 to 6
// get the level tab.
constexpr int kVolume = 0;
constexpr int kFirstLevelType = 4;
constexpr int kLastLevelType = 6;

bool IsLevelType(int type)
{
    return type >= kFirstLevelType && type <= kLastLevelType;
}

} // namespace

VizImgDefinition::VizImgDefinition(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfImgDefinition"));
    BuildForm();
    ConnectHandlers();
}

void VizImgDefinition::ConnectHandlers()
{
    // Each Set and Teach button paired with its handler; the reference distance's Teach button
    // shares the reference object's handler.
    const struct {
        QPushButton* button;
        void (VizImgDefinition::*handler)();
    } clicks[] = {
        {ctrlBtnSetBackground, &VizImgDefinition::ctrlBtnSetBackgroundClick},
        {ctrlBtnSetReference, &VizImgDefinition::ctrlBtnSetReferenceClick},
        {ctrlBtnSetObjectHeight, &VizImgDefinition::ctrlBtnSetObjectHeightClick},
        {ctrlBtnSetEmpty, &VizImgDefinition::ctrlBtnSetEmptyClick},
        {ctrlBtnSetFull, &VizImgDefinition::ctrlBtnSetFullClick},
        {ctrlBtnSetObjectHeight2, &VizImgDefinition::ctrlBtnSetObjectHeight2Click},
        {ctrlBtnSetRefDistance, &VizImgDefinition::ctrlBtnSetRefDistanceClick},
        {ctrlBtnTeachBackground, &VizImgDefinition::ctrlBtnTeachBackgroundClick},
        {ctrlBtnTeachEmpty, &VizImgDefinition::ctrlBtnTeachEmptyClick},
        {ctrlBtnTeachReference, &VizImgDefinition::ctrlBtnTeachReferenceClick},
        {ctrlBtnTeachRefDistance, &VizImgDefinition::ctrlBtnTeachReferenceClick},
        {ctrlBtnTeachFull, &VizImgDefinition::ctrlBtnTeachFullClick},
        {ctrlBtnTestTrigger, &VizImgDefinition::ctrlBtnTestTriggerClick},
    };
    for (const auto& click : clicks)
        connect(click.button, &QPushButton::clicked, this, click.handler);
    connect(ctrlBtnAddROI, &QToolButton::clicked, this, &VizImgDefinition::ctrlBtnAddROIClick);
    connect(ctrlBtnDuplROI, &QToolButton::clicked, this, &VizImgDefinition::ctrlBtnDuplROIClick);
    connect(ctrlBtnDelROI, &QToolButton::clicked, this, &VizImgDefinition::ctrlBtnDelROIClick);
    // Only typing counts as a change: fills write the edits without it.
    connect(ctrlEditBackground, &QLineEdit::textEdited, this, &VizImgDefinition::ctrlEditBackgroundChange);
    connect(ctrlEditEmpty, &QLineEdit::textEdited, this, &VizImgDefinition::ctrlEditEmptyChange);
    // QLineEdit has no click signal, so mouse presses on the two plane edits reach
    // ctrlEditBackgroundClick and ctrlEditEmptyClick through eventFilter.
    ctrlEditBackground->installEventFilter(this);
    ctrlEditEmpty->installEventFilter(this);
}

bool VizImgDefinition::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only noticed here: the base filter is called afterwards and the edit still
    // receives the press.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ctrlEditBackground)
            ctrlEditBackgroundClick();
        else if (watched == ctrlEditEmpty)
            ctrlEditEmptyClick();
    }
    return QFrame::eventFilter(watched, event);
}

void VizImgDefinition::ShowParameterTab(int evaluationType)
{
    // Tab 0 always stays visible. Every later tab is hidden, and then only the tab whose object
    // name matches the type is shown again. A type outside 0 to 6, such as 9, leaves shown null,
    // so only tab 0 remains.
    for (int i = 1; i < ctrlPageCtrl->count(); ++i)
        ctrlPageCtrl->setTabVisible(i, false);
    const char* shown = evaluationType == kVolume       ? "ctrlTabParam_Vol"
        : evaluationType >= 1 && evaluationType <= 3     ? "ctrlTabParam_Dist"
        : IsLevelType(evaluationType)                    ? "ctrlTabParam_Level"
                                                         : nullptr;
    for (int i = 1; i < ctrlPageCtrl->count(); ++i)
        if (shown && ctrlPageCtrl->widget(i)->objectName() == QLatin1String(shown))
            ctrlPageCtrl->setTabVisible(i, true);
}

void VizImgDefinition::OpenFirstTab()
{
    ctrlPageCtrl->setCurrentIndex(0);
}

void VizImgDefinition::ShowUnitLabels(int evaluationType, int unit)
{
    // Any unit but millimetre and inch has the third unit's caption.
    const int unitTextId = UnitTextId(unit);
    const QString unitText = PageText(unitTextId != 0 ? unitTextId : UnitTextId(2));
    const QString millimetre = PageText(kTextMillimetre);
    // The background and the object heights are always in millimetres.
    if (evaluationType != kVolume) {
        for (QLabel* label : {ctrlLblUnitEmpty, ctrlLblUnitFull, ctrlLblUnitRefDistance})
            label->setText(unitText);
        ctrlLblUnitHeight2->setText(millimetre);
    } else {
        ctrlLblUnitBackground->setText(millimetre);
        ctrlLblUnitReference->setText(unitText);
        ctrlLblUnitHeight->setText(millimetre);
    }
}

void VizImgDefinition::ShowPlaneValue(QLineEdit* edit, QPushButton* set, int decimals)
{
    const cData& data = cfMain->Data;
    // A nonzero bReferencePlaneFlag means the plane is not taught. The edit then shows NotSetText,
    // and its Set button stays off until the edit is clicked (ClickNotSetEdit) or typed into.
    const bool notSet = data.bReferencePlaneFlag != 0;
    edit->setText(notSet ? NotSetText : FormatFixed(data.ReferencePlaneValue, decimals));
    set->setEnabled(!notSet);
}

void VizImgDefinition::ShowObjectValue(QLineEdit* edit, int decimals)
{
    edit->setText(FormatFixed(cfMain->Data.ReferenceObjectValue, decimals));
}

void VizImgDefinition::ShowObjectHeight(QLineEdit* edit)
{
    edit->setText(FormatFixed(cfMain->Data.ObjectHeight.Height, 0));
}

void VizImgDefinition::ShowImageDefinition()
{
    if (!cfMain)
        return;
    const cData& data = cfMain->Data;
    {
        // bFilling stays set for this block, so a click handled while the fill runs does not clear
        // an edit or enable a Set button.
        FillGuard filling(bFilling);
        UpdateROIButtons();
        ShowUnitLabels(data.ProgramMode, data.Unit);
        // Volume fills the background, reference and object height. The level types fill empty,
        // full and the second height. The distance types fill only the reference distance.
        if (data.ProgramMode == kVolume) {
            ShowPlaneValue(ctrlEditBackground, ctrlBtnSetBackground, 0);
            ShowObjectValue(ctrlEditReference, 2);
            ShowObjectHeight(ctrlEditObjectHeight);
        } else if (IsLevelType(data.ProgramMode)) {
            ShowPlaneValue(ctrlEditEmpty, ctrlBtnSetEmpty, 2);
            ShowObjectValue(ctrlEditFull, 2);
            ShowObjectHeight(ctrlEditObjectHeight2);
        } else {
            ShowObjectValue(ctrlEditRefDistance, 2);
        }
        // UnlockImgDefinitionPage enables the test trigger button first; the next line then leaves
        // it enabled only for trigger modes 1 and 2.
        UnlockImgDefinitionPage();
        ctrlBtnTestTrigger->setEnabled(data.TriggerMode == 1 || data.TriggerMode == 2);
    }
}

void VizImgDefinition::LockImgDefinitionPage()
{
    ctrlPageCtrl->setEnabled(false);
    ctrlBtnTestTrigger->setEnabled(false);
}

void VizImgDefinition::UnlockImgDefinitionPage()
{
    ctrlPageCtrl->setEnabled(true);
    ctrlBtnTestTrigger->setEnabled(true);
}

bool VizImgDefinition::CheckSetEdit(QLineEdit* edit, bool millimetres, double* value,
                                    const std::function<void()>& refill)
{
    // Code 0 means a valid positive number, which is written back to the edit in two-decimal form.
    // Any other code is reported, the edit is unmarked and refilled from the data, so the typed
    // text is lost and false is returned.
    const int code = CheckPositiveFloat(edit->text(), value);
    if (code == 0) {
        edit->setText(FormatTwoDecimals(*value));
        return true;
    }
    ReportBadRange(edit, code, true, millimetres);
    MarkFieldNormal(edit);
    refill();
    return false;
}

bool VizImgDefinition::RefuseNotSet(QLineEdit* edit)
{
    // An edit that still shows NotSetText is refused with an information note; any other text
    // passes.
    if (edit->text() != NotSetText)
        return false;
    cfMain->Error.ShowInformation(PageText(kTextPlaneNotTaught));
    return true;
}

void VizImgDefinition::RefuseLevels(QLineEdit* marked, QLineEdit* other, int textId, bool warning)
{
    // Both edits are marked (a null one is skipped) while the warning or information shows, then
    // unmarked. The empty and full edits among them are refilled from the data, which drops the
    // typed value.
    QLineEdit* both[] = {marked, other};
    for (QLineEdit* edit : both)
        if (edit)
            MarkBadField(edit);
    if (warning)
        ShowPageWarning(PageText(textId));
    else
        cfMain->Error.ShowInformation(PageText(textId));
    for (QLineEdit* edit : both)
        if (edit)
            MarkFieldNormal(edit);
    if (marked == ctrlEditEmpty || other == ctrlEditEmpty)
        ShowPlaneValue(ctrlEditEmpty, ctrlBtnSetEmpty, 2);
    if (marked == ctrlEditFull || other == ctrlEditFull)
        ShowObjectValue(ctrlEditFull, 2);
}

void VizImgDefinition::SendSet(int code, const std::function<void()>& store, bool lockPage)
{
    // While a command is pending, nothing is stored or sent and the edits keep what was typed.
    if (CommandBusy())
        return;
    if (lockPage)
        LockImgDefinitionPage();
    // The value is written into the data record before the command is queued.
    store();
    bKeepVisualization = 1;
    SendPageCommand(code);
}

void VizImgDefinition::SendTeach(int code)
{
    if (CommandBusy())
        return;
    LockImgDefinitionPage();
    bKeepVisualization = 1;
    SendPageCommand(code);
}

void VizImgDefinition::ApplyPlaneValue(QLineEdit* edit, QPushButton* set, int decimals)
{
    if (!cfMain || RefuseNotSet(edit))
        return;
    double value = 0;
    // Only the background edit counts as millimetres when a bad number is reported.
    const bool valid = CheckSetEdit(edit, edit == ctrlEditBackground, &value,
                                    [=] { ShowPlaneValue(edit, set, decimals); });
    PlaneValueToSet = static_cast<float>(value);
    if (!valid)
        return;
    const float plane = static_cast<float>(value);
    // The empty level is checked against the stored reference object value. Swapped warns and
    // marks only the empty edit; Equal informs and marks both the empty and full edits; neither
    // sends.
    if (edit == ctrlEditEmpty) {
        switch (CheckEmptyLevel(plane, cfMain->Data.ReferenceObjectValue)) {
        case LevelOrder::Swapped: RefuseLevels(ctrlEditEmpty, nullptr, kTextLevelsSwapped, true); return;
        case LevelOrder::Equal: RefuseLevels(ctrlEditEmpty, ctrlEditFull, kTextLevelsEqual, false); return;
        case LevelOrder::Accepted: break;
        }
    }
    SendSet(MSG_SET_REFERENCE_PLANE, [plane] { cfMain->Data.SetReferencePlaneValue(plane, 0); });
}

void VizImgDefinition::ApplyObjectValue(QLineEdit* edit, int refillDecimals)
{
    // Only the reference distance edit is refused when it shows NotSetText.
    if (!cfMain || (edit == ctrlEditRefDistance && RefuseNotSet(edit)))
        return;
    double value = 0;
    const bool valid = CheckSetEdit(edit, false, &value, [=] { ShowObjectValue(edit, refillDecimals); });
    ObjectValueToSet = static_cast<float>(value);
    if (!valid)
        return;
    const float object = static_cast<float>(value);
    if (edit == ctrlEditFull) {
        // CheckFullLevel is told whether the empty edit still shows NotSetText, along with the
        // stored plane value.
        const bool emptyNotSet = ctrlEditEmpty->text() == NotSetText;
        switch (CheckFullLevel(object, cfMain->Data.ReferencePlaneValue, emptyNotSet)) {
        case LevelOrder::Swapped: RefuseLevels(ctrlEditFull, nullptr, kTextLevelsSwapped, true); return;
        case LevelOrder::Equal: RefuseLevels(ctrlEditFull, ctrlEditEmpty, kTextLevelsEqual, false); return;
        case LevelOrder::Accepted: break;
        }
    }
    SendSet(MSG_SET_REFERENCE_OBJECT, [object] { cfMain->Data.SetReferenceObjectValue(object); });
}

void VizImgDefinition::ApplyObjectHeight(QLineEdit* edit)
{
    if (!cfMain)
        return;
    double value = 0;
    if (!CheckSetEdit(edit, true, &value, [=] { ShowObjectHeight(edit); }))
        return;
    // Typed in millimetres, sent in metres.
    const float metres = static_cast<float>(value * 0.001);
    // For example, 250 typed gives 0.25. The page is not locked for this command.
    SendSet(MSG_SET_SEGMENTS, [metres] { cfMain->Data.SetObjectHeight(metres, 0, 0); }, false);
}

void VizImgDefinition::ctrlBtnSetBackgroundClick()
{
    ApplyPlaneValue(ctrlEditBackground, ctrlBtnSetBackground, 0);
}

void VizImgDefinition::ctrlBtnSetEmptyClick()
{
    ApplyPlaneValue(ctrlEditEmpty, ctrlBtnSetEmpty, 2);
}

void VizImgDefinition::ctrlBtnSetReferenceClick()
{
    ApplyObjectValue(ctrlEditReference, 2);
}

void VizImgDefinition::ctrlBtnSetFullClick()
{
    ApplyObjectValue(ctrlEditFull, 2);
}

void VizImgDefinition::ctrlBtnSetRefDistanceClick()
{
    // The refill after a bad number shows 0 decimals when Unit is 0 or there is no main form, and
    // 2 otherwise.
    ApplyObjectValue(ctrlEditRefDistance, cfMain && cfMain->Data.Unit != 0 ? 2 : 0);
}

void VizImgDefinition::ctrlBtnSetObjectHeightClick()
{
    ApplyObjectHeight(ctrlEditObjectHeight);
}

void VizImgDefinition::ctrlBtnSetObjectHeight2Click()
{
    ApplyObjectHeight(ctrlEditObjectHeight2);
}

void VizImgDefinition::ctrlBtnTeachBackgroundClick()
{
    // Teaching the background and teaching the empty level send the same teach command.
    SendTeach(MSG_TEACH_REFERENCE_PLANE);
}

void VizImgDefinition::ctrlBtnTeachEmptyClick()
{
    SendTeach(MSG_TEACH_REFERENCE_PLANE);
}

void VizImgDefinition::ctrlBtnTeachReferenceClick()
{
    TeachReferenceObject(false);
}

void VizImgDefinition::ctrlBtnTeachFullClick()
{
    TeachReferenceObject(true);
}

void VizImgDefinition::TeachReferenceObject(bool fullLevel)
{
    if (!cfMain || CommandBusy())
        return;
    Viz2DView& view = *cfMain->cf2DView;
    // FullTeachChoice or ReferenceTeachChoice decides from the region count and the view's
    // selected region whether teaching is refused and which region to select.
    const int count = cfMain->ROI.Count;
    const TeachChoice choice =
        fullLevel ? FullTeachChoice(count, view.SelectedROI) : ReferenceTeachChoice(count, view.SelectedROI);
    if (choice.refused) {
        // The warning's caption is the default short program name, or empty when there are no
        // default texts.
        const QString caption =
            cfMain->DefaultRes ? cfMain->DefaultRes->GetDefaultText(kDefaultTextShortProgramName) : QString();
        ShowPageWarning(PageText(kTextSelectRegionToTeach), caption);
        return;
    }
    // The chosen region becomes the view's selection before the teach command is sent.
    view.SelectedROI = choice.selection;
    SendTeach(MSG_TEACH_REFERENCE_OBJECT);
}

void VizImgDefinition::ClickNotSetEdit(QLineEdit* edit, QPushButton* set)
{
    // Only a click outside a fill on an edit showing NotSetText empties it and enables its Set
    // button; an edit holding a value is left alone.
    if (bFilling || edit->text() != NotSetText)
        return;
    edit->clear();
    set->setEnabled(true);
}

void VizImgDefinition::ChangePlaneEdit(QPushButton* set)
{
    // Typing into a plane edit enables its Set button, even after ShowPlaneValue disabled it.
    if (!bFilling)
        set->setEnabled(true);
}

void VizImgDefinition::ctrlEditBackgroundClick()
{
    ClickNotSetEdit(ctrlEditBackground, ctrlBtnSetBackground);
}

void VizImgDefinition::ctrlEditBackgroundChange()
{
    ChangePlaneEdit(ctrlBtnSetBackground);
}

void VizImgDefinition::ctrlEditEmptyClick()
{
    ClickNotSetEdit(ctrlEditEmpty, ctrlBtnSetEmpty);
}

void VizImgDefinition::ctrlEditEmptyChange()
{
    ChangePlaneEdit(ctrlBtnSetEmpty);
}

void VizImgDefinition::ctrlBtnTestTriggerClick()
{
    TestTrigger();
}
