/*
 * Builds the settings window for a one-line decoder and moves its values between the widgets and
 * the host's configuration. The constructor lays out three titled sections, then fills them from
 * the configuration or, when that carries no stored mark, through OnDefault. OnDefault touches
 * widgets only, so the configuration stays as it was until StoreSettings packs the channel, range,
 * data sheet and colours into it.
 */
#include "plugins/dec_mc_swi/MC_SWIDlg.h"

#include "plugins/dec_mc_swi/McSwiSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace McSwi;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMcSwiTexts[] = {
    {"Microchip_SWI Settings", "Microchip_SWI 參數設定", "Microchip_SWI 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Data Sheet", "規格書", "数据手册"},
    {"From Crypto Device", "來自加密裝置", "来自加密设备"},
    {"To Crypto Device", "送往加密裝置", "发往加密设备"},
};

} // namespace

MC_SWIDlg::MC_SWIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Microchip_SWI Settings"));
    SetDialogTexts(kMcSwiTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *channelGroup = new QGroupBox(tr("Channel"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    m_channel = new ChannelRows(cfg, {QStringLiteral("SWI")});
    channelBox->addWidget(m_channel);
    parameters->addWidget(channelGroup);
    auto *sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(tr("Data Sheet")));
    m_dataSheet = new QComboBox;
    m_dataSheet->addItem(QStringLiteral("ATECC608B"));
    sheetRow->addWidget(m_dataSheet, 1);
    parameters->addLayout(sheetRow);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // The label order fixes the picker indexes: 0 is from the device, 1 is to it. OnDefault and
    // StoreSettings pass kFromDeviceColour and kToDeviceColour as these indexes, so the constants
    // and this list must stay in step.
    m_colours = new ColourPickerGrid({tr("From Crypto Device"), tr("To Crypto Device")}, 1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    m_colours->InitItems();
    // Only words this dialog's OK wrote are read back; anything else opens with the defaults.
    if (kStoredMark.get(cfg) != 1) {
        // Sets values on all four widgets, so it can run only once they exist; the return keeps
        // unmarked words from being loaded over the defaults.
        OnDefault();
        return;
    }
    m_channel->Load(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    FieldBinder::ShowCombo(m_dataSheet, int(kDataSheet.get(cfg)));
    m_colours->SetIndex(0, DirectionColourIndex(cfg, kFromDeviceColour));
    m_colours->SetIndex(1, DirectionColourIndex(cfg, kToDeviceColour));
}

void MC_SWIDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_dataSheet->setCurrentIndex(int(kDataSheet.Default()));
    for (int i : {kFromDeviceColour, kToDeviceColour})
        m_colours->SetIndex(i, int(kColourSlots[i].Default()));
}

bool MC_SWIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = m_channel->Value(0);
    // This assignment replaces the whole word, so the range, data sheet and stored mark must all
    // be joined here. A combo without a selection reports -1, which max turns into 0 before the
    // unsigned cast.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) | kStoredByDialog |
                         kDataSheet.At(uint32_t(std::max(m_dataSheet->currentIndex(), 0)));
    // Plain assignments come before the setters below, since clearing a word later would wipe any
    // field already set in it.
    cfg->dwSettings[1] = 0;
    cfg->dwSettings[2] = 0;
    for (int i : {kFromDeviceColour, kToDeviceColour})
        kColourSlots[i].Set(cfg, uint32_t(m_colours->Index(i)));
    kDialogOk.set(cfg, true);
    return true;
}
