#include "CheckSensorAddress.h"

#include "cData.h"
#include "cError.h"
#include "cMisc.h"
#include "velbordetect.h"

#include <cstring>

int CheckSensorAddress(const QString& address, bool ask, cError& error)
{
    if (address == QLatin1String("..."))
        return 1;
    QString own;
    QString mask;
    GetLocalAddress(&own, &mask);
    if (!own.isEmpty() && address == own) {
        error.ShowError(-14185);
        return 0;
    }
    if (ask) {
        T_FoundSensor record;
        std::memset(&record, 0, sizeof record);
        const QByteArray text = address.toLatin1();
        const int answered = VelborDetect_GetSensorInfo(text.constData(), &record);
        const QString type = FieldToString(record.SensorType, sizeof record.SensorType);
        // A device that does not answer is not known to be another device:
        // the connect's own time-out tells it, once.
        if (answered == 0 && !type.isEmpty() && type != QLatin1String("VQS"))
            error.ShowError(-19030);
    }
    return 1;
}
