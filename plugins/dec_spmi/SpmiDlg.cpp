/*
 * Builds the settings dialog of the SPMI decoder and moves values between its controls and the
 * host's _PLUGINCFG block. The constructor creates the controls first, then loads them from the
 * block, and falls back on OnDefault when the block does not carry the stored mark. OnDefault
 * touches the controls alone, while StoreSettings reads them back and packs them into the block's
 * words. Colour groups are numbered alike in the picker grid, the settings and the loops here, so
 * these orders must change together.
 */
#include "plugins/dec_spmi/SpmiDlg.h"

#include "plugins/dec_spmi/SpmiSettings.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace spmi;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSpmiTexts[] = {
    {"MIPI SPMI Settings", "MIPI SPMI 參數設定", "MIPI SPMI 参数设置"},
    {"Decoded Range", "解碼範圍", "解码范围"},
    {"Protocol", "協定", "协议"},
    {"Version", "版本", "版本"},
    {"Start", "起始", "起始"},
    {"Arbitration", "仲裁", "仲裁"},
    {"Command", "命令", "命令"},
    {"Address", "位址", "地址"},
    {"Byte Count / Data", "位元組計數 / 資料", "字节计数 / 数据"},
    {"No Response Frame", "無回應訊框", "无响应帧"},
    {"Parity", "同位", "校验"},
    {"Bus Park / Handover", "匯流排停駐 / 交接", "总线停驻 / 交接"},
    {"Error", "錯誤", "错误"},
    {"Arbitration OFF ", "不顯示仲裁 ", "不显示仲裁 "},
    {"Detailed Arbitration", "詳細仲裁", "详细仲裁"},
    {"Split register address into higher / lower address", "暫存器位址分為高 / 低位址", "寄存器地址分为高 / 低地址"},
    {"Adv. Report", "進階報告", "高级报告"},
    {"Compatibility Mode", "相容模式", "兼容模式"},
};

} // namespace

cJxMipiSpmiDlg::cJxMipiSpmiDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("MIPI SPMI Settings"));
    SetDialogTexts(kSpmiTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *optionTitle = new QLabel(tr("Protocol"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("SCLK"), tr("SDATA")});
    channels->addWidget(m_channels);
    DecodeRangeBox::Texts rangeTexts;
    rangeTexts.heading = tr("Decoded Range");
    rangeTexts.from = tr("From");
    rangeTexts.to = tr("To");
    m_range = new DecodeRangeBox(rangeTexts);
    channels->addWidget(m_range);

    QVBoxLayout *options = AddTitledGroup(grid, 2, 0, optionTitle, SectionPicture::Parameter);
    auto *form = new QFormLayout;
    m_version = new QComboBox;
    m_version->addItems({tr("v1.0"), tr("v2.0"), tr("Compatibility Mode")});
    form->addRow(tr("Version"), m_version);
    options->addLayout(form);
    m_arbitrationOff = new QCheckBox(tr("Arbitration OFF "));
    m_detailed = new QCheckBox(tr("Detailed Arbitration"));
    m_split = new QCheckBox(tr("Split register address into higher / lower address"));
    m_advanced = new QCheckBox(tr("Adv. Report"));
    m_advanced->hide();
    options->addWidget(m_arbitrationOff);
    options->addWidget(m_detailed);
    options->addWidget(m_split);
    options->addWidget(m_advanced);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The position of a label is its colour group number: the loops below pair picker entry g with
    // group g, so a label inserted in the middle would shift the colour of each group after it.
    m_colours = new ColourPickerGrid({tr("Start"), tr("C-bit"), tr("A-bit"), tr("SR-bit"), tr("Arbitration"),
                                      tr("SSC"), tr("Command"), tr("Address"), tr("Byte Count / Data"),
                                      tr("No Response Frame"), tr("Parity"), tr("Bus Park / Handover"), tr("ACK"),
                                      tr("Error")},
                                     2);
    colours->addWidget(m_colours);
    grid->setRowStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, optionTitle, colourTitle});

    m_colours->InitItems();
    m_channels->Load(cfg);
    const uint32_t word = cfg->dwSettings[0];
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    const uint32_t version = VersionOf(cfg);
    // Versions 0 and 1 are their own list positions, and any other value shows as the third item,
    // Compatibility Mode. StoreSettings makes the reverse step from item 2 to
    // kVersionCompatibility.
    m_version->setCurrentIndex(version == 0 ? 0 : version == 1 ? 1 : 2);
    m_arbitrationOff->setChecked(word & kArbitrationOff);
    m_detailed->setChecked(word & kDetailedArbitration);
    m_split->setChecked(word & kSplitAddress);
    for (int g = 0; g < kColourGroups; ++g)
        m_colours->SetIndex(g, GroupColour(cfg, g));
    // Without the stored mark the values loaded above are replaced by the defaults. This has to
    // come last: OnDefault needs the controls to exist, and loading after it would overwrite what
    // it set.
    if (!kStored.get(cfg))
        OnDefault();
}

void cJxMipiSpmiDlg::OnDefault()
{
    // The controls only: the block takes the defaults when the user confirms them with OK.
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    m_version->setCurrentIndex(int(kVersion.Default()));
    m_arbitrationOff->setChecked(false);
    m_detailed->setChecked(false);
    m_split->setChecked(false);
    for (int g = 0; g < kColourGroups; ++g)
        m_colours->SetIndex(g, int(kGroupColours[g].Default()));
}

bool cJxMipiSpmiDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Entry 0 of the map is SCLK and entry 1 is SDATA, in the order of the names given to
    // ChannelRows.
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    const int item = m_version->currentIndex();
    // A combo box with no selection reports -1, which the max turns into version 0 instead of a
    // huge unsigned number.
    const uint32_t version = item == 2 ? kVersionCompatibility : uint32_t(std::max(item, 0));
    // Word 0 keeps the bits no field holds, word 2 its top byte; word 1 is written whole.
    uint32_t word = kRangeFrom.Into(cfg->dwSettings[0], m_range->FromIndex());
    word = kRangeTo.Into(word, m_range->ToIndex());
    word = kVersion.Into(word, version);
    // The scheme is stored along with the colours because LabelColour ignores the chosen colours
    // of groups 4 to 13 while the scheme is 0.
    word = kScheme.Into(word, kScheme.Default());
    // The three flags are cleared together before the ticked ones are set, since OR alone could
    // never switch an old flag off.
    word &= ~(kArbitrationOff | kSplitAddress | kDetailedArbitration);
    if (m_arbitrationOff->isChecked())
        word |= kArbitrationOff;
    if (m_split->isChecked())
        word |= kSplitAddress;
    if (m_detailed->isChecked())
        word |= kDetailedArbitration;
    cfg->dwSettings[0] = word;
    // Must stay ahead of the colour loop: clearing the word afterwards would wipe the colours that
    // the loop puts there.
    cfg->dwSettings[1] = 0;
    for (int g = 0; g < kColourGroups; ++g)
        kGroupColours[g].Set(cfg, uint32_t(m_colours->Index(g)));
    // Marks the block as stored, so that the next dialog keeps the loaded values and does not call
    // OnDefault. The whole field is assigned, so its other bits become 0.
    cfg->wDecoderFlags = uint16_t(kStored.Mask());
    return true;
}
