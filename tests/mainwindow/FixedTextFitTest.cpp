// The texts that the forms put at fixed places and widths fit there, in
// both languages, measured with the fonts that are installed: the 3D view's
// overlay message, the monitor grid's cells, the bookmark grid's address and
// MAC lines and the splash labels.

#include "MainWindowFixture.h"

#include "T_Bookmark.h"
#include "cRegistry.h"
#include "cRessource.h"
#include "f3DView.h"
#include "fBookmark.h"
#include "fMonitorMode.h"
#include "fSplash.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTableWidget>

#include <vector>

namespace {

constexpr int kGerman = 7;
constexpr int kEnglish = 9;

// One text and the room it has: a width, and for texts that wrap a height.
struct T_FitCase {
    std::string what;
    QString text;
    QFont font;
    int width;
    int height = 0;  // 0: one line, as high as the font
    bool wraps = false;
};

class FixedTextFit : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        main->show();
    }

    void UseLanguage(int id)
    {
        ASSERT_EQ(main->LoadLanguageLibrary(id, false), id);
        main->ApplyLanguageTexts();
    }

    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }

    // The overlay message of the 3D view at the raster positions of its
    // layout: in eye coordinates x = raster x - 40 at z = -100, seen with a
    // 90 degree field of view through a viewport twice the panel's size, a
    // line starts at panel x = w + x * h / 100 and has the rest of the panel.
    std::vector<T_FitCase> OverlayCases(const std::string& language) const
    {
        Viz3DView& view = *main->cf3DView;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        std::vector<T_FitCase> cases;
        const int standardHeight = 325;
        const int enlargedHeight = 570;
        auto room = [](int rasterX, int panelHeight) { return (40 - rasterX) * panelHeight / 100; };
        cases.push_back({language + " overlay, standard view, first line", view.MessageLine1, font, room(-54, standardHeight)});
        cases.push_back({language + " overlay, standard view, second line", view.MessageLine2, font, room(-54, standardHeight)});
        cases.push_back({language + " overlay, full view, one line", view.MessageLine1 + QLatin1Char(' ') + view.MessageLine2,
                         font, room(-60, enlargedHeight)});
        return cases;
    }

    // Every text the parameters grid can show; the cell text starts 3 pixels in.
    std::vector<T_FitCase> MonitorCases(const std::string& language) const
    {
        const QTableWidget* grid = main->cfMonitorMode->ctrlGrdMonitorParams;
        const int titleRoom = grid->columnWidth(0) - 3;
        const int valueRoom = grid->columnWidth(1) - 3;
        std::vector<T_FitCase> cases;
        for (const int id : {2405, 1808, 1811, 1815, 1830})
            cases.push_back({language + " parameter title " + std::to_string(id), Text(id) + QStringLiteral(" :"),
                             grid->font(), titleRoom});
        // The longest frame time of the front end: open-ended, high dynamics,
        // both exposures 5000 us, 108.32 ms; the longest idle time 10000 ms.
        cases.push_back({language + " frame time", QStringLiteral("108.30 ms"), grid->font(), valueRoom});
        cases.push_back({language + " idle time", QStringLiteral("10000 ms"), grid->font(), valueRoom});
        for (const int id : {1809, 1810, 1812, 1813, 1816, 1817, 1818, 1819})
            cases.push_back({language + " parameter value " + std::to_string(id), Text(id), grid->font(), valueRoom});
        return cases;
    }

    // The address and MAC lines of a bookmark with the widest values; the
    // text starts 5 pixels in, and the line has what the grid shows of its
    // one column beside the scroll bar.
    std::vector<T_FitCase> BookmarkCases(const std::string& language)
    {
        T_Bookmark bookmark;
        bookmark.Name = QStringLiteral("Wide");
        bookmark.Location = QStringLiteral("Hall");
        bookmark.MACAddress = QStringLiteral("DD:DD:DD:DD:DD:DD");
        bookmark.IPAddress = QStringLiteral("255.255.255.255");
        bookmark.SubnetMask = QStringLiteral("255.0.0.0");
        bookmark.DHCP = QStringLiteral("OFF");
        bookmark.XMLRPCPort = QStringLiteral("65535");
        EXPECT_EQ(main->Registry.WriteConnection(bookmark, true), 0);
        VizBookmark& page = *main->cfBookmark;
        page.FillGrid();
        main->UIControl.SetUiMode(2);
        QTableWidget* grid = page.ctrlGrdBookmarks;
        const int room = grid->viewport()->width() - 5;
        std::vector<T_FitCase> cases;
        for (int row = 1; row < grid->rowCount(); ++row) {
            const QString text = grid->item(row, 0)->text();
            if (text.contains(bookmark.IPAddress))
                cases.push_back({language + " bookmark address line", text, grid->font(), room});
            if (text.contains(bookmark.MACAddress))
                cases.push_back({language + " bookmark MAC line", text, grid->font(), room});
        }
        EXPECT_EQ(cases.size(), 2u) << language << ": the address and the MAC line are in the grid";
        return cases;
    }

    std::vector<T_FitCase> SplashCases(const std::string& language) const
    {
        const VizSplash splash(main.get());
        std::vector<T_FitCase> cases;
        for (const QLabel* label : {splash.ctrlLblAppName, splash.ctrlLblParamSoftware, splash.ctrlLblArtNr,
                                    splash.ctrlLblLegal})
            cases.push_back({language + " splash " + label->objectName().toStdString(), label->text(), label->font(),
                             label->width(), label->height(), label->wordWrap()});
        return cases;
    }
};

} // namespace

TEST_F(FixedTextFit, EachFixedTextFitsItsBoxInBothLanguages)
{
    // The stand-ins of the fonts the forms name are installed and chosen.
    const struct {
        const char* named;
        const char* installed;
    } fonts[] = {{"Arial", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
                 {"Tahoma", "DejaVu Sans Condensed"}};
    for (const auto& f : fonts)
        ASSERT_EQ(QFontInfo(QFont(QLatin1String(f.named))).family(), QLatin1String(f.installed)) << f.named;

    for (const int language : {kEnglish, kGerman}) {
        UseLanguage(language);
        const std::string name = language == kGerman ? "German" : "English";
        std::vector<T_FitCase> cases = OverlayCases(name);
        for (const auto& more : {MonitorCases(name), BookmarkCases(name), SplashCases(name)})
            cases.insert(cases.end(), more.begin(), more.end());
        for (const T_FitCase& c : cases) {
            ASSERT_FALSE(c.text.trimmed().isEmpty()) << c.what << ": a text to measure";
            const QFontMetrics metrics(c.font);
            if (c.wraps) {
                const QRect needed = metrics.boundingRect(QRect(0, 0, c.width, 10000), Qt::TextWordWrap, c.text);
                EXPECT_LE(needed.width(), c.width) << c.what << ": " << c.text.toStdString();
                EXPECT_LE(needed.height(), c.height) << c.what << ": " << c.text.toStdString();
                continue;
            }
            EXPECT_LE(metrics.horizontalAdvance(c.text), c.width) << c.what << ": " << c.text.toStdString();
            if (c.height > 0) {
                EXPECT_LE(metrics.height(), c.height) << c.what << ": " << c.text.toStdString();
            }
        }
    }
}
