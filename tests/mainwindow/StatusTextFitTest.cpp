// Every text the status bar shows fits its panel at the form's width, in
// both languages, measured on the panels themselves with the font they use:
// the bar is the one place that names the state the program is in, so none
// of its texts may end in "...". Texts put together from a caption and a
// name are measured at their longest: the product name cut to 22
// characters, the bookmark name to 24.

#include "MainWindowFixture.h"

#include "StatusBarPanel.h"
#include "cMisc.h"
#include "cRessource.h"

#include <QFontInfo>

#include <functional>
#include <vector>

namespace {

constexpr int kGerman = 7;
constexpr int kEnglish = 9;

// One status text and how the program writes it.
struct T_StatusText {
    std::string what;
    int panel;
    std::function<void()> show;
};

class StatusTextFit : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        main->show();
    }

    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }
    cUIControl& UI() { return main->UIControl; }

    std::vector<T_StatusText> Cases()
    {
        std::vector<T_StatusText> cases;
        cases.push_back({"connected", 1, [this] { UI().SetConnectionState(true); }});
        cases.push_back({"not connected", 1, [this] { UI().SetConnectionState(false); }});
        // What the start and the bookmark page write: the name in brackets, cut to 24 characters.
        for (const QString& name : {QStringLiteral("Packing line 4, sensor 2"), QStringLiteral("Packing line 4, station 2 west")})
            cases.push_back({"bookmark " + name.toStdString(), 2,
                             [this, name] { UI().SetStatusText(2, QStringLiteral("[") + ShortenText(name, 24) + QStringLiteral("]")); }});
        cases.push_back({"sensor type and version", 3, [this] { UI().SetStatusText(6, QStringLiteral("VQS510KL  [Ver.1410]")); }});
        // A name of 30 characters, which both captions show cut to 22.
        const QString product = QStringLiteral("Cartons 600 x 400, top layer 2");
        cases.push_back({"product of the task views", 5, [this, product] {
                             main->SensorState.ActiveProductName = product;
                             main->UIControl.SetUiMode(4);
                         }});
        cases.push_back({"active product of the monitor", 5, [this, product] {
                             UI().SetStatusText(3, Text(4207) + QLatin1Char(' ') + ShortenText(product, 22));
                         }});
        // Every running-operation message, and those that name a view.
        for (const int id : {3615, 3616, 3617, 3618, 3619, 3622, 3623, 3624, 3625, 3626, 3630, 3631, 3632})
            cases.push_back({"message " + std::to_string(id), 6, [this, id] { UI().SetStatusHint(id); }});
        // The short messages: the longest frame time the front end gives
        // (108.3 ms), the automatic exposure and the command watchdog.
        cases.push_back({"frame time", 7, [this] { UI().SetStatusText(4, main->Data.FrameTimeCaption + QStringLiteral("108 ms")); }});
        cases.push_back({"automatic exposure", 7, [this] { UI().SetStatusText(4, Text(3670) + QStringLiteral(" ...")); }});
        cases.push_back({"command time-out", 7,
                         [this] { UI().SetStatusText(4, main->LanguageRes->GetResultText(-11060)); }});
        return cases;
    }
};

} // namespace

TEST_F(StatusTextFit, EveryStatusTextFitsItsPanelInBothLanguages)
{
    ASSERT_EQ(QFontInfo(main->StatusPanel(6)->font()).family(), QStringLiteral("DejaVu Sans Condensed"))
        << "the stand-in of the form's Tahoma";
    for (const int language : {kEnglish, kGerman}) {
        ASSERT_EQ(main->LoadLanguageLibrary(language, false), language);
        main->ApplyLanguageTexts();
        const std::string where = language == kGerman ? "German" : "English";
        for (const T_StatusText& c : Cases()) {
            // The other panels as narrow as their form makes them, so that
            // the last one has only the room the form leaves it.
            for (int i = 1; i < 8; ++i)
                main->StatusPanel(i)->clear();
            c.show();
            QCoreApplication::processEvents();
            const auto* panel = static_cast<const StatusBarPanel*>(main->StatusPanel(c.panel));
            const std::string text = panel->text().toStdString();
            ASSERT_FALSE(panel->text().trimmed().isEmpty()) << where << ", " << c.what << ": a text to measure";
            EXPECT_FALSE(panel->IsElided()) << where << ", " << c.what << " is cut: \"" << text << "\" needs "
                                            << panel->fontMetrics().horizontalAdvance(panel->text()) << " px of "
                                            << panel->contentsRect().width();
            if (c.panel != 7) {
                EXPECT_EQ(panel->width(), panel->FormWidth())
                    << where << ", " << c.what << " widens its panel: \"" << text << "\"";
            }
        }
    }
}
