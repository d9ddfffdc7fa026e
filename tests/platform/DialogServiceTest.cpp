#include "DialogService.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ScriptedDialogService, RecordsRequestsAndAnswersInOrderThenByDefault)
{
    ScriptedDialogService dialogs;
    SetDialogService(&dialogs);
    dialogs.QueueAnswer(BoxAnswer::No);
    dialogs.SetDefaultAnswer(BoxAnswer::Cancel);
    MessageBoxRequest request{QStringLiteral("Delete?"), QStringLiteral("tofra"), BoxIcon::Question,
                              BoxButtons::YesNo, nullptr, Modality::Task, std::nullopt};
    EXPECT_EQ(Dialogs().ShowMessage(request), BoxAnswer::No);
    EXPECT_EQ(Dialogs().ShowMessage(request), BoxAnswer::Cancel);
    dialogs.QueueFile(QStringLiteral("/tmp/x.cfg"));
    EXPECT_EQ(Dialogs().ChooseFile(FileDialogRequest{}), QStringLiteral("/tmp/x.cfg"));
    EXPECT_TRUE(Dialogs().ChooseFile(FileDialogRequest{}).isEmpty()) << "no file queued: cancelled";
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("Delete?"));
    EXPECT_EQ(dialogs.Messages()[0].modality, Modality::Task);
    EXPECT_EQ(dialogs.FileRequests().size(), 2u);
    SetDialogService(nullptr);
    EXPECT_NE(&Dialogs(), static_cast<DialogService*>(&dialogs));
}
