// The product page's form, its tree and which operations it offers for the
// selection. The operations themselves are in fAdminConfigActions.cpp.

#include "fAdminConfig.h"

#include "FormKit.h"
#include "PagePattern.h"
#include "ProductPageRules.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fMain.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Language text numbers for the transfer captions, the input and delete dialogs, and the external
// switching suffix.
constexpr int kTextUpload = 2604;
constexpr int kTextDownload = 2605;
constexpr int kTextSlotLabel = 2609;
constexpr int kTextInputCaption = 2610;
constexpr int kTextNameLabel = 2611;
constexpr int kTextDeleteCaption = 2612;
constexpr int kTextDeleteQuestion = 2613;
constexpr int kTextRenameCaption = 2614;
constexpr int kTextDuplicateCaption = 2615;
constexpr int kTextNewNameLabel = 2616;
constexpr int kTextExternalSwitching = 2626;

constexpr int kTreeIndent = 23;
// Upload and download captions are wrapped at 16 characters per line so they fit their taller
// buttons.
constexpr int kCaptionLineWidth = 16;
// Appended to the label texts, e.g. "X" becomes "X : ".
const QString kLabelEnd = QStringLiteral(" : ");

} // namespace

VizAdminConfig::VizAdminConfig(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfAdminConfig"));
    BuildForm();
}

void VizAdminConfig::BuildForm()
{
    ctrlPanAdminConfig = Place(new QFrame(this), "ctrlPanAdminConfig", 0, 0, 498, 370);
    ctrlPanAdminConfig->setFrameShape(QFrame::Panel);
    ctrlPanAdminConfig->setFrameShadow(QFrame::Raised);
    QFrame* panel = ctrlPanAdminConfig;
    ctrlBtnNew = MakeButton(panel, "ctrlBtnNew", 8, 24, 121, 25);
    ctrlBtnActivate = MakeButton(panel, "ctrlBtnActivate", 8, 56, 121, 25);
    ctrlBtnEdit = MakeButton(panel, "ctrlBtnEdit", 8, 88, 121, 25);
    ctrlBtnRename = MakeButton(panel, "ctrlBtnRename", 8, 120, 121, 25);
    ctrlBtnDuplicate = MakeButton(panel, "ctrlBtnDuplicate", 8, 152, 121, 25);
    ctrlBtnDelete = MakeButton(panel, "ctrlBtnDelete", 8, 184, 121, 25);
    ctrlBtnUpload = MakeButton(panel, "ctrlBtnUpload", 8, 216, 121, 41);
    ctrlBtnDownload = MakeButton(panel, "ctrlBtnDownload", 8, 264, 121, 41);
    ctrlBtnHelp = MakeButton(panel, "ctrlBtnHelp", 8, 328, 121, 25);
    // Duplicate, upload, download and help start enabled; the UpdateButtons call in FillTree sets
    // the real state.
    for (QPushButton* button : {ctrlBtnNew, ctrlBtnActivate, ctrlBtnEdit, ctrlBtnRename, ctrlBtnDelete})
        button->setEnabled(false);
    for (QPushButton* button : {ctrlBtnUpload, ctrlBtnDownload})
        button->setIconSize(QSize(20, 20));

    ctrlTreeConfigs = Place(new QTreeWidget(panel), "ctrlTreeConfigs", 142, 24, 333, 329);
    ctrlTreeConfigs->setHeaderHidden(true);
    ctrlTreeConfigs->setColumnCount(1);
    ctrlTreeConfigs->setIndentation(kTreeIndent);
    ctrlTreeConfigs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ctrlTreeConfigs->setSelectionMode(QAbstractItemView::SingleSelection);
    ctrlTreeConfigs->setIconSize(ctrlImgList.size);
    // Presses land on the viewport rather than on the tree itself, so the filter goes on the
    // viewport.
    ctrlTreeConfigs->viewport()->installEventFilter(this);

    ctrlMnuPopup = new QMenu(this);
    ctrlMnuPopup->setObjectName(QStringLiteral("ctrlMnuPopup"));
    auto item = [this](const char* name, QPushButton* button) {
        QAction* action = ctrlMnuPopup->addAction(QString());
        action->setObjectName(QLatin1String(name));
        // A menu item does what its button does.
        connect(action, &QAction::triggered, button, [button] { button->click(); });
        return action;
    };
    mNew = item("mNew", ctrlBtnNew);
    mActivate = item("mActivate", ctrlBtnActivate);
    mEdit = item("mEdit", ctrlBtnEdit);
    mRename = item("mRename", ctrlBtnRename);
    mDuplicate = item("mDuplicate", ctrlBtnDuplicate);
    mDelete = item("mDelete", ctrlBtnDelete);
    mUpload = item("mUpload", ctrlBtnUpload);
    mDownload = item("mDownload", ctrlBtnDownload);

    connect(ctrlBtnNew, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnNewClick);
    connect(ctrlBtnActivate, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnActivateClick);
    connect(ctrlBtnEdit, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnEditClick);
    connect(ctrlBtnRename, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnRenameClick);
    connect(ctrlBtnDuplicate, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnDuplicateClick);
    connect(ctrlBtnDelete, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnDeleteClick);
    connect(ctrlBtnUpload, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnUploadClick);
    connect(ctrlBtnDownload, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnDownloadClick);
    connect(ctrlBtnHelp, &QPushButton::clicked, this, &VizAdminConfig::ctrlBtnHelpClick);
    // The keyboard moves the selection too; the operations must act on the
    // product the user sees selected, not on the one clicked before.
    connect(ctrlTreeConfigs, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // Ignored while FillTree rebuilds and while SelectNode sets the current item itself;
        // otherwise SelectNode would run again from inside itself. A cleared (null) current item
        // is ignored too.
        if (!bFilling && !m_selecting && current)
            SelectNode(current, Qt::NoButton, QPoint());
    });
}

void VizAdminConfig::SetImageList(int iconSize, const std::vector<QIcon>& images)
{
    ctrlImgList.size = QSize(iconSize, iconSize);
    ctrlImgList.images = images;
    ctrlTreeConfigs->setIconSize(ctrlImgList.size);
}

void VizAdminConfig::SetTransferGlyphs(const QIcon& upload, const QIcon& download)
{
    ctrlBtnUpload->setIcon(upload);
    ctrlBtnDownload->setIcon(download);
}

QIcon VizAdminConfig::Image(int index) const
{
    // An index outside the list gives an empty icon, e.g. before SetImageList has been called.
    return index >= 0 && index < static_cast<int>(ctrlImgList.images.size())
        ? ctrlImgList.images[static_cast<std::size_t>(index)]
        : QIcon();
}

void VizAdminConfig::ApplyLanguageTexts(const cRessource& t)
{
    ctrlBtnUpload->setText(WrapLines(t.GetLanguageText(kTextUpload), kCaptionLineWidth));
    ctrlBtnDownload->setText(WrapLines(t.GetLanguageText(kTextDownload), kCaptionLineWidth));
    InputCaption = t.GetLanguageText(kTextInputCaption);
    SlotLabel = t.GetLanguageText(kTextSlotLabel) + kLabelEnd;
    NameLabel = t.GetLanguageText(kTextNameLabel) + kLabelEnd;
    RenameCaption = t.GetLanguageText(kTextRenameCaption);
    RenameLabel = t.GetLanguageText(kTextNewNameLabel) + kLabelEnd;
    DuplicateCaption = t.GetLanguageText(kTextDuplicateCaption);
    // Rename and duplicate share the same new-name text.
    DuplicateLabel = t.GetLanguageText(kTextNewNameLabel) + kLabelEnd;
    DeleteText = t.GetLanguageText(kTextDeleteQuestion);
    DeleteCaption = t.GetLanguageText(kTextDeleteCaption);
}

bool VizAdminConfig::ExternalSwitching() const
{
    // With no main window there is no external switching.
    return cfMain && cfMain->Data.bExtParamSwitching != 0;
}

void VizAdminConfig::FillTree()
{
    if (!cfMain)
        return;
    const VizMain& main = *cfMain;
    // bFilling is set for this scope. Together with the signal blocker, the rebuild does not
    // trigger SelectNode.
    FillGuard filling(bFilling);
    const QSignalBlocker blocker(ctrlTreeConfigs);
    // Stays -1 unless ActiveIndex writes an index.
    int active = -1;
    main.ConfigManager.ActiveIndex(&active);
    const bool external = ExternalSwitching();
    RootText = ProductRootText(main.Data.GetName(), main.Data.GetLocation());
    const QString suffix = QStringLiteral(" [") + PageText(kTextExternalSwitching) + QLatin1Char(']');

    ctrlTreeConfigs->clear();
    // Clearing the tree drops any product selection.
    m_productSelected = false;
    auto* root = new QTreeWidgetItem(ctrlTreeConfigs, QStringList(RootText));
    root->setIcon(0, Image(kImageRoot));
    // A slot whose name can't be read or is empty gets no node. Nodes show slot + 1, so slot 0
    // appears as 1.
    for (int slot = 0; slot < main.Data.ProductCount(); ++slot) {
        QString name;
        if (main.ConfigManager.NameOf(slot, &name) != 0 || name.isEmpty())
            continue;
        auto* node = new QTreeWidgetItem(root, QStringList(ProductNodeText(slot + 1, name, external, suffix)));
        node->setIcon(0, Image(ProductNodeImage(slot, active, external)));
    }
    ctrlTreeConfigs->expandAll();
    ctrlTreeConfigs->setCurrentItem(root);
    // The root is current, so the buttons are set as for the root (kind 1).
    UpdateButtons(1);
}

void VizAdminConfig::ctrlTreeConfigsMouseDown(Qt::MouseButton button, const QPoint& position)
{
    ctrlTreeConfigs->setFocus(Qt::MouseFocusReason);
    SelectNode(ctrlTreeConfigs->itemAt(position), button, position);
}

void VizAdminConfig::SelectNode(QTreeWidgetItem* item, Qt::MouseButton button, const QPoint& position)
{
    m_selecting = true;
    m_productSelected = false;
    // 0 for nothing selected, 1 for the root, 3 for a product; UpdateButtons also accepts 2.
    int kind = 0;
    if (!item) {
        // A click on empty space makes the root current but leaves kind 0.
        ctrlTreeConfigs->setCurrentItem(ctrlTreeConfigs->topLevelItem(0));
    } else if (!item->parent()) {
        // The top node is the sensor, also when it holds no product.
        ctrlTreeConfigs->setCurrentItem(item);
        m_selecting = false;
        UpdateButtons(1);
        if (button == Qt::RightButton)
            OpenPopup(position);
        return;
    } else {
        ctrlTreeConfigs->setCurrentItem(item);
        int slot = 0;
        QString name;
        // The slot and name are read back from the node's text with the " [..]" suffix removed. If
        // that fails, or the name is empty, kind stays 0.
        if (ParseProductNode(item->text(0), &slot, &name) == 0 && !StripNodeSuffix(name).isEmpty()) {
            SelectedSlot = slot;
            SelectedName = StripNodeSuffix(name);
            kind = 3;
            m_productSelected = true;
        }
        // Under external switching only the first four slots may be worked on.
        if (m_productSelected && ExternalSwitching() && SelectedSlot > 4) {
            ctrlTreeConfigs->clearSelection();
            ctrlTreeConfigs->setCurrentItem(nullptr);
            kind = 0;
            m_productSelected = false;
        }
    }
    // Cleared before UpdateButtons and the popup, so later current-item changes are handled again.
    m_selecting = false;
    UpdateButtons(kind);
    if (button == Qt::RightButton)
        OpenPopup(position);
}

void VizAdminConfig::OpenPopup(const QPoint& position)
{
    // Not exec(): the page never waits, and the menu's item runs the action.
    ctrlMnuPopup->popup(ctrlTreeConfigs->viewport()->mapToGlobal(position));
}

bool VizAdminConfig::eventFilter(QObject* watched, QEvent* event)
{
    // Double clicks are swallowed too, so the tree neither selects nor expands on them.
    if (watched == ctrlTreeConfigs->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // The press is handled here whole: the tree's own handling would
        // select the node again after the rules have refused it.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress)
            ctrlTreeConfigsMouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

QToolButton* VizAdminConfig::MainToolButton(Role role) const
{
    if (!cfMain)
        return nullptr;
    switch (role) {
    // The main window's tool bar button for the same operation; roles with no such button give
    // null.
    case Role::New: return cfMain->ctrlBtnNewParam;
    case Role::Delete: return cfMain->ctrlBtnDelParam;
    case Role::Upload: return cfMain->ctrlBtnLoadFromDevice;
    case Role::Download: return cfMain->ctrlBtnStoreToDevice;
    default: return nullptr;
    }
}

void VizAdminConfig::EnableRole(Role role, bool on)
{
    struct Controls {
        QPushButton* button;
        QAction* item;
    };
    const Controls controls[] = {
        {ctrlBtnNew, mNew},           {ctrlBtnActivate, mActivate}, {ctrlBtnEdit, mEdit},
        {ctrlBtnRename, mRename},     {ctrlBtnDuplicate, mDuplicate}, {ctrlBtnDelete, mDelete},
        {ctrlBtnUpload, mUpload},     {ctrlBtnDownload, mDownload},
    };
    // The table is indexed by the role's value, so its order must match Role's declared order.
    const Controls& c = controls[static_cast<int>(role)];
    c.button->setEnabled(on);
    c.item->setEnabled(on);
    if (QToolButton* tool = MainToolButton(role))
        tool->setEnabled(on);
}

void VizAdminConfig::DisableButtons()
{
    // Help and duplicate are not switched off here; UpdateButtons sets duplicate through its role.
    for (QPushButton* button :
         {ctrlBtnNew, ctrlBtnActivate, ctrlBtnEdit, ctrlBtnRename, ctrlBtnDelete, ctrlBtnUpload, ctrlBtnDownload})
        button->setEnabled(false);
    for (Role role : {Role::New, Role::Delete, Role::Upload, Role::Download})
        if (QToolButton* tool = MainToolButton(role))
            tool->setEnabled(false);
}

void VizAdminConfig::UpdateButtons(int kind)
{
    // Everything off first, New always on, then the rest by kind; the slot and list checks after
    // that can only switch roles off.
    DisableButtons();
    EnableRole(Role::New, true);
    // With nothing or the root selected, only download is offered among the transfers and every
    // product action is off.
    if (kind == 0 || kind == 1) {
        EnableRole(Role::Upload, false);
        EnableRole(Role::Download, true);
        for (Role role : {Role::Activate, Role::Edit, Role::Rename, Role::Delete, Role::Duplicate})
            EnableRole(role, false);
    } else if (kind == 2 || kind == 3) {
        EnableRole(Role::Upload, true);
        EnableRole(Role::Download, false);
        for (Role role : {Role::Activate, Role::Edit, Role::Delete, Role::Duplicate})
            EnableRole(role, true);
        EnableRole(Role::Rename, kind == 3);
    }
    if (!cfMain)
        return;
    const cConfigManager& products = cfMain->ConfigManager;
    // Under external switching activation is never offered. With no free slot, download, new and
    // duplicate are off too.
    if (ExternalSwitching()) {
        EnableRole(Role::Activate, false);
        if (products.FirstFreeSlot(true) == -1)
            for (Role role : {Role::Download, Role::New, Role::Duplicate})
                EnableRole(role, false);
    } else if (products.FirstFreeSlot(false) == -1) {
        EnableRole(Role::Duplicate, false);
    }
    // A list that was not read shows every slot free, the active one too.
    if (!products.ListRead())
        for (Role role : {Role::Download, Role::New, Role::Duplicate})
            EnableRole(role, false);
}

int VizAdminConfig::ParseProductNode(const QString& nodeText, int* slot, QString* name)
{
    // Example: "3: Base [x]" gives slot 3 and name "Base [x]"; StripNodeSuffix then gives "Base".
    const int colon = nodeText.indexOf(QLatin1Char(':'));
    const QString slotPart = WithoutTrailingBlanks(colon < 0 ? nodeText : nodeText.left(colon));
    bool ok = false;
    const int number = slotPart.toInt(&ok);
    // A text that is no product node (the sensor's) changes neither output.
    if (!ok)
        return -1;
    QString namePart = colon < 0 ? QString() : nodeText.mid(colon + 1);
    // Blanks after the colon are dropped.
    while (namePart.startsWith(QLatin1Char(' ')))
        namePart.remove(0, 1);
    *slot = number;
    *name = namePart;
    return 0;
}

QString VizAdminConfig::StripNodeSuffix(const QString& text)
{
    const int bracket = text.indexOf(QLatin1Char('['));
    if (bracket < 0)
        return text;
    // Cuts before the blank ahead of '['. A '[' at position 0 gives an empty text, which
    // SelectNode treats as no product.
    return text.left(qMax(0, bracket - 1));
}

bool VizAdminConfig::IsValidSlotNumber(const QString& text, int productCount)
{
    bool ok = false;
    // Surrounding blanks are ignored; e.g. with 4 products " 3 " is valid, and "0" or "5" are not.
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 1 && number <= productCount;
}
