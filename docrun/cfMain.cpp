#include "cfMain.h"

#include "HelpTexts.h"
#include "LaunchArguments.h"
#include "ResourceTableReader.h"
#include "TopLevelWindows.h"

#include "DialogService.h"
#include "ProcessStarter.h"
#include "SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// A title is read into a buffer of 254 characters, terminator included.
constexpr int kTitleCharacters = 253;
// Time for closed reader windows to go before the new reader starts.
constexpr unsigned long kAfterCloseMs = 150;

} // namespace

TfMain::TfMain(const QStringList& arguments, TopLevelWindows& windows, std::function<void()> terminate,
               QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
    , m_arguments(arguments)
    , m_windows(windows)
    , m_terminate(std::move(terminate))
{
    setObjectName(QStringLiteral("fMain"));
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    if (LaunchHelp() == -1)
        m_terminate();
}

int TfMain::LaunchHelp()
{
    BasePath = QDir::currentPath();
    if (BasePath.endsWith(QLatin1Char('/')))
        BasePath.chop(1);

    const QString documentationFolder = BasePath + QLatin1Char('/') + helptexts::kDocumentationFolder;
    if (!QFileInfo(documentationFolder).isDir()) {
        ShowLoadError(helptexts::kNoDocumentationFolder);
        return -1;
    }
    const QString readerPath = BasePath + QLatin1Char('/') + helptexts::kReaderProgram;
    if (!QFileInfo(readerPath).isFile()) {
        ShowLoadError(helptexts::kNoReaderProgram);
        return -1;
    }

    CloseReaderWindows();

    if (LoadResourceTable() == -1)
        return -1;
    if (m_arguments.isEmpty()) {
        ShowLoadError(helptexts::kMissingArguments);
        return -1;
    }
    const std::optional<int> language = launcharguments::LanguageIndex(m_arguments.at(0));
    if (!language) {
        ShowLoadError(helptexts::kInvalidArguments);
        return -1;
    }
    if (*language >= kLanguageRows || Languages[static_cast<size_t>(*language)].DocFile.isEmpty()) {
        ShowLoadError(helptexts::kNoHelpfile);
        return -1;
    }
    const T_LANGUAGE& row = Languages[static_cast<size_t>(*language)];
    const QString manualPath = documentationFolder + row.DocFile;
    if (!QFileInfo(manualPath).isFile()) {
        ShowLoadError(helptexts::ManualMissing(manualPath));
        return -1;
    }
    const std::optional<int> chapter = launcharguments::ChapterId(m_arguments.value(1));
    if (!chapter || *chapter < 0 || *chapter >= kChapterIds) {
        ShowLoadError(helptexts::kNoChapter);
        return -1;
    }

    StartReader(readerPath, helptexts::kDocumentationFolder + row.DocFile,
                row.ChapterTarget[static_cast<size_t>(*chapter)], m_arguments.at(0).mid(6, 2));
    m_terminate();
    return 0;
}

void TfMain::StartReader(const QString& readerPath, const QString& relativeManual, int page,
                         const QString& languageDigits)
{
    if (IsWindows2000()) {
        // The old system's path opens the manual without a page.
        const platform::ProcessRequest legacy{helptexts::kLegacyReaderProgram, {relativeManual}, QString()};
        if (!platform::Processes().StartDetached(legacy)) {
            platform::MessageBoxRequest box;
            box.text = helptexts::kLegacyReaderMissing;
            box.caption = helptexts::kPlainCaption;
            box.owner = this;
            platform::Dialogs().ShowMessage(box);
        }
        return;
    }
    // The relative manual path is resolved by the reader in the folder it
    // inherits from the launcher.
    const platform::ProcessRequest reader{readerPath,
                                          {relativeManual, QString::number(page)},
                                          BasePath,
                                          {helptexts::kReaderLanguageVariable + QLatin1Char('=') + languageDigits}};
    if (!platform::Processes().StartDetached(reader))
        ShowLoadError(helptexts::kReaderStartFailed);
}

int TfMain::LoadResourceTable()
{
    QFile table(BasePath + QLatin1Char('/') + helptexts::kTableFile);
    if (!QFileInfo(table.fileName()).isFile()) {
        ShowLoadError(helptexts::TableMissing(BasePath));
        return -1;
    }
    if (!table.open(QIODevice::ReadOnly)) {
        // Present but unreadable: as good as missing for the launcher.
        ShowLoadError(helptexts::TableMissing(BasePath));
        return -1;
    }
    const TableReadResult read = ResourceTableReader::Read(table, Languages);
    if (read.result != 0)
        ShowLoadError(read.errorText);
    return read.result;
}

void TfMain::CloseReaderWindows()
{
    for (const qint64 window : m_windows.Enumerate())
        CloseReaderWindow(window);
    QThread::msleep(kAfterCloseMs);
}

void TfMain::CloseReaderWindow(qint64 window)
{
    const QString title = m_windows.Title(window).left(kTitleCharacters);
    if (title.contains(helptexts::kReaderTitleFragment))
        m_windows.CloseAndWait(window);
}

void TfMain::ShowLoadError(const QString& text)
{
    platform::MessageBoxRequest box;
    box.text = text + helptexts::kErrorSuffix;
    box.caption = helptexts::kErrorCaption;
    box.icon = platform::BoxIcon::Error;
    box.owner = this;
    box.modality = platform::Modality::Application;
    platform::Dialogs().ShowMessage(box);
}

bool TfMain::IsWindows2000() const
{
    const platform::OsVersion version = platform::System().GetOsVersion();
    return version.major == 5 && version.minor == 0;
}
