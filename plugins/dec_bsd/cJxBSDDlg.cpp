/*
 * Lays out the controls, fills them from the host's settings block and packs them back into it.
 * The constructor decides between the defaults and the stored values by the written flag, and
 * StoreSettings sets that flag, so settings once stored are loaded at the next opening. Until
 * StoreSettings runs, changes live in the controls alone. Colours and the bit rate are stored as
 * list positions, so the order of the entries is part of the stored format.
 */
#include "plugins/dec_bsd/cJxBSDDlg.h"

#include "plugins/dec_bsd/BsdSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/export/ConfigDialogShell.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Bsd;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kBsdTexts[] = {
    {"BSD Settings", "BSD 參數設定", "BSD 参数设置"},
    {"Data", "資料", "数据"},
    {"Bit rate", "位元速率", "比特率"},
    {"Auto", "自動", "自动"},
    {"Address", "位址", "地址"},
    {"Read / Write", "讀取 / 寫入", "读取 / 写入"},
    {"Sync", "同步", "同步"},
    {"Parity", "同位檢查", "校验位"},
};

} // namespace

cJxBSDDlg::cJxBSDDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("BSD Settings"));
    SetDialogTexts(kBsdTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("Data")});
    channels->addWidget(m_channels);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(tr("Bit rate")));
    m_bitRate = new QComboBox;
    // StoreSettings saves this position as the rate field, 0 for automatic and 1 for 1200, so
    // reordering the items would change what saved settings mean.
    m_bitRate->addItems({tr("Auto"), QStringLiteral("1200")});
    rateRow->addWidget(m_bitRate, 1);
    channels->addLayout(rateRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // Position k here is colour k in kColourFields; the captions must keep that order.
    m_colours = new ColourPickerGrid({tr("DIR"), tr("Address"), tr("Data"), tr("Read / Write"), tr("Sync"), tr("Parity")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *rangeGroup = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeGroup->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Comes before both ways of filling the controls, since each of them selects colour indexes.
    m_colours->InitItems();
    // A zeroed block would otherwise pass for stored settings with every colour at index 0.
    if (!kWrittenFlag.get(cfg)) {
        OnDefault();
        return;
    }
    m_channels->Load(cfg);
    PluginSettingsV2 view;
    PluginSettingsV2::FromConfig(&view, cfg);
    m_range->SetIndexesOrFirst(tmpl::FromIndex(view), tmpl::ToIndex(view));
    // A stored rate other than 1200 bit/s decodes as automatic.
    m_bitRate->setCurrentIndex(Fixed1200(view) ? 1 : 0);
    // While the colours-valid flag is clear, kinds 3 to 5 come back as defaults: a stored 0xFFF987
    // opens as 7, 8, 9, 6, 4, 3.
    for (int k = 0; k < kColourKinds; ++k)
        m_colours->SetIndex(k, Colour(view, k));
}

void cJxBSDDlg::OnDefault()
{
    // The controls change, the block only on OK.
    m_channels->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_bitRate->setCurrentIndex(0);
    for (int k = 0; k < kColourKinds; ++k)
        m_colours->SetIndex(k, int(kColourFields[k].Default()));
}

bool cJxBSDDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The flags, the option word and the low colour word are written whole.
    cfg->wDecoderFlags = 0;
    kWrittenFlag.set(cfg, true);
    // With both flags set the word is 3, and the next opening takes all six colours from the
    // block.
    kColoursValidFlag.set(cfg, true);
    cfg->iChannelMap[0] = m_channels->Value(0);
    // From 3, To 6 and the 1200 rate give 0x163.
    cfg->dwSettings[tmpl::kOptions] = tmpl::kFromField.At(uint32_t(m_range->FromIndex())) |
                                      tmpl::kToField.At(uint32_t(m_range->ToIndex())) |
                                      kRateField.At(uint32_t(m_bitRate->currentIndex()));
    // Starting from zero clears the bits above the six colours; the defaults pack to 0x346210,
    // kind 0 lowest.
    uint32_t colours = 0;
    for (int k = 0; k < kColourKinds; ++k)
        colours = kColourFields[k].Into(colours, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[tmpl::kColorsLow] = colours;
    return true;
}

void RunBsdDialog(PluginSettingsV2 *settings)
{
    if (!DialogHostRunning()) {
        settings->dwAccepted = 0;
        return;
    }
    RunLayerDialog<cJxBSDDlg>(settings);
}
