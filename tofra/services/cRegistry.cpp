/*
 * Reads and writes the program's settings and bookmarks in a platform::RegistryStore, each below
 * the program key. SetAppDefs has to come first, since every key path ends in the key name it
 * sets. SetDefaultRecords has to come before CreateDefaults and WriteDefaultConnection, which
 * write those records. CreateDefaults creates the Common, Grafics and Connections keys; the other
 * writes only open them and fail with -1 when they are missing.
 */
#include "cRegistry.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

using platform::RegistryKey;
using platform::RegistryStore;

namespace {

// These texts are the names stored on disk; a changed text no longer finds the values written
// under the old one.
const QString kCommon = QStringLiteral("Common");
const QString kGrafics = QStringLiteral("Grafics");
const QString kConnections = QStringLiteral("Connections");

const QString kLocation = QStringLiteral("Location");
const QString kIPAddress = QStringLiteral("IPAdress");
const QString kNetworkMask = QStringLiteral("NetworkMask");
const QString kMACAddress = QStringLiteral("MACAdress");
const QString kDHCP = QStringLiteral("DHCP");
const QString kXMLPort = QStringLiteral("XMLPort");
const QString kVideoPort = QStringLiteral("VideoPort");

const QString kUserLanguage = QStringLiteral("UserLanguage");
const QString kLastConnection = QStringLiteral("LastConnection");
const QString kShowHint = QStringLiteral("ShowHint");
const QString kInstallationDate = QStringLiteral("InstallationDate");
const QString kCurrentVersion = QStringLiteral("CurrentVersion");

// The Common values that take an application definition as their default,
// in the order they are written.
struct AppDefValue {
    const char* name;
    // The index into the application definitions for Common, into the default graphics record for
    // Grafics.
    int appDef;
};
constexpr AppDefValue kCommonAppDefValues[] = {
    {"UserLanguage", 9},       {"CommTimeout", 7},       {"VideoTimeout", 8},  {"MaxValidDistance", 12},
    {"MinPlaneNormVal", 14},   {"MaxPlaneNormVal", 11},  {"MinObjNormVal", 13}, {"MaxObjNormVal", 10},
    {"RecalibPercentage", 17}, {"ZoomRecalibPercentage", 18}, {"MinROIWidth", 15}, {"MinROIHeight", 16},
    {"AdmMnuIconSize", 19},
};

// The Grafics values with their entry of the default graphics record, in the
// order they are written.
constexpr AppDefValue kGraficsValues[] = {
    {"InvMinIntensPix", 4}, {"InvMaxIntensPix", 2}, {"InvMinDistPix", 3}, {"InvMaxDistPix", 1},
    {"InvPerspPix", 5},     {"ExamPix", 0},         {"MonModeGridCol", 6},
};

// The text that ReadValue answers with when the key does not exist.
const QString kUnopened = QStringLiteral("-1");

} // namespace

cRegistry::cRegistry() : m_store(std::make_unique<RegistryStore>()) {}

// An empty file name falls back to the same store that the parameterless constructor uses.
cRegistry::cRegistry(const QString& storeFile)
    : m_store(storeFile.isEmpty() ? std::make_unique<RegistryStore>() : std::make_unique<RegistryStore>(storeFile))
{
}

cRegistry::~cRegistry() = default;

QString cRegistry::StoreFile() const
{
    return m_store->FilePath();
}

QString cRegistry::UnreadableStoreKeptAs() const
{
    return m_store->SetAsideFile();
}

int cRegistry::SetAppDefs(const T_ProgAppDefs& appDefs)
{
    m_appDefs = appDefs;
    // With entry 4 "X" and entry 1 "2" the key name is "X 2". Entry 1 also starts CurrentVersion,
    // and a different entry 4 or 1 gives a different program key, where settings written under the
    // old one are not found.
    m_keyName = m_appDefs[4] + QLatin1Char(' ') + m_appDefs[1];
    return 0;
}

void cRegistry::SetDefaultRecords(const T_Bookmark& defaultConnection, const T_DefaultGrafics& defaultGrafics)
{
    m_defaultConnection = defaultConnection;
    m_defaultGrafics = defaultGrafics;
}

RegistryKey cRegistry::ProgramKey() const
{
    // Built anew on each call from m_keyName, so every later access uses the key name set by
    // SetAppDefs.
    return RegistryKey{QStringLiteral("Software"), QStringLiteral("velbor zodadedivu"), m_keyName};
}

RegistryKey cRegistry::SubKey(const QString& name) const
{
    return ProgramKey() << name;
}

RegistryKey cRegistry::ConnectionKey(const QString& name) const
{
    return SubKey(kConnections) << name;
}

QString cRegistry::ReadValue(const RegistryKey& key, const QString& name) const
{
    if (!m_store->KeyExists(key))
        return kUnopened;
    return m_store->ReadString(key, name);
}

// A non-empty value is kept and counts as written, so repeated CreateDefaults never overwrite what
// the user set; a missing or empty value gets the default.
bool cRegistry::WriteIfMissing(const RegistryKey& key, const QString& name, const QString& value)
{
    if (!m_store->ReadString(key, name).isEmpty())
        return true;
    return m_store->WriteString(key, name, value);
}

int cRegistry::CreateDefaults()
{
    const RegistryKey common = SubKey(kCommon);
    // A key that cannot be created ends the run at once with -1; values already written stay.
    if (!m_store->CreateKey(common))
        return -1;
    // The installation date is written only once, in the current locale's short date format;
    // IsFirstStart looks for it.
    bool written = WriteIfMissing(common, kInstallationDate,
                                  QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // Each write stands before "&& written", so an earlier failure does not skip the later writes
    // through short-circuiting; every default is still tried.
    written = WriteIfMissing(common, kLastConnection, QString()) && written;
    written = WriteIfMissing(common, kShowHint, QStringLiteral("1")) && written;
    // CurrentVersion is overwritten on every call with entries 1 and 2 joined by a point, so it
    // names the program that ran last.
    written = m_store->WriteString(common, kCurrentVersion, m_appDefs[1] + QLatin1Char('.') + m_appDefs[2])
        && written;
    for (const AppDefValue& value : kCommonAppDefValues)
        written = WriteIfMissing(common, QLatin1String(value.name), m_appDefs[value.appDef]) && written;

    const RegistryKey grafics = SubKey(kGrafics);
    if (!m_store->CreateKey(grafics))
        return -1;
    for (const AppDefValue& value : kGraficsValues)
        written = WriteIfMissing(grafics, QLatin1String(value.name), m_defaultGrafics[value.appDef]) && written;

    if (!m_store->CreateKey(SubKey(kConnections)))
        return -1;
    // A value that could not be written leaves the store without its default;
    // the caller treats that as a store that cannot be written.
    return written ? 0 : -1;
}

bool cRegistry::IsFirstStart() const
{
    // False when Common does not exist; true only when Common exists but holds no installation
    // date.
    const RegistryKey common = SubKey(kCommon);
    if (!m_store->KeyExists(common))
        return false;
    return m_store->ReadString(common, kInstallationDate).isEmpty();
}

int cRegistry::ReadUserLanguage() const
{
    const RegistryKey common = SubKey(kCommon);
    if (!m_store->KeyExists(common))
        return -1;
    // Only an optional sign and digits, nothing around them: "+9" gives 9, while " 9" and "9a"
    // give -1, and toInt also fails, giving -1, for a number beyond the int range.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = m_store->ReadString(common, kUserLanguage);
    if (!wholeNumber.match(text).hasMatch())
        return -1;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

QString cRegistry::ReadLastConnection() const
{
    return ReadValue(SubKey(kCommon), kLastConnection);
}

int cRegistry::WriteCommon(const QString& name, const QString& value)
{
    const RegistryKey common = SubKey(kCommon);
    // Common must already exist from CreateDefaults; this write does not create it.
    if (!m_store->KeyExists(common) || !m_store->WriteString(common, name, value))
        return -1;
    return 0;
}

int cRegistry::WriteLastConnection(const QString& name)
{
    return WriteCommon(kLastConnection, name);
}

int cRegistry::WriteShowHint(bool show)
{
    // Stored as "1" or "0", the same texts as the default.
    return WriteCommon(kShowHint, show ? QStringLiteral("1") : QStringLiteral("0"));
}

int cRegistry::WriteUserLanguage(int id)
{
    return WriteCommon(kUserLanguage, QString::number(id));
}

int cRegistry::WriteConnection(const T_Bookmark& bookmark, bool overwrite)
{
    if (!m_store->KeyExists(SubKey(kConnections)))
        return -1;
    // -1 without Connections or when the save fails, -2 when the bookmark exists and overwrite is
    // false.
    const RegistryKey key = ConnectionKey(bookmark.Name);
    if (m_store->KeyExists(key) && !overwrite)
        return -2;
    // One save for the subkey and its values: a crash keeps the old bookmark
    // or the new one, never half of it.
    const bool written = m_store->WriteKey(key, {{kLocation, bookmark.Location},
                                                 {kIPAddress, bookmark.IPAddress},
                                                 {kNetworkMask, bookmark.SubnetMask},
                                                 {kMACAddress, bookmark.MACAddress},
                                                 {kDHCP, bookmark.DHCP},
                                                 {kXMLPort, bookmark.XMLRPCPort},
                                                 {kVideoPort, bookmark.VideoPort}});
    return written ? 0 : -1;
}

int cRegistry::WriteDefaultConnection()
{
    if (!m_store->KeyExists(SubKey(kConnections)))
        return -1;
    // Overwrites any bookmark of that name without asking, writes the MAC address empty and writes
    // no video port value.
    const bool written = m_store->WriteKey(ConnectionKey(m_defaultConnection.Name),
                                           {{kLocation, m_defaultConnection.Location},
                                            {kIPAddress, m_defaultConnection.IPAddress},
                                            {kNetworkMask, m_defaultConnection.SubnetMask},
                                            {kMACAddress, QString()},
                                            {kDHCP, m_defaultConnection.DHCP},
                                            {kXMLPort, m_defaultConnection.XMLRPCPort}});
    return written ? 0 : -1;
}

int cRegistry::ListConnections(QStringList& names) const
{
    const RegistryKey connections = SubKey(kConnections);
    if (!m_store->KeyExists(connections))
        return -1;
    // names is replaced only on success; on -1 it keeps what it held.
    names = m_store->SubKeyNames(connections);
    return 0;
}

int cRegistry::ConnectionCount() const
{
    QStringList names;
    if (ListConnections(names) != 0)
        return -1;
    // The number of bookmark subkeys, or -1 when Connections is missing.
    return names.size();
}

int cRegistry::ReadConnection(const QString& name, T_Bookmark& bookmark) const
{
    const RegistryKey key = ConnectionKey(name);
    if (!m_store->KeyExists(key))
        return -1;
    // The name comes from the argument, not from the store; on -1 the bookmark is left untouched.
    bookmark.Name = name;
    bookmark.Location = m_store->ReadString(key, kLocation);
    bookmark.MACAddress = m_store->ReadString(key, kMACAddress);
    bookmark.IPAddress = m_store->ReadString(key, kIPAddress);
    bookmark.SubnetMask = m_store->ReadString(key, kNetworkMask);
    bookmark.DHCP = m_store->ReadString(key, kDHCP);
    bookmark.XMLRPCPort = m_store->ReadString(key, kXMLPort);
    return 0;
}

int cRegistry::DeleteConnection(const QString& name)
{
    if (!m_store->KeyExists(SubKey(kConnections)))
        return -1;
    // The result of DeleteKey decides; the Connections check only returns -1 early.
    return m_store->DeleteKey(ConnectionKey(name)) ? 0 : -1;
}

QString cRegistry::ReadConnectionValue(const QString& connection, const QString& valueName) const
{
    return ReadValue(ConnectionKey(connection), valueName);
}

int cRegistry::ConnectionExists(const QString& name) const
{
    // Without a Connections key the answer is 1, as if the bookmark existed.
    if (!m_store->KeyExists(SubKey(kConnections)))
        return 1;
    return m_store->KeyExists(ConnectionKey(name)) ? 1 : 0;
}

QString cRegistry::ReadGraficsValue(const QString& valueName) const
{
    return ReadValue(SubKey(kGrafics), valueName);
}

QString cRegistry::ReadCommonValue(const QString& valueName) const
{
    return ReadValue(SubKey(kCommon), valueName);
}
