// Writes bookmarks into a registry store one after another and prints the
// number of each one that is stored, until it is killed. The crash test
// kills it in the middle of its writes.

#include "cRegistry.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    cRegistry registry(QString::fromLocal8Bit(argv[1]));
    T_ProgAppDefs defs;
    defs[1] = QStringLiteral("1.4");
    defs[4] = QStringLiteral("ardel tofrA");
    registry.SetAppDefs(defs);
    if (registry.CreateDefaults() != 0)
        return 3;
    for (int i = 0;; ++i) {
        T_Bookmark bookmark;
        bookmark.Name = QStringLiteral("Line %1 / cell \"%1\"").arg(i);
        bookmark.Location = QStringLiteral("Hall %1").arg(i);
        bookmark.IPAddress = QStringLiteral("192.168.%1.%2").arg(i / 250).arg(i % 250 + 1);
        bookmark.SubnetMask = QStringLiteral("255.255.255.0");
        bookmark.DHCP = QStringLiteral("OFF");
        bookmark.XMLRPCPort = QStringLiteral("8080");
        bookmark.VideoPort = QStringLiteral("50002");
        if (registry.WriteConnection(bookmark, true) != 0)
            return 4;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
