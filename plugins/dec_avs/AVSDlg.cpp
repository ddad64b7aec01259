/*
 * Builds the AVSBus settings dialog, fills it from the host's block and packs the choices back
 * into that block. The constructor lays out the widgets first and then reads word 0: a valid word
 * sets the widgets, any other leads to OnDefault. StoreSettings does the reverse and writes the
 * channel map, word 0 and the colour word 2. The three share fixed orders: the channel rows follow
 * iChannelMap, the version rows follow the version constants, and the pickers follow Colour and
 * kColourFields.
 */
#include "plugins/dec_avs/AVSDlg.h"

#include "plugins/dec_avs/AVSSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace AVS;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kAvsTexts[] = {
    {"AVS Settings", "AVS 參數設定", "AVS 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Spec Ver", "規格版本", "规范版本"},
    {"Start Code", "起始碼", "起始码"},
    {"CMD Group", "CMD 群組", "CMD 组"},
    {"CMD Data Type", "CMD 資料類型", "CMD 数据类型"},
    {"Select", "選擇", "选择"},
    {"CMD Data", "CMD 資料", "CMD 数据"},
    {"Slave Ack", "從端 Ack", "从机 Ack"},
    {"Status Response", "狀態回應", "状态响应"},
    {"Detail Report", "詳細報告", "详细报告"},
};

} // namespace

AVSDlg::AVSDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("AVS Settings"));
    SetDialogTexts(kAvsTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameter = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    // Row k is stored in iChannelMap[k], so the order CLK, MOSI, MISO is part of the stored
    // format.
    m_channels = new ChannelRows(cfg, {tr("CLK"), tr("MOSI"), tr("MISO")});
    channelBox->addWidget(m_channels);
    parameter->addWidget(channelGroup);
    auto *form = new QFormLayout;
    m_line = new QComboBox;
    m_line->addItems({tr("MData"), tr("SData")});
    m_version = new QComboBox;
    // The row number itself is stored as the version code and compared with kV14 and kV20, so a
    // new version cannot be inserted in the middle.
    m_version->addItems({tr("1.3"), tr("1.3.1"), tr("1.4"), tr("2.0")});
    m_detail = new QCheckBox(tr("Detail Report"));
    form->addRow(tr("AVSBus"), m_line);
    form->addRow(tr("Spec Ver"), m_version);
    form->addRow(m_detail);
    parameter->addLayout(form);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The position in this list is the colour number p used for loading, for the defaults and for
    // storing; moving a label would attach it to another colour.
    m_colours = new ColourPickerGrid({tr("Start Code"), tr("CMD"), tr("CMD Group"), tr("CMD Data Type"), tr("Select"),
                                      tr("CMD Data"), tr("Slave Ack"), tr("Status Response")},
                                     2);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    cfg->dwInputCount = 3;
    // The pickers get their entries before an index is chosen, either below or in OnDefault.
    m_colours->InitItems();
    m_channels->Load(cfg);
    const uint32_t word = cfg->dwSettings[0];
    // A word without a valid mark holds no usable choices. OnDefault then also replaces the
    // channels just loaded, and the return keeps the invalid word from being read over the
    // defaults.
    if (!WordValid(word)) {
        OnDefault();
        return;
    }
    m_line->setCurrentIndex(kSDataField.from(word) ? 1 : 0);
    m_version->setCurrentIndex(VersionOf(word));
    m_detail->setChecked(kDetailField.from(word));
    for (int p = 0; p < 8; ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, Colour(p)));
    m_range->SetIndexes(kRangeFrom.From(word), kRangeTo.From(word));
}

// Changes the widgets alone; the block keeps its settings until StoreSettings runs.
void AVSDlg::OnDefault()
{
    for (int k = 0; k < 3; ++k)
        m_channels->SetValue(k, k);
    m_line->setCurrentIndex(0);
    m_version->setCurrentIndex(kV14);
    m_detail->setChecked(true);
    for (int p = 0; p < 8; ++p)
        m_colours->SetIndex(p, int(kColourFields[p].Default()));
    m_range->SetIndexes(0, 0);
}

bool AVSDlg::StoreSettings(_PLUGINCFG *cfg)
{
    for (int k = 0; k < 3; ++k)
        cfg->iChannelMap[k] = m_channels->Value(k);
    const uint32_t version = uint32_t(m_version->currentIndex());
    // Words 0 and 2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                         kDetailField.At(m_detail->isChecked()) | kSDataField.At(m_line->currentIndex() == 1) |
                         kVersionCode.At(version) | kVersionSetField.At(1) | kV20Field.At(version == kV20) |
                         kValidField.At(1);
    // Each step puts one picker's index into its own field and keeps the fields already placed.
    uint32_t colours = 0;
    for (int p = 0; p < 8; ++p)
        colours = kColourFields[p].Into(colours, uint32_t(m_colours->Index(p)));
    cfg->dwSettings[2] = colours;
    kWrittenFlag.set(cfg, true);
    return true;
}
