#pragma once
// The real main window with its worker threads against a simulated sensor,
// opened at a task page the way a user gets there; and what the page tests
// look at: the sensor's calls, the boxes, the texts of both languages, the
// controls whose text does not fit or that overlap.

#include "../connect/ConnectFixture.h"

#include "../live/LiveTestKit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

class PageFixture : public ConnectFixture {
protected:
    static constexpr int kGerman = 7;
    static constexpr int kEnglish = 9;
    // How long a wait for the sensor and the program may take on a busy machine.
    static constexpr int kPatienceMs = 15000;

    // Connected and in the task of the button, live pictures running;
    // monitoring changes the sensor before the tasks begin.
    void OpenTask(QPushButton* taskButton, int view, const std::function<void()>& monitoring = {})
    {
        ConnectLive();
        if (HasFatalFailure())
            return;
        if (monitoring)
            monitoring();
        OpenProgramTask();
        if (HasFatalFailure())
            return;
        QTest::mouseClick(taskButton, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([=] { return Idle(view) && main->bLiveImageMode; }, kPatienceMs))
            << "view " << main->ViewState << " locked " << main->bUiLocked << " pending " << main->PendingCommand;
    }

    // The page refilled after its command: nothing pending, nothing running.
    bool WaitIdle(int view) { return testsupport::WaitFor([=] { return Idle(view); }, kPatienceMs); }

    int Calls(const char* function) const { return sim->CallCount(sensorsim::VqsMethod(function)); }

    // The language library as the program loads it, and every text applied.
    void UseLanguage(int id)
    {
        ASSERT_EQ(main->LoadLanguageLibrary(id, false), id);
        main->ApplyLanguageTexts();
    }

    void Shot(const QString& name) const { livetest::SaveScreenshot(main.get(), name); }

    // Visible texts that need more room than their control has, and visible
    // sibling controls that overlap, below the page.
    static std::vector<std::string> LayoutFaults(QWidget* page)
    {
        std::vector<std::string> faults;
        const auto name = [](const QWidget* w) { return w->objectName().toStdString(); };
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page) || !w->objectName().startsWith(QLatin1String("ctrl")))
                continue;
            const bool textual = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)
                || qobject_cast<QComboBox*>(w);
            if (textual && w->sizeHint().width() > w->width())
                faults.push_back(name(w) + " is cut (" + std::to_string(w->sizeHint().width()) + " > "
                                 + std::to_string(w->width()) + ")");
        }
        for (QTabWidget* tabs : page->findChildren<QTabWidget*>())
            if (tabs->tabBar()->sizeHint().width() > tabs->width())
                faults.push_back(name(tabs) + " has tabs that do not fit");
        for (QWidget* parent : page->findChildren<QWidget*>()) {
            std::vector<QWidget*> children;
            for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->isVisibleTo(page) && child->objectName().startsWith(QLatin1String("ctrl")))
                    children.push_back(child);
            for (std::size_t i = 0; i < children.size(); ++i)
                for (std::size_t j = i + 1; j < children.size(); ++j)
                    if (children[i]->geometry().intersects(children[j]->geometry()))
                        faults.push_back(name(children[i]) + " overlaps " + name(children[j]));
        }
        return faults;
    }
};
