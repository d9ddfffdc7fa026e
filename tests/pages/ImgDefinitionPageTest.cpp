// The image-definition page in the main window, without worker threads:
// what each evaluation type shows, what a Set or Teach hands to the command
// slot, what the page refuses and how the region buttons follow the regions.

#include "../mainwindow/MainWindowFixture.h"

#include "PageTestKit.h"

#include "CommandCodes.h"
#include "DirectCallSensor.h"
#include "PagePattern.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "fImgDefinition.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The page in the main window without worker threads. The data is preloaded with room for four
// regions, a plane at 2000, a reference object at 1500, a height of 50 and region editing on.
// Clicks are checked by the command code they leave in PendingCommand.
class ImgDefinitionPage : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        main->show();
        page = main->cfImgDefinition;
        cData& data = main->Data;
        // Four regions are the room the region-button cases count on: four regions is full.
        data.Ranges[kRangeMaxROICount] = 4;
        // The 0 leaves the plane marked as set. Tests that pass 1 instead see the not-set text in
        // the edit.
        data.SetReferencePlaneValue(2000.0f, 0);
        data.SetReferenceObjectValue(1500.0f);
        data.SetObjectHeight(50.0f, 0, 0);
        data.SetTriggerMode(3);
        // Region editing is on, so the region buttons can be enabled.
        data.bROIEditing = 1;
        Open(0);
    }

    // The page of an evaluation type as the dispatcher leaves it after a read.
    void Open(int type, int unit = 0)
    {
        main->Data.SetProgramMode(static_cast<std::uint8_t>(type));
        main->Data.SetUnit(static_cast<std::uint8_t>(unit));
        main->UIControl.SetUiMode(6);
        Refill();
    }

    // Resets the pending command and the keep-visualization flag before filling. Each case then
    // sees only what its own click hands over, and boxes from earlier steps are cleared.
    void Refill()
    {
        main->PendingCommand = 0;
        page->bKeepVisualization = 0;
        page->ShowImageDefinition();
        dialogs.Clear();
    }

    // The command code the page handed to the command slot; 0 means nothing was handed over.
    int Pending() const { return main->PendingCommand; }
    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }
    // Returns an empty text when there are no boxes or several, so comparing it with a message
    // fails in either case.
    QString OnlyBox() const { return dialogs.Messages().size() == 1 ? dialogs.Messages().front().text : QString(); }
    Viz2DView& View() const { return *main->cf2DView; }

    // Returns the slot the region took, which a test can use as the selection.
    int AddRegion(int left, int top, int right, int bottom) { return main->ROI.AddROI(left, top, right, bottom); }

    VizImgDefinition* page = nullptr;
};

// The image-zone tab is always shown and comes first. Type 0 adds the volume tab, types 1 and 3
// the distance tab, types 4 and 6 the level tab, and type 7 adds none.
TEST_F(ImgDefinitionPage, TheEvaluationTypeChoosesTheParameterTab)
{
    const struct {
        int type;
        const char* tab;
    } cases[] = {{0, "ctrlTabParam_Vol"}, {1, "ctrlTabParam_Dist"}, {3, "ctrlTabParam_Dist"},
                 {4, "ctrlTabParam_Level"}, {6, "ctrlTabParam_Level"}, {7, nullptr}};
    for (const auto& c : cases) {
        Open(c.type);
        QStringList visible;
        // The visible tabs are collected by object name so the whole list is compared at once.
        for (int i = 0; i < page->ctrlPageCtrl->count(); ++i)
            if (page->ctrlPageCtrl->isTabVisible(i))
                visible << page->ctrlPageCtrl->widget(i)->objectName();
        QStringList expected{QStringLiteral("ctrlTabImageZone")};
        if (c.tab)
            expected << QLatin1String(c.tab);
        EXPECT_EQ(visible, expected) << c.type;
        EXPECT_EQ(page->ctrlPageCtrl->currentIndex(), 0) << c.type << ": the page opens at its first tab";
    }
}

// Text 2315 is millimetres, 2316 inch and 2317 the third unit. The volume background shows no
// decimals and is always labelled in millimetres; the level values follow the chosen unit.
TEST_F(ImgDefinitionPage, ValuesAndUnitsFollowTheTypeAndTheUnit)
{
    const QString mm = Text(2315);
    const QString inch = Text(2316);
    Open(0, 1);
    EXPECT_EQ(page->ctrlEditBackground->text(), QStringLiteral("2000"));
    EXPECT_EQ(page->ctrlEditReference->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(page->ctrlEditObjectHeight->text(), QStringLiteral("50"));
    EXPECT_EQ(page->ctrlLblUnitBackground->text(), mm) << "the background is always in millimetres";
    EXPECT_EQ(page->ctrlLblUnitReference->text(), inch);
    EXPECT_EQ(page->ctrlLblUnitHeight->text(), mm);

    Open(4, 1);
    EXPECT_EQ(page->ctrlEditEmpty->text(), QStringLiteral("2000.00"));
    EXPECT_EQ(page->ctrlEditFull->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(page->ctrlEditObjectHeight2->text(), QStringLiteral("50"));
    EXPECT_EQ(page->ctrlLblUnitEmpty->text(), inch);
    EXPECT_EQ(page->ctrlLblUnitFull->text(), inch);
    EXPECT_EQ(page->ctrlLblUnitHeight2->text(), mm);

    Open(2, 2);
    EXPECT_EQ(page->ctrlEditRefDistance->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(page->ctrlLblUnitRefDistance->text(), Text(2317));
    Open(1, 5);
    // Unit 5 is out of range and falls back to the third unit's text.
    EXPECT_EQ(page->ctrlLblUnitRefDistance->text(), Text(2317)) << "any other unit is the third";
    EXPECT_EQ(Pending(), 0) << "a fill sends nothing";
}

// With the plane marked as not set, the edit shows text 2014 and Set is disabled until a click
// empties the edit.
TEST_F(ImgDefinitionPage, APlaneNotSetShowsSoUntilTheUserTypesAValue)
{
    main->Data.SetReferencePlaneValue(0.0f, 1);
    const struct {
        int type;
        QLineEdit* edit;
        QPushButton* set;
    } cases[] = {{0, page->ctrlEditBackground, page->ctrlBtnSetBackground},
                 {5, page->ctrlEditEmpty, page->ctrlBtnSetEmpty}};
    for (const auto& c : cases) {
        Open(c.type);
        EXPECT_EQ(c.edit->text(), Text(2014)) << c.type;
        EXPECT_FALSE(c.set->isEnabled()) << c.type;
        QTest::mouseClick(c.edit, Qt::LeftButton);
        EXPECT_TRUE(c.edit->text().isEmpty()) << c.type << ": a click empties it";
        EXPECT_TRUE(c.set->isEnabled()) << c.type;

        // Set while the edit still reads the not-set text: told to teach first.
        Refill();
        c.set->setEnabled(true);
        QTest::mouseClick(c.set, Qt::LeftButton);
        EXPECT_EQ(OnlyBox(), Text(2015)) << c.type;
        EXPECT_EQ(Pending(), 0) << c.type;
    }
}

// An unreadable value gets text 3942 alone. A value that is too small gets 3941 with " 0.01 ", and
// a value that is too large gets 3940 with " 99999.99 ", then the unit text and "!". For example,
// a height of -5 in inch gives text 3941, " 0.01 ", text 2315 and "!", because the height is
// always in millimetres.
TEST_F(ImgDefinitionPage, ABadValueIsToldAndTheEditRefilledFromTheStoredValue)
{
    const struct {
        int type;
        QLineEdit* edit;
        QPushButton* set;
        const char* text;
        int message;
        bool millimetres; // the value is always in millimetres
        const char* refill;
    } cases[] = {
        {0, page->ctrlEditBackground, page->ctrlBtnSetBackground, "abc", 3942, true, "2000"},
        {0, page->ctrlEditBackground, page->ctrlBtnSetBackground, "0", 3941, true, "2000"},
        {0, page->ctrlEditReference, page->ctrlBtnSetReference, "100000", 3940, false, "1500.00"},
        {0, page->ctrlEditObjectHeight, page->ctrlBtnSetObjectHeight, "-5", 3941, true, "50"},
        {4, page->ctrlEditEmpty, page->ctrlBtnSetEmpty, "1,5", 3942, false, "2000.00"},
        {4, page->ctrlEditEmpty, page->ctrlBtnSetEmpty, "100000", 3940, false, "2000.00"},
        {4, page->ctrlEditFull, page->ctrlBtnSetFull, "0.001", 3941, false, "1500.00"},
        {4, page->ctrlEditObjectHeight2, page->ctrlBtnSetObjectHeight2, "x", 3942, true, "50"},
        {4, page->ctrlEditObjectHeight2, page->ctrlBtnSetObjectHeight2, "0", 3941, true, "50"},
        {1, page->ctrlEditRefDistance, page->ctrlBtnSetRefDistance, "", 3942, false, "1500.00"},
        {1, page->ctrlEditRefDistance, page->ctrlBtnSetRefDistance, "123456", 3940, false, "1500.00"},
    };
    // Millimetres, inch and the volume program's unit: the values that are
    // always in millimetres are named so in every unit.
    const int unitTexts[] = {2315, 2316, 2317};
    // Every case runs under each of the three units, so the unit in the message is checked against
    // each.
    for (int unit = 0; unit < 3; ++unit) {
        for (const auto& c : cases) {
            const std::string where = c.edit->objectName().toStdString() + " '" + c.text + "' unit " + std::to_string(unit);
            Open(c.type, unit);
            pagetest::TypeOver(c.edit, QLatin1String(c.text));
            // The hook records whether the edit is marked bad while the box is up; the next check
            // sees the mark gone once the box is answered.
            bool markedDuringBox = false;
            dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) { markedDuringBox = IsMarkedBad(c.edit); });
            QTest::mouseClick(c.set, Qt::LeftButton);
            // The hook captures this iteration's locals by reference, so it is removed before they
            // go out of scope.
            dialogs.SetOnMessage(nullptr);
            EXPECT_EQ(Pending(), 0) << where;
            const QString limit = c.message == 3941 ? QStringLiteral(" 0.01 ") : QStringLiteral(" 99999.99 ");
            const QString expected = c.message == 3942
                ? Text(3942)
                : Text(c.message) + limit + Text(c.millimetres ? 2315 : unitTexts[unit]) + QStringLiteral("!");
            EXPECT_EQ(OnlyBox(), expected) << where;
            EXPECT_TRUE(markedDuringBox) << where;
            EXPECT_FALSE(IsMarkedBad(c.edit)) << where << ": the font is back after the box";
            // The reference distance in millimetres is refilled without decimals.
            const bool wholeMillimetres = c.edit == page->ctrlEditRefDistance && unit == 0;
            EXPECT_EQ(c.edit->text(), wholeMillimetres ? QStringLiteral("1500") : QLatin1String(c.refill)) << where;
            // A refused value locks nothing: the tabs stay usable.
            EXPECT_TRUE(page->ctrlPageCtrl->isEnabled()) << where;
        }
    }
}

// Each accepted Set leaves its command code, stores the value, rewrites the edit with two decimals
// and keeps the visualization. It also disables Next in the task area. Plane and object Sets lock
// the tabs; segment Sets do not.
TEST_F(ImgDefinitionPage, ASetStoresTheValueAndHandsItsCommandOver)
{
    const cData& data = main->Data;
    const struct {
        int type;
        QLineEdit* edit;
        QPushButton* set;
        const char* text;
        int code;
        std::function<float()> stored;
        float value;
        bool locks;
    } cases[] = {
        {0, page->ctrlEditBackground, page->ctrlBtnSetBackground, "1800", MSG_SET_REFERENCE_PLANE,
         [&] { return page->PlaneValueToSet; }, 1800.0f, true},
        {0, page->ctrlEditReference, page->ctrlBtnSetReference, "1234.5", MSG_SET_REFERENCE_OBJECT,
         [&] { return page->ObjectValueToSet; }, 1234.5f, true},
        {0, page->ctrlEditObjectHeight, page->ctrlBtnSetObjectHeight, "50", MSG_SET_SEGMENTS,
         [&] { return data.ObjectHeight.Height; }, 0.05f, false},
        {4, page->ctrlEditEmpty, page->ctrlBtnSetEmpty, "2500", MSG_SET_REFERENCE_PLANE,
         [&] { return data.ReferencePlaneValue; }, 2500.0f, true},
        {4, page->ctrlEditFull, page->ctrlBtnSetFull, "1000", MSG_SET_REFERENCE_OBJECT,
         [&] { return data.ReferenceObjectValue; }, 1000.0f, true},
        {5, page->ctrlEditObjectHeight2, page->ctrlBtnSetObjectHeight2, "120", MSG_SET_SEGMENTS,
         [&] { return data.ObjectHeight.Height; }, 0.12f, false},
        {3, page->ctrlEditRefDistance, page->ctrlBtnSetRefDistance, "900", MSG_SET_REFERENCE_OBJECT,
         [&] { return page->ObjectValueToSet; }, 900.0f, true},
    };
    for (const auto& c : cases) {
        const std::string where = c.edit->objectName().toStdString();
        // The stored values are reset because an earlier case changed them. The empty and full
        // checks compare against these values.
        main->Data.SetReferencePlaneValue(2000.0f, 0);
        main->Data.SetReferenceObjectValue(1500.0f);
        Open(c.type);
        pagetest::TypeOver(c.edit, QLatin1String(c.text));
        QTest::mouseClick(c.set, Qt::LeftButton);
        EXPECT_EQ(Pending(), c.code) << where;
        // Heights are typed in millimetres and stored in metres: 50 gives 0.05 and 120 gives 0.12.
        EXPECT_FLOAT_EQ(c.stored(), c.value) << where;
        // Even the volume background, which a fill shows without decimals, comes back with two
        // decimals: 1800 gives 1800.00.
        EXPECT_EQ(c.edit->text(), FormatTwoDecimals(QLocale().toDouble(QLatin1String(c.text)))) << where;
        EXPECT_EQ(page->bKeepVisualization, 1) << where;
        EXPECT_EQ(page->ctrlPageCtrl->isEnabled(), !c.locks) << where;
        EXPECT_FALSE(main->ctrlBtnNavNext->isEnabled()) << where << ": the task area is locked";
        EXPECT_TRUE(dialogs.Messages().empty()) << where;
    }
}

// The check compares against the stored other level, not the other edit's text. Empty 1300 is
// refused because it is nearer than the stored full level of 1500, though it is farther than the
// 1111 typed in the full edit.
TEST_F(ImgDefinitionPage, TheEmptyLevelMustLieFartherThanTheFull)
{
    const struct {
        QLineEdit* edit;
        QPushButton* set;
        const char* text;
        int message;
        platform::BoxIcon icon;
    } cases[] = {
        {page->ctrlEditEmpty, page->ctrlBtnSetEmpty, "1300", 3929, platform::BoxIcon::Warning},
        {page->ctrlEditEmpty, page->ctrlBtnSetEmpty, "1500.005", 3905, platform::BoxIcon::Information},
        {page->ctrlEditFull, page->ctrlBtnSetFull, "2500", 3929, platform::BoxIcon::Warning},
        {page->ctrlEditFull, page->ctrlBtnSetFull, "1999.996", 3905, platform::BoxIcon::Information},
    };
    for (const auto& c : cases) {
        const std::string where = c.edit->objectName().toStdString() + " " + c.text;
        Open(4);
        // Both edits get different text first, to show which edits a refusal refills and which it
        // leaves alone.
        pagetest::TypeOver(page->ctrlEditEmpty, QStringLiteral("2222"));
        pagetest::TypeOver(page->ctrlEditFull, QStringLiteral("1111"));
        pagetest::TypeOver(c.edit, QLatin1String(c.text));
        std::vector<bool> marks;
        dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) {
            marks = {IsMarkedBad(page->ctrlEditEmpty), IsMarkedBad(page->ctrlEditFull)};
        });
        QTest::mouseClick(c.set, Qt::LeftButton);
        dialogs.SetOnMessage(nullptr);
        EXPECT_EQ(Pending(), 0) << where;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << where;
        EXPECT_EQ(dialogs.Messages().front().text, Text(c.message)) << where;
        EXPECT_EQ(dialogs.Messages().front().icon, c.icon) << where;
        // Equal levels (1500.005 against 1500, 1999.996 against 2000) give the information text
        // 3905. They mark both edits and refill both from the stored values. An order refusal
        // marks and refills only the edit that was set.
        const bool both = c.message == 3905;
        EXPECT_EQ(marks, (std::vector<bool>{c.edit == page->ctrlEditEmpty || both, c.edit == page->ctrlEditFull || both}))
            << where;
        EXPECT_EQ(page->ctrlEditEmpty->text(), both || c.edit == page->ctrlEditEmpty ? "2000.00" : "2222") << where;
        EXPECT_EQ(page->ctrlEditFull->text(), both || c.edit == page->ctrlEditFull ? "1500.00" : "1111") << where;
    }
}

// Language 7 is loaded so the not-set text is that language's text 2014, not a fixed English word.
TEST_F(ImgDefinitionPage, AnEmptyLevelNotSetIsOnlyComparedForEquality)
{
    // German, so that the not-set text is the current language's and not a fixed word.
    ASSERT_EQ(main->LoadLanguageLibrary(7, false), 7);
    main->ApplyLanguageTexts();
    main->Data.SetReferencePlaneValue(2000.0f, 1);
    Open(4);
    ASSERT_EQ(page->ctrlEditEmpty->text(), main->LanguageRes->GetLanguageText(2014));
    ASSERT_NE(page->ctrlEditEmpty->text(), QStringLiteral("Not set"));
    pagetest::TypeOver(page->ctrlEditFull, QStringLiteral("2500"));
    QTest::mouseClick(page->ctrlBtnSetFull, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().empty());
    // Without a plane, the order check is skipped and only equality with the stored 2000 is
    // refused.
    EXPECT_EQ(Pending(), MSG_SET_REFERENCE_OBJECT) << "2500 above the stored 2000 is no refusal without a plane";

    // Open refills the page and clears the pending command left by the accepted Set.
    Open(4);
    pagetest::TypeOver(page->ctrlEditFull, QStringLiteral("2000"));
    QTest::mouseClick(page->ctrlBtnSetFull, Qt::LeftButton);
    EXPECT_EQ(OnlyBox(), main->LanguageRes->GetLanguageText(3905));
    // The refusal refills the empty edit with the not-set text, not a number.
    EXPECT_EQ(page->ctrlEditEmpty->text(), main->LanguageRes->GetLanguageText(2014)) << "still not set";
}

// One region is chosen without asking: slot 0. Several regions need a selection, or the teach is
// refused with text 3919 under caption 20020. With no region at all, volume leaves the selection
// at -1 while level selects slot 0.
TEST_F(ImgDefinitionPage, TeachingTheReferenceObjectNeedsTheRegionChosen)
{
    const struct {
        int type;
        QPushButton* teach;
        int regions;
        int selected;
        bool refused;
        int selection;
    } cases[] = {
        {0, page->ctrlBtnTeachReference, 1, -1, false, 0},
        {0, page->ctrlBtnTeachReference, 0, -1, false, -1},
        {0, page->ctrlBtnTeachReference, 2, -1, true, -1},
        {0, page->ctrlBtnTeachReference, 2, 1, false, 1},
        {2, page->ctrlBtnTeachRefDistance, 2, -1, true, -1},
        {2, page->ctrlBtnTeachRefDistance, 1, -1, false, 0},
        {4, page->ctrlBtnTeachFull, 0, -1, false, 0},
        {4, page->ctrlBtnTeachFull, 3, -1, true, -1},
        {4, page->ctrlBtnTeachFull, 3, 2, false, 2},
    };
    for (const auto& c : cases) {
        const std::string where =
            c.teach->objectName().toStdString() + " " + std::to_string(c.regions) + " " + std::to_string(c.selected);
        // Regions are laid out ten columns apart (5 to 9, 15 to 19, and so on), so they never
        // overlap.
        main->ROI.Clear();
        for (int i = 0; i < c.regions; ++i)
            AddRegion(5 + 10 * i, 5, 9 + 10 * i, 20);
        View().SelectedROI = c.selected;
        Open(c.type);
        QTest::mouseClick(c.teach, Qt::LeftButton);
        if (c.refused) {
            EXPECT_EQ(Pending(), 0) << where;
            ASSERT_EQ(dialogs.Messages().size(), 1u) << where;
            EXPECT_EQ(dialogs.Messages().front().text, Text(3919)) << where;
            EXPECT_EQ(dialogs.Messages().front().caption, main->DefaultRes->GetDefaultText(20020)) << where;
            EXPECT_TRUE(page->ctrlPageCtrl->isEnabled()) << where;
        } else {
            EXPECT_EQ(Pending(), MSG_TEACH_REFERENCE_OBJECT) << where;
            EXPECT_FALSE(page->ctrlPageCtrl->isEnabled()) << where;
            EXPECT_EQ(page->bKeepVisualization, 1) << where;
        }
        EXPECT_EQ(View().SelectedROI, c.selection) << where;
    }
    // The plane teaches need no region and always hand over their command.
    for (QPushButton* teach : {page->ctrlBtnTeachBackground, page->ctrlBtnTeachEmpty}) {
        Open(teach == page->ctrlBtnTeachEmpty ? 4 : 0);
        QTest::mouseClick(teach, Qt::LeftButton);
        EXPECT_EQ(Pending(), MSG_TEACH_REFERENCE_PLANE) << teach->objectName().toStdString();
    }
}

// The rows give the rules. Add and the menu's duplicate need editing, view 6 and fewer than four
// regions. The page's Duplicate also needs the selection on an occupied slot. Delete needs only an
// occupied selected slot, even when the room is full. Outside editing or in view 5, everything is
// off.
TEST_F(ImgDefinitionPage, TheRegionControlsFollowTheRegionsTheSelectionAndTheRoom)
{
    const struct {
        const char* what;
        int view;
        bool editing;
        int regions; // of the four the sensor takes
        int selected;
        bool add, duplicate, remove, menuDuplicate;
    } cases[] = {
        {"none", 6, true, 0, -1, true, false, false, true},
        {"one, not selected", 6, true, 1, -1, true, false, false, true},
        {"one, selected", 6, true, 1, 0, true, true, true, true},
        {"selection on an empty slot", 6, true, 1, 2, true, false, false, true},
        {"full, selected", 6, true, 4, 0, false, false, true, false},
        {"not editing", 6, false, 1, 0, false, false, false, false},
        {"another view", 5, true, 1, 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        main->ROI.Clear();
        for (int i = 0; i < c.regions; ++i)
            AddRegion(5 + 10 * i, 5, 9 + 10 * i, 20);
        View().SelectedROI = c.selected;
        main->Data.bROIEditing = c.editing ? 1 : 0;
        main->ViewState = c.view;
        // Called directly, since no fill runs here to update the buttons.
        page->UpdateROIButtons();
        EXPECT_EQ(page->ctrlBtnAddROI->isEnabled(), c.add) << c.what;
        EXPECT_EQ(View().mNewROI->isEnabled(), c.add) << c.what;
        EXPECT_EQ(main->ctrlBtnAddROI->isEnabled(), c.add) << c.what;
        EXPECT_EQ(page->ctrlBtnDuplROI->isEnabled(), c.duplicate) << c.what;
        EXPECT_EQ(View().mDuplROI->isEnabled(), c.menuDuplicate) << c.what;
        EXPECT_EQ(main->ctrlBtnDuplROI->isEnabled(), c.menuDuplicate) << c.what;
        EXPECT_EQ(page->ctrlBtnDelROI->isEnabled(), c.remove) << c.what;
        EXPECT_EQ(View().mDelROI->isEnabled(), c.remove) << c.what;
        EXPECT_EQ(main->ctrlBtnDelROI->isEnabled(), c.remove) << c.what;
    }
}

// The sensor object is created and must be connected before the copy is written directly.
TEST_F(ImgDefinitionPage, DuplicateAndDeleteWorkOnTheSelectedRegionOnly)
{
    DirectCallSensor sensor;
    ASSERT_TRUE(sensor.Connected());
    main->ROI.Clear();
    View().SelectedROI = AddRegion(44, 10, 46, 20);
    page->UpdateROIButtons();
    QTest::mouseClick(page->ctrlBtnDuplROI, Qt::LeftButton);
    ASSERT_EQ(main->ROI.Count, 2);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(View().SelectedROI, 1) << "the copy is selected";
    main->ROI.GetROI(1, &left, &top, &right, &bottom);
    // The region (44,10)-(46,20) is copied to (46,12)-(48,22), two columns right and two rows
    // down.
    EXPECT_EQ((std::vector<int>{left, right, top, bottom}), (std::vector<int>{46, 48, 12, 22}));
    EXPECT_EQ(Pending(), 0) << "a copy is written to the sensor directly";

    QTest::mouseClick(page->ctrlBtnDelROI, Qt::LeftButton);
    EXPECT_EQ(main->ROI.Count, 1);
    EXPECT_TRUE(main->ROI.IsFree(1));
    EXPECT_EQ(View().SelectedROI, -1);
    // A delete does not write the regions itself; it asks for them to be read back.
    EXPECT_EQ(Pending(), MSG_GET_ROIS) << "the regions are read back";
    EXPECT_FALSE(page->ctrlBtnDelROI->isEnabled());

    // A selection that points at no region: nothing is copied or deleted.
    main->PendingCommand = 0;
    View().SelectedROI = 3;
    EXPECT_EQ(page->DuplicateSelectedROI(), -1);
    EXPECT_EQ(page->DeleteSelectedROI(), 0);
    EXPECT_EQ(main->ROI.Count, 1);
    EXPECT_EQ(View().SelectedROI, -1);
    View().SelectedROI = -1;
    EXPECT_EQ(page->DuplicateSelectedROI(), -1);
}

TEST_F(ImgDefinitionPage, AddStartsDrawingANewRegionWhileThereIsRoom)
{
    main->ROI.Clear();
    QTest::mouseClick(page->ctrlBtnAddROI, Qt::LeftButton);
    EXPECT_EQ(View().NewROIMode, 1);
    EXPECT_EQ(View().ctrlLabMessage->text(), Text(3805));
    // Visibility is checked relative to the view, so it does not depend on whether the window
    // itself is on screen.
    EXPECT_TRUE(View().ctrlLabMessage->isVisibleTo(&View()));

    View().NewROIMode = 0;
    for (int i = 0; i < 4; ++i)
        AddRegion(5 + 10 * i, 5, 9 + 10 * i, 20);
    // The click handlers are called directly, so the room check inside them is tested rather than
    // the buttons' enabled state.
    page->ctrlBtnAddROIClick();
    page->ctrlBtnDuplROIClick();
    EXPECT_EQ(View().NewROIMode, 0) << "the sensor takes no more";
    EXPECT_EQ(main->ROI.Count, 4);
}

} // namespace
