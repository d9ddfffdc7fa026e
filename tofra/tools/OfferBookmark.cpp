// Offers a sensor to the user as a stored connection: adds a bookmark of the
// given name to the main program's registry store, or, when one of that name
// exists, gives it the sensor's address and port (a network write kept in the
// simulated sensor's state file may have moved it since the bookmark was
// written), and makes it the last connection only when none is stored. The
// user's other bookmarks stay untouched.
//
//   tofra-offer-bookmark NAME ADDRESS PORT

#include "T_AppRecords.h"
#include "T_Bookmark.h"
#include "cMisc.h"
#include "cRegistry.h"
#include "cRessource.h"

#include <QCoreApplication>
#include <QHostAddress>

#include <cstdio>

namespace {

constexpr int kDefaultTextCaption = 20010;

int Fail(const char* text)
{
    std::fprintf(stderr, "tofra-offer-bookmark: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 3)
        return Fail("usage: tofra-offer-bookmark NAME ADDRESS PORT");
    const QString& name = arguments[0];
    const QString& address = arguments[1];
    const QString& port = arguments[2];
    QHostAddress parsed;
    if (name.isEmpty() || !parsed.setAddress(address) || parsed.protocol() != QAbstractSocket::IPv4Protocol
        || IsValidPort(port) == 0)
        return Fail("a name, a dotted IPv4 address and a port from 1024 to 65535 are needed");

    bool failed = false;
    const cRessource defaults(QStringLiteral("VQScmndef.dll"), &failed,
                              QCoreApplication::applicationDirPath() + QStringLiteral("/lib/"));
    if (failed)
        return Fail("the default library is missing");
    T_ProgAppDefs appDefs;
    GetProgramVersion(&appDefs[1], &appDefs[2]);
    appDefs[4] = defaults.GetDefaultText(kDefaultTextCaption);

    cRegistry registry;
    registry.SetAppDefs(appDefs);
    // Before the program's first start the keys do not exist yet; values left
    // empty here get their defaults when the program starts.
    if (registry.ConnectionCount() < 0 && registry.CreateDefaults() != 0)
        return Fail("the registry store cannot be written");
    T_Bookmark bookmark;
    const bool exists = registry.ConnectionExists(name) == 1 && registry.ReadConnection(name, bookmark) == 0;
    if (exists) {
        bookmark.VideoPort = registry.ReadConnectionValue(name, QStringLiteral("VideoPort"));
    } else {
        bookmark = T_Bookmark();
        bookmark.Name = name;
        bookmark.Location = QStringLiteral("localhost");
        bookmark.SubnetMask = QStringLiteral("255.0.0.0");
        bookmark.DHCP = QStringLiteral("OFF");
    }
    if (!exists || bookmark.IPAddress != address || bookmark.XMLRPCPort != port) {
        bookmark.IPAddress = address;
        bookmark.XMLRPCPort = port;
        if (registry.WriteConnection(bookmark, exists) != 0)
            return Fail("the bookmark cannot be written");
    }
    const QString last = registry.ReadLastConnection();
    if (last.isEmpty() || last == QLatin1String("-1"))
        registry.WriteLastConnection(name);
    return 0;
}
