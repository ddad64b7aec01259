/*
 * Builds the settings dialog, fills it from the host's configuration and writes the controls back.
 * The constructor creates the controls and then calls OnInitDialog, which loads the stored values
 * or, when the configured flag is missing, falls back to OnDefault. Neither of these changes the
 * configuration; that is done in StoreSettings. Most lists are stored by index, so the order of
 * their items is part of the settings format, while the bit rate is read from its text and passes
 * through bitRateWordOf.
 */
#include "plugins/dec_spdif/cJxDlgSPDIFSet.h"

#include "plugins/dec_spdif/SpdifSettings.h"
#include "plugins/framework/audio/AudioDialogColumns.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// The leading number of a bit-rate text (digits and points) in Mb/s, as the bit-rate word
// (units of 100 bit/s); a value outside 0.3840 .. 49.152 Mb/s is 2.8224 Mb/s.
uint32_t bitRateWordOf(const QString &text)
{
    std::string s = text.left(31).toStdString();
    size_t n = 0;
    // Stops at the first other character, so "49.152(768 kHz)" leaves "49.152". Cutting here also
    // keeps strtod from taking a sign or an exponent as part of the number.
    while (n < s.size() && ((s[n] >= '0' && s[n] <= '9') || s[n] == '.'))
        ++n;
    s.resize(n);
    const double x = std::strtod(s.c_str(), nullptr) * 10000.0;
    // Text with no leading number converts to 0 and so lands below the minimum. Rejecting values
    // outside the limits first also keeps the cast below within the range of uint32_t.
    if (!(x >= Spdif::kMinBitRate && x <= Spdif::kMaxBitRate))
        return Spdif::kDefaultBitRate;
    return uint32_t(x);
}

// The reverse of bitRateWordOf, with four decimals because one unit of the word is 0.0001 Mb/s:
// 28224 becomes "2.8224".
QString bitRateText(uint32_t word) { return QString::asprintf("%1.4f", double(word) / 10000.0); }

// The palette indexes the Default button selects, by record kind. They differ from the field
// table's defaults, which are 0 to 6 for the same kinds.
constexpr int kDialogColours[7] = {12, 9, 10, 2, 3, 13, 6};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSpdifTexts[] = {
    {"S/PDIF Settings", "S/PDIF 參數設定", "S/PDIF 参数设置"},
    {"Setting", "參數設定", "参数设置"},
    {"frames", "訊框", "帧"},
    {"Aux. Data", "輔助資料", "辅助数据"},
    {"Audio Data", "音訊資料", "音频数据"},
    {"Preamble", "前導碼", "前导码"},
    {"Aux Data", "輔助資料", "辅助数据"},
    {"Validity bit", "有效位元", "有效位"},
    {"User bit", "使用者位元", "用户位"},
    {"Channel Status bit", "通道狀態位元", "通道状态位"},
    {"Parity Bit", "同位位元", "校验位"},
    {"Auto detect Bit Rate", "自動偵測位元速率", "自动检测位速率"},
    {"Display the audio waveform", "顯示音訊波形", "显示音频波形"},
    {"Playback", "播放", "播放"},
    {"Block", "區塊", "块"},
    {"Bit Order", "位元順序", "位顺序"},
    {"Data Bits", "資料位元", "数据位"},
    {"Parity mode", "同位模式", "校验模式"},
    {"LSB first", "LSB 優先", "LSB 优先"},
    {"MSB first", "MSB 優先", "MSB 优先"},
    {"Even parity", "偶同位", "偶校验"},
    {"Odd parity", "奇同位", "奇校验"},
    {"Non parity", "無同位", "无校验"},
};

} // namespace

// Creates the controls section by section, names them, and loads their values last.
cJxDlgSPDIFSet::cJxDlgSPDIFSet(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("S/PDIF Settings"));
    SetDialogTexts(kSpdifTexts);
    const auto [root, columns, left, settingTitle] = OpenAudioDialogColumns(this, tr("Setting"));
    // Each section stands beside its picture, indented under its title.
    QHBoxLayout *settingIndent = SectionIndent(SectionPicture::Channel);
    auto *setting = new QVBoxLayout;
    settingIndent->addLayout(setting, 1);
    left->addLayout(settingIndent);
    m_channel = new ChannelRows(cfg, {tr("Channel")});
    setting->addWidget(m_channel);
    m_auto = new QCheckBox(tr("Auto detect Bit Rate"));
    setting->addWidget(m_auto);
    auto *rateRow = new QHBoxLayout;
    m_bitRate = new QComboBox;
    m_bitRate->setEditable(true);
    // Typed text stays in the edit field and is not added to the list of presets.
    m_bitRate->setInsertPolicy(QComboBox::NoInsert);
    // Each preset begins with the number that bitRateWordOf reads; the rest is for the user. The
    // rate in brackets is the frame rate at 64 bits a frame: 48 kHz times 64 is 3.0720 Mb/s. As
    // the text is read and not the index, the order here is free.
    m_bitRate->addItems({QStringLiteral("49.152(768 kHz)"), QStringLiteral("24.576(384 kHz)"),
                         QStringLiteral("12.288 (192 kHz)"), QStringLiteral("6.1440 (96 kHz)"),
                         QStringLiteral("5.6448 (88.2 kHz)"), QStringLiteral("4.0960 (64 kHz)"),
                         QStringLiteral("3.0720 (48 kHz)"), QStringLiteral("2.8224 (44.1 KHz)"),
                         QStringLiteral("2.0480 (32 kHz)"), QStringLiteral("1.4112 (22.05 kHz)"),
                         QStringLiteral("1.0240 (16 kHz)"), QStringLiteral("0.7056 (11.025 kHz)"),
                         QStringLiteral("0.5120 (8 kHz)"), QStringLiteral("0.3840 (6 kHz)")});
    rateRow->addWidget(m_bitRate);
    rateRow->addWidget(new QLabel(tr("Mb/s")));
    rateRow->addWidget(new QLabel(tr("(384Kb/s~49.152Mb/s)")));
    setting->addLayout(rateRow);
    m_waveform = new QCheckBox(tr("Display the audio waveform"));
    setting->addWidget(m_waveform);

    auto *block = new QGroupBox(tr("Block"));
    auto *blockRow = new QHBoxLayout(block);
    m_frames = new QLineEdit;
    blockRow->addWidget(m_frames);
    blockRow->addWidget(new QLabel(tr("frames")));
    blockRow->addWidget(new QLabel(tr("(32 ~192 )")));
    setting->addWidget(block);

    auto *order = new QGroupBox(tr("Bit Order"));
    auto *orderGrid = new QGridLayout(order);
    m_auxOrder = new QComboBox;
    m_audioOrder = new QComboBox;
    // Index 1 must stay "MSB first": loading and storing both map it to the flag being set.
    for (QComboBox *box : {m_auxOrder, m_audioOrder})
        box->addItems({tr("LSB first"), tr("MSB first")});
    orderGrid->addWidget(new QLabel(tr("Aux. Data")), 0, 0);
    orderGrid->addWidget(m_auxOrder, 0, 1);
    orderGrid->addWidget(new QLabel(tr("Audio Data")), 1, 0);
    orderGrid->addWidget(m_audioOrder, 1, 1);
    setting->addWidget(order);

    auto *lists = new QHBoxLayout;
    auto *bits = new QGroupBox(tr("Data Bits"));
    auto *bitsRow = new QHBoxLayout(bits);
    m_wordLength = new QComboBox;
    // The index is stored as the word length field itself, so 16, 20 and 24 must keep the
    // positions 0, 1 and 2 that Spdif::WordLength expects.
    m_wordLength->addItems({QStringLiteral("16"), QStringLiteral("20"), QStringLiteral("24")});
    bitsRow->addWidget(m_wordLength);
    lists->addWidget(bits);
    auto *parity = new QGroupBox(tr("Parity mode"));
    auto *parityRow = new QHBoxLayout(parity);
    m_parity = new QComboBox;
    // The positions are fixed by OnInitDialog and StoreSettings: 0 is even, 1 is odd and 2 is no
    // check.
    m_parity->addItems({tr("Even parity"), tr("Odd parity"), tr("Non parity")});
    parityRow->addWidget(m_parity);
    lists->addWidget(parity);
    setting->addLayout(lists);
    m_playback = new QCheckBox(tr("Playback"));
    setting->addWidget(m_playback);
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    columns->addLayout(right);
    auto *colourTitle = new QLabel(tr("Color"));
    right->addWidget(colourTitle);
    QHBoxLayout *colourIndent = SectionIndent(SectionPicture::Color);
    right->addLayout(colourIndent);
    auto *colours = new QGridLayout;
    // The order is that of the record kinds 0 to 6, because picker k is loaded from and stored in
    // colour nibble k.
    const QString names[7] = {tr("Preamble"), tr("Aux Data"), tr("Audio Data"), tr("Validity bit"),
                              tr("User bit"), tr("Channel Status bit"), tr("Parity Bit")};
    for (int k = 0; k < 7; ++k) {
        m_colours[size_t(k)] = new CColorPicker;
        m_colours[size_t(k)]->InitItems();
        colours->addWidget(new QLabel(names[k]), k, 0);
        colours->addWidget(m_colours[size_t(k)], k, 1);
    }
    colourIndent->addLayout(colours, 1);
    auto *rangeTitle = new QLabel(tr("Range"));
    right->addWidget(rangeTitle);
    QHBoxLayout *rangeIndent = SectionIndent(SectionPicture::Range);
    right->addLayout(rangeIndent);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    rangeIndent->addWidget(m_range, 1);
    right->addStretch(1);

    // The controls by the ids of the original dialog, which scripts and tests address.
    m_channel->Spin(0)->setObjectName(QStringLiteral("id7002"));
    const int colourIds[7] = {4004, 4013, 4014, 4015, 4016, 4017, 4018};
    for (int k = 0; k < 7; ++k)
        m_colours[size_t(k)]->setObjectName(QStringLiteral("id%1").arg(colourIds[k]));
    const std::pair<QWidget *, int> ids[] = {{m_auto, 4000},     {m_bitRate, 1378},    {m_waveform, 4019},
                                             {m_frames, 4007},   {m_auxOrder, 4009},   {m_audioOrder, 4010},
                                             {m_wordLength, 4006}, {m_parity, 4008},   {m_playback, 4011},
                                             {m_range->From(), 1007}, {m_range->To(), 1008}};
    for (const auto &id : ids)
        id.first->setObjectName(QStringLiteral("id%1").arg(id.second));
    // The clicked signal comes from the user's action and not from setChecked, so OnInitDialog and
    // OnDefault have to set the enabled state of the rate list themselves.
    connect(m_auto, &QCheckBox::clicked, this, &cJxDlgSPDIFSet::OnAutoBitRate);
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});
    AddButtonRow(root, tr("Default"), tr("OK"), tr("Cancel"));
    // This has to come last, since it writes to the controls created above.
    OnInitDialog();
}

// Copies the configuration into the controls. The stored bit rate is shown just when it is in use,
// that is, when measuring is off.
void cJxDlgSPDIFSet::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    for (int k = 0; k < 7; ++k)
        m_colours[size_t(k)]->setCurrentIndex(Spdif::ColourOf(cfg, k));
    m_channel->SetValue(0, cfg->iChannelMap[0]);
    const uint16_t options = cfg->wDecoderFlags;
    const bool measured = options & Spdif::kMeasureBitRate;
    m_auto->setChecked(measured);
    m_bitRate->setEnabled(!measured);
    if (!measured)
        m_bitRate->setEditText(bitRateText(Spdif::BitRateWord(cfg)));
    m_frames->setText(QString::number(Spdif::FramesPerBlock(cfg)));
    m_auxOrder->setCurrentIndex((options & Spdif::kAuxMsbFirst) ? 1 : 0);
    m_audioOrder->setCurrentIndex((options & Spdif::kAudioMsbFirst) ? 1 : 0);
    // The flag for no check wins over the odd flag, so a word with both set shows as "Non parity".
    m_parity->setCurrentIndex((options & Spdif::kNoParity) ? 2 : (options & Spdif::kOddParity) ? 1 : 0);
    // Index 3 becomes 0 and shows as 16 bits, in agreement with Spdif::WordLength.
    m_wordLength->setCurrentIndex(int(options & Spdif::kWordLengthMask) % 3);
    m_playback->setChecked(options & Spdif::kPlayback);
    m_waveform->setChecked(cfg->dwFlags & kCfgDrawsItself);
    m_range->SetIndexesOrFirst(Spdif::kRangeFrom.get(cfg), Spdif::kRangeTo.get(cfg));
    // Without the configured flag the values loaded above are replaced in the controls. Settings
    // written by Spdif::WriteDefaults carry the flag and are therefore shown as stored.
    if (!(options & Spdif::kConfigured))
        OnDefault();
}

// Resets the controls and leaves the configuration alone until the settings are stored. The rate
// text is not touched; the list is merely disabled, as measuring is switched on.
void cJxDlgSPDIFSet::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_auto->setChecked(true);
    m_bitRate->setEnabled(false);
    m_frames->setText(QString::number(Spdif::kFramesPerBlock.Default()));
    m_auxOrder->setCurrentIndex(0);
    m_audioOrder->setCurrentIndex(0);
    m_parity->setCurrentIndex(0);
    m_wordLength->setCurrentIndex(0);
    m_playback->setChecked(true);
    m_waveform->setChecked(false);
    for (int k = 0; k < 7; ++k)
        m_colours[size_t(k)]->setCurrentIndex(kDialogColours[k]);
    m_range->SetIndexesOrFirst(0, 0);
}

// Besides switching the list on or off, this rewrites its text in the form that will be stored:
// "12.5" becomes "12.5000", and text without a usable number becomes "2.8224".
void cJxDlgSPDIFSet::OnAutoBitRate()
{
    m_bitRate->setEnabled(!m_auto->isChecked());
    m_bitRate->setEditText(bitRateText(bitRateWordOf(m_bitRate->currentText())));
}

// Carries the controls over to the configuration. The option word is assembled in a local copy
// that starts from the stored one, so bits the dialog doesn't own survive, and it is written back
// once at the end.
bool cJxDlgSPDIFSet::StoreSettings(_PLUGINCFG *cfg)
{
    // The colours' eighth nibble and bits 8-15 of the framing stay.
    for (int k = 0; k < 7; ++k)
        Spdif::kKindColours[k].Set(cfg, uint32_t(std::max(m_colours[size_t(k)]->currentIndex(), 0)));
    cfg->iChannelMap[0] = m_channel->Value(0);
    uint16_t options = cfg->wDecoderFlags;
    // Each bit the dialog may set is cleared first; the code below just adds bits, so a flag left
    // out of this mask could never be switched off again.
    options = uint16_t(options & ~(Spdif::kMeasureBitRate | Spdif::kAuxMsbFirst | Spdif::kAudioMsbFirst |
                                   Spdif::kOddParity | Spdif::kNoParity | Spdif::kWordLengthMask | Spdif::kPlayback));
    // With measuring on, the bit-rate word keeps its earlier value.
    if (m_auto->isChecked())
        options |= Spdif::kMeasureBitRate;
    else
        Spdif::BitRateWord(cfg) = bitRateWordOf(m_bitRate->currentText());
    // A frame count outside 32..192, or no number at all, is a whole block.
    uint32_t frames = uint32_t(m_frames->text().trimmed().toUInt()) & 0xFFFF;
    // toUInt gives 0 for text it can't read, so that case is caught by the lower limit.
    if (frames < 32 || frames > 192)
        frames = 192;
    if (m_auxOrder->currentIndex() == 1)
        options |= Spdif::kAuxMsbFirst;
    if (m_audioOrder->currentIndex() == 1)
        options |= Spdif::kAudioMsbFirst;
    // At most one of the two parity flags is set; neither means even parity.
    if (m_parity->currentIndex() == 2)
        options |= Spdif::kNoParity;
    else if (m_parity->currentIndex() == 1)
        options |= Spdif::kOddParity;
    // An empty selection has index -1, which max turns into 0 before it goes into the unsigned
    // field.
    options = uint16_t(Spdif::kWordLengthIndex.Into(options, uint32_t(std::max(m_wordLength->currentIndex(), 0))));
    if (m_playback->isChecked())
        options |= Spdif::kPlayback;
    cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    if (m_waveform->isChecked())
        cfg->dwFlags |= kCfgDrawsItself;
    Spdif::kFramesPerBlock.set(cfg, int(frames));
    Spdif::kRangeFrom.set(cfg, m_range->FromIndex());
    Spdif::kRangeTo.set(cfg, m_range->ToIndex());
    // Marks the settings as chosen, so that the next OnInitDialog shows them and doesn't fall back
    // to the defaults.
    options |= Spdif::kConfigured;
    cfg->wDecoderFlags = options;
    cfg->dwInputCount = 1;
    return true;
}
