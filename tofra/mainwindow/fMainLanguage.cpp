// The language library: loading it at start (with its fallbacks) and when
// the user picks another language, and the language menu.

#include "fMain.h"

#include "DialogService.h"
#include "cMisc.h"
#include "cRessource.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int kDefaultTextLanguagePrefix = 20053;
constexpr int kEnglish = 9;
constexpr int kFirstLanguage = 1;
constexpr int kLastLanguage = 255;
constexpr int kLanguageNotAvailable = -1;
constexpr int kLanguageLibraryFailed = -10003;
constexpr int kLanguageMenuFailed = -11032;

void ShowLanguageBox(const QString& text, const QString& caption, platform::BoxIcon icon, QWidget* owner = nullptr)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.owner = owner;
    platform::Dialogs().ShowMessage(request);
}

} // namespace

bool VizMain::UseLanguageLibrary(int id)
{
    bool failed = false;
    auto* library = new cRessource(cUILanguage::LibraryFileName(DefaultRes->GetDefaultText(kDefaultTextLanguagePrefix), id),
                                   &failed, LibraryFolder);
    // A failed library replaces nothing that is in use; at start, when there
    // is nothing yet, it becomes the language object and reads as empty.
    if (failed && LanguageRes) {
        delete library;
        return false;
    }
    delete LanguageRes;
    LanguageRes = library;
    LanguageResId = id;
    Languages.SetLanguageLibrary(LanguageRes);
    // The system's own buttons and dialog labels follow; without a catalogue
    // they stay in Qt's English.
    QtTexts.Use(id);
    // The texts that picture headers fill take the new language at once.
    RequestPictureCase();
    return !failed;
}

int VizMain::LoadLanguageLibrary(int id, bool allowFallback)
{
    if (Languages.IsAvailable(id)) {
        if (!UseLanguageLibrary(id))
            return kLanguageLibraryFailed;
        LogFile->Write(0, QStringLiteral("-> Language DLL [") + TwoHexDigits(id) + QStringLiteral("] has been loaded"));
        return id;
    }
    if (!allowFallback)
        return kLanguageNotAvailable;
    if (Languages.IsAvailable(kEnglish)) {
        if (!UseLanguageLibrary(kEnglish)) {
            LogFile->Write(3, QStringLiteral("-> The requested language is not available AND there has an error occured "
                                             "while creating a ressource object for the default language [09]"));
            return kLanguageLibraryFailed;
        }
        const QString text = QStringLiteral("The adjusted language is not available or its ressource file may be "
                                            "corrupted, using the default language ENGLISH !");
        ShowLanguageBox(text, Error.Caption, platform::BoxIcon::Warning);
        LogFile->Write(2, QStringLiteral("-> ") + text);
        return kEnglish;
    }
    for (int other = kFirstLanguage; other <= kLastLanguage; ++other) {
        if (!Languages.IsAvailable(other) || !UseLanguageLibrary(other))
            continue;
        const QString text = QStringLiteral("Neither the adjusted language nor the default languages are available or "
                                            "its ressource library files may be corrupted, using the available "
                                            "language [")
            + TwoHexDigits(other) + QStringLiteral("]");
        ShowLanguageBox(text, Error.Caption, platform::BoxIcon::Warning);
        LogFile->Write(3, QStringLiteral("-> ") + text);
        return other;
    }
    const QString text = QStringLiteral("No language DLLs are available or all existing library files are corrupted. "
                                        "The application could not be started !");
    ShowLanguageBox(text, Error.Caption, platform::BoxIcon::Error);
    LogFile->Write(4, QStringLiteral("-> ") + text);
    std::_Exit(1);
}

void VizMain::SetHelpFileName()
{
    mSDHelp->setEnabled(true);
}

int VizMain::BuildLanguageMenu()
{
    // The old items go once control is back in the event loop: the item whose
    // click switched the language is still running its click.
    for (QAction* item : mMainLanguage->actions()) {
        mMainLanguage->removeAction(item);
        item->deleteLater();
    }
    LanguageMenuIds.fill(0);
    std::size_t position = 0;
    for (int id = kFirstLanguage; id <= kLastLanguage; ++id) {
        if (!Languages.IsAvailable(id))
            continue;
        auto* item = new QAction(LanguageRes ? LanguageRes->GetString(id) : QString(), mMainLanguage);
        item->setObjectName(QStringLiteral("mLanguage%1").arg(TwoHexDigits(id)));
        item->setData(id);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { LangMenuItemsClick(item); });
        mMainLanguage->addAction(item);
        LanguageMenuIds[position++] = id;
    }
    if (position == 0)
        return kLanguageMenuFailed;
    CheckLanguageItem(Languages.SelectedLanguage());
    return 0;
}

void VizMain::CheckLanguageItem(int id)
{
    for (QAction* item : mMainLanguage->actions())
        item->setChecked(item->data().toInt() == id);
}

void VizMain::LangMenuItemsClick(QAction* item)
{
    const int id = item->data().toInt();
    if (LoadLanguageLibrary(id, false) == id) {
        Languages.SelectLanguage(id);
        ApplyLanguageTexts();
        SetHelpFileName();
        CheckLanguageItem(id);
        return;
    }
    // The click has checked the item; the language shown is still the old one.
    CheckLanguageItem(Languages.SelectedLanguage());
    ShowLanguageBox(QStringLiteral("Error while loading requested language, using existed "), QStringLiteral("SD"),
                    platform::BoxIcon::Warning, this);
}
