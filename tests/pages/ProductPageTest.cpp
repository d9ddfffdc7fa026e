// What the product page shows and offers: the tree of the sensor's products,
// the operations enabled for the selection (buttons, pop-up menu and the main
// window's tool buttons alike), external product switching, and its texts.

#include "ProductsFixture.h"

#include "../live/LiveTestKit.h"
#include "ResultCodes.h"
#include "cMisc.h"

#include <QMenu>

#include <functional>

namespace {

// Which operations the page offers, in the order of its buttons.
struct Offer {
    bool newProduct, activate, edit, rename, duplicate, remove, upload, download;
    bool operator==(const Offer& o) const
    {
        return newProduct == o.newProduct && activate == o.activate && edit == o.edit && rename == o.rename
            && duplicate == o.duplicate && remove == o.remove && upload == o.upload && download == o.download;
    }
};

std::ostream& operator<<(std::ostream& out, const Offer& o)
{
    return out << "new " << o.newProduct << " activate " << o.activate << " edit " << o.edit << " rename " << o.rename
               << " duplicate " << o.duplicate << " delete " << o.remove << " upload " << o.upload << " download "
               << o.download;
}

constexpr Offer kNothingSelected{.newProduct = true, .activate = false, .edit = false, .rename = false,
                                 .duplicate = false, .remove = false, .upload = false, .download = true};
constexpr Offer kProductSelected{.newProduct = true, .activate = true, .edit = true, .rename = true,
                                 .duplicate = true, .remove = true, .upload = true, .download = false};

class ProductPage : public ProductsFixture {
protected:
    Offer Buttons() const
    {
        const VizAdminConfig& p = Products();
        return {p.ctrlBtnNew->isEnabled(),       p.ctrlBtnActivate->isEnabled(), p.ctrlBtnEdit->isEnabled(),
                p.ctrlBtnRename->isEnabled(),    p.ctrlBtnDuplicate->isEnabled(), p.ctrlBtnDelete->isEnabled(),
                p.ctrlBtnUpload->isEnabled(),    p.ctrlBtnDownload->isEnabled()};
    }
    Offer MenuItems() const
    {
        const VizAdminConfig& p = Products();
        return {p.mNew->isEnabled(),    p.mActivate->isEnabled(), p.mEdit->isEnabled(),   p.mRename->isEnabled(),
                p.mDuplicate->isEnabled(), p.mDelete->isEnabled(), p.mUpload->isEnabled(), p.mDownload->isEnabled()};
    }
    // The main window's four tool buttons follow New, Delete, Upload and Download.
    void ExpectToolButtonsFollow(const Offer& offer, const char* what) const
    {
        EXPECT_EQ(main->ctrlBtnNewParam->isEnabled(), offer.newProduct) << what;
        EXPECT_EQ(main->ctrlBtnDelParam->isEnabled(), offer.remove) << what;
        EXPECT_EQ(main->ctrlBtnLoadFromDevice->isEnabled(), offer.upload) << what;
        EXPECT_EQ(main->ctrlBtnStoreToDevice->isEnabled(), offer.download) << what;
    }
    void ClickNowhere()
    {
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, QPoint(5, Tree()->viewport()->height() - 5));
    }
    QTreeWidgetItem* Root() const { return Tree()->topLevelItem(0); }

    // The sensor holds only the product of slot 3, which the page then deletes.
    void DeleteAllButSlot3ThenIt()
    {
        sim->UpdateState([](sensorsim::SimState& s) {
            for (std::size_t slot = 0; slot < s.products.size(); ++slot)
                if (slot != 2)
                    s.products[slot] = sensorsim::SimProduct{};
        });
        main->ThreadCall(10050);
        ASSERT_TRUE(WaitIdle(3));
        ClickSlot(3);
        dialogs.QueueAnswer(platform::BoxAnswer::Yes);
        QTest::mouseClick(Products().ctrlBtnDelete, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3));
        ASSERT_TRUE(SimProducts().empty());
    }

    // Every operation on a product, by its handler as much as by its
    // button: none asks anything or sends anything while no product is
    // selected.
    void ExpectNoProductActionReachesTheSensor(const char* what)
    {
        ASSERT_TRUE(WaitIdle(3)) << what;
        dialogs.Clear();
        questions.clear();
        sim->ClearCallLog();
        answers = {Typed(QStringLiteral("Other")), Typed(QStringLiteral("Other"))};
        dialogs.QueueAnswer(platform::BoxAnswer::Yes);
        dialogs.QueueFile(testsupport::FreshFolder(QStringLiteral("none")) + QStringLiteral("/none.prd"));
        VizAdminConfig& p = Products();
        for (void (VizAdminConfig::*operation)() :
             {&VizAdminConfig::ctrlBtnActivateClick, &VizAdminConfig::ctrlBtnEditClick,
              &VizAdminConfig::ctrlBtnRenameClick, &VizAdminConfig::ctrlBtnDuplicateClick,
              &VizAdminConfig::ctrlBtnDeleteClick, &VizAdminConfig::ctrlBtnUploadClick})
            (p.*operation)();
        for (QAction* item : {p.mActivate, p.mEdit, p.mRename, p.mDuplicate, p.mDelete, p.mUpload})
            item->trigger();
        EXPECT_EQ(main->PendingCommand.load(), 0) << what;
        // Had a command gone, the sensor would have its calls once it ended.
        ASSERT_TRUE(WaitIdle(3)) << what;
        EXPECT_TRUE(questions.empty()) << what;
        EXPECT_TRUE(dialogs.Messages().empty()) << what << ": " << dialogs.Messages().front().text.toStdString();
        EXPECT_TRUE(dialogs.FileRequests().empty()) << what;
        EXPECT_TRUE(sim->CallLog().empty()) << what << ": " << sim->CallLog().front().method;
    }
};

} // namespace

TEST_F(ProductPage, TheTreeShowsEverySlotTheActiveProductAndTheSensor)
{
    OpenProducts();
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Sensor [Line 1]"));
    EXPECT_TRUE(ShowsImage(root, kImageRoot));
    QStringList texts;
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    EXPECT_EQ(texts, (QStringList{"1     :   Default", "2     :   Boxes", "3     :   Crates", "9     :   Ninth",
                                  "10   :   Tenth", "12   :   A name of exactly thirty-two ch."}));
    EXPECT_TRUE(ShowsImage(Node(2), kImageActiveProduct));
    EXPECT_TRUE(ShowsImage(Node(1), kImageProduct));
    EXPECT_EQ(Tree()->iconSize(), QSize(main->Tuning.AdmMnuIconSize, main->Tuning.AdmMnuIconSize));
    EXPECT_EQ(Tree()->currentItem(), root);
    EXPECT_EQ(Buttons(), kNothingSelected);
    ClickSlot(3);
    livetest::SaveScreenshot(main.get(), QStringLiteral("products-page"));
}

TEST_F(ProductPage, AFillFromTheSensorsDataSendsNothing)
{
    OpenProducts();
    ClickSlot(3);
    ASSERT_EQ(Buttons(), kProductSelected);
    Products().FillTree();
    main->UIControl.SetUiMode(3);
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0)) << "the fill selects the root";
    EXPECT_EQ(Buttons(), kNothingSelected);
    EXPECT_EQ(main->PendingCommand.load(), 0);
    EXPECT_TRUE(sim->CallLog().empty()) << sim->CallLog().front().method;
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(questions.empty());
}

TEST_F(ProductPage, TheOfferFollowsTheSelectionInButtonsMenuAndToolBar)
{
    OpenProducts();
    struct Case {
        const char* what;
        std::function<void()> select;
        Offer offer;
    };
    const Case cases[] = {
        {"a product", [this] { ClickSlot(3); }, kProductSelected},
        {"the root", [this] { Click(Tree()->topLevelItem(0)); }, kNothingSelected},
        {"the last slot shown", [this] { ClickSlot(12); }, kProductSelected},
        {"no node", [this] { ClickNowhere(); }, kNothingSelected},
        {"the root after the last product was deleted", [this] { DeleteAllButSlot3ThenIt(); Click(Root()); },
         kNothingSelected},
        {"no node of the empty tree", [this] { ClickNowhere(); }, kNothingSelected},
        {"the root of the empty tree again", [this] { Click(Root()); }, kNothingSelected},
    };
    for (const Case& c : cases) {
        c.select();
        EXPECT_EQ(Buttons(), c.offer) << c.what;
        EXPECT_EQ(MenuItems(), c.offer) << c.what;
        ExpectToolButtonsFollow(c.offer, c.what);
    }
    ASSERT_EQ(Root()->childCount(), 0);
    ExpectNoProductActionReachesTheSensor("the empty tree");
}

TEST_F(ProductPage, TheSelectedProductIsTheOneTheOperationsActOn)
{
    OpenProducts();
    ClickSlot(12);
    EXPECT_EQ(Products().SelectedSlot, 12);
    EXPECT_EQ(Products().SelectedName, QStringLiteral("A name of exactly thirty-two ch."));
    Click(Root());
    EXPECT_EQ(Products().SelectedName, QStringLiteral("A name of exactly thirty-two ch."))
        << "the sensor's node is no product: it does not empty the name";
    ExpectNoProductActionReachesTheSensor("the root");
}

TEST_F(ProductPage, ASensorWithoutProductsOffersNewAndLoadOnly)
{
    sim->UpdateState([](sensorsim::SimState& s) {
        for (auto& product : s.products)
            product = sensorsim::SimProduct{};
        s.activeSlot = -1;
    });
    OpenProducts();
    ASSERT_EQ(Root()->childCount(), 0);
    EXPECT_EQ(Buttons(), kNothingSelected) << "after the fill";
    Click(Root());
    EXPECT_EQ(Buttons(), kNothingSelected);
    EXPECT_EQ(MenuItems(), kNothingSelected);
    ExpectToolButtonsFollow(kNothingSelected, "the root of an empty sensor");
    ExpectNoProductActionReachesTheSensor("an empty sensor");
}

TEST_F(ProductPage, TheRightButtonOpensTheMenuWhoseItemsRunTheButtons)
{
    OpenProducts();
    ClickSlot(3, Qt::RightButton);
    EXPECT_TRUE(Products().ctrlMnuPopup->isVisible());
    EXPECT_EQ(Products().SelectedName, QStringLiteral("Crates"));
    Products().ctrlMnuPopup->hide();
    answers = {Cancel()};
    Products().mRename->trigger();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, Products().RenameCaption);
    EXPECT_TRUE(ProductCalls().empty());
}

TEST_F(ProductPage, TheToolButtonsRunThePagesActions)
{
    OpenProducts();
    ClickSlot(3);
    dialogs.QueueAnswer(platform::BoxAnswer::No);
    QTest::mouseClick(main->ctrlBtnDelParam, Qt::LeftButton);
    ASSERT_EQ(BoxTexts(), QStringList{Products().DeleteText});
    ClickSlot(3);
    QTest::mouseClick(main->ctrlBtnLoadFromDevice, Qt::LeftButton);
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    EXPECT_TRUE(dialogs.FileRequests()[0].save) << "Upload saves the sensor's product in a file";
    EXPECT_EQ(dialogs.FileRequests()[0].caption, Text(3309));
    EXPECT_EQ(dialogs.FileRequests()[0].extension, Text(3312)) << "added by the dialog to a typed name";
    ClickNowhere();
    QTest::mouseClick(main->ctrlBtnStoreToDevice, Qt::LeftButton);
    ASSERT_EQ(dialogs.FileRequests().size(), 2u);
    EXPECT_FALSE(dialogs.FileRequests()[1].save) << "Download loads a file into the sensor";
    EXPECT_EQ(dialogs.FileRequests()[1].caption, Text(3310));
    EXPECT_EQ(dialogs.FileRequests()[1].filter, Text(3311));
    EXPECT_EQ(dialogs.FileRequests()[1].extension, Text(3312));
    QTest::mouseClick(main->ctrlBtnNewParam, Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].label, Text(2609) + QStringLiteral(" : "));
    EXPECT_TRUE(ProductCalls().empty());
}

// The operations act on the product the user sees selected, also when the
// keyboard moved the selection after a click.
TEST_F(ProductPage, AKeyboardMoveSelectsTheProductTheOperationsActOn)
{
    OpenProducts();
    ClickSlot(2);
    QTest::keyClick(Tree(), Qt::Key_Down);
    ASSERT_EQ(Tree()->currentItem(), Node(3));
    EXPECT_EQ(Products().SelectedName, QStringLiteral("Crates"));
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    QTest::mouseClick(Products().ctrlBtnDelete, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(3));
    std::map<int, std::string> expected = SeededProducts();
    expected.erase(2);
    EXPECT_EQ(SimProducts(), expected);
}

TEST_F(ProductPage, UnderExternalSwitchingOnlyTheFirstFourSlotsAreWorkedOn)
{
    sim->UpdateState([](sensorsim::SimState& s) {
        s.externalProductSwitching = 1;
        s.products[4].name = "Fifth";
    });
    OpenProducts();
    const QString suffix = QStringLiteral(" [") + Text(2626) + QStringLiteral("]");
    Offer switched = kProductSelected;
    switched.activate = false;
    struct Case {
        int slot; // 1-based
        QString text;
        ProductImage image;
        bool workedOn;
    };
    // The active product (slot 2) is not marked; slot 4 is the last one worked on, 5 the first one not.
    const Case rows[] = {
        {2, "2 : Boxes" + suffix, kImageSwitchedFirstFour, true},
        {3, "3 : Crates" + suffix, kImageSwitchedFirstFour, true},
        {5, "5 : Fifth", kImageSwitchedAboveFour, false},
        {10, "10 : Tenth", kImageSwitchedAboveFour, false},
    };
    const auto check = [&](const Case& c, const Offer& offer, const Offer& nothing, const char* when) {
        const std::string where = std::string(when) + ", slot " + std::to_string(c.slot);
        ASSERT_NE(Node(c.slot), nullptr) << where;
        EXPECT_EQ(Node(c.slot)->text(0), c.text) << where;
        EXPECT_TRUE(ShowsImage(Node(c.slot), c.image)) << where;
        ClickSlot(c.slot);
        if (c.workedOn) {
            EXPECT_EQ(Tree()->currentItem(), Node(c.slot)) << where;
            EXPECT_EQ(Products().SelectedSlot, c.slot) << where;
            EXPECT_EQ(Products().SelectedName.toStdString() + suffix.toStdString(), c.text.mid(4).toStdString())
                << where << ": the name without the suffix";
        } else {
            EXPECT_EQ(Tree()->currentItem(), nullptr) << where << ": cannot be selected";
        }
        EXPECT_EQ(Buttons(), c.workedOn ? offer : nothing) << where;
        EXPECT_EQ(MenuItems(), c.workedOn ? offer : nothing) << where;
        ExpectToolButtonsFollow(c.workedOn ? offer : nothing, where.c_str());
        if (!c.workedOn) {
            ExpectNoProductActionReachesTheSensor(where.c_str());
        }
    };
    for (const Case& c : rows)
        check(c, switched, kNothingSelected, "slot 4 free");
    ClickSlot(2);
    livetest::SaveScreenshot(main.get(), QStringLiteral("products-page-external-switching"));

    // With the first four slots used, nothing more may be created or loaded.
    sim->UpdateState([](sensorsim::SimState& s) { s.products[3].name = "Four"; });
    main->ThreadCall(10050);
    ASSERT_TRUE(WaitIdle(3));
    Offer full = switched;
    full.newProduct = full.duplicate = false;
    Offer nothingFree = kNothingSelected;
    nothingFree.newProduct = nothingFree.download = false;
    for (const Case& c : {Case{4, "4 : Four" + suffix, kImageSwitchedFirstFour, true}, rows[2]})
        check(c, full, nothingFree, "first four used");
    ClickNowhere();
    EXPECT_EQ(Buttons(), nothingFree);
}

// Info gives the overview its offer for no selection; in the other views the
// main window's product tool buttons keep their state.
TEST_F(ProductPage, InfoChangesTheProductOfferOnlyInTheOverview)
{
    OpenProducts();
    struct Case {
        const char* what;
        std::function<void()> reach;
        int view;
        Offer tools; // only New, Delete, Upload and Download count
    };
    constexpr Offer kNoTools{};
    const Case cases[] = {
        {"the overview, a product selected", [this] { ClickSlot(3); }, 3, kNothingSelected},
        {"the monitor", [this] { QTest::mouseClick(main->ctrlLblMain1, Qt::LeftButton); }, 1, kNoTools},
        {"the overview again", [this] { QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton); }, 3, kNothingSelected},
        {"the program task", [this] { ClickSlot(2); QTest::mouseClick(Products().ctrlBtnEdit, Qt::LeftButton); }, 4,
         kNoTools},
    };
    for (const Case& c : cases) {
        c.reach();
        ASSERT_TRUE(WaitIdle(c.view)) << c.what;
        QTest::mouseClick(main->ctrlBtnInfo, Qt::LeftButton);
        ExpectToolButtonsFollow(c.tools, c.what);
        if (c.view == 3) {
            EXPECT_EQ(Buttons(), kNothingSelected) << c.what;
        }
        QTest::mouseClick(main->ctrlBtnInfo, Qt::LeftButton);
        ExpectToolButtonsFollow(c.tools, c.what);
    }
}

TEST_F(ProductPage, TheTextsComeFromTheLanguageLibraryInGerman)
{
    OpenProducts();
    ASSERT_EQ(main->LoadLanguageLibrary(7, false), 7);
    main->ApplyLanguageTexts();
    const VizAdminConfig& p = Products();
    EXPECT_EQ(p.ctrlBtnNew->text(), QStringLiteral("Neu"));
    EXPECT_EQ(p.mDelete->text(), QStringLiteral("Löschen"));
    struct Case {
        QString shown;
        int id;
    };
    const Case cases[] = {
        {p.ctrlBtnActivate->text(), 2600}, {p.ctrlBtnEdit->text(), 2602}, {p.ctrlBtnRename->text(), 2603},
        {p.ctrlBtnDuplicate->text(), 2607}, {p.ctrlBtnDelete->text(), 2606}, {p.ctrlBtnHelp->text(), 2608},
        {p.mUpload->text(), 2604},         {p.InputCaption, 2610},          {p.DeleteText, 2613},
        {p.DeleteCaption, 2612},           {p.RenameCaption, 2614},         {p.DuplicateCaption, 2615},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, Text(c.id)) << c.id;
    EXPECT_EQ(p.NameLabel, Text(2611) + QStringLiteral(" : "));
    EXPECT_EQ(p.ctrlBtnUpload->text(), WrapLines(Text(2604), 16));
    EXPECT_EQ(p.ctrlBtnUpload->text(), QStringLiteral("In Datei\nspeichern"));
    answers = {Typed(QStringLiteral("5")), Cancel()};
    QTest::mouseClick(p.ctrlBtnNew, Qt::LeftButton);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].initialText, QStringLiteral("Produkt_5"));
    livetest::SaveScreenshot(main.get(), QStringLiteral("products-page-german"));
}

TEST_F(ProductPage, ANameTheSensorsCodePageCannotHoldIsRefusedByItsCharacter)
{
    OpenProducts();
    const QString cheese = QString::fromUtf8("K\u00e4se");
    const QString smiley = QString::fromUtf8("Kisten \U0001F600");
    const QString euro = QString::fromUtf8("5 \u20ac Ware");
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"rename", [this] { Products().mRename->trigger(); }},
        {"duplicate", [this] { Products().mDuplicate->trigger(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickSlot(3);
        dialogs.Clear();
        // Beyond ASCII the name check refuses as it always did; beyond the
        // code page the message names the character.
        answers = {Typed(cheese), Typed(smiley), Typed(euro), Cancel()};
        c.act();
        EXPECT_EQ(BoxTexts(), (QStringList{CodeText(kResultNameBadCharacter), Text(3671).arg(QString::fromUtf8("\U0001F600")),
                                           Text(3671).arg(QString::fromUtf8("\u20ac"))}));
        EXPECT_TRUE(ProductCalls().empty()) << "nothing sent";
    }
}
