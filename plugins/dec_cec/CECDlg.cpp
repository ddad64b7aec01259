/*
 * Edits the channel, report format, six colours and decode range held in a configuration block.
 * The constructor fills the widgets either from the block or, when its written mark is missing,
 * from OnDefault. OnDefault touches widgets only; StoreSettings gathers their state and is the one
 * place here that changes the block.
 */
#include "plugins/dec_cec/CECDlg.h"

#include "plugins/dec_cec/CecSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Cec;

namespace {

// The dialog's defaults, in picker order (the word DefaultSettings writes).
const int kDefaultIndexes[6] = {0, 3, 5, 8, 2, 1};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kCecTexts[] = {
    {"CEC Settings", "CEC 參數設定", "CEC 参数设置"},
    {"Setting the channel of LA of CEC", "設定 CEC 的邏輯分析儀通道", "设置 CEC 的逻辑分析仪通道"},
    {"Start Bit", "起始位元", "起始位"},
    {"Header Block", "標頭區塊", "报头块"},
    {"Data Block", "資料區塊", "数据块"},
    {"EOM Bit", "EOM 位元", "EOM 位"},
    {"ACK Bit", "ACK 位元", "ACK 位"},
    {"OPCode Block", "OPCode 區塊", "OPCode 块"},
    {"Advanced", "進階", "高级"},
    {"Report Format", "報告格式", "报告格式"},
};

} // namespace

CECDlg::CECDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("CEC Settings"));
    SetDialogTexts(kCecTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {tr("Setting the channel of LA of CEC")});
    channel->addWidget(m_channel);
    auto *formatGroup = new QGroupBox(tr("Report Format"));
    auto *formatRow = new QHBoxLayout(formatGroup);
    m_default = new QRadioButton(tr("Default"));
    m_advanced = new QRadioButton(tr("Advanced"));
    // The group makes the two buttons exclusive, so checking one clears the other and
    // StoreSettings needs to read only m_advanced.
    auto *format = new QButtonGroup(this);
    format->addButton(m_default);
    format->addButton(m_advanced);
    formatRow->addWidget(m_default);
    formatRow->addWidget(m_advanced);
    formatRow->addStretch(1);
    channel->addWidget(formatGroup);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Start Bit"), tr("Header Block"), tr("Data Block"), tr("EOM Bit"),
                                      tr("ACK Bit"), tr("OPCode Block")},
                                     2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // A block this plug-in never wrote opens with the dialog's defaults.
    if ((kWrittenByte.get(cfg) & 1) == 0) {
        // Returning here keeps the loading below from replacing the defaults with the contents of
        // an unwritten block. During construction this call reaches this class's own OnDefault,
        // and it needs the widgets created above.
        OnDefault();
        return;
    }
    m_channel->Load(cfg);
    // Picker p is used directly as a Colour value and as an index into kColourFields and
    // kDefaultIndexes. A new or moved picker has to change in all of them, and in the label list,
    // together.
    for (int p = 0; p < 6; ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, Colour(p)));
    (Cec::AdvancedFormat(cfg) ? m_advanced : m_default)->setChecked(true);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
}

void CECDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    // The defaults are not simply the picker numbers: picker 3, the EOM bit, gets index 8, and
    // picker 5, the OPCode block, gets index 1.
    for (int p = 0; p < 6; ++p)
        m_colours->SetIndex(p, kDefaultIndexes[p]);
    m_range->SetIndexes(0, 0);
    m_default->setChecked(true);
}

bool CECDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Sets the bit that the constructor tests, so the next dialog on this block loads the stored
    // values.
    kWrittenByte.set(cfg, 1);
    // Words 1 and 2 are written whole.
    uint32_t word = kAdvancedField.At(m_advanced->isChecked());
    // The word starts from the report format alone, not from the block's old word, and each pass
    // adds one colour to it. Bits that belong to none of these fields are therefore not carried
    // over.
    for (int p = 0; p < 6; ++p)
        word = kColourFields[p].Into(word, uint32_t(m_colours->Index(p)));
    cfg->dwSettings[2] = word;
    // Built from the two range fields only, so whatever else word 1 held is replaced as well.
    cfg->dwSettings[1] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    cfg->iChannelMap[0] = m_channel->Value(0);
    return true;
}
