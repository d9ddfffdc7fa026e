// The front-end page's controls, their places and their texts.

#include "fFrontendConf.h"

#include "CommitTimer.h"
#include "FormKit.h"
#include "FrontendTiming.h"
#include "PageTabs.h"
#include "UpDownButtons.h"
#include "cRessource.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The language-text ids of the trigger-mode names, in the order of the drop-down items;
// ApplyLanguageTexts adds them in this order, so an item index keeps its meaning in every
// language.
constexpr int kTextTriggerRisingEdge = 1817;
constexpr int kTextTriggerFallingEdge = 1818;
constexpr int kTextTriggerFreeRunning = 1819;

// Labels start at x 10 and are kLabelWidth wide, so they end at 150, which is where kControlLeft
// puts the controls; the side buttons sit 5 px to the right of the kTabsWidth tab area.
constexpr int kTabsWidth = 560;
constexpr int kSideWidth = 128;
constexpr int kLabelWidth = 140;
constexpr int kControlLeft = 150;

// Two speed buttons of which one is down, the first at the start (the
// page has two such pairs side by side, so they are grouped by a button group).
void MakeChoicePair(QWidget* tab, QToolButton** first, const char* firstName, QToolButton** second,
                             const char* secondName, int top)
{
    *first = MakeToolButton(tab, firstName, kControlLeft, top, 112, 28, true);
    *second = MakeToolButton(tab, secondName, kControlLeft + 118, top, 112, 28, true);
    // A QButtonGroup is exclusive by default, so pressing one button of the pair releases the
    // other; the second button sits 118 px right, which is its partner's 112 px width plus a 6 px
    // gap.
    auto* group = new QButtonGroup(tab);
    group->addButton(*first);
    group->addButton(*second);
    (*first)->setChecked(true);
}

// The positions 0..last are indices into a step table; both callers pass the table size minus one,
// so every position has an entry.
QScrollBar* MakeSlider(QWidget* parent, const char* name, int left, int top, int width, int last)
{
    auto* slider = Place(new QScrollBar(Qt::Horizontal, parent), name, left, top, width, 20);
    // With single and page steps both 1, a click on the track moves the slider by one step, just
    // as an arrow click does.
    slider->setRange(0, last);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    // The arrow keys step as the arrows point (a scroll bar's default is the
    // other way round).
    slider->setInvertedControls(false);
    return slider;
}

} // namespace

// The tab widget's sheets are 0 parameters, 1 filters and 2 trigger, in the order of the names
// given to AddPageTabs. Factory setting and Test trigger sit outside the tabs, so they stay
// visible whichever sheet is in front.
void VizFrontendConf::BuildForm()
{
    auto* tabArea = Place(new QWidget(this), "ctrlPanTabs", 0, 0, kTabsWidth, 189);
    ctrlPageCtrl = AddPageTabs(tabArea, {"ctrlTabParameters", "ctrlTabFilters", "ctrlTabTrigger"});
    BuildParametersTab(ctrlPageCtrl->widget(0));
    BuildFiltersTab(ctrlPageCtrl->widget(1));
    BuildTriggerTab(ctrlPageCtrl->widget(2));

    ctrlBtnFactorySetting = MakeToolButton(this, "ctrlBtnFactorySetting", kTabsWidth + 5, 24, kSideWidth, 28);
    ctrlBtnTestTrigger = MakeButton(this, "ctrlBtnTestTrigger", kTabsWidth + 5, 150, kSideWidth, 28);

    // Each slider has its own commit timer with the same kCommitWaitMs wait of 750 ms, so a move
    // on one slider does not restart the other slider's wait.
    ctrlTmrExpTime = new CommitTimer(this, kCommitWaitMs);
    ctrlTmrExpTime->setObjectName(QStringLiteral("ctrlTmrExpTime"));
    ctrlTmrIdleTime = new CommitTimer(this, kCommitWaitMs);
    ctrlTmrIdleTime->setObjectName(QStringLiteral("ctrlTmrIdleTime"));
}

void VizFrontendConf::BuildParametersTab(QWidget* tab)
{
    ctrlLabExpTime = MakeLabel(tab, "ctrlLabExpTime", 10, 16, kLabelWidth, 18);
    // For example, a 20-entry ExposureSteps table gives the range 0..19.
    ctrlSldExpTime = MakeSlider(tab, "ctrlSldExpTime", kControlLeft, 15, 230, static_cast<int>(ExposureSteps.size()) - 1);
    ctrlLblExpTime = MakeLabel(tab, "ctrlLblExpTime", 390, 16, 70, 18);
    ctrlBtnAutoSetting = MakeButton(tab, "ctrlBtnAutoSetting", 462, 11, 90, 28);

    ctrlLabBackground = MakeLabel(tab, "ctrlLabBackground", 10, 62, kLabelWidth, 18);
    MakeChoicePair(tab, &ctrlBtnBordered, "ctrlBtnBordered", &ctrlBtnOpen, "ctrlBtnOpen", 57);
    ctrlLabDynamic = MakeLabel(tab, "ctrlLabDynamic", 10, 104, kLabelWidth, 18);
    MakeChoicePair(tab, &ctrlBtnNormalDynamic, "ctrlBtnNormalDynamic", &ctrlBtnHighDynamic, "ctrlBtnHighDynamic", 99);
}

void VizFrontendConf::BuildFiltersTab(QWidget* tab)
{
    ctrlBtnFilter_Median = MakeToolButton(tab, "ctrlBtnFilter_Median", 10, 14, 160, 28, true);
    ctrlBtnFilter_Mean = MakeToolButton(tab, "ctrlBtnFilter_Mean", 178, 14, 160, 28, true);

    ctrlLabAverageDeterm = MakeLabel(tab, "ctrlLabAverageDeterm", 10, 66, kLabelWidth, 18);
    ctrlEditAverageDeterm = Place(new QLineEdit(tab), "ctrlEditAverageDeterm", kControlLeft, 63, 50, 24);
    ctrlSpinAverageDeterm = Place(new UpDownButtons(tab), "ctrlSpinAverageDeterm", kControlLeft + 50, 63, 18, 24);
    // The averaging count steps within 1..10 and shows 1 until a fill writes the stored value.
    ctrlSpinAverageDeterm->SetRange(1, 10);
    ctrlSpinAverageDeterm->SetPosition(1);
    ctrlLblAverageDeterm = MakeLabel(tab, "ctrlLblAverageDeterm", kControlLeft + 76, 66, 80, 18);
    ctrlBtnSet = MakeToolButton(tab, "ctrlBtnSet", kControlLeft + 162, 61, 100, 28);
}

void VizFrontendConf::BuildTriggerTab(QWidget* tab)
{
    ctrlLabTriggerMode = MakeLabel(tab, "ctrlLabTriggerMode", 10, 18, kLabelWidth, 18);
    ctrlCmbTriggerMode = Place(new QComboBox(tab), "ctrlCmbTriggerMode", kControlLeft, 14, 300, 26);
    // Three empty items are added so that indices 0 to 2 exist before any text is loaded;
    // ApplyLanguageTexts replaces them with the named items.
    for (int i = 0; i < 3; ++i)
        ctrlCmbTriggerMode->addItem(QString());

    ctrlLabIdleTime = MakeLabel(tab, "ctrlLabIdleTime", 10, 62, kLabelWidth, 18);
    ctrlSldIdleTime = MakeSlider(tab, "ctrlSldIdleTime", kControlLeft, 61, 230, static_cast<int>(IdleTimeSteps.size()) - 1);
    ctrlLblIdleTime = MakeLabel(tab, "ctrlLblIdleTime", 390, 62, 90, 18);
}

// The signal blocker keeps the clear and the re-adding from emitting index changes, so no handler
// mistakes the rebuild for a user choice. clear() leaves the index at -1, so the saved index is
// put back afterwards. If no item was shown, ShowTriggerMode picks the item from the data instead,
// while signals are still blocked.
void VizFrontendConf::ApplyLanguageTexts(const cRessource& t)
{
    // New names for the same modes: the shown one stays, and so do a waiting
    // slider move and an averaging step not set yet.
    const QSignalBlocker quiet(ctrlCmbTriggerMode);
    const int shown = ctrlCmbTriggerMode->currentIndex();
    ctrlCmbTriggerMode->clear();
    for (int id : {kTextTriggerRisingEdge, kTextTriggerFallingEdge, kTextTriggerFreeRunning})
        ctrlCmbTriggerMode->addItem(t.GetLanguageText(id));
    if (shown >= 0)
        ctrlCmbTriggerMode->setCurrentIndex(shown);
    else
        ShowTriggerMode();
}
