// The front-end page of a second product whose read fails: it shows nothing
// of the product edited before and sends nothing until a read succeeds.

#include "ProductsFixture.h"

#include "fFrontendConf.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The two products are given different averaging, filter and trigger values, so a value left over
// from product 1 would be visible on product 2's page.
class ProductFrontendRead : public ProductsFixture {
protected:
    void SetUp() override
    {
        ProductsFixture::SetUp();
        // Two products whose front ends differ in every value the page shows.
        sim->UpdateState([](sensorsim::SimState& s) {
            s.products[0].frontend = T_FrontendData{3, 1, 0, 440, 80, 0, 70};
            s.products[0].averaging = 6;
            s.products[0].filters.Median = 1;
            s.products[0].triggerMode = 3;
            s.products[1].frontend = T_FrontendData{0, 0, 0, 1234, 200, 0, 8};
            s.products[1].averaging = 2;
            s.products[1].triggerMode = 1;
        });
    }

    VizFrontendConf& Frontend() const { return *main->cfFrontendConf; }

    // From the overview: the product of the slot opened for editing, then its front end.
    void EditFrontendOf(int number)
    {
        ClickSlot(number);
        QTest::mouseClick(Products().ctrlBtnEdit, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(4)) << "the program task of slot " << number;
        QTest::mouseClick(main->ctrlBtnTaskFrontendConf, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(5)) << "the front end of slot " << number;
    }

    void LeaveToOverview()
    {
        // Esc returns to the product overview (view 3) so the next slot can be chosen.
        QTest::mouseClick(main->ctrlBtnNavEsc, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3));
    }

    // What the page shows of the values a read gives it.
    struct Shown {
        QString frameTime, averaging, idle;
        bool open, high, median;
        // True only when no text is shown and none of the three buttons is checked.
        bool Empty() const { return frameTime.isEmpty() && averaging.isEmpty() && idle.isEmpty() && !open && !high && !median; }
    };
    Shown PageShows() const
    {
        const VizFrontendConf& p = Frontend();
        return {p.ctrlLblExpTime->text(), p.ctrlEditAverageDeterm->text(), p.ctrlLblIdleTime->text(),
                p.ctrlBtnOpen->isChecked(), p.ctrlBtnHighDynamic->isChecked(), p.ctrlBtnFilter_Median->isChecked()};
    }
};

// The same sequence is run once with the frontend read refused and once with the averaging read
// refused. Each pass first shows product 1's values, so product 2's empty page proves nothing
// carried over.
TEST_F(ProductFrontendRead, AFailedReadShowsNoValueOfTheProductBeforeAndSendsNothing)
{
    const char* refusedCalls[] = {"GetFrontendData", "GetAverageDetermination"};
    for (const char* refused : refusedCalls) {
        OpenProducts();
        EditFrontendOf(1);
        const Shown first = PageShows();
        ASSERT_EQ(first.averaging, QStringLiteral("6")) << refused;
        ASSERT_TRUE(first.open && first.high && first.median) << refused;
        LeaveToOverview();

        sim->ScriptResultAlways(sensorsim::VqsMethod(refused), -5007);
        dialogs.Clear();
        sim->ClearCallLog();
        EditFrontendOf(2);
        ASSERT_EQ(dialogs.Messages().size(), 1u) << refused << ": the failed read is told once";
        EXPECT_TRUE(dialogs.Messages().front().text.contains(CodeText(-5007))) << refused;
        const VizFrontendConf& page = Frontend();
        EXPECT_TRUE(PageShows().Empty()) << refused << ": shown " << PageShows().frameTime.toStdString() << " "
                                          << PageShows().averaging.toStdString();
        EXPECT_FALSE(page.ctrlPageCtrl->isEnabled()) << refused;
        EXPECT_FALSE(page.ctrlBtnFactorySetting->isEnabled()) << refused;
        EXPECT_FALSE(page.ctrlBtnTestTrigger->isEnabled()) << refused;
        EXPECT_TRUE(main->ctrlBtnNavNext->isEnabled()) << refused << ": the user can leave";

        // A click on a disabled page and a step back must not send any of the four writes.
        QTest::mouseClick(page.ctrlBtnHighDynamic, Qt::LeftButton);
        QTest::mouseClick(main->ctrlBtnNavBack, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(4)) << refused;
        for (const char* write : {"SetFrontendData", "SetAverageDetermination", "SetMedianFilterStatus", "SetTrigger"})
            EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod(write)), 0) << refused << ": " << write;

        // With the read now succeeding, Next re-enters view 5, and the page must read product 2
        // anew: averaging 2, idle "8 ms", normal dynamic and bordered.
        sim->ScriptResultAlways(sensorsim::VqsMethod(refused), 0);
        QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(5)) << refused;
        EXPECT_EQ(PageShows().averaging, QStringLiteral("2")) << refused << ": the second product's, read anew";
        EXPECT_EQ(PageShows().idle, QStringLiteral("8 ms")) << refused;
        EXPECT_TRUE(page.ctrlBtnNormalDynamic->isChecked() && page.ctrlBtnBordered->isChecked()) << refused;
        EXPECT_TRUE(page.ctrlPageCtrl->isEnabled()) << refused;
        EXPECT_TRUE(page.ctrlBtnTestTrigger->isEnabled()) << refused;
        // The window is dropped and the simulator's active slot set to 1, so the next pass starts
        // from a new window rather than this pass's page state.
        main.reset();
        sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = 1; });
    }
}

} // namespace
