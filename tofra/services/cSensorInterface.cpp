/*
 * Checks a connected sensor against the program's sensor types and interface versions, and carries
 * out the disconnect calls of the sensor library. SetArticle fills SensorTypes and
 * InterfaceVersions, and SetProgramVersion fills the version string; CheckSensor reads all three
 * and the library's compatibility lists. CheckSensor then sets Connected. Refusals are shown as
 * result texts of the owner's language library, and each refusal ends in a Disconnect call.
 */
#include "cSensorInterface.h"

#include "cCommThread.h"
#include "cData.h"
#include "cRessource.h"
#include "fMain.h"
#include "VqsResultCodes.h"
#include "vqs510comm.h"

#include <algorithm>

namespace {

const QString kFamilyDesignator = QStringLiteral("VQS5");

// Reads one of the library's text lists with the list walk.
QStringList ReadList(int (*get)(), int (*size)(int*), int (*current)(char*), int (*next)(), int (*freeList)())
{
    // freeList runs even when get fails, so a list the library started is released either way.
    QStringList list;
    if (get() == 0) {
        int count = 0;
        size(&count);
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            // A failing read ends the list early and keeps the entries read so far.
            if (current(text) != 0)
                break;
            list << FieldToString(text, sizeof text);
            next();
        }
    }
    freeList();
    return list;
}

} // namespace

cSensorInterface::cSensorInterface(VizMain* owner) : m_owner(owner) {}

void cSensorInterface::SetArticle(const QString& article)
{
    m_article = article;
    // Only the article VQE330 works with the 330 line; every other article gets the 510 type and
    // its two interface versions.
    if (article == QLatin1String("VQE330")) {
        SensorTypes = QStringList{QStringLiteral("VQS330KL")};
        InterfaceVersions = QStringList{QStringLiteral("4032")};
    } else {
        SensorTypes = QStringList{QStringLiteral("VQS510KL")};
        InterfaceVersions = QStringList{QStringLiteral("4040"), QStringLiteral("4041")};
    }
}

void cSensorInterface::SetProgramVersion(const QString& version, const QString& build)
{
    const int number = build.toInt();
    // Builds below 100 get one leading zero, so version "2.1" with build "57" gives "2.1.057"; a
    // build that is no number reads as 0 and gives "2.1.00".
    m_programVersion = version + QLatin1Char('.') + (number < 100 ? QStringLiteral("0") : QString())
        + QString::number(number);
}

QString cSensorInterface::Text(int code) const
{
    // Without a language library every text is empty, and the refusals still happen.
    return m_owner->LanguageRes ? m_owner->LanguageRes->GetResultText(code) : QString();
}

void cSensorInterface::Show(const QString& text) const
{
    m_owner->Error.ShowInformation(text);
}

bool cSensorInterface::CheckConnectedSensor()
{
    cCommThread* thread = m_owner->CommThread();
    // Without a command thread both texts are empty, and the sensor is refused with the text of
    // -14000.
    return CheckSensor(thread ? thread->ConnectSensorType : QString(), thread ? thread->ConnectVersion : QString());
}

bool cSensorInterface::CheckSensor(const QString& type, const QString& version)
{
    Connected = 0;
    // Compares only the fourth character with the family designator, so "VQS510KL" sets bFamily.
    bFamily = type.size() >= 4 && type.at(3) == kFamilyDesignator.at(3);

    bool accepted = true;
    const QString refusedType = Text(-14003) + QStringLiteral(": ") + type + Text(-14005);
    // A 330 sensor is refused by name unless the article is VQE330; a type that does not start
    // with "VQS" gets the general refusal instead.
    if (m_article != QLatin1String("VQE330") && type.left(6) == QLatin1String("VQS330")) {
        Show(refusedType);
        accepted = false;
    } else if (type.left(3) != QLatin1String("VQS")) {
        Show(Text(-14000));
        accepted = false;
    }

    if (accepted && !SensorTypes.contains(type)) {
        const QStringList compatible =
            ReadList(GetCompatibleSensorTypesList, CompatibleSensorTypesListGetSize,
                     CompatibleSensorTypesListGetCurrentData, CompatibleSensorTypesListNextProduct,
                     CompatibleSensorTypesListFreeMem);
        // A type that is not the program's own is still accepted when the library lists one whose
        // first six characters match one of SensorTypes.
        const bool found = std::any_of(SensorTypes.begin(), SensorTypes.end(), [&](const QString& own) {
            return std::any_of(compatible.begin(), compatible.end(),
                               [&](const QString& entry) { return own.left(6) == entry.left(6); });
        });
        if (!found) {
            Show(refusedType);
            accepted = false;
        }
    }

    if (accepted && !InterfaceVersions.contains(version)) {
        // A version that is no number is treated like an old one: it cannot
        // be newer than what the program knows.
        bool isNumber = false;
        const int number = version.trimmed().toInt(&isNumber);
        // With 4040 and 4041 known, "4042" counts as newer and goes on to the program-version
        // check, while "4039" is refused with -14001.
        const bool newer = isNumber && !InterfaceVersions.isEmpty()
            && std::all_of(InterfaceVersions.begin(), InterfaceVersions.end(),
                           [number](const QString& known) { return number > known.toInt(); });
        if (!newer) {
            Show(Text(-14001));
            accepted = false;
        } else {
            QStringList programs = ReadList(GetCompatibleSDVersionsList, CompatibleSDVersionsListGetSize,
                                            CompatibleSDVersionsListGetCurrentData, CompatibleSDVersionsListNextProduct,
                                            CompatibleSDVersionsListFreeMem);
            programs.sort();
            // A newer interface is accepted only when the library lists this program's version
            // string exactly.
            if (!programs.contains(m_programVersion)) {
                Show(Text(-14002));
                accepted = false;
            }
        }
    }

    if (!accepted) {
        ::Disconnect(0);
        return false;
    }
    Connected = 1;
    return true;
}

bool cSensorInterface::DisconnectSensor(int* result)
{
    const int disconnect = LeaveEditModeAndDisconnect();
    if (result)
        *result = disconnect;
    // The code is handed out even when the disconnect fails.
    return DisconnectEnded(disconnect);
}

int cSensorInterface::LeaveEditModeAndDisconnect()
{
    int mode = -1;
    SetEditMode(&mode);
    return ::Disconnect(0);
}

bool cSensorInterface::DisconnectEnded(int disconnect)
{
    if (disconnect != 0)
        return false;
    // On failure Connected keeps its value.
    Connected = 0;
    return true;
}

cSensorInterface::T_Parting cSensorInterface::PartFromSensor(bool stopLive)
{
    T_Parting parting;
    const auto taken = [&parting](int code) {
        // Only the first -102 or -103 closes the connections and sets silent; the later calls
        // still run and their codes are kept.
        if (!parting.lost && (code == vqs::kNotConnected || code == vqs::kCallTimedOut)) {
            parting.lost = true;
            parting.silent = code == vqs::kCallTimedOut;
            CloseAllConnections();
        }
        return code;
    };
    if (stopLive)
        parting.liveStop = taken(StopLiveImageServer());
    int mode = -1;
    parting.editMode = taken(SetEditMode(&mode));
    parting.disconnect = taken(::Disconnect(0));
    return parting;
}
