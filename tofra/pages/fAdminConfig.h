#pragma once
// The product management page: the sensor's products in a tree and the
// operations on them. Every operation ends in one command to the command
// thread; the dispatcher refreshes the page when the result arrives. The
// members below the constructor are the arguments of the product commands,
// which the command thread reads.

#include <QFrame>
#include <QIcon>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class cRessource;

// One question of the one-line input dialog.
struct T_TextQuestion {
    QString caption;
    QString label;
    QString initialText;
};

// The images of the tree and their size.
struct T_ImageList {
    QSize size{18, 18};
    std::vector<QIcon> images;
};

class VizAdminConfig : public QFrame {
    Q_OBJECT
public:
    explicit VizAdminConfig(QWidget* parent = nullptr);

    int SelectedSlot = 0; // 1-based
    QString SelectedName;
    int CopyTargetSlot = 0; // 0-based
    QString TransferFile;
    QString RootText;
    QString NewName;
    std::uint8_t bActivateOnly = 0;
    // A new product's task wizard is running.
    std::uint8_t bNewProduct = 0;
    bool bFilling = false;

    // Set by the language texts.
    QString InputCaption;
    QString SlotLabel;
    QString NameLabel;
    QString RenameCaption;
    QString RenameLabel;
    QString DuplicateCaption;
    QString DuplicateLabel;
    QString DeleteText;
    QString DeleteCaption;

    // Shows the input dialog and returns its modal result: 1 (OK) with the
    // answer as typed, or 2 (Cancel) with an empty one. Replaceable, so that
    // nothing modal blocks a test.
    std::function<int(const T_TextQuestion&, QString* answer)> AskText;

    // Rebuilds the tree from the sensor's data and the product table.
    void FillTree();
    // Selection kind 0 or 1: nothing or the root; 2 or 3: a product (3 also
    // Rename).
    void UpdateButtons(int kind);
    void DisableButtons();
    // "slot : name" of a product node: 0, or -1 when the slot is no integer
    // (then slot and name are left as they were).
    static int ParseProductNode(const QString& nodeText, int* slot, QString* name);
    // The text before " [", or the whole text without a "[".
    static QString StripNodeSuffix(const QString& text);
    // An integer from 1 to the sensor's product count.
    static bool IsValidSlotNumber(const QString& text, int productCount);

    // The image list of the tree, set by the main window from the graphics
    // library: root, product, active product, and the two looks under
    // external product switching.
    void SetImageList(int iconSize, const std::vector<QIcon>& images);
    void SetTransferGlyphs(const QIcon& upload, const QIcon& download);
    // The texts beyond the plain captions: the two transfer buttons wrapped
    // at 16 characters a line, and the texts of the page's questions.
    void ApplyLanguageTexts(const cRessource& texts);

    void ctrlBtnNewClick();
    void ctrlBtnActivateClick();
    void ctrlBtnEditClick();
    void ctrlBtnRenameClick();
    void ctrlBtnDuplicateClick();
    void ctrlBtnDeleteClick();
    void ctrlBtnUploadClick();
    void ctrlBtnDownloadClick();
    void ctrlBtnHelpClick();
    // Any mouse button on the tree; position in the tree's viewport.
    void ctrlTreeConfigsMouseDown(Qt::MouseButton button, const QPoint& position);

    QFrame* ctrlPanAdminConfig = nullptr;
    QPushButton* ctrlBtnNew = nullptr;
    QPushButton* ctrlBtnActivate = nullptr;
    QPushButton* ctrlBtnEdit = nullptr;
    QPushButton* ctrlBtnRename = nullptr;
    QPushButton* ctrlBtnDuplicate = nullptr;
    QPushButton* ctrlBtnDelete = nullptr;
    QPushButton* ctrlBtnUpload = nullptr;
    QPushButton* ctrlBtnDownload = nullptr;
    QPushButton* ctrlBtnHelp = nullptr;
    QTreeWidget* ctrlTreeConfigs = nullptr;
    T_ImageList ctrlImgList;
    QMenu* ctrlMnuPopup = nullptr;
    QAction* mNew = nullptr;
    QAction* mActivate = nullptr;
    QAction* mEdit = nullptr;
    QAction* mRename = nullptr;
    QAction* mDuplicate = nullptr;
    QAction* mDelete = nullptr;
    QAction* mUpload = nullptr;
    QAction* mDownload = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A button, its menu item and its tool button in the main window.
    enum class Role { New, Activate, Edit, Rename, Duplicate, Delete, Upload, Download };

    void BuildForm();
    void EnableRole(Role role, bool on);
    QToolButton* MainToolButton(Role role) const;
    QIcon Image(int index) const;
    // The selection rules of a mouse press, also for a selection moved by the
    // keyboard (no button, no menu).
    void SelectNode(QTreeWidgetItem* item, Qt::MouseButton button, const QPoint& position);
    void OpenPopup(const QPoint& position);

    // The slot and name questions of New and Download; with both answered,
    // SelectedSlot and SelectedName hold them and the task buttons are reset.
    // False when the user ended the questions or no slot is free.
    bool AskSlotAndName();
    int AskFreeSlot(int firstFree);
    QString AskProductName(int slot);
    int Ask(const QString& caption, const QString& label, const QString& initialText, QString* answer);
    bool ExternalSwitching() const;

    // Set while the mouse handler moves the selection itself.
    bool m_selecting = false;
    // The selection is a product the operations may act on: a node below
    // the sensor whose text gave a slot and a name. Without it the product
    // operations send nothing, whatever SelectedSlot still holds.
    bool m_productSelected = false;
};
