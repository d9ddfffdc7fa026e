/*
 * Builds a page's tab control with one untitled sheet per name and fills the frame with it through
 * a margin-free layout. Sheets are found again only by their object names.
 */
#include "PageTabs.h"

#include <QTabWidget>
#include <QVBoxLayout>

QTabWidget* AddPageTabs(QWidget* frame, std::initializer_list<const char*> sheetNames)
{
    auto* tabs = new QTabWidget(frame);
    tabs->setObjectName(QStringLiteral("ctrlPageCtrl"));
    for (const char* name : sheetNames) {
        auto* sheet = new QWidget(tabs);
        sheet->setObjectName(QLatin1String(name));
        tabs->addTab(sheet, QString());
    }
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    return tabs;
}

void ShowTab(QTabWidget* tabs, const char* sheetName)
{
    // Every matching sheet is selected in turn, so with duplicate names the last one stays
    // current.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->objectName() == QLatin1String(sheetName))
            tabs->setCurrentIndex(i);
}
