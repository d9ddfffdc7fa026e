#pragma once
// The help topics of the main program and the one the F1 key asks for: the
// visible form first (network scan, then the bookmark frame), then the view
// and the tab sheet its page shows. The launcher is told the language and the
// topic; the manual's page for a topic is the launcher's business.

#include <QString>
#include <QStringList>

namespace helptopic {
constexpr int kNone = 0; // F1 starts nothing
constexpr int kGeneral = 1;
constexpr int kBookmarks = 2;
constexpr int kNetworkScan = 3;
constexpr int kProducts = 27;
constexpr int kAbout = 9999;
} // namespace helptopic

struct T_F1Context {
    bool netScanVisible = false;
    bool bookmarkVisible = false;
    int view = 0;
    // The object names of the tab sheets that the view's page shows.
    QStringList shownTabs;
};

struct T_F1Topic {
    int topic = helptopic::kNone;
    // The network-scan form or the bookmark frame chose the topic: the key
    // does nothing more.
    bool decidedByForm = false;
};

T_F1Topic F1HelpTopic(const T_F1Context& context);

// The help launcher's arguments: "VOZuzo" + the language identifier in two
// upper-case hexadecimal digits, then the topic in decimal.
QStringList HelpLauncherArguments(int language, int topic);
