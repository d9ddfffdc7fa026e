/*
 * Picks the F1 help topic from what is on screen and builds the help launcher's arguments. A
 * visible network scan or bookmark form decides first and marks the topic as decided by a form.
 * Otherwise the view's row is found, and its sheets are tested in order against the shown tab
 * names. The first match wins, else the row's otherSheets topic. A view without a row gets
 * kGeneral.
 */
#include "HelpTopics.h"

#include "cMisc.h"

namespace {

struct T_SheetTopic {
    const char* sheet;
    int topic;
};

// Sheets are tested in the order given; the first one shown decides.
struct T_ViewTopics {
    int view;
    // Unused slots are zero-initialised, which is why a null sheet name is skipped.
    T_SheetTopic sheets[4];
    int otherSheets;
};

using namespace helptopic;

const T_ViewTopics kViewTopics[] = {
    {1, {{"ctrlTabParameters", 5}}, 4},
    {3, {{"ctrlTabGlobalSettings", 7}, {"ctrlTabNetwork", 8}}, 6},
    {4, {{"ctrlTabProgram", 9}}, 10},
    {5, {{"ctrlTabParameters", 12}, {"ctrlTabTrigger", 13}}, 14},
    {6, {{"ctrlTabImageZone", 16}, {"ctrlTabParam_Dist", 17}, {"ctrlTabParam_Level", 19}, {"ctrlTabParam_Vol", 18}},
     kNone},
    {8, {{"ctrlTabOut1", 21}, {"ctrlTabOut1A", 22}, {"ctrlTabOut2", 23}, {"ctrlTabDelays", 24}}, kNone},
};

} // namespace

T_F1Topic F1HelpTopic(const T_F1Context& context)
{
    if (context.netScanVisible)
        return {kNetworkScan, true};
    if (context.bookmarkVisible)
        return {kBookmarks, true};
    for (const T_ViewTopics& view : kViewTopics) {
        if (view.view != context.view)
            continue;
        // Order decides: view 6 showing both "ctrlTabParam_Vol" and "ctrlTabParam_Level" gives 19,
        // since Level is listed first.
        for (const T_SheetTopic& sheet : view.sheets)
            if (sheet.sheet && context.shownTabs.contains(QLatin1String(sheet.sheet)))
                return {sheet.topic, false};
        // For views 6 and 8 this is kNone, so F1 starts nothing on their other sheets.
        return {view.otherSheets, false};
    }
    return {kGeneral, false};
}

QStringList HelpLauncherArguments(int language, int topic)
{
    // Two arguments, the prefixed language code and the topic in decimal.
    return {QStringLiteral("VOZuzo") + TwoHexDigits(language), QString::number(topic)};
}
