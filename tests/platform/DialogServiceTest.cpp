/*
 * Tests the dialog service in two forms: a scripted one that records every message and file
 * request and answers them from queues, and the real Qt one, which a ModalWindowDriver drives by
 * typing into the file dialog and answering the boxes it opens. The scripted test installs its
 * service globally through SetDialogService and removes it again at the end. The real test builds
 * its own QtDialogService for each case.
 */
#include "DialogService.h"
#include "ModalWindowDriver.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ScriptedDialogService, RecordsRequestsAndAnswersInOrderThenByDefault)
{
    ScriptedDialogService dialogs;
    SetDialogService(&dialogs);
    // One answer is queued, then a default is set: the first ShowMessage takes No from the queue,
    // and the second finds the queue empty and gets Cancel.
    dialogs.QueueAnswer(BoxAnswer::No);
    dialogs.SetDefaultAnswer(BoxAnswer::Cancel);
    MessageBoxRequest request{QStringLiteral("Delete?"), QStringLiteral("tofra"), BoxIcon::Question,
                              BoxButtons::YesNo, nullptr, Modality::Task, std::nullopt};
    EXPECT_EQ(Dialogs().ShowMessage(request), BoxAnswer::No);
    EXPECT_EQ(Dialogs().ShowMessage(request), BoxAnswer::Cancel);
    dialogs.QueueFile(QStringLiteral("/tmp/x.cfg"));
    EXPECT_EQ(Dialogs().ChooseFile(FileDialogRequest{}), QStringLiteral("/tmp/x.cfg"));
    // There are two ChooseFile calls and only one queued path, so the second returns empty; both
    // are still recorded, which is why two FileRequests are counted below.
    EXPECT_TRUE(Dialogs().ChooseFile(FileDialogRequest{}).isEmpty()) << "no file queued: cancelled";
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("Delete?"));
    EXPECT_EQ(dialogs.Messages()[0].modality, Modality::Task);
    EXPECT_EQ(dialogs.FileRequests().size(), 2u);
    SetDialogService(nullptr);
    // After SetDialogService(nullptr), Dialogs() no longer returns the scripted service.
    EXPECT_NE(&Dialogs(), static_cast<DialogService*>(&dialogs));
}

// The real dialog, as a user types into it: a name typed without the
// extension means the file with it, for the overwrite question and for
// opening alike.
TEST(QtDialogService, ATypedNameGetsTheExtensionBeforeTheDialogChecksTheFile)
{
    using testsupport::ModalWindowDriver;
    const QString folder = testsupport::FreshFolder(QStringLiteral("real-dialog"));
    const QString boxes = folder + QStringLiteral("/boxes.prd");
    const QByteArray kept("kept");
    ASSERT_TRUE(testsupport::WriteFileBytes(boxes, kept));
    struct Case {
        const char* what;
        bool save;
        QString typed;
        std::vector<ModalWindowDriver::Step> after; // what the user does after Enter
        QString chosen;                               // empty: cancelled
        int questions;
    };
    const Case cases[] = {
        {"save over an existing file, No", true, "boxes",
         {{"QMessageBox", ModalWindowDriver::Answer(false)}, {"QFileDialog", ModalWindowDriver::Cancel()}}, {}, 1},
        {"save over an existing file, Yes", true, "boxes", {{"QMessageBox", ModalWindowDriver::Answer(true)}}, boxes, 1},
        {"save with the extension typed", true, "boxes.prd", {{"QMessageBox", ModalWindowDriver::Answer(true)}}, boxes, 1},
        {"save a new file", true, "crates", {}, folder + "/crates.prd", 0},
        {"open without the extension", false, "boxes", {}, boxes, 0},
        {"open with the extension", false, "boxes.prd", {}, boxes, 0},
    };
    for (const Case& c : cases) {
        // Every case starts by typing the name into the file dialog and pressing Enter, and the
        // case's own steps follow. For example, "boxes" on save meets the existing boxes.prd, so
        // one question is asked; No goes back to the dialog, which is then cancelled, so the
        // result is empty.
        std::vector<ModalWindowDriver::Step> steps{{"QFileDialog", ModalWindowDriver::TypeFileName(folder, c.typed)}};
        steps.insert(steps.end(), c.after.begin(), c.after.end());
        ModalWindowDriver user(steps);
        FileDialogRequest request;
        request.save = c.save;
        request.caption = QStringLiteral("Product");
        request.filter = QStringLiteral("Product files (*.prd)");
        request.extension = QStringLiteral("prd");
        QtDialogService real;
        EXPECT_EQ(real.ChooseFile(request).toStdString(), c.chosen.toStdString()) << c.what;
        EXPECT_TRUE(user.Done()) << c.what;
        EXPECT_TRUE(user.Unexpected().isEmpty()) << c.what << ": " << user.Unexpected().join(" | ").toStdString();
        // Each question the user saw must name boxes.prd with its extension, which shows that the
        // extension was added before the overwrite check.
        EXPECT_EQ(user.BoxTexts().size(), c.questions) << c.what;
        for (const QString& question : user.BoxTexts())
            EXPECT_TRUE(question.contains(QStringLiteral("boxes.prd"))) << c.what << ": " << question.toStdString();
        EXPECT_EQ(testsupport::FileBytes(boxes), kept) << c.what << ": the dialog itself writes nothing";
    }
}
