/*
 * Builds the settings form and moves values between its widgets and the settings block. The
 * constructor lays out the widgets, turns away a block of a different size, gives an unmarked
 * block the defaults and then calls load. StoreSettings writes back through the same field
 * descriptions that load reads, so the two must change together. The valid flag it sets keeps the
 * next dialog from replacing the stored choices with defaults.
 */
#include "plugins/dec_apml/JxAPMLDlg.h"

#include "plugins/dec_apml/ApmlSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kApmlTexts[] = {
    {"APML Rev. 1.06 Settings", "APML Rev. 1.06 參數設定", "APML Rev. 1.06 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Address", "位址", "地址"},
    {"8-bit addressing (Include R/W in Address)", "8 位元定址 (位址含 R/W)", "8 位寻址 (地址含 R/W)"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"Command", "命令", "命令"},
    {"Write / Read", "寫入 / 讀取", "写入 / 读取"},
    {"Start / Stop / Sr", "起始 / 停止 / Sr", "起始 / 停止 / Sr"},
    {"PEC / Byte Count /Word", "PEC / 位元組數 / 字組", "PEC / 字节数 / 字"},
    {"Data ", "資料", "数据"},
};

} // namespace

JxAPMLDlg::JxAPMLDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("APML Rev. 1.06 Settings"));
    SetDialogTexts(kApmlTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameter = AddTitledGroup(grid, 0, 0, parameterTitle);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelRows = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("SCL"), tr("SDA")});
    channelRows->addWidget(m_channels);
    parameter->addWidget(channelBox);
    auto *addressBox = new QGroupBox(tr("Address"));
    auto *addressRows = new QVBoxLayout(addressBox);
    m_eightBit = new QCheckBox(tr("8-bit addressing (Include R/W in Address)"));
    m_pec = new QCheckBox(tr("PEC"));
    m_glitch = new QCheckBox(tr("Ignore glitch"));
    addressRows->addWidget(m_eightBit);
    addressRows->addWidget(m_pec);
    addressRows->addWidget(m_glitch);
    parameter->addWidget(addressBox);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle);
    // The order has to be that of Apml::Colour, since load and StoreSettings use the picker's
    // index as the index of the colour field.
    const QString names[kPickers] = {tr("Command"),    tr("Address"),    tr("Write / Read"),
                                     tr("Start / Stop / Sr"), tr("ACK / NACK"), tr("PEC / Byte Count /Word"),
                                     tr("Data ")};
    auto *pickerGrid = new QGridLayout;
    // Two pairs of label and picker share a row: picker 3 goes to row 1, columns 2 and 3, and the
    // last one stands alone in row 3.
    for (int i = 0; i < kPickers; ++i) {
        m_pickers[i] = new CColorPicker;
        m_pickers[i]->InitItems();
        pickerGrid->addWidget(new QLabel(names[i]), i / 2, (i % 2) * 2);
        pickerGrid->addWidget(m_pickers[i], i / 2, (i % 2) * 2 + 1);
    }
    colours->addLayout(pickerGrid);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // The check follows the layout, so the accessors return real widgets even for a refused block.
    // Returning here skips the defaults and load, so no settings are read or written under a
    // layout that may not fit.
    if (cfg->dwSize != kPluginCfgSize) {
        ShowPluginMessage(this, QMessageBox::NoIcon, windowTitle(), tr("Plugin Version Incompatible!"));
        LeaveResultWordOnClose();
        return;
    }
    // Without the mark the words hold no stored choice, so they are filled before load reads them.
    if (!Apml::kValidFlag.get(cfg))
        Apml::WriteDialogDefaults(cfg);
    load(cfg);
}

void JxAPMLDlg::load(const _PLUGINCFG *cfg)
{
    m_channels->Load(cfg);
    m_range->SetIndexes(Apml::kRangeFrom.get(cfg), Apml::kRangeTo.get(cfg));
    m_eightBit->setChecked(Apml::kEightBitField.get(cfg));
    m_pec->setChecked(Apml::kPecField.get(cfg));
    m_glitch->setChecked(Apml::kIgnoreGlitchField.get(cfg));
    for (int i = 0; i < kPickers; ++i)
        m_pickers[i]->setCurrentIndex(Apml::ColourOf(cfg, Apml::Colour(i)));
}

void JxAPMLDlg::OnDefault()
{
    // "Default" writes the defaults into the block at once.
    Apml::WriteDialogDefaults(Cfg());
    // The widgets are refilled from the block rather than set directly, so the two cannot differ.
    load(Cfg());
}

bool JxAPMLDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    using namespace Apml;
    // The flags and words 0-2 are written whole.
    cfg->wDecoderFlags = 0;
    // The mark goes in after the flags are cleared; in the other order it would be lost.
    kValidFlag.set(cfg, true);
    // From takes the low four bits and To the next four, so indexes 1 and 2 give 0x21.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    uint32_t colours = 0;
    // A negative index would become a huge unsigned number, so it is stored as colour 0. Each pass
    // fills one nibble: indexes 1 to 6 and then 10 give 0xA654321.
    for (int i = 0; i < kPickers; ++i)
        colours = kColourFields[i].Into(colours, uint32_t(std::max(0, m_pickers[i]->currentIndex())));
    cfg->dwSettings[1] = colours;
    // The options are bits 0, 1 and 2 in this order, so all three ticked give 7.
    cfg->dwSettings[2] = kEightBitField.At(m_eightBit->isChecked()) | kPecField.At(m_pec->isChecked()) |
                         kIgnoreGlitchField.At(m_glitch->isChecked());
    return true;
}
