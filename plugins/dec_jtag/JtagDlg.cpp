/*
 * Shows the JTAG decoder's settings in a tabbed dialog and moves them between a configuration
 * block and the widgets. The constructor builds the pages, fills them from the block and turns to
 * the defaults when the block was not set up before; StoreSettings writes the widgets back. The
 * device list is read section by section through a JtagDeviceFile, and the selected row becomes
 * the stored device index. RunJtagDialog serves callers that hold a PluginSettingsV2, converting
 * it to a block before the dialog and back once it is accepted. The pages must be built before
 * anything is filled, because loading a switch runs handlers that reach other widgets.
 */
#include "plugins/dec_jtag/JtagDlg.h"

#include "plugins/dec_jtag/JtagDecoder.h"
#include "plugins/dec_jtag/JtagSettings.h"
#include "plugins/framework/dialog/DesktopOpen.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

using namespace jtag;

namespace {

uint16_t flagsOf(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kJtagTexts[] = {
    {"JTAG Settings", "JTAG 參數設定", "JTAG 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"Show the state in the report", "於報告中顯示狀態", "在报告中显示状态"},
    {"Show the test data is", "測試資料顯示方式", "测试数据显示方式"},
    {"Test Data Bit Order", "測試資料位元順序", "测试数据位顺序"},
    {"to", "至", "至"},
    {"Show TDI or TDO", "顯示 TDI 或 TDO", "显示 TDI 或 TDO"},
    {"Show TDI and TDO", "顯示 TDI 與 TDO", "显示 TDI 和 TDO"},
    {"Interpreter instruction", "解譯指令", "解释指令"},
    {"Refresh", "重新整理", "刷新"},
    {"Edit...", "編輯...", "编辑..."},
    {"Test Data Input (TDI)", "測試資料輸入 (TDI)", "测试数据输入 (TDI)"},
    {"Test Data Output (TDO)", "測試資料輸出 (TDO)", "测试数据输出 (TDO)"},
    {"Ok", "確定", "确定"},
};

} // namespace

cJxJtagDlg::cJxJtagDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("JTAG Settings"));
    SetDialogTexts(kJtagTexts);
    auto *settingTitle = new QLabel(tr("Setting"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *colourTitle = new QLabel(tr("Color"));

    m_tabs = new QTabWidget;
    // The page functions create the member widgets that the fill below uses. addTab takes each
    // page over, so the tab widget deletes it together with its contents.
    m_tabs->addTab(channelPage(), tr("Channel"));
    m_tabs->addTab(advPage(), tr("ADV"));
    m_tabs->addTab(reportPage(), tr("Report"));

    auto *grid = new QGridLayout;
    QVBoxLayout *settingBox = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);
    settingBox->addWidget(m_tabs);
    QVBoxLayout *rangeBox = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("to")});
    rangeBox->addWidget(m_range);
    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // Fourteen pickers cover sixteen states because the two shift states share one and the two
    // update states share another.
    m_colours = new ColourPickerGrid({tr("TEST_LOGIC_RESET"), tr("RUN_TEST_IDLE"), tr("SELECT_DR"), tr("SELECT_IR"),
                                      tr("CAPTURE_DR"), tr("CAPTURE_IR"), tr("SHIFT_IR  SHIFT_DR"), tr("EXIT1_DR"),
                                      tr("EXIT1_IR"), tr("PAUSE_DR"), tr("PAUSE_IR"), tr("EXIT2_DR"), tr("EXIT2_IR"),
                                      tr("UPDATE_IR UPDATE_DR")},
                                     1);
    colourBox->addWidget(m_colours);
    grid->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("Ok"), tr("Cancel"));
    SetGroupTitles({settingTitle, rangeTitle, colourTitle});

    // Fill from the block.
    m_colours->InitItems();
    const uint32_t flags = flagsOf(cfg);
    m_channels->Load(cfg);
    m_trst->setChecked(flags & kTrst);
    m_cjtag->setChecked(flags & kCJtag);
    // The toggled signal comes only when a switch changes, so the rules are applied once by hand
    // for values equal to the initial state.
    applyChannelRules();
    m_tdo->setChecked(flags & kTdoStream);
    m_tdi->setChecked(!(flags & kTdoStream));
    m_order->setCurrentIndex((flags & kMsbFirst) ? 1 : 0);
    m_interpreter->setChecked(flags & kDeviceList);
    // The interpreter switch and the device index are set before fillDevices, which uses them to
    // enable the list and to select the row.
    m_device = int(kDeviceField.get(cfg));
    ensureFile();
    fillDevices();
    for (int s = 0; s < 16; ++s)
        m_report[s]->setChecked(kReportedField[s].Get(cfg));
    m_bothStreams->setChecked(flags & kBothStreams);
    m_oneStream->setChecked(!(flags & kBothStreams));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int slot = 0; slot < 14; ++slot)
        m_colours->SetIndex(slot, int(kSlotField[slot].Get(cfg)));
    // Runs last so that the defaults replace the values just loaded from a block that was not set
    // up.
    if (!(flags & kSetUp))
        OnDefault();
}

QWidget *cJxJtagDlg::channelPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    m_channels = new ChannelRows(Cfg(), {tr("TCK"), tr("TMS"), tr("TDI"), tr("TDO"), tr("TRST")});
    m_trst = m_channels->AddSwitch(kTrstInput);
    box->addWidget(m_channels);
    m_cjtag = new QCheckBox(tr("cJTAG(OScan1)"));
    box->addWidget(m_cjtag);
    box->addStretch(1);
    // Connected only after both switches exist, because the handler reads the two of them.
    connect(m_trst, &QCheckBox::toggled, this, [this] { applyChannelRules(); });
    connect(m_cjtag, &QCheckBox::toggled, this, [this] { applyChannelRules(); });
    return page;
}

QWidget *cJxJtagDlg::advPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    m_interpreter = new QCheckBox(tr("Interpreter instruction"));
    box->addWidget(m_interpreter);
    m_devices = new QTreeWidget;
    m_devices->setRootIsDecorated(false);
    m_devices->setHeaderLabels({tr("ID"), tr("Name"), tr("Len")});
    m_devices->header()->resizeSection(0, 30);
    m_devices->header()->resizeSection(1, 140);
    m_devices->header()->resizeSection(2, 35);
    m_devices->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->addWidget(m_devices);
    auto *buttons = new QHBoxLayout;
    m_refresh = new QPushButton(tr("Refresh"));
    m_edit = new QPushButton(tr("Edit..."));
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_edit);
    buttons->addStretch(1);
    box->addLayout(buttons);
    box->addWidget(new QLabel(tr("Show the test data is")));
    // Radio buttons with the same parent exclude each other. This pair and the one on the report
    // page stay independent because they sit on different pages.
    m_tdi = new QRadioButton(tr("Test Data Input (TDI)"));
    m_tdo = new QRadioButton(tr("Test Data Output (TDO)"));
    box->addWidget(m_tdi);
    box->addWidget(m_tdo);
    auto *order = new QHBoxLayout;
    order->addWidget(new QLabel(tr("Test Data Bit Order")));
    m_order = new QComboBox;
    // The position matters: index 1 is MSB first both when the flags are loaded and when they are
    // stored.
    m_order->addItems({tr("LSB"), tr("MSB")});
    order->addWidget(m_order);
    order->addStretch(1);
    box->addLayout(order);

    auto enableList = [this](bool on) {
        m_devices->setEnabled(on);
        m_refresh->setEnabled(on);
        m_edit->setEnabled(on);
    };
    connect(m_interpreter, &QCheckBox::toggled, this, enableList);
    // Edits saved to the file change its write time, which makes ReadDevice load the text again.
    connect(m_refresh, &QPushButton::clicked, this, [this] { fillDevices(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { OpenFileOnDesktop(m_filePath); });
    connect(m_devices, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The row number can serve as the device index because fillDevices adds rows from 0
        // without gaps. Selecting a row from code does not emit itemClicked, so refilling the list
        // leaves m_device alone.
        m_device = m_devices->indexOfTopLevelItem(item);
        m_file.SetDeviceIndex(m_device);
        m_file.ReadDevice(m_filePath.toStdString(), false);
    });
    return page;
}

QWidget *cJxJtagDlg::reportPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    box->addWidget(new QLabel(tr("Show the state in the report")));
    auto *grid = new QGridLayout;
    // The boxes follow the numeric order of TapState in two columns: state 5, kCaptureIr, lands in
    // row 2, column 1. Loading and storing index m_report by the same state number.
    for (int s = 0; s < 16; ++s) {
        m_report[s] = new QCheckBox(tr(kStateNames[s]));
        grid->addWidget(m_report[s], s / 2, s % 2);
    }
    box->addLayout(grid);
    m_oneStream = new QRadioButton(tr("Show TDI or TDO"));
    m_bothStreams = new QRadioButton(tr("Show TDI and TDO"));
    box->addWidget(m_oneStream);
    box->addWidget(m_bothStreams);
    box->addStretch(1);
    return page;
}

// In two-wire mode the test data travels on the TMS line, so TDI and TDO need no channels of their
// own. The TRST row follows its own switch in both modes.
void cJxJtagDlg::applyChannelRules()
{
    const bool two = m_cjtag->isChecked();
    m_channels->EnableRow(kTrstInput, m_trst->isChecked());
    m_channels->EnableRow(kTdi, !two);
    m_channels->EnableRow(kTdo, !two);
}

void cJxJtagDlg::ensureFile() { m_filePath = QString::fromStdString(JtagDeviceFile::EnsureInDataFolder()); }

// Lists the devices from index 0 up to the first that cannot be read, so sections 00, 01 and 03
// give two rows. Calling ReadDevice for each index is cheap, as m_file keeps the text while the
// file is unchanged.
void cJxJtagDlg::fillDevices()
{
    m_devices->clear();
    for (int index = 0; index < 256; ++index) {
        m_file.SetDeviceIndex(index);
        if (!m_file.ReadDevice(m_filePath.toStdString(), false))
            break;
        // The index is shown in decimal although the file's key is hexadecimal: section 0A appears
        // as 010.
        auto *row = new QTreeWidgetItem(
            {QString::asprintf("%03d", index), QString::fromStdString(m_file.Name()), QString::number(m_file.Length())});
        m_devices->addTopLevelItem(row);
    }
    // topLevelItem gives null for an index without a row; nothing is selected then, and m_device
    // keeps its value.
    if (QTreeWidgetItem *row = m_devices->topLevelItem(m_device)) {
        m_devices->setCurrentItem(row);
        m_devices->scrollToItem(row);
    }
    // Needed besides the toggled handler, which does not run when the switch keeps its state, as
    // on the first fill with the interpreter off.
    const bool on = m_interpreter->isChecked();
    m_devices->setEnabled(on);
    m_refresh->setEnabled(on);
    m_edit->setEnabled(on);
}

// Changes the widgets and m_device but not the block, which gets the values in StoreSettings. The
// constructor uses it as well, so it has to set each value that is loaded there.
void cJxJtagDlg::OnDefault()
{
    // Input i is put on channel i.
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, i);
    m_trst->setChecked(true);
    m_cjtag->setChecked(false);
    applyChannelRules();
    // Checking one button of the pair unchecks the other, so TDI needs no call.
    m_tdo->setChecked(true);
    m_order->setCurrentIndex(0);
    // Comes before fillDevices so that a list file removed in the meantime exists again when it is
    // read.
    ensureFile();
    m_interpreter->setChecked(true);
    m_device = 0;
    fillDevices();
    for (QCheckBox *box : m_report)
        box->setChecked(true);
    m_oneStream->setChecked(true);
    m_range->SetIndexes(0, 0);
    for (int slot = 0; slot < 14; ++slot)
        m_colours->SetIndex(slot, int(kSlotField[slot].Default()));
}

bool cJxJtagDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool two = m_cjtag->isChecked();
    const bool trst = m_trst->isChecked();
    m_channels->Store(cfg);
    // With TDI unused on two wires, its slot takes the TRST channel. This follows Store so that it
    // is the last value written there; with TRST off the slot is still written, but the input
    // count below is 2.
    if (two)
        cfg->iChannelMap[kTdi] = m_channels->Value(kTrstInput);
    // Two wires need TCK and TMS, four add TDI and TDO, and TRST adds one in either mode: cJTAG
    // with TRST counts 3.
    cfg->dwInputCount = two ? (trst ? 3 : 2) : (trst ? 5 : 4);
    // Bit 6 of the option word, bits 8-15 of word 0 and colour slots 14 and 15 stay as they are.
    kSetUpField.set(cfg, true);
    kTrstField.set(cfg, trst);
    kCJtagField.set(cfg, two);
    kTdoStreamField.set(cfg, m_tdo->isChecked());
    kMsbFirstField.set(cfg, m_order->currentIndex() == 1);
    kDeviceListField.set(cfg, m_interpreter->isChecked());
    kBothStreamsField.set(cfg, m_bothStreams->isChecked());
    kDeviceField.set(cfg, uint32_t(m_device));
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    for (int s = 0; s < kStates; ++s)
        kReportedField[s].Set(cfg, m_report[s]->isChecked());
    for (int slot = 0; slot < 14; ++slot)
        kSlotField[slot].Set(cfg, uint32_t(m_colours->Index(slot)));
    return true;
}

// For a result other than 1 the caller's settings stay as they were, apart from dwAccepted, which
// becomes 0.
void RunJtagDialog(PluginSettingsV2 *settings)
{
    // The dialog base works on a host block; the layer's copy goes in and, on OK, comes back.
    auto block = std::make_unique<_PLUGINCFG>();
    // Zeroed before dwSize and the settings go in, so fields that neither step writes read as
    // zero.
    std::memset(block.get(), 0, sizeof *block);
    block->dwSize = kPluginCfgSize;
    PluginSettingsV2::ToConfig(settings, block.get());
    cJxJtagDlg dialog(block.get());
    dialog.exec();
    if (block->iDlgResult != 1) {
        settings->dwAccepted = 0;
        return;
    }
    // Converted into a separate object and marked as accepted first, so the caller's settings are
    // replaced in a single assignment.
    PluginSettingsV2 edited;
    PluginSettingsV2::FromConfig(&edited, block.get());
    edited.dwAccepted = 1;
    *settings = edited;
}
