// The announcement of a network write is shown before the sensor has
// answered, so in each language it holds whether the sensor takes the
// settings or refuses them: a refused write keeps the connection, and the
// user was told no end that did not come.

#include "SensorPageFixture.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int kTextSensorRestarts = 3639;

class NetworkWriteWording : public SensorPageFixture {};

} // namespace

TEST_F(NetworkWriteWording, TheAnnouncementHoldsWhenTheSensorRefusesTheWrite)
{
    const struct {
        int language;
        std::vector<QString> says;   // the condition, the way on
        QString claimsTheEnd;        // how the end was announced as a fact
    } cases[] = {
        {9, {QStringLiteral("When the sensor takes"), QStringLiteral("new address")}, QStringLiteral("ends now")},
        {7, {QStringLiteral("Übernimmt der Sensor"), QStringLiteral("neuen Adresse")}, QStringLiteral("endet jetzt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(Connect());
        for (QAction* item : main->mMainLanguage->actions())
            if (item->data().toInt() == c.language)
                item->trigger();
        ASSERT_EQ(main->Languages.SelectedLanguage(), c.language);
        ASSERT_NO_FATAL_FAILURE(OpenNetworkTab());
        Click(Sensor().ctrlBtnDHCP);
        dialogs.Clear();
        const int writes = Calls("SetNetworkParams");
        sim->ScriptResult(sensorsim::VqsMethod("SetNetworkParams"), -5007);
        Click(Sensor().ctrlBtnAssignNetworks);
        ASSERT_TRUE(WaitForCall("SetNetworkParams", writes));
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(main->SensorInterface.Connected) << "the refused write keeps the connection";
        ASSERT_FALSE(BoxTexts().isEmpty());
        const QString announced = BoxTexts().front();
        EXPECT_EQ(announced, Text(kTextSensorRestarts));
        for (const QString& words : c.says)
            EXPECT_TRUE(announced.contains(words)) << announced.toStdString();
        EXPECT_FALSE(announced.contains(c.claimsTheEnd)) << announced.toStdString();
        main.reset();
        sim->Stop();
    }
}
