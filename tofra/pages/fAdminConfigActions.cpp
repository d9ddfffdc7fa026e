// The product operations of the page. Each asks what it needs, checks the
// answers, and hands one command to the command thread; none waits for the
// result. While another command is pending or running an operation does
// nothing: the single command slot would otherwise be overwritten. The
// operations on a product act only while a product is selected.

#include "fAdminConfig.h"

#include "CommandCodes.h"
#include "DialogService.h"
#include "PagePattern.h"
#include "ProductPageRules.h"
#include "ResultCodes.h"
#include "cMisc.h"
#include "fInputDialog.h"
#include "fMain.h"
#include "fSensorConfig.h"

namespace {

// The ids below are the page texts read through PageText and the help topic given to
// StartHelpLauncher. kModalOk is the modal result that Ask and its callers treat as an answered
// question, the same 1 that AskText returns for OK.
constexpr int kTextDefaultProductName = 2621;
constexpr int kTextSaveProductTitle = 3309;
constexpr int kTextLoadProductTitle = 3310;
constexpr int kTextProductFilter = 3311;
constexpr int kTextProductExtension = 3312;
constexpr int kTextNewProductHint = 3630;
constexpr int kTextEditProductHint = 3631;
constexpr int kTextNoFreeSlot = 3928;
constexpr int kHelpTopicProducts = 27;
constexpr int kModalOk = 1;

// Upload passes save = true and Download passes save = false, and each passes its own title. The
// filter and the extension come from the same page texts for both.
platform::FileDialogRequest ProductFileRequest(bool save, int titleId, QWidget* owner)
{
    platform::FileDialogRequest request;
    request.save = save;
    request.caption = PageText(titleId);
    request.filter = PageText(kTextProductFilter);
    request.extension = PageText(kTextProductExtension);
    request.owner = owner;
    return request;
}

} // namespace

int VizAdminConfig::Ask(const QString& caption, const QString& label, const QString& initialText, QString* answer)
{
    // The answer is cleared first, so every path that does not reach an OK branch returns an empty
    // answer.
    answer->clear();
    const T_TextQuestion question{caption, label, initialText};
    // When the AskText hook is set it answers alone and no dialog is built.
    if (AskText)
        return AskText(question, answer);
    VizInputDialog dialog(cfMain, question.caption, question.label, question.initialText);
    const int result = dialog.exec();
    // The typed text is copied only on OK. A cancelled dialog leaves the answer empty.
    if (result == kModalOk)
        *answer = dialog.InputText;
    return result;
}

int VizAdminConfig::AskFreeSlot(int firstFree)
{
    VizMain& main = *cfMain;
    // FirstFreeSlot counts from 0 and the question counts from 1. So a firstFree of 2 proposes
    // "3". Every error asks again with this same proposal, not with the rejected text.
    const QString proposal = QString::number(firstFree + 1);
    for (;;) {
        QString answer;
        // Cancel or an emptied field ends the questions with 0, which AskSlotAndName reads as
        // "stop".
        if (Ask(InputCaption, SlotLabel, proposal, &answer) != kModalOk || answer.isEmpty())
            return 0;
        if (!IsValidSlotNumber(answer, main.Data.ProductCount())) {
            main.Error.ShowError(kResultBadSlot);
            continue;
        }
        const int number = answer.trimmed().toInt();
        // The text was already accepted as an integer in range, so it is trimmed before toInt.
        // Then number - 1 turns it back into the 0-based slot that ConfigManager uses.
        if (!main.ConfigManager.IsEmptySlot(number - 1)) {
            main.Error.ShowError(kResultSlotInUse);
            continue;
        }
        return number;
    }
}

QString VizAdminConfig::AskProductName(int slot)
{
    VizMain& main = *cfMain;
    const cConfigManager& products = main.ConfigManager;
    // The proposal is the default name text plus the slot number. The lambda tells
    // DefaultProductName which names are already held.
    const QString proposal = DefaultProductName(PageText(kTextDefaultProductName) + QString::number(slot),
                                                [&products](const QString& name) { return products.Contains(name); });
    for (;;) {
        QString answer;
        if (Ask(InputCaption, NameLabel, proposal, &answer) != kModalOk)
            return QString();
        const QString name = WithoutTrailingBlanks(answer);
        // Trailing blanks are dropped before this test, so an answer of only blanks ends the
        // questions like a cancel.
        if (name.isEmpty())
            return QString();
        // A name refused here is asked for again, and none of the checks below run on it.
        if (RefuseCharBeyondCodePage(name))
            continue;
        const bool held = products.Contains(name);
        const int form = CheckProductName(name);
        // A name both held and badly formed shows both messages.
        if (held)
            main.Error.ShowError(kResultNameInUse);
        if (form != 0)
            main.Error.ShowError(form);
        // Only a name that is neither held nor badly formed leaves the loop. Either fault asks
        // again.
        if (!held && form == 0)
            return name;
    }
}

bool VizAdminConfig::AskSlotAndName()
{
    VizMain& main = *cfMain;
    // Its buttons are not offered then; a way round them finds no slot either.
    if (!main.ConfigManager.ListRead())
        return false;
    const bool external = ExternalSwitching();
    // The switching mode decides both how FirstFreeSlot searches and which of the two messages is
    // shown when no slot is free.
    const int firstFree = main.ConfigManager.FirstFreeSlot(external);
    if (firstFree == -1) {
        main.Error.ShowError(external ? kResultNoFreeSwitchedSlot : kResultNoFreeSlot);
        return false;
    }
    // The slot is asked before the name because the name proposal is built from the slot number.
    const int slot = AskFreeSlot(firstFree);
    if (slot == 0)
        return false;
    const QString name = AskProductName(slot);
    if (name.isEmpty())
        return false;
    // The command works on the slot the user chose.
    SelectedSlot = slot;
    SelectedName = name;
    main.TaskButtons.DisableAll();
    main.TaskButtons.Reset();
    return true;
}

void VizAdminConfig::ctrlBtnNewClick()
{
    // bNewProduct blocks a second New while a new product's task wizard runs. It is set only after
    // the questions are answered, so a cancelled New leaves it 0.
    if (!cfMain || bNewProduct || CommandBusy())
        return;
    VizMain& main = *cfMain;
    if (!AskSlotAndName())
        return;
    main.UIControl.EnableNavigation(true);
    bNewProduct = 1;
    bActivateOnly = 0;
    main.UIControl.SetStatusHint(kTextNewProductHint);
    // New, Edit and Activate all send MSG_ACTIVATECONFIG. bActivateOnly tells them apart for the
    // command thread: 1 for Activate, 0 for New and Edit.
    HandOverCommand(MSG_ACTIVATECONFIG);
}

void VizAdminConfig::ctrlBtnActivateClick()
{
    if (!cfMain || !m_productSelected || CommandBusy())
        return;
    bActivateOnly = 1;
    HandOverCommand(MSG_ACTIVATECONFIG);
}

void VizAdminConfig::ctrlBtnEditClick()
{
    if (!cfMain || !m_productSelected || CommandBusy())
        return;
    bActivateOnly = 0;
    cfMain->UIControl.SetStatusHint(kTextEditProductHint);
    HandOverCommand(MSG_ACTIVATECONFIG);
}

void VizAdminConfig::ctrlBtnRenameClick()
{
    if (!cfMain || !m_productSelected || CommandBusy())
        return;
    // NewName is cleared first so that an abandoned rename leaves nothing from an earlier one.
    NewName.clear();
    for (;;) {
        QString answer;
        const int result = Ask(RenameCaption, RenameLabel, QString(), &answer);
        const QString name = WithoutTrailingBlanks(answer);
        // Cancel, an empty answer, or the current name all end without a command. For example,
        // "Line A " trims to "Line A", which is the selected name, so nothing is sent.
        if (result != kModalOk || name.isEmpty() || name == SelectedName)
            return;
        NewName = name;
        if (RefuseCharBeyondCodePage(NewName))
            continue;
        const int form = CheckProductName(NewName);
        // A badly formed name shows its message and the question repeats. Only a well-formed name
        // reaches the command.
        if (form == 0)
            break;
        cfMain->Error.ShowError(form);
    }
    HandOverCommand(MSG_RENAMECONFIG);
}

void VizAdminConfig::ctrlBtnDuplicateClick()
{
    if (!cfMain || !m_productSelected || CommandBusy())
        return;
    const cConfigManager& products = cfMain->ConfigManager;
    // The copy goes to the first free 0-based slot, searched without external switching. A result
    // of -1 shows information and sends nothing.
    CopyTargetSlot = products.FirstFreeSlot(false);
    if (CopyTargetSlot == -1) {
        cfMain->Error.ShowInformation(PageText(kTextNoFreeSlot));
        return;
    }
    NewName.clear();
    for (;;) {
        QString answer;
        const int result = Ask(DuplicateCaption, DuplicateLabel, QString(), &answer);
        const QString name = WithoutTrailingBlanks(answer);
        if (result != kModalOk || name.isEmpty())
            return;
        NewName = name;
        if (RefuseCharBeyondCodePage(NewName))
            continue;
        const int form = CheckProductName(NewName);
        const bool held = products.Contains(NewName);
        if (form != 0)
            cfMain->Error.ShowError(form);
        if (held)
            cfMain->Error.ShowError(kResultNameInUse);
        // A well-formed name that is already held shows its message and ends Duplicate without a
        // command. A badly formed name, whether held or not, asks again.
        if (form == 0 && held)
            return;
        if (form == 0)
            break;
    }
    HandOverCommand(MSG_DUPLICATECONFIG);
}

void VizAdminConfig::ctrlBtnDeleteClick()
{
    if (!cfMain || !m_productSelected || CommandBusy())
        return;
    platform::MessageBoxRequest question;
    question.text = DeleteText;
    question.caption = DeleteCaption;
    question.icon = platform::BoxIcon::Question;
    question.buttons = platform::BoxButtons::YesNo;
    question.defaultButton = platform::BoxAnswer::No;
    question.owner = this;
    if (platform::Dialogs().ShowMessage(question) != platform::BoxAnswer::Yes) {
        // The default answer is No. Any answer other than Yes resets the buttons as for selection
        // kind 1 and sends nothing.
        UpdateButtons(1);
        return;
    }
    // The interface is unlocked before the command is handed over.
    cfMain->UnlockUserInterface();
    HandOverCommand(MSG_DELETECONFIG);
}

void VizAdminConfig::ctrlBtnUploadClick()
{
    if (!cfMain || !m_productSelected || CommandBusy())
        return;
    TransferFile = platform::Dialogs().ChooseFile(ProductFileRequest(true, kTextSaveProductTitle, this));
    // An empty file name means the file dialog was left. Nothing is disabled and nothing is sent.
    if (TransferFile.isEmpty())
        return;
    DisableButtons();
    cfMain->cfSensorConfig->DisableCommonTab();
    HandOverCommand(MSG_DOWNLOADCONFIG);
}

void VizAdminConfig::ctrlBtnDownloadClick()
{
    // Download needs no selected product, because it asks for its own slot and name.
    if (!cfMain || CommandBusy())
        return;
    VizMain& main = *cfMain;
    TransferFile = platform::Dialogs().ChooseFile(ProductFileRequest(false, kTextLoadProductTitle, this));
    if (TransferFile.isEmpty())
        return;
    // The file is checked before any question. An unreadable file shows its own page text, and any
    // other non-zero result shows that result's text.
    const int file = CheckProductFile(TransferFile);
    if (file == kTextProductFileUnreadable) {
        main.Error.ShowInformation(PageText(kTextProductFileUnreadable));
        return;
    }
    if (file != 0) {
        main.Error.ShowInformation(PageResultText(file));
        return;
    }
    if (!AskSlotAndName())
        return;
    // Unlike New, which enables navigation, Download disables it along with the page's buttons and
    // the common tab while the transfer runs.
    main.UIControl.EnableNavigation(false);
    DisableButtons();
    main.cfSensorConfig->DisableCommonTab();
    HandOverCommand(MSG_UPLOADCONFIG);
}

void VizAdminConfig::ctrlBtnHelpClick()
{
    if (cfMain)
        cfMain->StartHelpLauncher(kHelpTopicProducts);
}
