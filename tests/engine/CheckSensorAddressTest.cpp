#include "EngineFixture.h"

#include "CheckSensorAddress.h"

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
        {nobody, true, 1, 1},                     // nothing of the line answers: said, not refused
    };
    for (const auto& c : cases) {
        dialogs.Clear();
        EXPECT_EQ(CheckSensorAddress(c.address, c.ask, main->Error), c.result) << c.address.toStdString();
        EXPECT_EQ(static_cast<int>(dialogs.Messages().size()), c.boxes) << c.address.toStdString();
    }
}
