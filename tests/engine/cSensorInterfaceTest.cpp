/*
 * Tests how cSensorInterface accepts or refuses a connected sensor by its type and interface
 * version, which message box it shows, and whether it disconnects. CompatibilityFixture loads the
 * English resource library, so the expected texts are built from the same result codes the program
 * shows. It then sets the article and program version 1.4 build 0040, and connects. The decision
 * table runs all of its cases on one engine and reconnects after each refusal. A separate test
 * checks version formatting and the article lists without any sensor.
 */
#include "EngineFixture.h"

#include "DialogService.h"
#include "cRessource.h"

namespace {

class CompatibilityFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Starts as true, so the assert passes only if loading the library clears it.
        bool failed = true;
        language = std::make_unique<cRessource>(QStringLiteral("VQSlng09.dll"), &failed,
                                                testsupport::BinFolder() + QStringLiteral("/lib/"));
        ASSERT_FALSE(failed);
        main->Error.Caption = QStringLiteral("caption");
        main->SensorInterface.SetArticle(QStringLiteral("VQE510"));
        main->SensorInterface.SetProgramVersion(QStringLiteral("1.4"), QStringLiteral("0040"));
        Connect();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
    }
    // Looks up the displayed text of a result code in the loaded library.
    QString Text(int code) const { return language->GetResultText(code); }

    std::unique_ptr<cRessource> language;
};

} // namespace

TEST_F(CompatibilityFixture, DecisionTable)
{
    // Expected refusal message: one text, the sensor type, then a second text.
    const QString refused330 = Text(-14003) + QStringLiteral(": VQS330KL") + Text(-14005);
    const struct {
        const char* type;
        const char* version;
        bool accepted;
        QString message;
        bool readsTypeList;
    } cases[] = {
        {"VQS510KL", "4041", true, QString(), false},
        {"VQS510KL", "4040", true, QString(), false},
        {"VQS330KL", "4041", false, refused330, false},
        {"ABC510KL", "4041", false, Text(-14000), false},
        // Not in the program's list, but the library lists a "VQS510..." type.
        {"VQS599XY", "4041", true, QString(), true},
        {"VQS510KL", "4039", false, Text(-14001), false},
        {"VQS510KL", "40x", false, Text(-14001), false},
        // Newer: accepted because the library accepts program version 1.4.040.
        {"VQS510KL", "4050", true, QString(), false},
    };
    for (const auto& c : cases) {
        // Both logs are cleared so each case sees only its own boxes and calls.
        dialogs.Clear();
        sim->ClearCallLog();
        const bool accepted = main->SensorInterface.CheckSensor(QString::fromLatin1(c.type), QString::fromLatin1(c.version));
        EXPECT_EQ(accepted, c.accepted) << c.type << " " << c.version;
        EXPECT_EQ(main->SensorInterface.Connected, c.accepted ? 1 : 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.Messages().empty()) << c.type << " " << c.version;
        } else {
            ASSERT_EQ(dialogs.Messages().size(), 1u) << c.type << " " << c.version;
            EXPECT_EQ(dialogs.Messages()[0].text, c.message);
            EXPECT_EQ(dialogs.Messages()[0].caption, QStringLiteral("caption"));
            EXPECT_EQ(dialogs.Messages()[0].icon, platform::BoxIcon::Information);
        }
        // Only a type missing from the program's own list makes it ask the library for compatible
        // types.
        EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("GetCompatibleSensorTypesList")) > 0, c.readsTypeList) << c.type;
        EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("Disconnect")), c.accepted ? 0 : 1) << "a refused sensor is disconnected";
        if (!c.accepted) {
            // A refused sensor has been disconnected, so the next case needs a new connection.
            ASSERT_EQ(Run(MSG_CONNECT), 0);
        }
    }
    EXPECT_TRUE(main->SensorInterface.bFamily);
}

TEST_F(CompatibilityFixture, ANewerInterfaceNeedsTheProgramVersionInTheLibrarysList)
{
    main->SensorInterface.SetProgramVersion(QStringLiteral("1.4"), QStringLiteral("0007"));
    // Build 0007 is shown as 1.4.07, not 1.4.007 (see the format cases below).
    EXPECT_EQ(main->SensorInterface.ProgramVersion(), QStringLiteral("1.4.07"));
    // Interface 4050 is newer than the article's versions, and 1.4.07 is not in the library's
    // list, so it is refused with -14002.
    EXPECT_FALSE(main->SensorInterface.CheckSensor(QStringLiteral("VQS510KL"), QStringLiteral("4050")));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, Text(-14002));
}

TEST_F(CompatibilityFixture, TheCommandThreadsTextsAreChecked)
{
    EXPECT_TRUE(main->SensorInterface.CheckConnectedSensor());
    sim->ClearCallLog();
    EXPECT_TRUE(main->SensorInterface.DisconnectSensor());
    EXPECT_EQ(main->SensorInterface.Connected, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetEditMode", "Disconnect"})) << "the sensor is told before it is left";
    ASSERT_FALSE(sim->CallLog().empty());
    // The first call, SetEditMode, is made with -1 as its first parameter.
    EXPECT_EQ(int(sim->CallLog()[0].params[0]), -1);
}

TEST(cSensorInterface, ProgramVersionAndArticles)
{
    // Built without an owner; only the version and article setters are used here.
    cSensorInterface check(nullptr);
    const struct { const char* build; const char* version; } cases[] = {
        {"0040", "1.4.040"}, {"0005", "1.4.05"}, {"0123", "1.4.123"}, {"0100", "1.4.100"}, {"0099", "1.4.099"}};
    for (const auto& c : cases) {
        check.SetProgramVersion(QStringLiteral("1.4"), QString::fromLatin1(c.build));
        EXPECT_EQ(check.ProgramVersion(), QString::fromLatin1(c.version));
    }
    check.SetArticle(QStringLiteral("VQE330"));
    EXPECT_EQ(check.SensorTypes, QStringList{QStringLiteral("VQS330KL")});
    EXPECT_EQ(check.InterfaceVersions, QStringList{QStringLiteral("4032")});
    // An article with no entry of its own falls back to interface versions 4040 and 4041.
    check.SetArticle(QStringLiteral("anything"));
    EXPECT_EQ(check.InterfaceVersions, (QStringList{QStringLiteral("4040"), QStringLiteral("4041")}));
}
