/*
 * Shows the MII settings block as controls and writes it back on OK. The constructor builds the
 * controls, connects them and then fills them through load, from the host's block or from a copy
 * holding the defaults. rowsOf ties the parts together: it gives the rows an interface and
 * direction use in channel-map order, and load, applyEnabling and StoreSettings all go by it, so
 * that a channel is shown, enabled and stored at the same place. List indexes serve as the stored
 * values, so the order of the items matters.
 */
#include "plugins/dec_mii/MiiDlg.h"

#include "plugins/dec_mii/MiiSettings.h"

#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace Mii;

// Stored values the list does not hold select the first item.
void selectOrFirst(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : 0);
}

// currentIndex is -1 when nothing is selected; that is stored as 0, not as a huge unsigned number.
uint32_t selected(const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); }

// The order has to match the Row enum, since rows are addressed by number: clock 0, D0 to D7 at 1
// to 8, enable 9, error 10 and, for transmit only, collision 11.
QStringList rowNames(const char *side, bool transmit)
{
    QStringList names{QString(side) + "_CLK"};
    for (int d = 0; d < 8; ++d)
        names << QString("%1_D%2").arg(side).arg(d);
    names << (transmit ? "TX_EN" : "RX_DV") << QString(side) + "_ER";
    if (transmit)
        names << "TX_COL";
    return names;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMiiTexts[] = {
    {"MII / RMII / RGMII / GMII Settings", "MII / RMII / RGMII / GMII 參數設定", "MII / RMII / RGMII / GMII 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"Mode", "模式", "模式"},
    {"Edge", "取樣緣", "采样沿"},
    {"Direction", "方向", "方向"},
    {"Report:", "報告:", "报告:"},
    {"Clock Settings", "時脈設定", "时钟设置"},
    {"RGMII Speed", "RGMII 速率", "RGMII 速率"},
    {"Data", "資料", "数据"},
    {"Error", "錯誤", "错误"},
    {"Collision", "碰撞", "冲突"},
    {"Idle", "閒置", "空闲"},
    {"Carrier Extend / False Carrier\nindication / Status", "載波延伸 / 偽載波\n指示 / 狀態", "载波扩展 / 伪载波\n指示 / 状态"},
    {"Preamble / SFD", "前導碼 / SFD", "前导码 / SFD"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
    {"Frequency Cut x100", "頻率除以 100", "频率除以 100"},
    {"Frequency Cut x10", "頻率除以 10", "频率除以 10"},
    {"Normal Latch", "一般鎖存", "常规锁存"},
    {"Tskew = %1 samples", "Tskew = %1 個取樣點", "Tskew = %1 个采样点"},
    {"Decode Ethernet Packet (MAC)", "解碼乙太網路封包 (MAC)", "解码以太网数据包 (MAC)"},
    {"Export as PCAP", "匯出為 PCAP", "导出为 PCAP"},
    {"Timing Specifics", "時序細節", "时序细节"},
    {"To", "至", "至"},
    {"Transmit(Tx)", "傳送(Tx)", "发送(Tx)"},
    {"Receive(Rx)", "接收(Rx)", "接收(Rx)"},
};

} // namespace

// The signals are connected before the block is loaded, so setting a control in load can already
// run the handlers; all controls they touch have to exist by then.
CJxMIIDlg::CJxMIIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("MII / RMII / RGMII / GMII Settings"));
    SetDialogTexts(kMiiTexts);

    auto *setting = new QGroupBox(tr("Setting"));
    auto *form = new QFormLayout(setting);
    m_mode = new QComboBox;
    // The index is used as the interface number: it is compared with kMii to kRgmii, picks the
    // label row in setSignalLabels and is cast to Interface when stored.
    m_mode->addItems({tr("MII"), tr("RMII"), tr("GMII"), tr("RGMII")});
    m_edge = new QComboBox;
    m_edge->addItems({tr("Rising"), tr("Falling")});
    m_direction = new QComboBox;
    // Index 1 means receive in applyEnabling and StoreSettings.
    m_direction->addItems({tr("TX"), tr("RX")});
    m_width = new QComboBox;
    m_width->addItems({tr("8"), tr("16")});
    m_clockMode = new QComboBox;
    m_clockMode->addItems({tr("Normal Latch"), tr("Frequency Cut x10"), tr("Frequency Cut x100")});
    m_speed = new QComboBox;
    m_speed->addItems({tr("1Gbps"), tr("100//10Mbps")});
    m_ethernet = new QCheckBox(tr("Decode Ethernet Packet (MAC)"));
    m_pcap = new QCheckBox(tr("Export as PCAP"));
    form->addRow(tr("Mode"), m_mode);
    form->addRow(tr("Edge"), m_edge);
    form->addRow(tr("Direction"), m_direction);
    form->addRow(tr("Report:"), m_width);
    form->addRow(tr("Clock Settings"), m_clockMode);
    form->addRow(tr("RGMII Speed"), m_speed);
    form->addRow(m_ethernet);
    form->addRow(m_pcap);

    m_timing = new QGroupBox(tr("Timing Specifics"));
    auto *timing = new QHBoxLayout(m_timing);
    m_skew = new QCheckBox;
    m_caption = new QGroupBox(tr("TskewT"));
    auto *captionLayout = new QVBoxLayout(m_caption);
    m_skewPosition = new QSlider(Qt::Horizontal);
    m_skewPosition->setRange(0, 32);
    m_skewPosition->setTickInterval(1);
    m_skewPosition->setTickPosition(QSlider::TicksBelow);
    // The centre stands for no skew; positions to its left give a negative offset in the caption.
    m_skewPosition->setValue(kSkewCentre);
    captionLayout->addWidget(m_skewPosition);
    timing->addWidget(m_skew);
    timing->addWidget(m_caption, 1);

    // The texts have to follow the order of the Colour enum, because load and StoreSettings use
    // the same number for picker and colour.
    m_colours = new ColourPickerGrid({tr("Data"), tr("Error"), tr("Collision"), tr("Idle"),
                                      tr("Carrier Extend / False Carrier\nindication / Status"), tr("Preamble / SFD")},
                                     2);
    m_colours->InitItems();
    m_range = new DecodeRangeBox({QString(), tr("From"), tr("To")});

    auto *channel = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QHBoxLayout(channel);
    auto *txBox = new QGroupBox(tr("Transmit(Tx)"));
    auto *rxBox = new QGroupBox(tr("Receive(Rx)"));
    m_tx = new ChannelRows(cfg, rowNames("TX", true));
    m_rx = new ChannelRows(cfg, rowNames("RX", false));
    (new QVBoxLayout(txBox))->addWidget(m_tx);
    (new QVBoxLayout(rxBox))->addWidget(m_rx);
    channelLayout->addWidget(txBox);
    channelLayout->addWidget(rxBox);

    auto *left = new QVBoxLayout;
    left->addWidget(setting);
    left->addWidget(m_timing);
    left->addWidget(m_colours);
    left->addWidget(m_range);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(channel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // A new interface changes the signal names as well as the usable rows, so it needs more than
    // the other lists, which only call applyEnabling.
    auto relabel = [this] {
        m_ethernet->setEnabled(true);
        setSignalLabels(m_mode->currentIndex());
        applyEnabling();
    };
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, relabel);
    connect(m_direction, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { applyEnabling(); });
    connect(m_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { applyEnabling(); });
    connect(m_skew, &QCheckBox::toggled, this, [this] { applyEnabling(); });
    // clicked comes only from the user, not from the setChecked calls in load and OnDefault.
    connect(m_ethernet, &QCheckBox::clicked, m_pcap, [this] { m_pcap->setEnabled(true); });
    connect(m_skewPosition, &QSlider::valueChanged, this, [this] { updateCaption(); });

    // A block of another size is not read at all: the constructor returns before load, and the
    // controls keep their initial state.
    if (cfg->dwSize != kPluginCfgSize) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Plugin Version Incompatible!"));
        LeaveResultWordOnClose();
        return;
    }
    // A block never stored by this dialog shows the defaults; they reach it only on OK.
    if (kStoredFlag.get(cfg)) {
        load(cfg);
    } else {
        // The defaults go into a copy, so the host's block stays as it was if the user cancels.
        _PLUGINCFG defaults = *cfg;
        WriteDefaultWords(&defaults);
        load(&defaults);
    }
}

// Entry k of the result is the row shown for iChannelMap[k]. For RMII the rows are 0, 1, 2 and 9,
// so iChannelMap[3] is the enable line. Changing the order changes the meaning of stored blocks.
std::vector<int> CJxMIIDlg::rowsOf(int iface, bool receive)
{
    switch (iface) {
    case kMii:
        return receive ? std::vector<int>{0, 1, 2, 3, 4, kEnableRow, kErrorRow}
                       : std::vector<int>{0, 1, 2, 3, 4, kEnableRow, kErrorRow, kCollisionRow};
    case kRmii: return {0, 1, 2, kEnableRow};
    case kGmii: {
        std::vector<int> rows{0, 1, 2, 3, 4, 5, 6, 7, 8, kEnableRow, kErrorRow};
        if (!receive)
            rows.push_back(kCollisionRow);
        return rows;
    }
    // RGMII carries its data on four lines and has one control line, kept in the enable row; there
    // is no error row.
    case kRgmii: return {0, 1, 2, 3, 4, kEnableRow};
    // An unknown interface, such as index -1 of an empty selection, uses no rows.
    default: return {};
    }
}

void CJxMIIDlg::load(const _PLUGINCFG *cfg)
{
    const int32_t *channels = cfg->iChannelMap;
    // The mode's handler would run here with the other controls still holding old values. The
    // labels and enabling it would set are done at the end of this method instead.
    const QSignalBlocker blockMode(m_mode);
    selectOrFirst(m_mode, uint32_t(InterfaceOf(cfg)));
    selectOrFirst(m_edge, kFalling.get(cfg));
    selectOrFirst(m_direction, kReceive.get(cfg));
    selectOrFirst(m_width, kSixteen.get(cfg));
    // every row the interface does not use shows channel 0
    for (ChannelRows *rows : {m_tx, m_rx}) {
        // The block has one channel map, for one direction. Both groups are filled from it, each
        // by its own row list, and applyEnabling leaves only the chosen side editable.
        for (int r = 0; r < rows->Count(); ++r)
            rows->SetValue(r, 0);
        const std::vector<int> used = rowsOf(m_mode->currentIndex(), rows == m_rx);
        for (size_t k = 0; k < used.size(); ++k)
            rows->SetValue(used[k], channels[k]);
    }
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int c = 0; c < kColourCount; ++c)
        m_colours->SetIndex(c, ColourIndex(cfg, Colour(c)));
    selectOrFirst(m_clockMode, kClockMode.get(cfg));
    selectOrFirst(m_speed, uint32_t(kRgmiiSpeed.get(cfg)));
    m_pcap->setChecked(kPcap.get(cfg));
    m_ethernet->setChecked(kEthernet.get(cfg));
    m_width->setEnabled(true);
    setSignalLabels(m_mode->currentIndex());
    m_skew->setChecked(kSkewOn.get(cfg));
    // The stored position counts only with the skew switched on; otherwise the slider stays where
    // it is. Positions above the slider's end are cut to 32.
    if (m_skew->isChecked())
        m_skewPosition->setValue(std::min(kSkewPosition.get(cfg), 32));
    // Runs after all values are set, as it depends on mode, direction, speed and skew together.
    applyEnabling();
    updateCaption();
}

void CJxMIIDlg::setSignalLabels(int iface)
{
    static const char *const kLabels[4][4] = {
        {"TX_CLK", "TX_EN", "RX_DV", "RX_CLK"},
        {"TX_CLK", "TX_EN", "RX_DV", "RX_CLK"},
        {"GTX_CLK", "TX_EN", "RX_DV", "RX_CLK"},
        {"TX_C", "TX_CTL", "RX_CTL", "RX_C"},
    };
    // The clamp keeps an index of -1 inside the table, which then gives the MII names.
    const char *const *l = kLabels[std::clamp(iface, 0, 3)];
    m_tx->Name(kClockRow)->setText(l[0]);
    m_tx->Name(kEnableRow)->setText(l[1]);
    m_rx->Name(kEnableRow)->setText(l[2]);
    m_rx->Name(kClockRow)->setText(l[3]);
    m_tx->Name(kData0Row)->setText("TX_D0");
    m_rx->Name(kData0Row)->setText("RX_D0");
}

void CJxMIIDlg::applyEnabling()
{
    const int iface = m_mode->currentIndex();
    const bool receive = m_direction->currentIndex() == 1;
    const bool rgmii = iface == kRgmii;
    for (ChannelRows *rows : {m_tx, m_rx}) {
        // True for exactly one of the two groups: the one that matches the chosen direction.
        const bool side = (rows == m_rx) == receive;
        const std::vector<int> used = rowsOf(iface, rows == m_rx);
        for (int r = 0; r < rows->Count(); ++r) {
            // the collision line is named and mapped on MII and GMII
            const bool inUse = std::find(used.begin(), used.end(), r) != used.end();
            rows->EnableRow(r, side && inUse);
        }
    }
    // RGMII at 1 Gbps uses both clock edges, so there is no edge to choose; at the lower speeds,
    // index 1, there is.
    m_edge->setEnabled(!rgmii || m_speed->currentIndex() == 1);
    m_timing->setEnabled(rgmii);
    m_skew->setEnabled(rgmii);
    m_caption->setEnabled(rgmii);
    m_skewPosition->setEnabled(rgmii && m_skew->isChecked());
    m_speed->setEnabled(rgmii);
    m_clockMode->setEnabled(iface == kRmii);
}

void CJxMIIDlg::updateCaption()
{
    // Example: slider three steps left of the centre at 500 MHz gives 1e9 / 5e8 * -3, shown as
    // -6.000 ns.
    const int offset = m_skewPosition->value() - kSkewCentre;
    const uint64_t rate = Cfg()->u64SampleRate;
    // without a sample rate the offset has no time: it is shown in samples
    if (rate == 0)
        m_caption->setTitle(DialogTextIn(tr("Tskew = %1 samples"), kMiiTexts, CurrentDialogLanguage()).arg(offset));
    else
        m_caption->setTitle(tr("Tskew = %1 ns").arg(1e9 / double(rate) * offset, 0, 'f', 3));
}

void CJxMIIDlg::OnDefault()
{
    // load overwrites the skew controls, so their state is kept here and put back after it.
    const bool skew = m_skew->isChecked();
    const int position = m_skewPosition->value();
    _PLUGINCFG defaults = *Cfg();
    WriteDefaultWords(&defaults);
    load(&defaults);
    // Default leaves Ethernet decoding off and the skew controls as they were
    m_skew->setChecked(skew);
    m_skewPosition->setValue(position);
    m_ethernet->setChecked(false);
    m_ethernet->setEnabled(true);
    m_edge->setEnabled(true);
    m_width->setEnabled(true);
    setSignalLabels(kMii);
    // Comes last, so its rules decide about the edge list even though that was just enabled.
    applyEnabling();
}

// Stores only the rows of the chosen direction; what was typed into the other group is dropped.
bool CJxMIIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const int iface = m_mode->currentIndex();
    const bool receive = m_direction->currentIndex() == 1;
    const ChannelRows *rows = receive ? m_rx : m_tx;
    const std::vector<int> used = rowsOf(iface, receive);
    // Map entries past the used rows keep their former values; dwInputCount tells how many count,
    // for example 7 for MII receive and 8 for MII transmit.
    for (size_t k = 0; k < used.size(); ++k)
        cfg->iChannelMap[k] = rows->Value(used[k]);
    cfg->dwInputCount = uint32_t(used.size());
    // The three words and the option word are written whole.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    // The setters have to follow the clearing above, which would wipe their bits.
    kInterface.set(cfg, Interface(iface));
    kFalling.set(cfg, selected(m_edge));
    kReceive.set(cfg, selected(m_direction));
    kSixteen.set(cfg, selected(m_width));
    kEthernet.set(cfg, m_ethernet->isChecked());
    kSkewPosition.set(cfg, m_skewPosition->value());
    kSkewOn.set(cfg, m_skew->isChecked());
    kClockMode.set(cfg, selected(m_clockMode));
    kRgmiiSpeed.set(cfg, int(selected(m_speed)));
    kRangeTo.set(cfg, m_range->ToIndex());
    kRangeFrom.set(cfg, m_range->FromIndex());
    for (int c = 0; c < kColourCount; ++c)
        kColourSlots[c].Set(cfg, uint32_t(m_colours->Index(c)));
    kPcap.set(cfg, m_pcap->isChecked());
    // Marks the block as stored, so that the constructor loads it next time in place of the
    // defaults.
    cfg->wDecoderFlags = kStored;
    return true;
}
