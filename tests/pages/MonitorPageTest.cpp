// The monitor page as the main window shows it: the three grids on their
// tabs, filled from the sensor-state model and blanked, in both languages,
// and drawn with the colours of a read-only table.

#include "../mainwindow/MainWindowFixture.h"

#include "PageTestKit.h"
#include "cRessource.h"
#include "fMonitorMode.h"

#include <QImage>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

namespace {

// Language ids passed to LoadLanguageLibrary, which must return the same id for UseLanguage to
// pass.
constexpr int kGerman = 7;
constexpr int kEnglish = 9;

// Starts and shows the main window, then finds the page's three grids by object name. Each test
// begins from the page as its first showing left it.
class MonitorPage : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        main->show();
        page = main->cfMonitorMode;
        params = pagetest::Control<QTableWidget>(page, "ctrlGrdMonitorParams");
        // The two "Enh" grids share the second tab: switch points on the left and filters on the
        // right.
        points = pagetest::Control<QTableWidget>(page, "ctrlGrdMonitorEnhParams");
        filters = pagetest::Control<QTableWidget>(page, "ctrlGrdMonitorEnhParams2");
    }

    // A cell without an item reads as an empty string, so a blank cell and a missing item compare
    // the same.
    static QString Cell(const QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }

    static QStringList Column(const QTableWidget* grid, int column)
    {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << Cell(grid, row, column);
        return texts;
    }

    // Texts are read through the window's own language resource, so the expected titles follow
    // whichever language is loaded.
    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }

    void UseLanguage(int id)
    {
        // This is a fatal assertion inside a helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test when the load fails. ApplyLanguageTexts then retitles the page.
        ASSERT_EQ(main->LoadLanguageLibrary(id, false), id);
        main->ApplyLanguageTexts();
    }

    // A product whose outputs, front end and filters all differ from the defaults.
    void SetSensor()
    {
        // With mode 5, rows 0 and 1 of the switch-point grid show the analog range. Unit 1 gives
        // two decimals and text 2316, so 70.126 is shown as "70.13". Dynamics 1 with exposures of
        // 1160 and 3920 gives a frame time of 34.50 ms.
        cData& d = main->Data;
        d.Dynamics = 1;
        d.BackgroundMode = 0;
        d.ExposureTime1 = 1160;
        d.ExposureTime2 = 3920;
        d.TriggerMode = 2;
        d.IdleTime = 60;
        d.Unit = 1;
        d.Output1Mode = 5;
        d.AnalogPoints.Point1 = 2.5;
        d.AnalogPoints.Point2 = 70.126;
        d.Out2Points.Point1 = 40;
        d.Out2Points.Point2 = 45.5;
        d.Filters.Median = 1;
        d.Filters.Mean = 0;
        d.AveragingCount = 1;
    }

    // These point into the window's own widgets and stay nullptr until SetUp has run.
    VizMonitorMode* page = nullptr;
    QTableWidget* params = nullptr;
    QTableWidget* points = nullptr;
    QTableWidget* filters = nullptr;
};

} // namespace

TEST_F(MonitorPage, GridsOnTheirTabsAsTheFormPlacesThem)
{
    auto* tabs = pagetest::Control<QTabWidget>(page, "ctrlPageCtrl");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("ctrlTabParameters"));
    EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("ctrlTabExtInfo"));
    EXPECT_EQ(tabs->tabText(0), Text(2400));
    EXPECT_EQ(tabs->tabText(1), Text(2401));
    EXPECT_EQ(params->parentWidget(), tabs->widget(0));
    EXPECT_EQ(points->parentWidget(), tabs->widget(1));
    EXPECT_EQ(filters->parentWidget(), tabs->widget(1));
    // The switch-point grid must end left of where the filter grid begins, so the two sit side by
    // side on the second tab.
    EXPECT_LT(points->geometry().right(), filters->geometry().left()) << "switch points left, filters right";
    for (QTableWidget* grid : {params, points, filters}) {
        EXPECT_EQ(grid->size(), QSize(310, 125)) << grid->objectName().toStdString();
        EXPECT_EQ(grid->columnCount(), 2);
        EXPECT_EQ(grid->columnWidth(0), 210);
        EXPECT_EQ(grid->columnWidth(1), 100);
        for (int row = 0; row < grid->rowCount(); ++row)
            EXPECT_EQ(grid->rowHeight(row), 18) << grid->objectName().toStdString() << " row " << row;
        EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    // Not connected at the first showing: the language application blanked the page.
    EXPECT_EQ(params->rowCount(), 5);
    // With no connection at the first showing, the grids still have their full row counts, holding
    // titles only.
    EXPECT_EQ(points->rowCount(), 4);
    EXPECT_EQ(filters->rowCount(), 3);
    // Every title carries " :" except the last filter row. The switch-point rows show the
    // switching titles 2412 and 2413.
    EXPECT_EQ(Column(params, 0), (QStringList{Text(2405) + " :", Text(1808) + " :", Text(1811) + " :",
                                              Text(1815) + " :", Text(1830) + " :"}));
    EXPECT_EQ(Column(filters, 0), (QStringList{Text(2410) + " :", Text(2411) + " :", Text(1822)}));
    EXPECT_EQ(Column(points, 0), (QStringList{Text(2412) + " :", Text(2413) + " :", Text(2414) + " :",
                                              Text(2415) + " :"}));
    for (QTableWidget* grid : {params, points, filters})
        for (const QString& value : Column(grid, 1))
            EXPECT_TRUE(value.isEmpty()) << grid->objectName().toStdString();
}

TEST_F(MonitorPage, FillShowsTheModelAndTheBlankKeepsOnlyTitles)
{
    SetSensor();
    page->ShowParameters();
    // Frame time 34.50 ms comes from dynamics 1 with the two exposures. 1810, 1812 and 1818 are
    // the texts for dynamics 1, background 0 and trigger mode 2. The idle time of 60 is shown in
    // ms.
    EXPECT_EQ(Column(params, 1), (QStringList{"34.50 ms", Text(1810), Text(1812), Text(1818), "60 ms"}));
    EXPECT_EQ(Column(points, 0), (QStringList{Text(2416) + " :", Text(2417) + " :", Text(2414) + " :",
                                              Text(2415) + " :"}));
    // Unit 1 formats every point with two decimals: 2.5 becomes "2.50", 70.126 becomes "70.13" and
    // 40 becomes "40.00".
    EXPECT_EQ(Column(points, 1), (QStringList{"2.50 " + Text(2316), "70.13 " + Text(2316), "40.00 " + Text(2316),
                                              "45.50 " + Text(2316)}));
    // Median on shows 4213 and mean off shows 4214. An averaging count of 1 takes the singular
    // text 2407.
    EXPECT_EQ(Column(filters, 1), (QStringList{Text(4213), Text(4214), "1 " + Text(2407)}));

    // Output 1 back to a switching function while the page is blank.
    main->Data.Output1Mode = 6;
    // The blank reads Output1Mode again. Mode 6 is a switching function, so titles 2412 and 2413
    // return even though no values are shown.
    page->ClearParameters();
    EXPECT_EQ(Column(points, 0), (QStringList{Text(2412) + " :", Text(2413) + " :", Text(2414) + " :",
                                              Text(2415) + " :"}));
    EXPECT_EQ(Column(filters, 0), (QStringList{Text(2410) + " :", Text(2411) + " :", Text(1822)}))
        << "the blank rebuilds the filter grid with its titles";
    EXPECT_EQ(Column(params, 0).front(), Text(2405) + " :");
    // Joining column 1 into one string checks that every value cell of the grid is empty at once.
    for (QTableWidget* grid : {params, points, filters})
        EXPECT_EQ(Column(grid, 1).join(QString()), QString()) << grid->objectName().toStdString();
}

// The page is filled again with every picture and changes nothing while the
// values stay: each value that changes between two fills must still show.
TEST_F(MonitorPage, EachValueChangedBetweenTwoFillsIsShown)
{
    // The changes pile up in table order, and later cases depend on earlier ones. "output 1 point
    // 1" needs the switching mode set just before it, so that row 0 shows output 1. "unit" needs
    // output 2's point 2 to be 46, and shows it as "46" because unit 0 has no decimals.
    struct Case {
        const char* change;
        std::function<void(cData&)> apply;
        QTableWidget* grid;
        int row;
        int column;
        QString shown;
    };
    // The suffix that each value carries while Unit stays 1.
    const QString inch = QLatin1Char(' ') + Text(2316);
    const Case cases[] = {
        {.change = "exposure 2 (frame time)", .apply = [](cData& d) { d.ExposureTime2 = 5170; }, .grid = params,
         .row = 0, .column = 1, .shown = "39.50 ms"},
        {.change = "dynamics", .apply = [](cData& d) { d.Dynamics = 0; }, .grid = params, .row = 1, .column = 1,
         .shown = Text(1809)},
        {.change = "background", .apply = [](cData& d) { d.BackgroundMode = 1; }, .grid = params, .row = 2,
         .column = 1, .shown = Text(1813)},
        {.change = "trigger mode", .apply = [](cData& d) { d.TriggerMode = 1; }, .grid = params, .row = 3,
         .column = 1, .shown = Text(1817)},
        {.change = "idle time", .apply = [](cData& d) { d.IdleTime = 75; }, .grid = params, .row = 4, .column = 1,
         .shown = "75 ms"},
        {.change = "analog start", .apply = [](cData& d) { d.AnalogPoints.Point1 = 3.25; }, .grid = points,
         .row = 0, .column = 1, .shown = "3.25" + inch},
        {.change = "output 2 point 2", .apply = [](cData& d) { d.Out2Points.Point2 = 46; }, .grid = points,
         .row = 3, .column = 1, .shown = "46.00" + inch},
        {.change = "output 1 switching", .apply = [](cData& d) { d.Output1Mode = 0; }, .grid = points, .row = 0,
         .column = 0, .shown = Text(2412) + " :"},
        {.change = "output 1 point 1", .apply = [](cData& d) { d.Out1Points.Point1 = 12.5; }, .grid = points,
         .row = 0, .column = 1, .shown = "12.50" + inch},
        {.change = "unit", .apply = [](cData& d) { d.Unit = 0; }, .grid = points, .row = 3, .column = 1,
         .shown = "46 " + Text(2315)},
        {.change = "median filter", .apply = [](cData& d) { d.Filters.Median = 0; }, .grid = filters, .row = 0,
         .column = 1, .shown = Text(4214)},
        {.change = "mean filter", .apply = [](cData& d) { d.Filters.Mean = 1; }, .grid = filters, .row = 1,
         .column = 1, .shown = Text(4213)},
        {.change = "averaging", .apply = [](cData& d) { d.AveragingCount = 4; }, .grid = filters, .row = 2,
         .column = 1, .shown = "4 " + Text(2408)},
    };
    // A first fill before the loop means each case changes a page that already shows values.
    SetSensor();
    page->ShowParameters();
    for (const Case& c : cases) {
        // Only the model is changed, and the next ShowParameters must carry that change to the
        // grid.
        c.apply(main->Data);
        page->ShowParameters();
        EXPECT_EQ(Cell(c.grid, c.row, c.column), c.shown) << c.change;
    }

    // The registry's grid colour, too, is followed by the next fill.
    main->Tuning.MonModeGridCol = 0x00302010;
    page->ShowParameters();
    for (QTableWidget* grid : {params, points, filters})
        EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30)) << grid->objectName().toStdString();
}

TEST_F(MonitorPage, LanguageSwitchRetitlesAndRefills)
{
    SetSensor();
    page->ShowParameters();
    // Without a connection, the switch blanks the page and writes the titles in the new language.
    ASSERT_NO_FATAL_FAILURE(UseLanguage(kGerman));
    auto* tabs = pagetest::Control<QTabWidget>(page, "ctrlPageCtrl");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Parameter"));
    EXPECT_EQ(Cell(params, 1, 0), QStringLiteral("Dynamik :"));
    EXPECT_EQ(Cell(filters, 2, 0), QStringLiteral("Mittelung"));
    // Not connected: the switch blanks the page in the new language.
    EXPECT_EQ(Cell(points, 0, 0), QStringLiteral("Analog-Startpunkt :"));
    EXPECT_TRUE(Cell(params, 1, 1).isEmpty());
    // Titles are written only for the rows the grid already has, so it keeps its 4 rows.
    EXPECT_EQ(points->rowCount(), 4) << "titles only for the rows the grid has";

    // The refill writes the German values next to the German titles.
    page->ShowParameters();
    EXPECT_EQ(Cell(params, 1, 1), QStringLiteral("Hoch"));
    EXPECT_EQ(Cell(points, 0, 1), QStringLiteral("2.50 Zoll"));
    EXPECT_EQ(Cell(filters, 2, 1), QStringLiteral("1 Bild"));
    // Switching back to English must retitle the page again.
    ASSERT_NO_FATAL_FAILURE(UseLanguage(kEnglish));
    EXPECT_EQ(Cell(params, 1, 0), QStringLiteral("Dynamics :"));
}

TEST_F(MonitorPage, TitlesOnButtonFaceValuesOnWhiteAroundThemTheGridColour)
{
    SetSensor();
    page->ShowParameters();
    // Showing the second tab means the switch-point grid is visible when its viewport is grabbed.
    page->ctrlPageCtrl->setCurrentIndex(1);
    const QImage picture = points->viewport()->grab().toImage();
    const QColor face = points->palette().color(QPalette::Button);
    // The button face must differ from white, or the title and value checks below could not tell
    // the two fills apart.
    ASSERT_NE(face, QColor(Qt::white));
    // Right of the last character and below it, each cell shows its own fill.
    const int lastRowBottom = points->rowViewportPosition(3) + points->rowHeight(3);
    // With columns of 210 and 100 and rows of 18, the point (205, 15) lies at the far right of row
    // 0's title cell, past its text. The point (300, 15) lies inside row 0's value cell.
    EXPECT_EQ(picture.pixelColor(205, 15), face) << "title column";
    EXPECT_EQ(picture.pixelColor(300, 15), QColor(Qt::white)) << "value column";
    // The area below the rows must show 192, 192, 192.
    EXPECT_EQ(picture.pixelColor(150, lastRowBottom + 10), QColor(192, 192, 192))
        << "the grid's own colour is the registry's monitor grid colour";

    // The text starts three pixels in from the cell's corner.
    const QRect firstTitle = points->visualRect(points->model()->index(0, 0));
    // Searches the first 20 columns of row 0's title cell for the first pixel that is not button
    // face. Two pixels are skipped at the top and bottom so the cell's edges are not taken for
    // text. firstInk stays -1 if no pixel is found, which fails the check below. The break leaves
    // only the inner loop; the outer loop stops on its firstInk test.
    int firstInk = -1;
    for (int x = firstTitle.left(); x < firstTitle.left() + 20 && firstInk < 0; ++x)
        for (int y = firstTitle.top() + 2; y < firstTitle.bottom() - 2; ++y)
            if (picture.pixelColor(x, y) != face) {
                firstInk = x - firstTitle.left();
                break;
            }
    EXPECT_GE(firstInk, 3);
}
