/*
 * Builds the dialog's widgets, fills them from a settings block, and packs them back into that
 * block on acceptance. The constructor loads a migrated copy first and then decides, from the
 * caller's own block, whether to keep the loaded values or replace them through OnDefault.
 * OnDefault works on the widgets alone, and StoreSettings does the packing. List and check box
 * positions double as stored values or table indexes, so changing the on-screen order changes what
 * a saved block means.
 */
#include "plugins/dec_usb/UsbDlg.h"

#include "plugins/dec_usb/UsbSettings.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Usb;

namespace {

// The colour of each picker in its on-screen order is the colour slot of the same number.
constexpr int kPickers = kColourCount;

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kUsbTexts[] = {
    {"USB1.1 Settings", "USB1.1 參數設定", "USB1.1 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Mark PID", "標示 PID", "标示 PID"},
    {"Show Data", "顯示資料", "显示数据"},
    {"Sync", "同步", "同步"},
    {"Packet ID", "封包 ID", "包 ID"},
    {"Frame No. / Address / Endpoint/ Data", "訊框編號 / 位址 / 端點 / 資料", "帧号 / 地址 / 端点 / 数据"},
    {"Host To Device / Device To Host", "主機到裝置 / 裝置到主機", "主机到设备 / 设备到主机"},
    {"Type", "類型", "类型"},
    {"Recipient", "接收端", "接收者"},
    {"Descriptor", "描述元", "描述符"},
    {"Auto Detect", "自動偵測", "自动检测"},
    {"Low speed", "低速", "低速"},
    {"Full speed", "全速", "全速"},
    {"Decode USB standard request && descriptor", "解碼 USB 標準請求及描述元", "解码 USB 标准请求及描述符"},
    {"Show scale in the waveform", "於波形顯示刻度", "在波形中显示刻度"},
    {"Ok", "確定", "确定"},
    {"USB 1.1 Setting", "USB 1.1 設定", "USB 1.1 设置"},
    {"Report Setting", "報告設定", "报告设置"},
    {"PID Filter", "PID 過濾", "PID 过滤"},
    {"8 Column", "8 欄", "8 列"},
    {"16 Column", "16 欄", "16 列"},
};

} // namespace

CUsbDlg::CUsbDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("USB1.1 Settings"));
    SetDialogTexts(kUsbTexts);
    // The three titles are kept in variables because each goes to AddTitledGroup now and to
    // SetGroupTitles at the end.
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;
    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);

    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    m_channels = new ChannelRows(cfg, {tr("D+"), tr("D-")});
    channelBox->addWidget(m_channels);
    parameters->addWidget(channelGroup);

    auto *speedGroup = new QGroupBox(tr("USB 1.1 Setting"));
    auto *speedBox = new QVBoxLayout(speedGroup);
    auto *speedRow = new QHBoxLayout;
    auto *speeds = new QButtonGroup(this);
    // QT_TR_NOOP only marks the literals for translation; tr() in the loop looks them up. The
    // order is fixed by the fill and StoreSettings, which take button 1 as low speed and button 2
    // as full speed.
    const char *const speedNames[3] = {QT_TR_NOOP("Auto Detect"), QT_TR_NOOP("Low speed"), QT_TR_NOOP("Full speed")};
    for (int i = 0; i < 3; ++i) {
        m_speed[i] = new QRadioButton(tr(speedNames[i]));
        speeds->addButton(m_speed[i], i);
        speedRow->addWidget(m_speed[i]);
    }
    speedBox->addLayout(speedRow);
    // Qt takes a single ampersand in a button text as a shortcut mark, so a doubled one is needed
    // to show one. The entry in kUsbTexts is spelled the same way.
    m_requests = new QCheckBox(tr("Decode USB standard request && descriptor"));
    speedBox->addWidget(m_requests);
    parameters->addWidget(speedGroup);

    auto *reportGroup = new QGroupBox(tr("Report Setting"));
    auto *reportGrid = new QGridLayout(reportGroup);
    m_markPid = new QComboBox;
    // The index of the chosen item is what StoreSettings writes as the marked PID, so new names
    // can only go at the end without changing saved blocks.
    m_markPid->addItems({"SOF", "SETUP", "IN", "OUT", "DATA0", "DATA1", "ACK", "NCK", "STALL", "PRE"});
    m_showData = new QComboBox;
    m_showData->addItems({tr("8 Column"), tr("16 Column")});
    reportGrid->addWidget(new QLabel(tr("Mark PID")), 0, 0);
    reportGrid->addWidget(m_markPid, 0, 1);
    reportGrid->addWidget(new QLabel(tr("Show Data")), 1, 0);
    reportGrid->addWidget(m_showData, 1, 1);
    parameters->addWidget(reportGroup);

    auto *filterGroup = new QGroupBox(tr("PID Filter"));
    auto *filterGrid = new QGridLayout(filterGroup);
    // Box i loads and stores kFilterPids[i], so these names have to stay in the order of that
    // table.
    const char *const pids[10] = {"SOF", "SETUP", "IN", "OUT", "DATA0", "DATA1", "ACK", "NACK", "STALL", "PRE"};
    for (int i = 0; i < 10; ++i) {
        m_filter[i] = new QCheckBox(QString::fromLatin1(pids[i]));
        // Five boxes a row: box 7 lands in row 1, column 2.
        filterGrid->addWidget(m_filter[i], i / 5, i % 5);
    }
    parameters->addWidget(filterGroup);
    m_scale = new QCheckBox(tr("Show scale in the waveform"));
    parameters->addWidget(m_scale);
    parameters->addStretch(1);

    auto *right = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(right, 0, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Sync"), tr("Packet ID"), tr("Frame No. / Address / Endpoint/ Data"),
                                      tr("CRC5/CRC16"), tr("EOP"), tr("Host To Device / Device To Host"), tr("Type"),
                                      tr("Recipient"), tr("bRequest"), tr("wValue"), tr("wIndex"), tr("wLength"),
                                      tr("Descriptor")},
                                     1);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(right, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);
    right->setRowStretch(4, 1);
    grid->addLayout(right, 0, 1, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("Ok"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // Fill from the block; the block itself changes only on OK.
    m_colours->InitItems();
    // MigrateColours gets a copy it may alter, so a cancelled dialog leaves the caller's block as
    // it was. The tests for unset words and channels further down read cfg itself, so nothing
    // migration changes can influence them.
    _PLUGINCFG shown = *cfg;
    MigrateColours(&shown);
    const uint16_t option = shown.wDecoderFlags;
    m_channels->Load(&shown);
    m_range->SetIndexesOrFirst(kRangeFrom.get(&shown), kRangeTo.get(&shown));
    for (int p = 0; p < kPickers; ++p)
        m_colours->SetIndex(p, ColourIndex(&shown, p));
    const int speed = Usb::Speed(&shown);
    // A speed value that is neither low nor full selects Auto Detect.
    m_speed[speed == kSpeedLow ? 1 : speed == kSpeedFull ? 2 : 0]->setChecked(true);
    m_requests->setChecked(DecodeRequests(&shown));
    // Whatever nonzero nibble is found shows as a tick, and accepting the dialog then stores it as
    // 1.
    m_scale->setChecked(ScaleNibble(&shown) != 0);
    m_showData->setCurrentIndex(kBytesPerLine.get(&shown) ? 1 : 0);
    // The list ends at index 9, so a larger stored value, such as 12, selects the last entry
    // instead of leaving the box without a selection.
    m_markPid->setCurrentIndex(std::min(MarkedPid(&shown), 9));
    for (int i = 0; i < 10; ++i)
        m_filter[i]->setChecked(kFilterPids[i].Get(&shown) != 0);

    // Channels the instrument does not have are the defaults' until the dialog was accepted once,
    // and after that the nearest channel it has; a block never set up opens with the defaults.
    const int last = std::max(int(cfg->dwMaxCh) - 1, 0);
    // With dwMaxCh at 16, last is 15, and channels -1 and 16 are both outside. With dwMaxCh at 0,
    // last is held at 0, which keeps the bounds of the clamp below in order.
    const auto outside = [&](int32_t c) { return c < 0 || c > last; };
    const bool channelsOutside = outside(cfg->iChannelMap[0]) || outside(cfg->iChannelMap[1]);
    // Take 16 channels and a block with channels 3 and 20. Without kChannelsAccepted the whole
    // dialog goes to the defaults, channels 0 and 1; with it the channels become 3 and 15 and the
    // other settings stay. Three zero words lead to the defaults even when the flag is set.
    if ((!(option & kChannelsAccepted) && channelsOutside) ||
        (cfg->dwSettings[0] == 0 && cfg->dwSettings[1] == 0 && cfg->dwSettings[2] == 0)) {
        // This replaces the range, colours, speed and filter loaded above, so it has to come after
        // the fill. Called from the constructor, it runs this class's version even if a derived
        // class overrides it.
        OnDefault();
    } else {
        for (int i = 0; i < kInputs; ++i)
            m_channels->SetValue(i, std::clamp(cfg->iChannelMap[i], 0, last));
    }
}

// Changes widgets only; the defaults reach the block when StoreSettings runs.
void CUsbDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    m_showData->setCurrentIndex(0);
    m_markPid->setCurrentIndex(0);
    // The default colours exist as packed words, so they are put in a temporary block and unpacked
    // by ColourIndex, the same way the constructor reads a real one.
    _PLUGINCFG colours{};
    colours.dwSettings[1] = kDefaultColours1;
    colours.dwSettings[2] = kDefaultColours2;
    for (int p = 0; p < kPickers; ++p)
        m_colours->SetIndex(p, ColourIndex(&colours, p));
    m_speed[0]->setChecked(true);
    m_requests->setChecked(false);
    for (QCheckBox *box : m_filter)
        box->setChecked(false);
}

// Overwrites the channels, the first three settings words and the decoder flags. It has no failure
// path and returns true whatever the widgets hold.
bool CUsbDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    // Words 0 to 2 are written whole.
    uint32_t s0 = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // Each ticked box adds its own bit and kFilterOn. With no box ticked kFilterOn stays clear.
    for (int i = 0; i < 10; ++i)
        if (m_filter[i]->isChecked())
            s0 |= kFilterPids[i].Mask() | kFilterOn;
    cfg->dwSettings[0] = s0;
    // Words 1 and 2 must be assigned before the colour loop, because the packed colours share
    // them: a later assignment would wipe what SetColourIndex put there.
    cfg->dwSettings[1] = 0;
    // A combo box without a selection reports -1; taking at least 0 keeps that from turning into a
    // huge unsigned value.
    cfg->dwSettings[2] = kDecodeRequests.At(m_requests->isChecked() ? 1u : 0u) |
                         kBytesPerLine.At(uint32_t(std::max(m_showData->currentIndex(), 0))) |
                         kMarkedPid.At(uint32_t(std::max(m_markPid->currentIndex(), 0)));
    for (int p = 0; p < kPickers; ++p)
        SetColourIndex(cfg, p, m_colours->Index(p));
    const uint16_t speed = m_speed[1]->isChecked() ? kSpeedLow : m_speed[2]->isChecked() ? kSpeedFull : kSpeedAuto;
    // The flags are replaced as a whole, so bits not named here are cleared. kChannelsAccepted
    // makes the next opening clamp missing channels instead of going back to the defaults.
    cfg->wDecoderFlags = uint16_t(kSpeedField.At(speed) | kScaleField.At(m_scale->isChecked() ? 1 : 0) |
                                  kChannelsAccepted | kColoursAccepted);
    return true;
}
