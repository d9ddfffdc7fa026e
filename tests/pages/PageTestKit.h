#pragma once
// What the page tests do as a user does: find a control by its name, type
// over the text of an edit and pick an item of a list.

#include "fAdminConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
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

// An item picked with the keyboard from the closed list, as a user picks it.
inline void ChooseItem(QComboBox* combo, int index)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), index);
}

// The product page's node of a 1-based slot, nullptr when the tree shows none.
inline QTreeWidgetItem* ProductNode(const VizAdminConfig& page, int number)
{
    QTreeWidgetItem* root = page.ctrlTreeConfigs->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        int slot = 0;
        QString name;
        if (VizAdminConfig::ParseProductNode(root->child(i)->text(0), &slot, &name) == 0 && slot == number)
            return root->child(i);
    }
    return nullptr;
}

} // namespace pagetest
