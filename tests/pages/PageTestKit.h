#pragma once
// What the page tests do as a user does: find a control by its name and
// type over the text of an edit.

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace pagetest {

template <typename W>
W* Control(const QWidget* window, const char* name)
{
    W* found = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void TypeOver(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace pagetest
