/*
 * Builds the dialog's widgets, fills them from the settings block and writes them back on OK. The
 * constructor creates the widgets first, then binds the check boxes and the range to their fields,
 * and last loads the block or sets the defaults, since both touch every settings widget. Most
 * combo boxes and the byte count are moved by hand in load and StoreSettings; there the item index
 * is the stored value. OnDefault changes only widgets, so StoreSettings has to run before a choice
 * reaches the block.
 */
#include "plugins/dec_oatc6/Oatc6Dlg.h"

#include "plugins/dec_oatc6/Oatc6Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The same limits as kFilterBytes in Oatc6Settings.h; change both together.
constexpr int kCountMin = 20, kCountMax = 1500;

// Stored values the list does not hold select nothing.
void selectIndex(QComboBox *box, uint32_t index)
{
    // A stored 2 in a box of two items gives -1 and leaves the box without a selection, where 1
    // selects the second item.
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

// No selection stores the first item.
uint32_t selected(const QComboBox *box)
{
    // currentIndex() is -1 without a selection, which the cast alone would turn into 0xFFFFFFFF.
    // Opening an unlisted value and pressing OK therefore replaces it with 0.
    return uint32_t(std::max(box->currentIndex(), 0));
}


} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kOatc6Texts[] = {
    {"OATC6 over SPI Settings", "OATC6 over SPI 參數設定", "OATC6 over SPI 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"Waveform Display:", "波形顯示:", "波形显示:"},
    {"Block Payload Size:", "區塊酬載大小:", "块有效载荷大小:"},
    {"Report Data:", "報告資料:", "报告数据:"},
    {"Show Ctrl Detail", "顯示控制細節", "显示控制详细信息"},
    {"Export as PCAP", "匯出為 PCAP", "导出为 PCAP"},
    {"Protected Mode", "保護模式", "保护模式"},
    {"Enable Timestamp", "啟用時間戳記", "启用时间戳"},
    {"Transmit FCS Validation Enable", "啟用傳送 FCS 驗證", "启用发送 FCS 校验"},
    {"FCS in Byte Order", "FCS 依位元組順序", "FCS 按字节顺序"},
    {"Show Ethernet Packet", "顯示乙太網路封包", "显示以太网数据包"},
    {"Data Filter:", "資料過濾:", "数据过滤:"},
    {"Report Settings", "報告設定", "报告设置"},
    {"Startup Settings", "起始設定", "起始设置"},
    {"Ethernet Settings", "乙太網路設定", "以太网设置"},
    {"64-bit (Default)", "64 位元 (預設)", "64 位 (默认)"},
    {"32-bit", "32 位元", "32 位"},
    {"64-Byte (Default)", "64 位元組 (預設)", "64 字节 (默认)"},
    {"32-Byte", "32 位元組", "32 字节"},
    {"8-Byte", "8 位元組", "8 字节"},
    {"16-Byte", "16 位元組", "16 字节"},
};

} // namespace

COATC6Dlg::COATC6Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("OATC6 over SPI Settings"));
    SetDialogTexts(kOatc6Texts);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    // Rows are numbered in the order of Oatc6::Input; OnDefault relies on it when it gives row i
    // channel i.
    m_channels = new ChannelRows(cfg, {tr("CLK"), tr("CS"), tr("SDI"), tr("SDO")});
    channelLayout->addWidget(m_channels);

    auto *reportBox = new QGroupBox(tr("Report Settings"));
    auto *reportForm = new QFormLayout(reportBox);
    m_ctrlDetail = new QCheckBox(tr("Show Ctrl Detail"));
    m_pcap = new QCheckBox(tr("Export as PCAP"));
    m_display = new QComboBox;
    // The item order is the stored value: 0 SDI, 1 SDO. Reordering the items would change the
    // meaning of stored blocks; the same holds for the other combo boxes built here.
    m_display->addItems({tr("SDI"), tr("SDO")});
    reportForm->addRow(m_ctrlDetail);
    reportForm->addRow(m_pcap);
    reportForm->addRow(tr("Waveform Display:"), m_display);

    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});

    auto *startBox = new QGroupBox(tr("Startup Settings"));
    auto *startForm = new QFormLayout(startBox);
    m_protected = new QCheckBox(tr("Protected Mode"));
    m_timestamp = new QCheckBox(tr("Enable Timestamp"));
    m_timestampSize = new QComboBox;
    m_timestampSize->addItems({tr("64-bit (Default)"), tr("32-bit")});
    m_payload = new QComboBox;
    m_payload->addItems({tr("64-Byte (Default)"), tr("32-Byte")});
    m_txFcs = new QCheckBox(tr("Transmit FCS Validation Enable"));
    startForm->addRow(m_protected);
    startForm->addRow(m_timestamp, m_timestampSize);
    startForm->addRow(tr("Block Payload Size:"), m_payload);
    startForm->addRow(m_txFcs);

    auto *etherBox = new QGroupBox(tr("Ethernet Settings"));
    auto *etherGrid = new QGridLayout(etherBox);
    m_byteOrder = new QCheckBox(tr("FCS in Byte Order"));
    m_showPacket = new QCheckBox(tr("Show Ethernet Packet"));
    m_filter = new QCheckBox(tr("Data Filter:"));
    m_count = new QSpinBox;
    m_count->setRange(kCountMin, kCountMax);
    m_reportData = new QComboBox;
    m_reportData->addItems({tr("8-Byte"), tr("16-Byte"), tr("32-Byte")});
    etherGrid->addWidget(m_byteOrder, 0, 0, 1, 2);
    etherGrid->addWidget(m_showPacket, 1, 0, 1, 2);
    etherGrid->addWidget(m_filter, 2, 0);
    etherGrid->addWidget(m_count, 2, 1);
    etherGrid->addWidget(new QLabel(tr("Report Data:")), 3, 0);
    etherGrid->addWidget(m_reportData, 3, 1);
    // toggled fires only when the state changes, so load and OnDefault also set the enabled state
    // themselves.
    connect(m_filter, &QCheckBox::toggled, m_count, &QWidget::setEnabled);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Setting")));
    left->addWidget(channelBox);
    left->addWidget(reportBox);
    left->addWidget(new QLabel(tr("Range")));
    left->addWidget(m_range);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(startBox);
    right->addWidget(etherBox);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    {
        using namespace Oatc6;
        // The three words are rebuilt from zero on each store, so a bit that neither a bound field
        // nor a set call in StoreSettings writes ends up 0.
        for (uint8_t word : {uint8_t(0), uint8_t(1), uint8_t(2)})
            m_fields.StoreFromZero(word);
        m_fields.BindRange(m_range, kRangeFrom, kRangeTo, true)
            .BindCheck(m_timestamp, kTimestamps)
            .BindCheck(m_protected, kProtected)
            .BindCheck(m_txFcs, kTxFcs)
            .BindCheck(m_byteOrder, kFcsByteOrder)
            .BindCheck(m_ctrlDetail, kControlDetail)
            .BindCheck(m_pcap, kPcap)
            .BindCheck(m_filter, kDataFilter)
            .BindCheck(m_showPacket, kAssemble);
    }
    // A block never stored by this dialog opens with the defaults; they reach it only on OK.
    if (cfg->wDecoderFlags & Oatc6::kStored)
        load(cfg);
    else
        OnDefault();
    // Done at construction, so the flag is cleared even when the dialog is cancelled.
    cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
}

void COATC6Dlg::load(const _PLUGINCFG *cfg)
{
    using namespace Oatc6;
    m_channels->Load(cfg);
    // Has to come before the last statement, which reads the filter check box that this call sets.
    m_fields.Load(cfg);
    selectIndex(m_display, kDisplaySide.get(cfg));
    selectIndex(m_timestampSize, kTimestamp32.get(cfg));
    selectIndex(m_payload, kSmallChunks.get(cfg));
    const int count = int(kFilterBytes.get(cfg));
    // A count outside the limits opens as the smallest: 1800 shows 20, while the spin box alone
    // would clamp it to 1500.
    m_count->setValue(count < kCountMin || count > kCountMax ? kCountMin : count);
    selectIndex(m_reportData, kBytesPerLine.get(cfg));
    m_count->setEnabled(m_filter->isChecked());
}

// The widget values repeat the field table's defaults: only control detail (0x10000 in word 0) and
// packet assembly (0x4000 in word 1) are on, and the byte count is 20. A default changed in
// Oatc6Settings.h has to be changed here as well.
void COATC6Dlg::OnDefault()
{
    for (int i = 0; i < 4; ++i)
        m_channels->SetValue(i, i);
    m_range->SetIndexes(0, 0);
    for (QComboBox *box : {m_display, m_timestampSize, m_payload, m_reportData})
        box->setCurrentIndex(0);
    for (QCheckBox *box : {m_timestamp, m_protected, m_txFcs, m_byteOrder, m_pcap, m_filter})
        box->setChecked(false);
    m_ctrlDetail->setChecked(true);
    m_showPacket->setChecked(true);
    m_count->setValue(kCountMin);
    m_count->setEnabled(false);
}

bool COATC6Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    using namespace Oatc6;
    m_channels->Store(cfg);
    m_fields.Store(cfg); // words 0 to 2 from zero
    // The set calls have to follow m_fields.Store, which starts the words from zero and would wipe
    // them.
    kDisplaySide.set(cfg, selected(m_display));
    kTimestamp32.set(cfg, selected(m_timestampSize));
    kSmallChunks.set(cfg, selected(m_payload));
    kFilterBytes.set(cfg, uint32_t(m_count->value()));
    kBytesPerLine.set(cfg, selected(m_reportData));
    // Assigned, not or-ed, so other bits of this word are dropped. With the flag set, the next
    // opening loads the block instead of the defaults.
    cfg->wDecoderFlags = Oatc6::kStored;
    return true;
}
