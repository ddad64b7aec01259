#include "plugins/dec_hid_spi/HidSpiDlg.h"

#include "plugins/dec_hid_spi/HidSpiSettings.h"
#include "plugins/framework/dialog/DesktopOpen.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


using namespace hidspi;

namespace {

constexpr int kColourLists = 4;

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kHidSpiTexts[] = {
    {"HID Over SPI Ver. 1.00 Settings", "HID Over SPI Ver. 1.00 參數設定", "HID Over SPI Ver. 1.00 参数设置"},
    {"Custom Format", "自訂格式", "自定义格式"},
    {"Input Report", "輸入報告", "输入报告"},
    {"Output Report", "輸出報告", "输出报告"},
    {"HID Descriptor", "HID 描述元", "HID 描述符"},
    {"Report Descriptor", "報告描述元", "报告描述符"},
    {"Settings", "設定", "设置"},
};

} // namespace

cJxHIDoverSPIDlg::cJxHIDoverSPIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("HID Over SPI Ver. 1.00 Settings"));
    SetDialogTexts(kHidSpiTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("CS"), tr("CLK"), tr("MOSI"), tr("MISO")});
    channelBox->addWidget(m_channels);
    auto *customRow = new QHBoxLayout;
    m_customLabel = new QLabel(tr("Custom Format"));
    m_settings = new QPushButton(tr("Settings"));
    customRow->addWidget(m_customLabel);
    customRow->addWidget(m_settings);
    customRow->addStretch(1);
    channelBox->addLayout(customRow);
    m_customLabel->hide();
    m_settings->hide();

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Input Report"), tr("Output Report"), tr("HID Descriptor"),
                                      tr("Report Descriptor")},
                                     1);
    colourBox->addWidget(m_colours);
    QVBoxLayout *rangeBox = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);
    grid->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    connect(m_settings, &QPushButton::clicked, this, [this] { openParameterFile(); });

    m_colours->InitItems();
    m_channels->Load(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int k = 0; k < kColourLists; ++k)
        m_colours->SetIndex(k, int(kColourSlots[k].Get(cfg)));
    if (!kSetUpField.get(cfg))
        OnDefault();
}

const char *cJxHIDoverSPIDlg::DefaultParams()
{
    return "[OPCODE],{READ:1:MSB:FF:0B},{Input Report Address:3:MSB},{Placeholder Bytes:8},{Version:1:MSB:0F},"
           "{New Length:2:MSB},{Start Address:3:MSB},{Data:else:LSB},\n"
           "023B,{Data Register:2:MSB},{Sr}{Slave Address:1},{Get_RPT_Length:2:MSB},{Report ID:1},{Data:else:LSB},\n"
           "003B,\n";
}

void cJxHIDoverSPIDlg::OnDefault()
{
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, i);
    m_range->SetIndexes(0, 0);
    for (int k = 0; k < kColourLists; ++k)
        m_colours->SetIndex(k, int(kColourSlots[k].Default()));
}

bool cJxHIDoverSPIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    // Words 0-2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    uint32_t colours = 0;
    for (int k = 0; k < kColourLists; ++k)
        colours = kColourSlots[k].Into(colours, uint32_t(m_colours->Index(k)));
    cfg->dwSettings[1] = colours;
    cfg->dwSettings[2] = 0;
    cfg->dwInputCount = kInputs;
    kSetUpField.set(cfg, true);
    return true;
}

void cJxHIDoverSPIDlg::openParameterFile()
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    QString path = QString::fromLocal8Bit(folder);
    if (!path.isEmpty() && !path.endsWith('/'))
        path += '/';
    path += ParamsFileName();
    if (!QFile::exists(path))
        SaveWholeFile(path, DefaultParams());
    OpenFileOnDesktop(path);
}
