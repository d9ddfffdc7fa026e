#include "CheckSensorAddress.h"

#include "cData.h"
#include "cError.h"
#include "cMisc.h"
#include "velbordetect.h"

int CheckSensorAddress(const QString& address, bool askSensor, cError& error)
{
    if (address == QLatin1String("..."))
        return 1;
    QString own, mask;
    GetLocalAddress(&own, &mask);
    if (address == own) {
        error.ShowError(-14185);
        return 0;
    }
    if (askSensor) {
        T_FoundSensor record{};
        const QByteArray text = address.toLatin1();
        VelborDetect_GetSensorInfo(text.constData(), &record);
        if (FieldToString(record.SensorType, sizeof record.SensorType) != QLatin1String("VQS"))
            error.ShowError(-19030);
    }
    return 1;
}
