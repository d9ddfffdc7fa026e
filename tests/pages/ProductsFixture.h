#pragma once
// The product page of a main window connected to a simulated sensor that
// holds several products, reached as a user reaches it: connect by address,
// then the Parameter button. The input dialog answers from a script.

#include "../connect/ConnectFixture.h"

#include "PageTestKit.h"
#include "ProductPageRules.h"
#include "VqsResultCodes.h"
#include "fAdminConfig.h"

#include <QTreeWidget>

#include <deque>
#include <map>
#include <string>
#include <vector>

class ProductsFixture : public ConnectFixture {
protected:
    // The sensor's products as the tests find them, by 0-based slot.
    static std::map<int, std::string> SeededProducts()
    {
        return {{0, "Default"}, {1, "Boxes"}, {2, "Crates"}, {8, "Ninth"}, {9, "Tenth"},
                {11, "A name of exactly thirty-two ch."}};
    }

    void SetUp() override
    {
        ConnectFixture::SetUp();
        vqs::SetCallTimeoutMs(20000);
        StartSensor();
        sim->UpdateState([](sensorsim::SimState& s) {
            for (auto& product : s.products)
                product = sensorsim::SimProduct{};
            for (const auto& [slot, name] : SeededProducts())
                s.products[static_cast<std::size_t>(slot)].name = name;
            s.products[1].program = 4;
            s.products[1].frontend.ExposureTime1 = 1234;
            s.activeSlot = 1;
        });
    }

    // Connected, in the parameter overview, the tree filled.
    void OpenProducts()
    {
        StartWindow();
        Products().AskText = [this](const T_TextQuestion& question, QString* answer) {
            questions.push_back(question);
            if (answers.empty())
                return 2;
            const Answer next = answers.front();
            answers.pop_front();
            if (!next.ok)
                return 2;
            *answer = next.keepProposal ? question.initialText : next.text;
            return 1;
        };
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode && main->bImageServerIsRunning; }, 15000));
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3)) << "parameter overview";
        ASSERT_EQ(Tree()->topLevelItem(0)->childCount(), static_cast<int>(SimProducts().size()));
        dialogs.Clear();
        questions.clear();
        sim->ClearCallLog();
    }

    VizAdminConfig& Products() const { return *main->cfAdminConfig; }
    QTreeWidget* Tree() const { return Products().ctrlTreeConfigs; }

    bool WaitIdle(int view, int timeoutMs = 15000)
    {
        return testsupport::WaitFor([this, view] {
            return main->ViewState == view && !main->bUiLocked && !main->bCommandRunning && main->PendingCommand == 0;
        }, timeoutMs);
    }

    // The node of a 1-based slot number, nullptr when the tree shows none.
    QTreeWidgetItem* Node(int number) const { return pagetest::ProductNode(Products(), number); }

    void Click(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(Tree()->viewport(), button, {}, Tree()->visualItemRect(item).center());
    }

    void ClickSlot(int number, Qt::MouseButton button = Qt::LeftButton) { Click(Node(number), button); }

    bool ShowsImage(QTreeWidgetItem* item, ProductImage image) const
    {
        return item && item->icon(0).cacheKey()
            == Products().ctrlImgList.images.at(static_cast<std::size_t>(image)).cacheKey();
    }

    std::map<int, std::string> SimProducts() const
    {
        std::map<int, std::string> products;
        const sensorsim::SimState state = sim->State();
        for (int slot = 0; slot < state.ProductCount(); ++slot)
            if (!state.products[static_cast<std::size_t>(slot)].IsFree())
                products[slot] = state.products[static_cast<std::size_t>(slot)].name;
        return products;
    }

    // The product calls the sensor received since the log was cleared.
    std::vector<std::string> ProductCalls() const
    {
        std::vector<std::string> calls;
        for (const char* method :
             {"SetProduct", "RenamePrduct", "CopyProduct", "DeleteProduct", "UploadProduct", "DownloadProduct"})
            for (int i = sim->CallCount(sensorsim::VqsMethod(method)); i > 0; --i)
                calls.push_back(method);
        return calls;
    }

    // The boxes shown since the dialogs were cleared, the questions left out.
    std::size_t ReportCount() const
    {
        std::size_t count = 0;
        for (const auto& box : dialogs.Messages())
            count += box.icon == platform::BoxIcon::Question ? 0 : 1;
        return count;
    }

    // The texts of the boxes shown since the dialogs were cleared.
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : dialogs.Messages())
            texts << box.text;
        return texts;
    }

    QString FileOfSize(const QString& name, int bytes) const
    {
        const QString path = testsupport::FreshFolder(QStringLiteral("files-") + name) + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        return path;
    }

    struct Answer {
        bool ok = true;
        QString text;
        bool keepProposal = false;
    };
    static Answer Typed(const QString& text) { return Answer{true, text, false}; }
    static Answer Proposal() { return Answer{true, QString(), true}; }
    static Answer Cancel() { return Answer{false, QString(), false}; }

    std::deque<Answer> answers;
    std::vector<T_TextQuestion> questions;
};
