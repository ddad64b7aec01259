/*
 * Builds the two dialogs and moves their state between the widgets, the list of device records and
 * the packed settings block. Opening a confirmed block runs loadDevices and then loadOptions,
 * which understand two stored layouts; an unconfirmed block gets OnDefault instead. Add and Edit
 * run the device dialog on a local copy of a record, and the copy reaches m_records only when that
 * dialog is accepted. Row k of the tree always shows m_records[k], so the two have to change
 * together. StoreSettings writes everything back in layout 1, whatever layout was loaded.
 */
#include "plugins/dec_i3c/I3cDlg.h"

#include "core/seams/ModalDialogs.h"
#include "plugins/dec_i3c/I3cSettings.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

using namespace i3c;

namespace {

// A value other than 1 reads as I2C, the same rule the device dialog uses for its combo box.
const char *typeName(int type) { return type == 1 ? "SPD" : "I2C"; }

// The device dialog edits a record, not a host block: its base gets a block of its own.
_PLUGINCFG *newDeviceBlock()
{
    // The caller takes ownership of this raw pointer; the device dialog puts it into m_block.
    auto *block = new _PLUGINCFG;
    // The size goes in after the clearing, which would otherwise wipe it.
    std::memset(block, 0, sizeof *block);
    block->dwSize = kPluginCfgSize;
    return block;
}

} // namespace

// Reads digit by digit and stops at the first character that is not hexadecimal, so "5G" gives 5.
// "0x50" and "D0" both give 0x50, the second because the mask drops bit 7.
int ParseDeviceAddress(const QString &text)
{
    const QByteArray t = text.trimmed().toLatin1();
    uint32_t v = 0;
    int digits = 0;
    int k = 0;
    // The size test keeps a lone "0" from being checked for a second character; it is then read as
    // an ordinary digit.
    if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        k = 2;
    // Eight digits fill the 32 bits of v, so no digit is shifted out; further digits are ignored.
    for (; k < t.size() && digits < 8; ++k, ++digits) {
        const char c = t[k];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        // Each digit moves the earlier ones up by four bits: "3A" goes from 3 to 0x30 | 0xA =
        // 0x3A.
        v = v << 4 | uint32_t(d);
    }
    return int(v & 0x7F);
}

// ---------------------------------------------------------------------------------------------

JxI3CDeviceDlg::JxI3CDeviceDlg(I3CDeviceSetting *device, QWidget *parent)
    : PluginSettingsDialog(newDeviceBlock(), parent),
      m_device(device)
{
    // The base class is constructed before m_block exists, so the block is handed to the base
    // first and taken into ownership here, through Cfg().
    m_block.reset(Cfg());
    setWindowTitle(tr("Device Configuration"));
    auto *generalTitle = new QLabel(tr("General"));
    auto *addressTitle = new QLabel(tr("Address"));
    auto *grid = new QGridLayout;
    QVBoxLayout *general = AddTitledGroup(grid, 0, 0, generalTitle);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("Device Type")));
    m_type = new QComboBox;
    // The item order is the stored type: index 0 is I2C and index 1 is SPD.
    m_type->addItems({tr("I2C"), tr("SPD")});
    typeRow->addWidget(m_type);
    general->addLayout(typeRow);
    QVBoxLayout *address = AddTitledGroup(grid, 2, 0, addressTitle);
    auto *rows = new QGridLayout;
    rows->addWidget(new QLabel(tr("Static Address (h)")), 0, 0);
    m_static = new QLineEdit;
    rows->addWidget(m_static, 0, 1);
    rows->addWidget(new QLabel(tr("Dynamic Address (h)")), 1, 0);
    m_dynamic = new QLineEdit;
    rows->addWidget(m_dynamic, 1, 1);
    address->addLayout(rows);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({generalTitle, addressTitle});

    // A fresh record has valid at 0 and opens with the defaults; a stored one fills the fields,
    // leaving an address empty when its given flag is 0.
    if (device && device->valid) {
        m_type->setCurrentIndex(device->type == 1 ? 1 : 0);
        if (device->staticGiven)
            m_static->setText(QString::asprintf("%02X", device->staticAddress & 0xFF));
        if (device->dynamicGiven)
            m_dynamic->setText(QString::asprintf("%02X", device->dynamicAddress & 0xFF));
        applyType();
    } else {
        OnDefault();
    }
    // Connected after the fields are filled, so both branches above have to bring the enabled
    // states up to date themselves.
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { applyType(); });
}

// An I2C device takes a static address and an SPD device a dynamic one. The disabled field keeps
// its text, so switching the type back brings the entry back; StoreSettings leaves that text out.
void JxI3CDeviceDlg::applyType()
{
    const bool spd = m_type->currentIndex() == 1;
    m_static->setEnabled(!spd);
    m_dynamic->setEnabled(spd);
}

// The explicit applyType is needed because setting index 0 emits no change when it is already
// current, and because the constructor calls this before the signal is connected.
void JxI3CDeviceDlg::OnDefault()
{
    m_type->setCurrentIndex(0);
    m_static->clear();
    m_dynamic->clear();
    applyType();
}

// Writes the record the caller passed in and leaves the block argument alone. Only the address
// that fits the type is kept: an SPD record with "50" in the dynamic field gets dynamicAddress
// 0x50 and dynamicGiven 1, while its static address and flag become 0.
bool JxI3CDeviceDlg::StoreSettings(_PLUGINCFG *)
{
    // Without a record there is nothing to fill, and the dialog still reports success.
    if (!m_device)
        return true;
    I3CDeviceSetting &d = *m_device;
    d.valid = 1;
    d.typeGiven = 1;
    d.type = m_type->currentIndex() == 1 ? 1 : 0;
    const bool spd = d.type == 1;
    if (!m_static->text().isEmpty() && !spd) {
        d.staticAddress = ParseDeviceAddress(m_static->text());
        d.staticGiven = 1;
    } else {
        // The old address is cleared as well as the flag, so an edited record carries nothing over
        // from its former type.
        d.staticAddress = 0;
        d.staticGiven = 0;
    }
    if (!m_dynamic->text().isEmpty() && spd) {
        d.dynamicAddress = ParseDeviceAddress(m_dynamic->text());
        d.dynamicGiven = 1;
    } else {
        d.dynamicAddress = 0;
        d.dynamicGiven = 0;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kI3cTexts[] = {
    {"MIPI I3C Ver. 1.2 Settings", "MIPI I3C Ver. 1.2 參數設定", "MIPI I3C Ver. 1.2 参数设置"},
    {"Startup", "起始設定", "起始设置"},
    {"Mode", "模式", "模式"},
    {"Extended Specification", "延伸規範", "扩展规范"},
    {"Report Detail Options", "報告細節選項", "报告详细选项"},
    {"Address", "位址", "地址"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
    {"HDR Restart", "HDR 重新起始", "HDR 重新起始"},
    {"HDR Exit", "HDR 結束", "HDR 退出"},
    {"HDR Flow Control", "HDR 流量控制", "HDR 流量控制"},
    {"Device Configuration", "裝置配置", "设备配置"},
    {"Show CCC Detail", "顯示 CCC 細節", "显示 CCC 详细信息"},
    {"Show Tenary Symbol", "顯示三元符號", "显示三元符号"},
    {"DDR5 Serial Presence Detect (SPD)", "DDR5 序列存在偵測 (SPD)", "DDR5 串行存在检测 (SPD)"},
    {"Custom Device Settings", "自訂裝置設定", "自定义设备设置"},
    {"Add", "新增", "添加"},
    {"Delete", "刪除", "删除"},
    {"Edit", "編輯", "编辑"},
    {"PEC Enabled", "啟用 PEC", "启用 PEC"},
    {"Startup MCTP address", "起始 MCTP 位址", "起始 MCTP 地址"},
    {"Save Protocol Data for Mirel Data Generator (.PDT)", "儲存協定資料供 Mirel Data Generator 使用 (.PDT)", "保存协议数据供 Mirel Data Generator 使用 (.PDT)"},
    {"Show Thermal Sensor Temperature(MR49/50)", "顯示溫度感測器溫度(MR49/50)", "显示温度传感器温度(MR49/50)"},
    {"I3C SDR Mode", "I3C SDR 模式", "I3C SDR 模式"},
    {"I2C Mode", "I2C 模式", "I2C 模式"},
    {"I3C HDR-DDR Mode", "I3C HDR-DDR 模式", "I3C HDR-DDR 模式"},
    {"I3C HDR-TSP Mode", "I3C HDR-TSP 模式", "I3C HDR-TSP 模式"},
    {"I3C HDR-TSL Mode", "I3C HDR-TSL 模式", "I3C HDR-TSL 模式"},
};

} // namespace

// Creates the widgets first, then loads range, channels and colours, then connects the signals,
// and last loads the devices and options. The slots touch the list and its buttons, so these must
// exist before a signal can fire.
cJxI3CDlg::cJxI3CDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("MIPI I3C Ver. 1.2 Settings"));
    SetDialogTexts(kI3cTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *startupTitle = new QLabel(tr("Startup"));
    auto *extendedTitle = new QLabel(tr("Extended Specification"));
    auto *reportTitle = new QLabel(tr("Report Detail Options"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *deviceTitle = new QLabel(tr("Device Configuration"));

    auto *grid = new QGridLayout;
    auto *right = new QGridLayout;
    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle);
    m_channels = new ChannelRows(cfg, {tr("SCL"), tr("SDA")});
    channelBox->addWidget(m_channels);

    QVBoxLayout *startupBox = AddTitledGroup(grid, 2, 0, startupTitle);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(tr("Mode")));
    m_mode = new QComboBox;
    // The item index is the mode number stored by StoreSettings, so the order must not change and
    // a new mode belongs at the end, along with the upper limit in loadOptions.
    m_mode->addItems({tr("I3C SDR Mode"), tr("I2C Mode"), tr("I3C HDR-DDR Mode"), tr("I3C HDR-TSP Mode"),
                      tr("I3C HDR-TSL Mode")});
    modeRow->addWidget(m_mode, 1);
    startupBox->addLayout(modeRow);

    QVBoxLayout *extendedBox = AddTitledGroup(grid, 4, 0, extendedTitle);
    m_debug = new QCheckBox(tr("MIPI Debug Over I3C"));
    extendedBox->addWidget(m_debug);

    QVBoxLayout *reportBox = AddTitledGroup(grid, 6, 0, reportTitle);
    m_detail = new QCheckBox(tr("Show CCC Detail"));
    m_ternary = new QCheckBox(tr("Show Tenary Symbol"));
    reportBox->addWidget(m_detail);
    reportBox->addWidget(m_ternary);

    QVBoxLayout *rangeBox = AddTitledGroup(grid, 8, 0, rangeTitle);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);

    QVBoxLayout *colourBox = AddTitledGroup(right, 0, 0, colourTitle);
    // A label's position is its colour slot number, from 0 for "S / Sr / P" to 9 for "HDR Flow
    // Control"; loading and storing go by that number.
    m_colours = new ColourPickerGrid({tr("S / Sr / P"), tr("ACK / NACK"), tr("Address"), tr("Command"), tr("Data"),
                                      tr("RnW"), tr("T / PAR"), tr("HDR Restart"), tr("HDR Exit"), tr("HDR Flow Control")},
                                     2);
    colourBox->addWidget(m_colours);

    QVBoxLayout *deviceBox = AddTitledGroup(right, 2, 0, deviceTitle);
    m_spd = new QCheckBox(tr("DDR5 Serial Presence Detect (SPD)"));
    m_custom = new QCheckBox(tr("Custom Device Settings"));
    deviceBox->addWidget(m_spd);
    deviceBox->addWidget(m_custom);
    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    // With single selection, the last selected item that OnEdit and OnDelete take is the only one.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({tr("Index"), tr("Type"), tr("Static Address"), tr("Dynamic Address")});
    m_list->setColumnWidth(0, 80);
    m_list->setColumnWidth(1, 100);
    m_list->setColumnWidth(2, 120);
    m_list->setColumnWidth(3, 120);
    m_list->setMinimumSize(440, 150);
    m_list->setStyleSheet("QTreeWidget::item { border: 1px solid #d0d0d0; }"); // grid lines
    deviceBox->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(tr("Add"));
    m_delete = new QPushButton(tr("Delete"));
    m_edit = new QPushButton(tr("Edit"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_edit);
    deviceBox->addLayout(buttons);
    // The options this plug-in keeps as loaded but does not offer.
    m_pec = new QCheckBox(tr("PEC Enabled"));
    m_mctp = new QCheckBox(tr("MCTP"));
    m_mctpAddress = new QPushButton(tr("Startup MCTP address"));
    m_pdt = new QCheckBox(tr("Save Protocol Data for Mirel Data Generator (.PDT)"));
    m_thermal = new QCheckBox(tr("Show Thermal Sensor Temperature(MR49/50)"));
    // These are created and hidden rather than left out because loadOptions puts the block's flags
    // into the check boxes and StoreSettings writes them back; without them, pressing OK would
    // clear those flags. The casts give the initializer list one element type.
    for (QWidget *hidden : {static_cast<QWidget *>(m_pec), static_cast<QWidget *>(m_mctp),
                            static_cast<QWidget *>(m_mctpAddress), static_cast<QWidget *>(m_pdt),
                            static_cast<QWidget *>(m_thermal)}) {
        deviceBox->addWidget(hidden);
        hidden->hide();
    }
    grid->setRowStretch(10, 1);
    right->setRowStretch(4, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, startupTitle, extendedTitle, reportTitle, rangeTitle, colourTitle, deviceTitle});

    // Start-up: the block's channels, range and colours.
    m_channels->Load(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_colours->InitItems();
    // Colours are read for an unconfirmed block too, but OnDefault replaces them further down.
    for (int k = 0; k < kColourSlots; ++k)
        m_colours->SetIndex(k, ColourSlotOf(cfg, k));
    // For a layout 0 block, slot 9 takes the field's default instead of what was read from the
    // block.
    if (LayoutVersion(cfg->wDecoderFlags) == 0)
        m_colours->SetIndex(9, int(kColourSlotField[9].Default()));

    // The signals are connected before the load below, which is why loadDevices and OnDefault
    // block those of m_custom while they set it.
    connect(m_add, &QPushButton::clicked, this, &cJxI3CDlg::OnAdd);
    connect(m_edit, &QPushButton::clicked, this, &cJxI3CDlg::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &cJxI3CDlg::OnDelete);
    connect(m_custom, &QCheckBox::toggled, this, [this] { applyCustom(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { applySelection(); });

    // The order of the two loads matters: loadDevices clears the SPD box for layout 1, and
    // loadOptions then sets it from the flag. Swapped, a stored SPD tick would be lost.
    if (cfg->wDecoderFlags & kFlagConfirmed) {
        loadDevices();
        loadOptions();
    } else {
        OnDefault();
    }
}

// Layout 1 holds the mode and report options in fields of their own. Layout 0 gives only a mode,
// through two flags, and any other layout gives none; what is not stored gets the same values as
// in OnDefault.
void cJxI3CDlg::loadOptions()
{
    const _PLUGINCFG *cfg = Cfg();
    const uint16_t f = cfg->wDecoderFlags;
    const int layout = LayoutVersion(f);
    if (layout == 1) {
        const int mode = int(kModeField.get(cfg));
        // The combo box has items 0 to 4; a larger stored number falls back to SDR.
        m_mode->setCurrentIndex(mode <= 4 ? mode : 0);
        m_ternary->setChecked(kTernaryField.get(cfg));
        m_detail->setChecked(kCccDetailField.get(cfg));
        m_debug->setChecked(kMipiDebugField.get(cfg));
    } else {
        // When both old flags are set, the DDR one wins.
        if (layout == 0)
            m_mode->setCurrentIndex((f & kFlagOldDdr) ? 2 : (f & kFlagOldI2c) ? 1 : 0);
        else
            m_mode->setCurrentIndex(0);
        m_ternary->setChecked(true);
        m_detail->setChecked(true);
        m_debug->setChecked(false);
    }
    // These flags are read the same way for every layout.
    m_spd->setChecked(f & kFlagDdr5);
    m_mctp->setChecked(f & kFlagMctp);
    m_pec->setChecked(f & kFlagPec);
    m_pdt->setChecked(f & kFlagPdt);
    m_thermal->setChecked(f & kFlagThermal);
}

// Fills m_records from the block, then the tree and the button states from m_records. With the
// custom list off, or with a layout other than 0 and 1, the list ends up empty.
void cJxI3CDlg::loadDevices()
{
    const _PLUGINCFG *cfg = Cfg();
    const uint16_t f = cfg->wDecoderFlags;
    const int layout = LayoutVersion(f);
    m_delete->setEnabled(false);
    m_edit->setEnabled(false);
    m_records.clear();
    bool custom = false;
    if (layout == 0) {
        // In layout 0 the MCTP flag is what marks a custom list.
        custom = f & kFlagMctp;
        m_spd->setChecked(!(f & kFlagMctp) && (f & kFlagDdr5));
        if (custom) {
            // Layout 0 stores no count, so all eight slots become SPD records, and a slot without
            // an address shows an empty address column.
            for (int k = 0; k < kMaxDevices; ++k) {
                I3CDeviceSetting d;
                d.valid = 1;
                d.typeGiven = 1;
                d.type = 1;
                // Layout 0: words 3.. hold dynamic address + 1 in their low byte, 0 for none.
                const uint32_t v = cfg->dwSettings[3 + k];
                // The offset of one lets 0 mean "none": a word of 0x51 gives address 0x50, and a
                // word of 1 gives address 0.
                if (v != 0) {
                    d.dynamicGiven = 1;
                    d.dynamicAddress = int(v % 256) - 1;
                }
                m_records.push_back(d);
            }
        }
    } else if (layout == 1) {
        custom = kCustomField.get(cfg);
        m_spd->setChecked(false);
        if (custom) {
            // The stored count is capped so that no entry past the eighth is read.
            int count = int(kDeviceCountField.get(cfg));
            if (count > kMaxDevices)
                count = kMaxDevices;
            for (int i = 0; i < count; ++i) {
                // Each device takes two words, the given flags in the first and the values in the
                // second. The third device (i = 2) is at kFirstEntryWord + 4 and + 5.
                const uint32_t first = cfg->dwSettings[kFirstEntryWord + 2 * i];
                const uint32_t second = cfg->dwSettings[kFirstEntryWord + 1 + 2 * i];
                I3CDeviceSetting d;
                // The valid mark is not part of the stored entry; a record read from the block
                // simply gets it, so that the device dialog shows its values when it is edited.
                d.valid = 1;
                d.typeGiven = int(kEntryTypeGiven.From(first));
                d.staticGiven = int(kEntryStaticGiven.From(first));
                d.dynamicGiven = int(kEntryDynamicGiven.From(first));
                d.type = int(kEntryType.From(second));
                d.staticAddress = int(kEntryStatic.From(second));
                d.dynamicAddress = int(kEntryDynamic.From(second));
                m_records.push_back(d);
            }
        }
    }
    // Blocked so that applyCustom does not run while the tree still shows the old rows. It is
    // called below in any case, since an unchanged tick would emit no signal.
    m_custom->blockSignals(true);
    m_custom->setChecked(custom);
    m_custom->blockSignals(false);
    rebuildList();
    applyCustom();
}

// Needs both the tree item and the record at this index to exist already. The shown index starts
// at 1, and a part whose given flag is 0 shows as blank.
void cJxI3CDlg::setRow(int row)
{
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    const I3CDeviceSetting &d = m_records[size_t(row)];
    item->setText(0, QString::number(row + 1));
    item->setText(1, d.typeGiven ? QString::fromLatin1(typeName(d.type)) : QString());
    item->setText(2, d.staticGiven ? QString::asprintf("0x%02X", d.staticAddress & 0xFF) : QString());
    item->setText(3, d.dynamicGiven ? QString::asprintf("0x%02X", d.dynamicAddress & 0xFF) : QString());
}

// Makes the whole tree again from m_records, which also renumbers the rows.
void cJxI3CDlg::rebuildList()
{
    m_list->clear();
    for (size_t k = 0; k < m_records.size(); ++k) {
        m_list->addTopLevelItem(new QTreeWidgetItem);
        setRow(int(k));
    }
}

// Sets the list and all three buttons from the custom tick, the record count and the selection. It
// has to run after each change in the number of records, as Add goes off at eight.
void cJxI3CDlg::applyCustom()
{
    const bool on = m_custom->isChecked();
    m_list->setEnabled(on);
    m_add->setEnabled(on && m_records.size() < size_t(kMaxDevices));
    const bool selected = on && !m_list->selectedItems().isEmpty();
    m_delete->setEnabled(selected);
    m_edit->setEnabled(selected);
}

// A change of selection affects only Delete and Edit, so the list and Add stay as they are.
void cJxI3CDlg::applySelection()
{
    const bool selected = m_custom->isChecked() && !m_list->selectedItems().isEmpty();
    m_delete->setEnabled(selected);
    m_edit->setEnabled(selected);
}

// Takes the channel and colour defaults from a scratch settings structure, not from Cfg(), and
// sets the other widgets directly.
void cJxI3CDlg::OnDefault()
{
    PluginSettingsV2 s;
    std::memset(&s, 0, sizeof s);
    SettingsView view(&s);
    view.ResetDefaults();
    m_channels->SetValue(0, view.GetSclChannel());
    m_channels->SetValue(1, view.GetSdaChannel());
    m_range->SetIndexes(0, 0);
    for (int k = 0; k < kColourSlots; ++k)
        m_colours->SetIndex(k, view.GetColorIndex(k));
    m_ternary->setChecked(true);
    m_detail->setChecked(true);
    // The hidden boxes are cleared too, so their flags are stored as 0 if the dialog is then
    // confirmed.
    for (QCheckBox *box : {m_spd, m_mctp, m_pec, m_pdt, m_thermal, m_debug})
        box->setChecked(false);
    m_mode->setCurrentIndex(0);
    m_records.clear();
    m_list->clear();
    // With the signal blocked applyCustom does not run, so the list and buttons are switched off
    // one by one below.
    m_custom->blockSignals(true);
    m_custom->setChecked(false);
    m_custom->blockSignals(false);
    m_list->setEnabled(false);
    m_add->setEnabled(false);
    m_delete->setEnabled(false);
    m_edit->setEnabled(false);
}

void cJxI3CDlg::OnAdd()
{
    // The button is already off at eight records, but this is a public slot and can be called
    // without it.
    if (m_records.size() >= size_t(kMaxDevices))
        return;
    // The new record starts with valid at 0, so the device dialog opens with its defaults. On
    // cancel it is dropped and the list stays unchanged.
    I3CDeviceSetting d;
    JxI3CDeviceDlg dialog(&d, this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // The record and the tree item must both be in place before setRow, which reads them by index.
    // For a third device the size is 3, the row 2 and the shown index 3.
    m_records.push_back(d);
    m_list->addTopLevelItem(new QTreeWidgetItem);
    setRow(int(m_records.size()) - 1);
    applyCustom();
}

// Works on a copy, so a cancelled dialog leaves the record as it was. Neither the count nor the
// selection changes, so the buttons need no update.
void cJxI3CDlg::OnEdit()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.last());
    // indexOfTopLevelItem gives -1 for an item it does not find; the upper check keeps the row
    // inside m_records.
    if (row < 0 || size_t(row) >= m_records.size())
        return;
    I3CDeviceSetting d = m_records[size_t(row)];
    JxI3CDeviceDlg dialog(&d, this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    m_records[size_t(row)] = d;
    setRow(row);
}

void cJxI3CDlg::OnDelete()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.last());
    if (row < 0 || size_t(row) >= m_records.size())
        return;
    // Later records move down by one: deleting row 1 of four turns the old rows 2 and 3 into 1 and
    // 2, so the tree is rebuilt to renumber them.
    m_records.erase(m_records.begin() + row);
    rebuildList();
    applyCustom();
}

// Clears the settings words first and then fills them from the widgets. The clearing must stay
// ahead of every setter, and it also leaves the entries behind the last device at 0.
bool cJxI3CDlg::StoreSettings(_PLUGINCFG *cfg)
{
    for (uint32_t &w : cfg->dwSettings)
        w = 0;
    m_channels->Store(cfg);
    // Every settings word is written from zero, the halfword in layout 1.
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // The fields from here to the mode are the ones loadOptions reads back when the layout is 1.
    kDialogField.set(cfg, true);
    kTernaryField.set(cfg, m_ternary->isChecked());
    kCccDetailField.set(cfg, m_detail->isChecked());
    kMipiDebugField.set(cfg, m_debug->isChecked());
    for (int k = 0; k < kColourSlots; ++k)
        kColourSlotField[k].Set(cfg, uint32_t(m_colours->Index(k)));
    // The halfword is assigned as a whole, so bits not named here become 0. The confirmed bit
    // makes the next opening load the block instead of the defaults, and layout 1 selects the
    // matching branches in both load methods.
    cfg->wDecoderFlags = uint16_t(kConfirmedField.At(1) | kDdr5Field.At(m_spd->isChecked()) |
                                  kMctpField.At(m_mctp->isChecked()) | kPecField.At(m_pec->isChecked()) |
                                  kPdtField.At(m_pdt->isChecked()) | kThermalField.At(m_thermal->isChecked()) |
                                  kLayoutField.At(1));
    kModeField.set(cfg, uint32_t(m_mode->currentIndex()));
    // With the box unticked the records are not written, so the list is empty the next time the
    // dialog opens.
    if (m_custom->isChecked()) {
        const size_t count = std::min(m_records.size(), size_t(kMaxDevices));
        kCustomField.set(cfg, true);
        kDeviceCountField.set(cfg, uint32_t(count));
        for (size_t i = 0; i < count; ++i) {
            const I3CDeviceSetting &d = m_records[i];
            uint32_t first = 0, second = 0;
            // Only given parts are written. An SPD device at 0x50 sets the type and dynamic flags
            // in the first word, and type 1 with address 0x50 in the second; its static part stays
            // 0.
            if (d.typeGiven) {
                first = kEntryTypeGiven.Into(first, 1);
                second = kEntryType.Into(second, uint32_t(d.type));
            }
            if (d.staticGiven) {
                first = kEntryStaticGiven.Into(first, 1);
                second = kEntryStatic.Into(second, uint32_t(d.staticAddress));
            }
            if (d.dynamicGiven) {
                first = kEntryDynamicGiven.Into(first, 1);
                second = kEntryDynamic.Into(second, uint32_t(d.dynamicAddress));
            }
            cfg->dwSettings[kFirstEntryWord + 2 * i] = first;
            cfg->dwSettings[kFirstEntryWord + 1 + 2 * i] = second;
        }
    }
    return true;
}

void RunI3cDialog(PluginSettingsV2 *settings) { RunLayerDialog<cJxI3CDlg>(settings); }

// Uses the same ResetDefaults as the dialog's OnDefault, so the channel and colour defaults agree
// in both places.
void ApplyI3cDefaults(PluginSettingsV2 *settings)
{
    SettingsView view(settings);
    view.ResetDefaults();
}
