// Every refused slot, name and file gets its message, sends nothing and
// leaves the sensor's products exactly as they were; a file that is not a
// product file is refused by the sensor itself.

#include "ProductsFixture.h"

namespace {

class ProductRefusals : public ProductsFixture {
protected:
    void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void ExpectNothingChanged(const char* what) const
    {
        EXPECT_TRUE(ProductCalls().empty()) << what << ": " << ProductCalls().front();
        EXPECT_EQ(main->PendingCommand.load(), 0) << what;
        EXPECT_EQ(SimProducts(), SeededProducts()) << what;
    }
};

} // namespace

TEST_F(ProductRefusals, ABadSlotNameOrFileIsRefusedWithItsMessage)
{
    OpenProducts();
    const QString missing = testsupport::FreshFolder(QStringLiteral("none")) + QStringLiteral("/missing.prd");
    const QString empty = FileOfSize(QStringLiteral("empty.prd"), 0);
    const QString tooBig = FileOfSize(QStringLiteral("big.prd"), 500001);
    struct Case {
        const char* what;
        int slot;                  // the node clicked first, 0 the root
        QPushButton* VizAdminConfig::*button;
        std::vector<Answer> answers;
        QString file;              // the file the file dialog answers
        QStringList boxes;         // the messages shown, in order
        std::size_t questionsAsked;
    };
    const QString tooLong(33, QLatin1Char('n'));
    const Case cases[] = {
        {"slot 0", 0, &VizAdminConfig::ctrlBtnNew, {Typed("0")}, {}, {CodeText(-19024)}, 2},
        {"slot above the count", 0, &VizAdminConfig::ctrlBtnNew, {Typed("17")}, {}, {CodeText(-19024)}, 2},
        {"slot no number", 0, &VizAdminConfig::ctrlBtnNew, {Typed("x1")}, {}, {CodeText(-19024)}, 2},
        {"slot in use", 0, &VizAdminConfig::ctrlBtnNew, {Typed("2")}, {}, {CodeText(-19021)}, 2},
        {"name in use", 0, &VizAdminConfig::ctrlBtnNew, {Proposal(), Typed("Boxes")}, {}, {CodeText(-19020)}, 3},
        {"name too long", 0, &VizAdminConfig::ctrlBtnNew, {Proposal(), Typed(tooLong)}, {}, {CodeText(-19010)}, 3},
        {"bad character", 0, &VizAdminConfig::ctrlBtnNew, {Proposal(), Typed("a/b")}, {}, {CodeText(-19012)}, 3},
        {"leading blank", 0, &VizAdminConfig::ctrlBtnNew, {Proposal(), Typed(" lead")}, {}, {CodeText(-19013)}, 3},
        {"reserved name", 0, &VizAdminConfig::ctrlBtnNew, {Proposal(), Typed("com9")}, {}, {CodeText(-19014)}, 3},
        {"rename, bad character", 3, &VizAdminConfig::ctrlBtnRename, {Typed("a:b")}, {}, {CodeText(-19012)}, 2},
        {"rename to the same name", 3, &VizAdminConfig::ctrlBtnRename, {Typed("Crates ")}, {}, {}, 1},
        {"duplicate, name in use", 3, &VizAdminConfig::ctrlBtnDuplicate, {Typed("Boxes")}, {}, {CodeText(-19020)}, 1},
        {"duplicate, reserved name", 3, &VizAdminConfig::ctrlBtnDuplicate, {Typed("LPT1")}, {}, {CodeText(-19014)}, 2},
        {"missing file", 0, &VizAdminConfig::ctrlBtnDownload, {}, missing, {Text(3944)}, 0},
        {"empty file", 0, &VizAdminConfig::ctrlBtnDownload, {}, empty, {Text(3944)}, 0},
        {"one byte over the limit", 0, &VizAdminConfig::ctrlBtnDownload, {}, tooBig, {CodeText(-19053)}, 0},
    };
    for (const Case& c : cases) {
        dialogs.Clear();
        questions.clear();
        answers.assign(c.answers.begin(), c.answers.end());
        Click(c.slot == 0 ? Tree()->topLevelItem(0) : Node(c.slot));
        if (!c.file.isEmpty())
            dialogs.QueueFile(c.file);
        Press(Products().*c.button);
        EXPECT_EQ(BoxTexts(), c.boxes) << c.what;
        EXPECT_EQ(questions.size(), c.questionsAsked) << c.what << ": a refused answer is asked again";
        if (questions.size() >= 2 && c.button == &VizAdminConfig::ctrlBtnNew) {
            EXPECT_EQ(questions.back().initialText, questions[questions.size() - 2].initialText) << c.what;
        }
        ExpectNothingChanged(c.what);
    }
}

TEST_F(ProductRefusals, AFileOfExactlyTheLimitIsTakenAndAFileBeyondTellsSo)
{
    OpenProducts();
    dialogs.QueueFile(FileOfSize(QStringLiteral("limit.prd"), 500000));
    Press(Products().ctrlBtnDownload);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(questions.size(), 1u) << "on to the slot question";

    dialogs.QueueFile(FileOfSize(QStringLiteral("over.prd"), 500001));
    Press(Products().ctrlBtnDownload);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const platform::MessageBoxRequest box = dialogs.Messages()[0];
    EXPECT_EQ(box.icon, platform::BoxIcon::Information);
    EXPECT_EQ(box.caption, main->Error.Caption);
    EXPECT_EQ(box.owner, main.get());
    ExpectNothingChanged("limit");
}

TEST_F(ProductRefusals, AFileThatIsNoProductFileIsRefusedByTheSensor)
{
    OpenProducts();
    const QString junk = FileOfSize(QStringLiteral("junk.prd"), 2000);
    dialogs.QueueFile(junk);
    answers = {Typed(QStringLiteral("5")), Typed(QStringLiteral("Junk"))};
    Press(Products().ctrlBtnDownload);
    ASSERT_TRUE(WaitIdle(3));
    ASSERT_TRUE(testsupport::WaitFor([this] { return !dialogs.Messages().empty(); }));
    EXPECT_EQ(ProductCalls(), (std::vector<std::string>{"UploadProduct"})) << "the file was sent";
    ASSERT_EQ(dialogs.Messages().size(), 1u) << "its error shown once";
    const QString refusal = main->LanguageRes->GetResultText(vqs::kInvalidProductFile);
    ASSERT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(refusal)) << dialogs.Messages()[0].text.toStdString();
    EXPECT_EQ(SimProducts(), SeededProducts());
    EXPECT_TRUE(Products().ctrlBtnDownload->isEnabled());
    EXPECT_TRUE(Products().ctrlBtnNew->isEnabled());
}

TEST_F(ProductRefusals, AFullSensorOffersNoSlot)
{
    sim->UpdateState([](sensorsim::SimState& s) {
        for (int slot = 0; slot < s.ProductCount(); ++slot)
            if (s.products[static_cast<std::size_t>(slot)].IsFree())
                s.products[static_cast<std::size_t>(slot)].name = "Filler " + std::to_string(slot);
    });
    OpenProducts();
    const std::map<int, std::string> full = SimProducts();
    Press(Products().ctrlBtnNew);
    dialogs.QueueFile(FileOfSize(QStringLiteral("ok.prd"), 100));
    Press(Products().ctrlBtnDownload);
    EXPECT_EQ(BoxTexts(), (QStringList{CodeText(-19022), CodeText(-19022)}));
    ClickSlot(3);
    EXPECT_FALSE(Products().ctrlBtnDuplicate->isEnabled());
    dialogs.Clear();
    Products().ctrlBtnDuplicateClick();
    EXPECT_EQ(BoxTexts(), QStringList{Text(3928)});

    // Under external switching the first four slots count; New is not even
    // offered, and its handler refuses with the message of the four slots.
    sim->UpdateState([](sensorsim::SimState& s) {
        s.externalProductSwitching = 1;
        s.products[15] = sensorsim::SimProduct{};
    });
    main->ThreadCall(10050);
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_FALSE(Products().ctrlBtnNew->isEnabled());
    dialogs.Clear();
    Products().ctrlBtnNewClick();
    EXPECT_EQ(BoxTexts(), QStringList{CodeText(-19023)});
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(ProductCalls().empty());
}

// The product list read for the overview fails: one box with the library's
// reason, and no slot is offered as free, since the sensor's are unknown.
TEST_F(ProductRefusals, AListThatCannotBeReadIsToldAndOffersNoSlot)
{
    const struct {
        const char* what;
        bool hang;
        int code;
    } cases[] = {
        {"refused", false, -5007},
        {"unanswered", true, vqs::kCallTimedOut},
    };
    for (const auto& c : cases) {
        vqs::SetCallTimeoutMs(c.hang ? 1500 : 20000);
        StartWindow();
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected()) << c.what;
        dialogs.Clear();
        sim->ClearCallLog();
        if (c.hang)
            sim->ScriptHang(sensorsim::VqsMethod("GetProductList"));
        else
            sim->ScriptResult(sensorsim::VqsMethod("GetProductList"), c.code);
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return !dialogs.Messages().empty(); }, 15000)) << c.what;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << c.what;
        EXPECT_TRUE(dialogs.Messages().front().text.contains(CodeText(c.code)))
            << c.what << ": " << dialogs.Messages().front().text.toStdString();
        if (c.hang) {
            // An unanswered call ends the connection, told by that one box.
            EXPECT_TRUE(WaitDisconnected()) << c.what;
            sim->ReleaseHang();
            continue;
        }
        ASSERT_TRUE(WaitIdle(3)) << c.what;
        EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 0) << c.what;
        for (const QWidget* offer : std::initializer_list<const QWidget*>{
                 Products().ctrlBtnNew, main->ctrlBtnNewParam, Products().ctrlBtnDownload, main->ctrlBtnStoreToDevice})
            EXPECT_FALSE(offer->isEnabled()) << c.what << ": " << offer->objectName().toStdString();
        Products().ctrlBtnNewClick();
        EXPECT_TRUE(questions.empty()) << c.what << ": no slot asked for";
        EXPECT_EQ(dialogs.Messages().size(), 1u) << c.what;

        // The next overview reads the list again.
        QTest::mouseClick(main->ctrlLblMain1, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(1)) << c.what;
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3)) << c.what;
        EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), static_cast<int>(SeededProducts().size())) << c.what;
        EXPECT_TRUE(Products().ctrlBtnNew->isEnabled()) << c.what;
        EXPECT_EQ(dialogs.Messages().size(), 1u) << c.what;
    }
}

// Edit activates the product and reads the list again: a refused read is told
// once, the product's tasks still open, and the overview after them offers no slot.
TEST_F(ProductRefusals, AListRefusedAfterAnActivationIsToldAndTheTasksGoOn)
{
    OpenProducts();
    ClickSlot(3);
    sim->ScriptResult(sensorsim::VqsMethod("GetProductList"), -5007);
    QTest::mouseClick(Products().ctrlBtnEdit, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(4)) << "the program task";
    EXPECT_EQ(sim->State().activeSlot, 2);
    EXPECT_EQ(BoxTexts(), QStringList{CodeText(-5007)});
    QTest::mouseClick(main->ctrlBtnNavEsc, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_FALSE(Products().ctrlBtnNew->isEnabled());
}
