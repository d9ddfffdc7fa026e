#pragma once
// The tab sheets of a page frame, named as the page names them.

#include <initializer_list>

class QTabWidget;
class QWidget;

// A tab control filling the frame, with one empty sheet per name.
QTabWidget* AddPageTabs(QWidget* frame, std::initializer_list<const char*> sheetNames);
// Shows the sheet of that name; nothing when there is none.
void ShowTab(QTabWidget* tabs, const char* sheetName);
