/*
 * Helpers for the language tests: they build a folder of language libraries copied from the build
 * output, check each listed control's text against a library string, and drive the language menu
 * as a user does. ExpectEveryRowShows walks PartTextRows and finds each row's form by object name
 * among the window's language forms. It then requires exactly one control of the row's name whose
 * nearest form is that form. ClickLanguage, MenuLanguages and CheckedLanguages all read the
 * language menu's actions by the id kept in their data.
 */
#include "LanguageTextCheck.h"

#include "ControlText.h"
#include "PartTextRows.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace languagetest {

namespace {

// Library file names are this prefix, two digits and ".dll"; for example, "07" gives VQSlng07.dll.
const QString kPrefix = QStringLiteral("VQSlng");

QString LibraryFile(const QString& digits)
{
    return kPrefix + digits + QStringLiteral(".dll");
}

bool Copy(const QString& from, const QString& to)
{
    return QFile::copy(from, to);
}

// The form among forms that a control belongs to: its nearest ancestor
// that is one of them.
const QObject* OwningForm(const QObject* control, const QList<QObject*>& forms)
{
    // The search starts at the parent, so a form is never its own owner. A control inside a nested
    // form belongs to the inner form.
    for (const QObject* up = control->parent(); up; up = up->parent())
        if (forms.contains(const_cast<QObject*>(up)))
            return up;
    return nullptr;
}

// The controls of that name in form; a menu's own action, which carries
// the menu's name, stands for the menu.
QList<QObject*> ControlsNamed(QObject* form, const QString& name, const QList<QObject*>& forms)
{
    QList<QObject*> found;
    // findChildren searches recursively, so controls of nested forms are filtered out by their
    // nearest form.
    for (QObject* candidate : form->findChildren<QObject*>(name)) {
        if (OwningForm(candidate, forms) != form)
            continue;
        const auto* menu = qobject_cast<const QMenu*>(candidate->parent());
        // The menu's own action is skipped, so that a menu and its action do not count as two
        // controls of the same name.
        if (menu && menu->menuAction() == candidate)
            continue;
        found << candidate;
    }
    return found;
}

} // namespace

QString MakeLibraryFolder(const T_LibraryFolder& content)
{
    // The two libraries that are not language libraries are always copied, whatever the content
    // asks for.
    const QString folder = testsupport::FreshFolder(QStringLiteral("languages")) + QLatin1Char('/');
    const QString built = testsupport::BinFolder() + QStringLiteral("/lib/");
    for (const QString& name : {QStringLiteral("VQScmndef.dll"), QStringLiteral("VQScmngrc.dll")})
        EXPECT_TRUE(Copy(built + name, folder + name)) << name.toStdString();
    for (const QString& digits : content.languages)
        EXPECT_TRUE(Copy(built + LibraryFile(digits), folder + LibraryFile(digits))) << digits.toStdString();
    if (content.sparse) {
        // The sparse library is placed under the "0A" file name.
        EXPECT_TRUE(Copy(QStringLiteral(TOFRA_SPARSE_LANGUAGE_LIBRARY), folder + LibraryFile(QStringLiteral("0A"))));
    }
    // A damaged library is a file of that name holding plain text instead of a library.
    for (const QString& digits : content.damaged) {
        QFile file(folder + LibraryFile(digits));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no resource library");
    }
    // An unreadable entry is created as an empty file.
    for (const QString& name : content.unreadable) {
        QFile file(folder + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    return folder;
}

void ExpectEveryRowShows(const VizMain& main, const cRessource& library, bool textsRequired, const std::string& where)
{
    const QList<QObject*> forms = main.LanguageForms();
    for (const T_TextRow& row : PartTextRows()) {
        const std::string name = where + ": " + row.form + " " + row.control;
        QObject* form = nullptr;
        for (QObject* candidate : forms)
            if (candidate->objectName() == QLatin1String(row.form))
                form = candidate;
        ASSERT_NE(form, nullptr) << name << ": the form is built";
        const QList<QObject*> controls = ControlsNamed(form, QLatin1String(row.control), forms);
        // More than one match would make the check ambiguous, so exactly one is required.
        ASSERT_EQ(controls.size(), 1) << name << ": one control of that name";
        const QString text = library.GetString(row.textId);
        if (textsRequired) {
            EXPECT_FALSE(text.isEmpty()) << name << ": text " << row.textId << " is in the library";
        }
        const std::optional<QString> shown = ControlText(controls.front(), row.target);
        ASSERT_TRUE(shown.has_value()) << name << ": a control with that kind of text";
        // The expected text is the library string plus the row's suffix, compared as std::string
        // so a failure prints both.
        EXPECT_EQ(shown->toStdString(), (text + QLatin1String(row.suffix)).toStdString()) << name;
    }
}

QAction* LanguageItem(const VizMain& main, int id)
{
    for (QAction* item : main.mMainLanguage->actions())
        if (item->data().toInt() == id)
            return item;
    return nullptr;
}

QList<int> MenuLanguages(const VizMain& main)
{
    QList<int> ids;
    for (const QAction* item : main.mMainLanguage->actions())
        ids << item->data().toInt();
    return ids;
}

QList<int> CheckedLanguages(const VizMain& main)
{
    QList<int> ids;
    for (const QAction* item : main.mMainLanguage->actions())
        if (item->isChecked())
            ids << item->data().toInt();
    return ids;
}

void ClickLanguage(VizMain& main, int id)
{
    QAction* item = LanguageItem(main, id);
    ASSERT_NE(item, nullptr) << "language " << id << " is offered";
    QMenu* menu = main.mMainLanguage;
    // The menu pops up at 40,40 inside the window and must be exposed before the click, or the
    // click would land on no item.
    menu->popup(main.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // The menu closing shows that the click reached an item.
    ASSERT_TRUE(testsupport::WaitFor([menu] { return !menu->isVisible(); })) << "the menu closes";
}

} // namespace languagetest
