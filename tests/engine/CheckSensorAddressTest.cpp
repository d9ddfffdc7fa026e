#include "EngineFixture.h"

#include "CheckSensorAddress.h"
#include "DetectionProtocol.h"
#include "cRessource.h"

#include <cstddef>

namespace {
class AddressCheckFixture : public EngineFixture {
protected:
    int DetectionPort() const override { return sensorsim::kDefaultDetectionPort; }
};
} // namespace

TEST_F(AddressCheckFixture, OwnAddressIsRefusedAndAForeignDeviceIsReported)
{
    system.interfaces = {{QStringLiteral("10.9.9.9"), QStringLiteral("255.0.0.0")}};
    const QString simAddress = QString::fromStdString(sim->Options().address);
    const QString nobody = simAddress.section(QLatin1Char('.'), 0, 2) + QStringLiteral(".")
        + QString::number(simAddress.section(QLatin1Char('.'), 3).toInt() % 250 + 2);
    const struct {
        QString address;
        bool ask;
        int result;
        int boxes;
    } cases[] = {
        {QStringLiteral("..."), true, 1, 0},
        {QStringLiteral("10.9.9.9"), true, 0, 1},  // the PC itself
        {simAddress, true, 1, 0},                 // a sensor of the line answers
        {simAddress, false, 1, 0},
        {nobody, false, 1, 0},
        // Nothing answers: no claim about the device; the connect's own
        // time-out will tell it.
        {nobody, true, 1, 0},
    };
    for (const auto& c : cases) {
        dialogs.Clear();
        EXPECT_EQ(CheckSensorAddress(c.address, c.ask, main->Error), c.result) << c.address.toStdString();
        EXPECT_EQ(static_cast<int>(dialogs.Messages().size()), c.boxes) << c.address.toStdString();
    }
}

// The device answers the type query: only a type text of another line is
// told, and the address is accepted all the same.
TEST_F(AddressCheckFixture, OnlyADeviceThatNamesAnotherTypeIsToldAsNoSensorOfTheLine)
{
    system.interfaces = {{QStringLiteral("10.9.9.9"), QStringLiteral("255.0.0.0")}};
    const QString simAddress = QString::fromStdString(sim->Options().address);
    const struct {
        const char* type; // written into the answer's type field
        int boxes;
    } cases[] = {{"VQS", 0}, {"XR7", 1}, {"", 0}};
    for (const auto& c : cases) {
        const std::string type = c.type;
        sim->ScriptProbeAnswer([type](std::string& answer) {
            const std::size_t field = sizeof sensorwire::kProbeAnswerTag + offsetof(T_FoundSensor, SensorType);
            answer.replace(field, sizeof T_FoundSensor::SensorType, sizeof T_FoundSensor::SensorType, '\0');
            answer.replace(field, type.size(), type);
        });
        dialogs.Clear();
        EXPECT_EQ(CheckSensorAddress(simAddress, true, main->Error), 1) << c.type;
        ASSERT_EQ(static_cast<int>(dialogs.Messages().size()), c.boxes) << c.type;
        if (c.boxes == 1) {
            EXPECT_TRUE(dialogs.Messages()[0].text.contains(main->LanguageRes->GetResultText(-19030)));
        }
    }
    sim->ScriptProbeAnswer({});
}
