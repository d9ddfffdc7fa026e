// The controls of the sensor page at their places and the handlers they
// call; their captions come with the language texts of the main window.

#include "fSensorConfig.h"

#include "FormKit.h"
#include "PageTabs.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Left edges of the four octet edits in each address row, each edit 29 wide. A dot sits in each
// gap, for example the first at 120 + 29 = 149.
constexpr int kOctetLefts[4] = {120, 156, 193, 228};
constexpr int kDotLefts[3] = {149, 185, 221};
// Three characters per octet. OctetEditChange moves focus on at length 3, which it tests itself.
constexpr int kOctetMaxLength = 3;

// Edits are 21 high unless asked otherwise, the same height MakeTitle centres its text on.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height = 21)
{
    return Place(new QLineEdit(parent), name, left, top, width, height);
}

// A row title, centred on the height of the controls beside it.
QLabel* MakeTitle(QWidget* parent, const char* name, int left, int top, int width)
{
    QLabel* label = MakeLabel(parent, name, left, top, width, 21);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The group is a child of owner, so it lives as long as the page. Because it is exclusive,
// checking one button releases the other, and ShowSwitchButtons relies on this.
void GroupPair(QObject* owner, QToolButton* on, QToolButton* off)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    group->addButton(on);
    group->addButton(off);
}

} // namespace

VizSensorConfig::VizSensorConfig(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfSensorConfig"));
    // BuildForm must run before ConnectHandlers, which connects to the controls it creates.
    BuildForm();
    ConnectHandlers();
}

void VizSensorConfig::BuildForm()
{
    ctrlPageCtrl = AddPageTabs(this, {"ctrlTabCommon", "ctrlTabGlobalSettings", "ctrlTabNetwork"});
    // The page control fills the 695 x 189 frame at 8, 8 (677 x 173).
    layout()->setContentsMargins(8, 8, 10, 8);
    // Widgets 0, 1 and 2 follow the order of the names given to AddPageTabs.
    ctrlTabCommon = ctrlPageCtrl->widget(0);
    ctrlTabGlobalSettings = ctrlPageCtrl->widget(1);
    ctrlTabNetwork = ctrlPageCtrl->widget(2);
    // The builders run after the tab pointers are stored, since each one places its controls on
    // its stored tab.
    BuildCommonTab();
    BuildGlobalSettingsTab();
    BuildNetworkTab();
}

void VizSensorConfig::BuildCommonTab()
{
    QWidget* tab = ctrlTabCommon;
    ctrlLabSensorName = MakeLabel(tab, "ctrlLabSensorName", 12, 16, 135, 17);
    ctrlLabSensorLoc = MakeLabel(tab, "ctrlLabSensorLoc", 12, 40, 135, 17);
    ctrlLabSWStatus = MakeLabel(tab, "ctrlLabSWStatus", 12, 64, 135, 17);
    ctrlEditSensorName = MakeEdit(tab, "ctrlEditSensorName", 150, 12, 253);
    ctrlEditSensorLoc = MakeEdit(tab, "ctrlEditSensorLoc", 150, 36, 253);
    ctrlEditSWStatus = MakeEdit(tab, "ctrlEditSWStatus", 150, 60, 65);
    // The version edit only displays; SetCommonTabEnabled leaves it out so it stays disabled.
    ctrlEditSWStatus->setEnabled(false);
    ctrlBtnAssign = MakeToolButton(tab, "ctrlBtnAssign", 150, 85, 253, 21);
    ctrlBtnAddToBookmark = MakeToolButton(tab, "ctrlBtnAddToBookmark", 150, 110, 253, 21);
}

void VizSensorConfig::BuildGlobalSettingsTab()
{
    QWidget* tab = ctrlTabGlobalSettings;
    ctrlLabDebTrigger = MakeTitle(tab, "ctrlLabDebTrigger", 12, 25, 215);
    ctrlBtnDebTriggerOn = MakeToolButton(tab, "ctrlBtnDebTriggerOn", 235, 25, 69, 21, true);
    ctrlBtnDebTriggerOff = MakeToolButton(tab, "ctrlBtnDebTriggerOff", 313, 25, 69, 21, true);
    ctrlLabExtParamSwitching = MakeTitle(tab, "ctrlLabExtParamSwitching", 12, 54, 215);
    ctrlBtnExtParamOn = MakeToolButton(tab, "ctrlBtnExtParamOn", 235, 54, 69, 21, true);
    ctrlBtnExtParamOff = MakeToolButton(tab, "ctrlBtnExtParamOff", 312, 54, 69, 21, true);
    ctrlLabLaserMode = MakeTitle(tab, "ctrlLabLaserMode", 12, 83, 215);
    ctrlBtnLaserModeOn = MakeToolButton(tab, "ctrlBtnLaserModeOn", 235, 83, 69, 21, true);
    ctrlBtnLaserModeOff = MakeToolButton(tab, "ctrlBtnLaserModeOff", 312, 83, 69, 21, true);
    // The laser pair is part of the form but never shown.
    for (QWidget* laser : std::initializer_list<QWidget*>{ctrlLabLaserMode, ctrlBtnLaserModeOn, ctrlBtnLaserModeOff})
        laser->setVisible(false);
    // Each pair has one button down, as the switch is.
    GroupPair(this, ctrlBtnDebTriggerOn, ctrlBtnDebTriggerOff);
    GroupPair(this, ctrlBtnExtParamOn, ctrlBtnExtParamOff);
    GroupPair(this, ctrlBtnLaserModeOn, ctrlBtnLaserModeOff);
}

void VizSensorConfig::BuildNetworkTab()
{
    // Three rows at tops 36, 60 and 84, each with a title, four octet edits and three dots, built
    // by one loop over the table below.
    QWidget* tab = ctrlTabNetwork;
    ctrlBtnDHCP = MakeToolButton(tab, "ctrlBtnDHCP", 120, 9, 137, 21, true);
    // Each row carries the addresses where its title and edits are stored, so the same loop fills
    // ctrlLabSensorIP and ctrlLblIP, then the subnet and gateway members.
    struct Row {
        const char* title;
        QLabel** label;
        std::array<QLineEdit*, 4>* edits;
        const char* names[4];
        int top;
    };
    const Row rows[] = {
        {"ctrlLabSensorIP", &ctrlLabSensorIP, &ctrlLblIP, {"ctrlLblIP1", "ctrlLblIP2", "ctrlLblIP3", "ctrlLblIP4"}, 36},
        {"ctrlLabSensorSubnet", &ctrlLabSensorSubnet, &ctrlLblSub,
         {"ctrlLblSub1", "ctrlLblSub2", "ctrlLblSub3", "ctrlLblSub4"}, 60},
        {"ctrlLabSensorGateway", &ctrlLabSensorGateway, &ctrlLblGate,
         {"ctrlLblGate1", "ctrlLblGate2", "ctrlLblGate3", "ctrlLblGate4"}, 84},
    };
    for (const Row& row : rows) {
        *row.label = MakeTitle(tab, row.title, 15, row.top, 100);
        for (int i = 0; i < 4; ++i) {
            QLineEdit* edit = MakeEdit(tab, row.names[i], kOctetLefts[i], row.top, 29);
            edit->setMaxLength(kOctetMaxLength);
            (*row.edits)[static_cast<std::size_t>(i)] = edit;
        }
        for (int left : kDotLefts) {
            // Dots have no object name and are stored nowhere; as children of the tab they live
            // with it.
            QLabel* dot = MakeTitle(tab, "", left, row.top, 6);
            dot->setText(QStringLiteral("."));
            QFont bold = dot->font();
            bold.setBold(true);
            dot->setFont(bold);
        }
    }
    ctrlLabXMLRPCPort = MakeTitle(tab, "ctrlLabXMLRPCPort", 312, 12, 100);
    ctrlLabVideoPort = MakeTitle(tab, "ctrlLabVideoPort", 312, 36, 100);
    ctrlLabMACAdress = MakeTitle(tab, "ctrlLabMACAdress", 312, 60, 100);
    ctrlEdit_XMLRPCPort = MakeEdit(tab, "ctrlEdit_XMLRPCPort", 416, 12, 61);
    ctrlEdit_VideoPort = MakeEdit(tab, "ctrlEdit_VideoPort", 416, 36, 61);
    ctrlEditMACAdress = MakeEdit(tab, "ctrlEditMACAdress", 416, 60, 165);
    // The MAC address is shown and never edited; ShowPorts fills it.
    ctrlEditMACAdress->setReadOnly(true);
    ctrlEditMACAdress->setEnabled(false);
    // A sunken line above the assign button separates it from the fields.
    auto* bevel = Place(new QFrame(tab), "Bevel1", 8, 114, 655, 2);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    ctrlBtnAssignNetworks = MakeToolButton(tab, "ctrlBtnAssignNetworks", 256, 121, 137, 21);

    // Tab order runs IP 1 to 4, subnet 1 to 4, gateway 1 to 4, then the XML-RPC and video ports.
    // This is the order of OctetEdits.
    const std::array<QLineEdit*, 12> octets = OctetEdits();
    QWidget* previous = octets[0];
    for (std::size_t i = 1; i < octets.size(); ++i) {
        QWidget::setTabOrder(previous, octets[i]);
        previous = octets[i];
    }
    QWidget::setTabOrder(previous, ctrlEdit_XMLRPCPort);
    QWidget::setTabOrder(ctrlEdit_XMLRPCPort, ctrlEdit_VideoPort);
}

std::array<QLineEdit*, 12> VizSensorConfig::OctetEdits() const
{
    // This order gives the indices of OctetEditChange and FieldEdit's neighbours: 0 to 3 IP, 4 to
    // 7 subnet, 8 to 11 gateway.
    return {ctrlLblIP[0],  ctrlLblIP[1],  ctrlLblIP[2],  ctrlLblIP[3],  ctrlLblSub[0],  ctrlLblSub[1],
            ctrlLblSub[2], ctrlLblSub[3], ctrlLblGate[0], ctrlLblGate[1], ctrlLblGate[2], ctrlLblGate[3]};
}

void VizSensorConfig::ConnectHandlers()
{
    // Only what the user does: fills from cData must not run these.
    connect(ctrlBtnAssign, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnAssignClick);
    connect(ctrlBtnAddToBookmark, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnAddToBookmarkClick);
    // textEdited fires only on typing, not on setText, so fills neither clear marks nor set the
    // dirty flag.
    connect(ctrlEditSensorName, &QLineEdit::textEdited, this, &VizSensorConfig::ctrlEditSensorNameChange);
    connect(ctrlEditSensorLoc, &QLineEdit::textEdited, this, &VizSensorConfig::ctrlEditSensorLocChange);
    connect(ctrlBtnDebTriggerOn, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnDebTriggerOnClick);
    connect(ctrlBtnDebTriggerOff, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnDebTriggerOffClick);
    connect(ctrlBtnExtParamOn, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnExtParamOnClick);
    connect(ctrlBtnExtParamOff, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnExtParamOffClick);
    connect(ctrlBtnLaserModeOn, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnLaserModeOnClick);
    connect(ctrlBtnLaserModeOff, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnLaserModeOffClick);
    connect(ctrlBtnDHCP, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnDHCPClick);
    connect(ctrlBtnAssignNetworks, &QToolButton::clicked, this, &VizSensorConfig::ctrlBtnAssignNetworksClick);
    const std::array<QLineEdit*, 12> octets = OctetEdits();
    for (int i = 0; i < 12; ++i)
        connect(octets[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i] { OctetEditChange(i); });
    connect(ctrlEdit_XMLRPCPort, &QLineEdit::textEdited, this, &VizSensorConfig::ctrlEdit_XMLRPCPortChange);
    connect(ctrlEdit_VideoPort, &QLineEdit::textEdited, this, &VizSensorConfig::ctrlEdit_VideoPortChange);
    // currentChanged also fires when the program changes tabs, unless it is blocked as
    // OpenCommonTab and ctrlPageCtrlChange do.
    connect(ctrlPageCtrl, &QTabWidget::currentChanged, this, &VizSensorConfig::ctrlPageCtrlChange);
}
