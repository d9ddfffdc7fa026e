// The image-definition page's controls, their places and their texts.

#include "fImgDefinition.h"

#include "FormKit.h"
#include "PageTabs.h"
#include "cRessource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The language text that becomes NotSetText.
constexpr int kTextNotSet = 2014;

// The test-trigger button sits 5 pixels right of the tab area.
constexpr int kTabsWidth = 560;
constexpr int kSideWidth = 128;
// Three parameter rows 44 pixels apart; edits sit 3 and buttons 5 pixels above a row's top so they
// line up with the caption.
constexpr int kRowTops[] = {16, 60, 104};

// One row of a parameter tab: caption, edit, unit, Set and (not for the
// object heights) Teach.
struct ValueRow {
    // Pointers to the page's own control fields, so BuildRow stores each new control directly in
    // its member.
    QLabel** caption;
    QLineEdit** edit;
    QLabel** unit;
    QPushButton** set;
    QPushButton** teach;
    // Object names in the order caption, edit, unit, Set, Teach; the fifth is not read when teach
    // is null.
    const char* names[5];
};

// Fixed x positions: caption 10, edit 152, unit 248, Set 292, Teach 420. A 120-pixel Teach ends at
// 540, inside the 560-pixel tab area.
void BuildRow(QWidget* tab, int top, const ValueRow& row)
{
    *row.caption = MakeLabel(tab, row.names[0], 10, top, 140, 18);
    *row.edit = Place(new QLineEdit(QStringLiteral("0"), tab), row.names[1], 152, top - 3, 90, 24);
    *row.unit = MakeLabel(tab, row.names[2], 248, top, 40, 18);
    *row.set = MakeButton(tab, row.names[3], 292, top - 5, 120, 28);
    // Rows given no Teach pointer get no Teach button.
    if (row.teach)
        *row.teach = MakeButton(tab, row.names[4], 420, top - 5, 120, 28);
}

} // namespace

void VizImgDefinition::BuildForm()
{
    auto* tabArea = Place(new QWidget(this), "ctrlPanTabs", 0, 0, kTabsWidth, 189);
    // The order of the names fixes the tab indices used below: 0 regions, 1 volume, 2 level, 3
    // distance.
    ctrlPageCtrl =
        AddPageTabs(tabArea, {"ctrlTabImageZone", "ctrlTabParam_Vol", "ctrlTabParam_Level", "ctrlTabParam_Dist"});
    QWidget* zone = ctrlPageCtrl->widget(0);
    // Region buttons 158 pixels apart (10, 168, 326), each 150 wide.
    ctrlBtnAddROI = MakeToolButton(zone, "ctrlBtnAddROI", 10, 14, 150, 28);
    ctrlBtnDuplROI = MakeToolButton(zone, "ctrlBtnDuplROI", 168, 14, 150, 28);
    ctrlBtnDelROI = MakeToolButton(zone, "ctrlBtnDelROI", 326, 14, 150, 28);
    BuildVolumeTab(ctrlPageCtrl->widget(1));
    BuildLevelTab(ctrlPageCtrl->widget(2));
    BuildDistanceTab(ctrlPageCtrl->widget(3));
    // Outside the tabs, in the side column starting at 565.
    ctrlBtnTestTrigger = MakeButton(this, "ctrlBtnTestTrigger", kTabsWidth + 5, 150, kSideWidth, 28);
}

void VizImgDefinition::BuildVolumeTab(QWidget* tab)
{
    BuildRow(tab, kRowTops[0],
             {&ctrlLabBackground, &ctrlEditBackground, &ctrlLblUnitBackground, &ctrlBtnSetBackground,
              &ctrlBtnTeachBackground,
              {"ctrlLabBackground", "ctrlEditBackground", "ctrlLblUnitBackground", "ctrlBtnSetBackground",
               "ctrlBtnTeachBackground"}});
    BuildRow(tab, kRowTops[1],
             {&ctrlLabReference, &ctrlEditReference, &ctrlLblUnitReference, &ctrlBtnSetReference,
              &ctrlBtnTeachReference,
              {"ctrlLabReference", "ctrlEditReference", "ctrlLblUnitReference", "ctrlBtnSetReference",
               "ctrlBtnTeachReference"}});
    // The object height can only be typed and set, so its row has no Teach.
    BuildRow(tab, kRowTops[2],
             {&ctrlLabObjectHeight, &ctrlEditObjectHeight, &ctrlLblUnitHeight, &ctrlBtnSetObjectHeight, nullptr,
              {"ctrlLabObjectHeight", "ctrlEditObjectHeight", "ctrlLblUnitHeight", "ctrlBtnSetObjectHeight", ""}});
}

void VizImgDefinition::BuildLevelTab(QWidget* tab)
{
    BuildRow(tab, kRowTops[0],
             {&ctrlLabEmpty, &ctrlEditEmpty, &ctrlLblUnitEmpty, &ctrlBtnSetEmpty, &ctrlBtnTeachEmpty,
              {"ctrlLabEmpty", "ctrlEditEmpty", "ctrlLblUnitEmpty", "ctrlBtnSetEmpty", "ctrlBtnTeachEmpty"}});
    BuildRow(tab, kRowTops[1],
             {&ctrlLabFull, &ctrlEditFull, &ctrlLblUnitFull, &ctrlBtnSetFull, &ctrlBtnTeachFull,
              {"ctrlLabFull", "ctrlEditFull", "ctrlLblUnitFull", "ctrlBtnSetFull", "ctrlBtnTeachFull"}});
    BuildRow(tab, kRowTops[2],
             {&ctrlLabObjectHeight2, &ctrlEditObjectHeight2, &ctrlLblUnitHeight2, &ctrlBtnSetObjectHeight2, nullptr,
              {"ctrlLabObjectHeight2", "ctrlEditObjectHeight2", "ctrlLblUnitHeight2", "ctrlBtnSetObjectHeight2", ""}});
}

void VizImgDefinition::BuildDistanceTab(QWidget* tab)
{
    BuildRow(tab, kRowTops[0],
             {&ctrlLabRefDistance, &ctrlEditRefDistance, &ctrlLblUnitRefDistance, &ctrlBtnSetRefDistance,
              &ctrlBtnTeachRefDistance,
              {"ctrlLabRefDistance", "ctrlEditRefDistance", "ctrlLblUnitRefDistance", "ctrlBtnSetRefDistance",
               "ctrlBtnTeachRefDistance"}});
}

// The old NotSetText must be compared before it is replaced. On the first call it is empty, so no
// edit is rewritten.
void VizImgDefinition::ApplyLanguageTexts(const cRessource& t)
{
    // An edit that shows the old language's not-set text shows the new one,
    // so that it is still recognised as not set.
    const QString notSet = t.GetLanguageText(kTextNotSet);
    for (QLineEdit* edit : {ctrlEditBackground, ctrlEditEmpty})
        if (!NotSetText.isEmpty() && edit->text() == NotSetText)
            edit->setText(notSet);
    // Stored only after the loop, which needs the old text to find the edits showing it.
    NotSetText = notSet;
}
