// The product operations end to end against the simulated sensor, through the
// page's named controls: new, activate, edit, rename, duplicate, delete, save
// to a file and load from it; a second click while a command runs; and the
// page usable again after every failed command.

#include "ProductsFixture.h"

#include "ModalWindowDriver.h"
#include "SimState.h"
#include "cImageTransmission.h"
#include "fSensorConfig.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// Fixture for the product page tests: Press clicks through the widget's own mouse handling,
// SeededWith builds the sensor's expected product map, and ExpectCommonTabEnabled checks the
// shared controls after a command.
class ProductOperations : public ProductsFixture {
protected:
    // QTest::mouseClick sends a press and a release to the button, so the click runs the same
    // handlers a user's click would.
    void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The products after an operation: the seeded ones changed as given.
    static std::map<int, std::string> SeededWith(std::initializer_list<std::pair<const int, std::string>> changes,
                                                 std::initializer_list<int> removed = {})
    {
        // Keys are the sensor's 0-based slots. For example, {{2, "Jars"}} is the seeded map with
        // the product at key 2 renamed, which the page shows as slot 3.
        std::map<int, std::string> products = SeededProducts();
        // Removals come before changes, so a slot that is both removed and changed ends up with
        // the changed name.
        for (int slot : removed)
            products.erase(slot);
        for (const auto& [slot, name] : changes)
            products[slot] = name;
        return products;
    }

    // The sensor's name and location can be edited, assigned and bookmarked.
    void ExpectCommonTabEnabled(const char* when) const
    {
        // The when text names the step in the test, and the object name names the control, so a
        // failure shows which control was disabled after which command.
        const VizSensorConfig& sensor = *main->cfSensorConfig;
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 sensor.ctrlEditSensorName, sensor.ctrlEditSensorLoc, sensor.ctrlBtnAssign, sensor.ctrlBtnAddToBookmark})
            EXPECT_TRUE(control->isEnabled()) << when << ": " << control->objectName().toStdString();
    }
};

// While it lives: the message boxes from the test's script, the files from
// the real dialog.
class RealFileDialog : public platform::DialogService {
public:
    // The constructor installs this object as the dialog service, so every box and file request
    // made after it goes through here until it is destroyed.
    explicit RealFileDialog(platform::ScriptedDialogService& boxes) : m_boxes(boxes)
    {
        platform::SetDialogService(this);
    }
    // The destructor puts back the scripted service it was given, not whatever was installed
    // before, so that service must outlive this object.
    ~RealFileDialog() override { platform::SetDialogService(&m_boxes); }
    platform::BoxAnswer ShowMessage(const platform::MessageBoxRequest& request) override
    {
        return m_boxes.ShowMessage(request);
    }
    // File choices go to a QtDialogService of its own, which opens real file dialogs;
    // ModalWindowDriver is what operates them in the test.
    QString ChooseFile(const platform::FileDialogRequest& request) override { return m_files.ChooseFile(request); }

private:
    platform::ScriptedDialogService& m_boxes;
    platform::QtDialogService m_files;
};

} // namespace

TEST_F(ProductOperations, NewCreatesTheProductInTheChosenSlotAndStartsTheWizard)
{
    OpenProducts();
    struct Case {
        const char* what;
        Answer slot;
        Answer name;
        int expectedSlot; // 1-based
        std::string expectedName;
    };
    // expectedSlot is 1-based while the sensor's map and activeSlot are 0-based, hence the "- 1"
    // below. The first case types slot "7" and takes the proposed name; the second takes the
    // proposed slot "4" and types a name whose trailing spaces are dropped.
    const Case cases[] = {
        {"the proposed name in a chosen slot", Typed(QStringLiteral("7")), Proposal(), 7, "Product_7"},
        {"a typed name in the proposed slot", Proposal(), Typed(QStringLiteral("Bottles  ")), 4, "Bottles"},
    };
    // The expected map builds up across the cases, because the product made in the first case is
    // still there when the second case runs.
    std::map<int, std::string> expected = SeededProducts();
    for (const Case& c : cases) {
        // The questions are cleared for each case so that index 0 is this case's slot question,
        // and the answers are consumed in order: slot, then name.
        questions.clear();
        answers = {c.slot, c.name};
        Press(Products().ctrlBtnNew);
        // The argument names the task to wait for; as the message says, 4 is the program task that
        // the new product's wizard opens with.
        ASSERT_TRUE(WaitIdle(4)) << c.what << ": the program task of the new product";
        ASSERT_EQ(questions.size(), 2u) << c.what;
        EXPECT_EQ(questions[0].caption, Products().InputCaption);
        // Both cases expect "4", because the first case fills slot 7 and slot 4 stays the first
        // free one.
        EXPECT_EQ(questions[0].initialText, QStringLiteral("4")) << "the first free slot";
        EXPECT_EQ(Products().SelectedSlot, c.expectedSlot) << c.what << ": the slot the user chose";
        expected[c.expectedSlot - 1] = c.expectedName;
        EXPECT_EQ(SimProducts(), expected) << c.what;
        EXPECT_EQ(sim->State().activeSlot, c.expectedSlot - 1) << c.what;
        EXPECT_EQ(sim->State().editMode, 2) << c.what;
        EXPECT_EQ(Products().bNewProduct, 1);

        // Esc leaves the wizard for the overview (task 3), which must clear bNewProduct and list
        // the new node.
        QTest::mouseClick(main->ctrlBtnNavEsc, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3)) << c.what;
        EXPECT_EQ(Products().bNewProduct, 0);
        ASSERT_NE(Node(c.expectedSlot), nullptr) << c.what;
    }
    // Slot numbers below 10 are followed by five spaces before the colon, so the one-digit and
    // two-digit rows line up.
    EXPECT_EQ(Node(7)->text(0), QStringLiteral("7     :   Product_7"));
}

TEST_F(ProductOperations, ActivateMarksTheProductAndEditStartsTheWizard)
{
    OpenProducts();
    ClickSlot(3);
    Press(Products().ctrlBtnActivate);
    ASSERT_TRUE(WaitIdle(3));
    // Slot 3 on the page is 2 at the sensor.
    EXPECT_EQ(sim->State().activeSlot, 2);
    EXPECT_TRUE(ShowsImage(Node(3), kImageActiveProduct));
    // The node of slot 2 is expected to show the plain product image once slot 3 is the active
    // one.
    EXPECT_TRUE(ShowsImage(Node(2), kImageProduct));
    // Activate alone must not put the sensor in edit mode 2; only Edit does, as checked below.
    EXPECT_NE(sim->State().editMode, 2) << "activated without edit mode";

    ClickSlot(10);
    Press(Products().ctrlBtnEdit);
    ASSERT_TRUE(WaitIdle(4)) << "the program task";
    EXPECT_EQ(sim->State().activeSlot, 9);
    EXPECT_EQ(sim->State().editMode, 2);
    // Opening a product for editing changes no product at the sensor.
    EXPECT_EQ(SimProducts(), SeededProducts());
}

// An activation that the sensor does not answer in time had left the
// program: the one box says, in each language, that the connection has
// ended and that the sensor may still carry the request out, and it does
// once it goes on, so a user who asks again would ask twice.
TEST_F(ProductOperations, AStalledActivateIsToldAsAnEndedConnectionWhoseRequestMayStillBeCarriedOut)
{
    constexpr int kCallLimitMs = 1000;
    const struct {
        int language;
        int slot; // 1-based
        std::vector<QString> says; // the end of the connection; a request maybe still carried out
    } cases[] = {
        {9, 3, {QStringLiteral("connection"), QStringLiteral("ended"), QStringLiteral("may still carry out")}},
        {7, 10, {QStringLiteral("Verbindung"), QStringLiteral("beendet"), QStringLiteral("trotzdem noch ausf")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // ASSERT_NO_FATAL_FAILURE stops the test if OpenProducts failed fatally. Each case opens
        // the page again because the previous case ended with the connection gone.
        ASSERT_NO_FATAL_FAILURE(OpenProducts());
        // The language is chosen through the menu, by triggering the action whose data holds the
        // case's language number.
        for (QAction* item : main->mMainLanguage->actions())
            if (item->data().toInt() == c.language)
                item->trigger();
        ASSERT_EQ(main->Languages.SelectedLanguage(), c.language);
        vqs::SetCallTimeoutMs(kCallLimitMs);
        // The SetProduct call gets no answer until ReleaseHang, so the client's call runs into its
        // limit.
        sim->ScriptHang(sensorsim::VqsMethod("SetProduct"));
        ClickSlot(c.slot);
        Press(Products().ctrlBtnActivate);
        // Task 0 is what the page returns to once the call has run out, as the message says: not
        // connected.
        ASSERT_TRUE(WaitIdle(0)) << "not connected after the call's limit";
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        // The box must contain the text of result code -103, and that text itself must carry each
        // phrase of the case.
        const QString timedOut = CodeText(-103);
        EXPECT_TRUE(dialogs.Messages().front().text.contains(timedOut)) << dialogs.Messages().front().text.toStdString();
        for (const QString& words : c.says)
            EXPECT_TRUE(timedOut.contains(words)) << timedOut.toStdString() << " does not say: " << words.toStdString();
        EXPECT_FALSE(main->SensorInterface.Connected);

        // Once released, the sensor carries out the held request; WaitFor polls until the active
        // slot shows it.
        sim->ReleaseHang();
        EXPECT_TRUE(testsupport::WaitFor([&] { return sim->State().activeSlot == c.slot - 1; }))
            << "the sensor carried the activation out after all";
        vqs::SetCallTimeoutMs(20000);
    }
}

TEST_F(ProductOperations, RenameDuplicateAndDeleteAfterTheQuestion)
{
    OpenProducts();
    ClickSlot(3);
    // The trailing space of the typed name is dropped before the rename reaches the sensor.
    answers = {Typed(QStringLiteral("Jars "))};
    Press(Products().ctrlBtnRename);
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_EQ(questions.back().caption, Products().RenameCaption);
    EXPECT_EQ(questions.back().label, Products().RenameLabel);
    EXPECT_EQ(SimProducts(), SeededWith({{2, "Jars"}}));
    EXPECT_EQ(Node(3)->text(0), QStringLiteral("3     :   Jars"));

    ClickSlot(3);
    answers = {Typed(QStringLiteral("Jars copy"))};
    // Duplicate asks only for a name: the copy goes to key 3, the first free slot, which the page
    // shows as slot 4.
    Press(Products().ctrlBtnDuplicate);
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_EQ(questions.back().caption, Products().DuplicateCaption);
    EXPECT_EQ(SimProducts(), SeededWith({{2, "Jars"}, {3, "Jars copy"}})) << "into the first free slot";
    const sensorsim::SimState state = sim->State();
    // The copy must be byte for byte the same as its source when both are written out as files.
    EXPECT_EQ(state.products[3].ToFile(), state.products[2].ToFile());

    // Slot 4 is the copy just made; the first try answers No.
    ClickSlot(4);
    dialogs.QueueAnswer(platform::BoxAnswer::No);
    Press(Products().ctrlBtnDelete);
    // The question is asked during the click itself, so it can be checked without waiting.
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const platform::MessageBoxRequest question = dialogs.Messages()[0];
    EXPECT_EQ(question.text, Products().DeleteText);
    EXPECT_EQ(question.caption, Products().DeleteCaption);
    EXPECT_EQ(question.icon, platform::BoxIcon::Question);
    EXPECT_EQ(question.buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(question.defaultButton, platform::BoxAnswer::No);
    // After No, no command is left pending in the command slot.
    EXPECT_EQ(main->PendingCommand.load(), 0);
    EXPECT_EQ(SimProducts(), SeededWith({{2, "Jars"}, {3, "Jars copy"}})) << "kept after No";

    ClickSlot(4);
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    Press(Products().ctrlBtnDelete);
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_EQ(SimProducts(), SeededWith({{2, "Jars"}}));
    EXPECT_EQ(Node(4), nullptr);
    // There are two boxes, the No question and the Yes question, and no error box.
    EXPECT_EQ(dialogs.Messages().size(), 2u) << "no error";
}

TEST_F(ProductOperations, AProductSavedToAFileLoadsIntoAnotherSlotByteIdentical)
{
    OpenProducts();
    // FreshFolder gives a folder of its own for this test; the file does not exist before the
    // save.
    const QString file = testsupport::FreshFolder(QStringLiteral("saved")) + QStringLiteral("/boxes.prd");
    ClickSlot(2);
    dialogs.QueueFile(file);
    // The button named Upload saves the sensor's product to a file on the PC; ctrlBtnDownload
    // loads a file into the sensor, as the method names in
    // ThePageIsUsableAgainAfterEveryFailedCommand show.
    Press(Products().ctrlBtnUpload);
    ASSERT_TRUE(WaitIdle(3));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Products().ctrlBtnDownload->isEnabled()) << "the page is usable again";
    ExpectCommonTabEnabled("after the save");

    dialogs.QueueFile(file);
    // Loading asks for the slot and the name: slot "8" is key 7 at the sensor.
    answers = {Typed(QStringLiteral("8")), Typed(QStringLiteral("Boxes again"))};
    Press(Products().ctrlBtnDownload);
    ASSERT_TRUE(WaitIdle(3));
    // The streamed text is only evaluated when the expectation fails, so front() is only read when
    // there is a message.
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front().text.toStdString();
    ExpectCommonTabEnabled("after the load");
    EXPECT_EQ(Products().SelectedSlot, 8);
    EXPECT_EQ(SimProducts(), SeededWith({{7, "Boxes again"}}));
    const sensorsim::SimState state = sim->State();
    // The loaded product must equal its source slot 2 and the saved file byte for byte.
    EXPECT_EQ(state.products[7].ToFile(), state.products[1].ToFile());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), state.products[1].ToFile());
    ASSERT_NE(Node(8), nullptr);
}

// A file on the PC that cannot be written says nothing about the sensor: the
// user is told and stays connected on a usable page.
TEST_F(ProductOperations, AProductFileThatCannotBeWrittenIsToldAndTheConnectionStays)
{
    OpenProducts();
    // The subfolder is never created, so a file inside it cannot be written.
    const QString missing = testsupport::FreshFolder(QStringLiteral("unwritable")) + QStringLiteral("/no such folder");
    ClickSlot(2);
    dialogs.QueueFile(missing + QStringLiteral("/boxes.prd"));
    Press(Products().ctrlBtnUpload);
    ASSERT_TRUE(WaitIdle(3)) << "still in the product overview";
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const QString told = main->LanguageRes->GetResultText(vqs::kFileError);
    // The text must not be empty, since every string contains an empty string and the check below
    // would then always pass.
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(told)) << dialogs.Messages()[0].text.toStdString();
    EXPECT_TRUE(main->SensorInterface.Connected);
    EXPECT_TRUE(Products().ctrlBtnDownload->isEnabled()) << "the page is usable again";
    ExpectCommonTabEnabled("after the failed save");
    // The failed save must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(SimProducts(), SeededProducts());
}

// Through the real file dialog, the product's name typed without its
// extension: saving over the file asks first, and loading finds it.
TEST_F(ProductOperations, TheFileDialogsAddTheProductExtensionToATypedName)
{
    using testsupport::ModalWindowDriver;
    OpenProducts();
    // The real file dialog stays in use until the end of the test, while message boxes still go to
    // the scripted service, dialogs.
    const RealFileDialog realFiles(dialogs);
    const QString folder = testsupport::FreshFolder(QStringLiteral("typed"));
    const QString boxes = folder + QStringLiteral("/boxes.prd");
    const QByteArray older("a product saved before");
    // An older file already sits at the target name, so saving to "boxes" has to hit the overwrite
    // question.
    ASSERT_TRUE(testsupport::WriteFileBytes(boxes, older));
    const auto typeBoxes = ModalWindowDriver::TypeFileName(folder, QStringLiteral("boxes"));

    ClickSlot(2);
    {
        // The windows are expected in this order: the file dialog gets "boxes" typed, the
        // overwrite question gets No, and the file dialog that comes back is cancelled.
        ModalWindowDriver user({{"QFileDialog", typeBoxes},
                                {"QMessageBox", ModalWindowDriver::Answer(false)},
                                {"QFileDialog", ModalWindowDriver::Cancel()}});
        Press(Products().ctrlBtnUpload);
        EXPECT_TRUE(user.Done()) << "asked before overwriting: " << user.Unexpected().join(" | ").toStdString();
        ASSERT_EQ(user.BoxTexts().size(), 1);
        // The overwrite question names boxes.prd, so the extension was added to the typed name.
        EXPECT_TRUE(user.BoxTexts()[0].contains(QStringLiteral("boxes.prd"))) << user.BoxTexts()[0].toStdString();
    }
    EXPECT_TRUE(ProductCalls().empty()) << "No and Cancel: nothing saved";
    EXPECT_EQ(testsupport::FileBytes(boxes), older);
    // No file without the extension was written next to it.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/boxes")));

    ClickSlot(2);
    {
        // This time Yes lets the save go ahead.
        ModalWindowDriver user({{"QFileDialog", typeBoxes}, {"QMessageBox", ModalWindowDriver::Answer(true)}});
        Press(Products().ctrlBtnUpload);
        EXPECT_TRUE(user.Done()) << user.Unexpected().join(" | ").toStdString();
    }
    ASSERT_TRUE(WaitIdle(3));
    const QByteArray saved = sim->State().products[1].ToFile();
    EXPECT_EQ(testsupport::FileBytes(boxes), saved) << "Yes: the sensor's product replaces the file";

    // The root node is selected before loading. The answers put the loaded product in slot 6,
    // which is key 5.
    Click(Tree()->topLevelItem(0));
    answers = {Typed(QStringLiteral("6")), Typed(QStringLiteral("Boxes loaded"))};
    {
        // Only the file dialog is expected: loading an existing file asks no overwrite question.
        ModalWindowDriver user({{"QFileDialog", typeBoxes}});
        Press(Products().ctrlBtnDownload);
        EXPECT_TRUE(user.Done());
        EXPECT_TRUE(user.Unexpected().isEmpty()) << user.Unexpected().join(" | ").toStdString();
    }
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front().text.toStdString();
    EXPECT_EQ(SimProducts(), SeededWith({{5, "Boxes loaded"}}));
    EXPECT_EQ(sim->State().products[5].ToFile(), saved);
}

// The single command slot holds one command: a click while one runs must
// not overwrite it, whichever control the click reaches.
TEST_F(ProductOperations, ASecondClickWhileACommandRunsSendsNothing)
{
    OpenProducts();
    // The delete call will not be answered until ReleaseHang, which keeps the delete running while
    // the other buttons are clicked.
    sim->ScriptHang(sensorsim::VqsMethod("DeleteProduct"));
    ClickSlot(2);
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    Press(Products().ctrlBtnDelete);
    // The test waits until the delete has reached the sensor, so the other clicks all land while
    // it runs.
    ASSERT_TRUE(testsupport::WaitFor([this] { return sim->CallCount(sensorsim::VqsMethod("DeleteProduct")) == 1; }));
    // The Yes box of the delete is cleared, so any box after this point would come from one of the
    // other clicks.
    dialogs.Clear();
    ClickSlot(3);
    for (QAbstractButton* second : std::initializer_list<QAbstractButton*>{
             Products().ctrlBtnActivate, Products().ctrlBtnEdit, Products().ctrlBtnRename, Products().ctrlBtnDuplicate,
             Products().ctrlBtnDelete, Products().ctrlBtnUpload, Products().ctrlBtnNew, main->ctrlBtnDelParam})
        QTest::mouseClick(second, Qt::LeftButton);
    // After all eight clicks the command slot still holds the running delete's value, 10054.
    EXPECT_EQ(main->PendingCommand.load(), 10054);
    // None of the clicks opened a question, a box or a file dialog.
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(dialogs.FileRequests().empty());
    sim->ReleaseHang();
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_EQ(ProductCalls(), (std::vector<std::string>{"DeleteProduct"}));
    // Only key 1, slot 2 on the page, is gone.
    EXPECT_EQ(SimProducts(), SeededWith({}, {1}));
}

TEST_F(ProductOperations, ThePageIsUsableAgainAfterEveryFailedCommand)
{
    OpenProducts();
    const QString file = testsupport::FreshFolder(QStringLiteral("fail")) + QStringLiteral("/boxes.prd");
    struct Case {
        const char* method;
        std::function<void()> act;
    };
    // Each case names the sensor method that will be made to fail and the user steps that lead to
    // that call.
    const Case cases[] = {
        {"SetProduct", [&] { Press(Products().ctrlBtnActivate); }},
        {"SetProduct", [&] { answers = {Proposal(), Proposal()}; Press(Products().ctrlBtnNew); }},
        {"RenamePrduct", [&] { answers = {Typed(QStringLiteral("Other"))}; Press(Products().ctrlBtnRename); }},
        {"CopyProduct", [&] { answers = {Typed(QStringLiteral("Other"))}; Press(Products().ctrlBtnDuplicate); }},
        {"DeleteProduct", [&] { dialogs.QueueAnswer(platform::BoxAnswer::Yes); Press(Products().ctrlBtnDelete); }},
        {"DownloadProduct", [&] { dialogs.QueueFile(file); Press(Products().ctrlBtnUpload); }},
        {"UploadProduct", [&] {
             // The load selects the root node first and offers a 100-byte file, and both questions
             // take the proposal.
             Click(Tree()->topLevelItem(0));
             dialogs.QueueFile(FileOfSize(QStringLiteral("small.prd"), 100));
             answers = {Proposal(), Proposal()};
             Press(Products().ctrlBtnDownload);
         }},
    };
    for (const Case& c : cases) {
        dialogs.Clear();
        // The named method answers kValueOutOfRange; slot 3 is then selected and the case's steps
        // run.
        sim->ScriptResult(sensorsim::VqsMethod(c.method), vqs::kValueOutOfRange);
        ClickSlot(3);
        c.act();
        // Waiting for the report first makes sure the failure has happened before the idle check,
        // which could otherwise pass before the command ran.
        ASSERT_TRUE(testsupport::WaitFor([this] { return ReportCount() > 0; })) << c.method;
        ASSERT_TRUE(WaitIdle(3)) << c.method;
        EXPECT_EQ(ReportCount(), 1u) << c.method << ": the error shown once";
        EXPECT_EQ(Products().bNewProduct, 0) << c.method;
        EXPECT_TRUE(Products().ctrlBtnNew->isEnabled()) << c.method;
        // Slot 3 is selected again before checking the buttons that act on a selected product.
        ClickSlot(3);
        EXPECT_TRUE(Products().ctrlBtnActivate->isEnabled()) << c.method;
        EXPECT_TRUE(Products().ctrlBtnUpload->isEnabled()) << c.method;
        EXPECT_EQ(SimProducts(), SeededProducts()) << c.method;
    }
    // The last failure left nothing behind: the next command is carried out.
    Press(Products().ctrlBtnActivate);
    ASSERT_TRUE(WaitIdle(3));
    // Slot 3 on the page is 2 at the sensor; the activation of the still-selected slot went
    // through.
    EXPECT_EQ(sim->State().activeSlot, 2);
}

// The results panel names the program of the product opened for editing as
// soon as the program task has read it, not the one the last picture told:
// no picture comes while the products are opened.
TEST_F(ProductOperations, TheProgramLabelNamesTheEditedProductsProgramBeforeItsPictures)
{
    // Keys 0 and 2 get programs 1 and 5; the case for slot 2 expects program 4 from the seeded
    // state.
    sim->UpdateState([](sensorsim::SimState& s) {
        s.products[0].program = 1;
        s.products[2].program = 5;
    });
    OpenProducts();
    const auto programText = [this](int program) {
        // The table is indexed by the program number: program 5 gives Text(2312), program 1 gives
        // Text(2308).
        constexpr int kProgramTexts[7] = {2314, 2308, 2309, 2310, 2311, 2312, 2313};
        return Text(kProgramTexts[program]);
    };
    main->bTimeoutsEnabled = false;
    sim->StallPictures(true);
    // The picture count is taken before editing, to show at the end that no picture arrived during
    // the loop.
    const int pictures = main->ImageThread()->NewPictures;

    const struct { int slot; int program; } cases[] = {{3, 5}, {1, 1}, {2, 4}};
    for (const auto& c : cases) {
        ClickSlot(c.slot);
        Press(Products().ctrlBtnEdit);
        ASSERT_TRUE(WaitIdle(4)) << "the program task of slot " << c.slot;
        // The front end, the first task that shows the results panel.
        QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
        // Task 5 is the front end the step before names; the label must show the program as soon
        // as it is reached.
        ASSERT_TRUE(WaitIdle(5)) << "slot " << c.slot;
        EXPECT_TRUE(main->ctrlLblProgram->isVisibleTo(main.get())) << "slot " << c.slot;
        EXPECT_EQ(main->ctrlLblProgram->text().toStdString(), programText(c.program).toStdString()) << "slot " << c.slot;
        QTest::mouseClick(main->ctrlBtnNavEsc, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3)) << c.slot;
    }
    EXPECT_EQ(main->ImageThread()->NewPictures, pictures) << "no picture came";
    sim->StallPictures(false);
}

// A product whose name the page would not let a user type (letters beyond
// "z") is listed as the sensor holds it; its slot is not offered as free,
// and it can be activated and edited.
TEST_F(ProductOperations, AProductNamedWithLettersBeyondTheTypedOnesIsListedAsItIs)
{
    // The sensor holds the name with the single byte 0xE4, and the node is expected to show it as
    // U+00E4.
    sim->UpdateState([](sensorsim::SimState& s) { s.products[3].name = "K\xe4sten"; });
    OpenProducts();
    ASSERT_NE(Node(4), nullptr) << "slot 4 listed";
    EXPECT_EQ(Node(4)->text(0), QStringLiteral("4     :   K\u00e4sten"));

    // The first question is cancelled; slot 4 holds a product, so the proposal is slot 5.
    answers = {Cancel()};
    Press(Products().ctrlBtnNew);
    ASSERT_TRUE(WaitIdle(3));
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions[0].initialText, QStringLiteral("5")) << "the first slot that holds no product";
    EXPECT_TRUE(ProductCalls().empty());

    ClickSlot(4);
    Press(Products().ctrlBtnEdit);
    ASSERT_TRUE(WaitIdle(4)) << "the program task";
    EXPECT_EQ(sim->State().activeSlot, 3);
    // Editing leaves the sensor's bytes of the name as they were, and no error is reported.
    EXPECT_EQ(SimProducts().at(3), "K\xe4sten") << "the name unchanged at the sensor";
    EXPECT_EQ(ReportCount(), 0u);
}
