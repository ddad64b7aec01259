/*
 * Builds the settings dialog, fills its controls and writes them back. The constructor creates the
 * controls, then the stored flag decides whether load reads the block or OnDefault supplies
 * starting values. From then on the user's edits live in the controls alone, until StoreSettings
 * passes them to LptSettings, which writes each one through to the block. The channel rows are
 * tied to signals by kRowSignal, so the Row enum and that array have to keep the same order. Data1
 * to Data7 have no rows: their channels are derived from Data0.
 */
#include "plugins/dec_lpt/LptDlg.h"

#include "plugins/dec_lpt/LptSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourRangeColumn.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Lpt;

namespace {

// The signal of each channel row after Data0.
constexpr int kRowSignal[cJxDlgLPT::kRows] = {kData0, kWrite, kWait, kDataStrobe, kAddressStrobe, kInit, kIntr};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kLptTexts[] = {
    {"LPT(EPP) Setting", "LPT(EPP) 參數設定", "LPT(EPP) 参数设置"},
    {"Data[7:0] => [CH 7:CH 0]", "資料[7:0] => [CH 7:CH 0]", "数据[7:0] => [CH 7:CH 0]"},
    {"Read Address", "讀取位址", "读取地址"},
    {"Write Address", "寫入位址", "写入地址"},
    {"Read Data", "讀取資料", "读取数据"},
    {"Write Data", "寫入資料", "写入数据"},
    {"Decoded Range", "解碼範圍", "解码范围"},
    {"Address Table Report", "位址表報告", "地址表报告"},
};

} // namespace

cJxDlgLPT::cJxDlgLPT(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("LPT(EPP) Setting"));
    SetDialogTexts(kLptTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    auto *left = new QGridLayout;
    QVBoxLayout *channels = AddTitledGroup(left, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("Data0(LSB)"), tr("/nWrite"), tr("/nWait"), tr("/nDStrb"), tr("/nAStrb"),
                                       tr("/nInit"), tr("/nIntr")});
    // Data0 leaves room for the seven data lines above it.
    m_channels->Spin(kData0Row)->setMaximum(std::max<int>(int(cfg->dwMaxCh) - 8, 0));
    m_init = m_channels->AddSwitch(kInitRow);
    m_intr = m_channels->AddSwitch(kIntrRow);
    // The optional lines take no part in the decoding: their rows stay hidden.
    for (int row : {int(kInitRow), int(kIntrRow)}) {
        // Hidden rows are still loaded and stored, so a block that has /nInit or /nIntr enabled
        // keeps it after OK.
        m_channels->Name(row)->hide();
        m_channels->Label(row)->hide();
        m_channels->Spin(row)->hide();
        Switch(row)->hide();
    }
    channels->addWidget(m_channels);
    m_dataRange = new QLabel;
    // Without auto fill the Window colour set below would not be painted behind the text.
    m_dataRange->setAutoFillBackground(true);
    QPalette palette = m_dataRange->palette();
    palette.setColor(QPalette::Window, CColorPicker::ToQColor(0xFFCC99));
    m_dataRange->setPalette(palette);
    channels->addWidget(m_dataRange);
    m_addressTable = new QCheckBox(tr("Address Table Report"));
    channels->addWidget(m_addressTable);
    left->setRowStretch(2, 1);
    grid->addLayout(left, 0, 0);

    m_colours = new ColourPickerGrid({tr("Read Address"), tr("Write Address"), tr("Read Data"), tr("Write Data")}, 1);
    m_colours->InitItems();
    m_range = new DecodeRangeBox({tr("Decoded Range"), tr("From"), tr("To")});
    grid->addLayout(ColourRangeColumn(colourTitle, m_colours, rangeTitle, m_range), 0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    connect(m_channels->Spin(kData0Row), qOverload<int>(&QSpinBox::valueChanged), this, [this] { refreshDataRange(); });

    // Inside a constructor the virtual OnDefault resolves to this class's version, not to an
    // override in a class derived from it.
    if (kStoredField.get(cfg))
        load(cfg);
    else
        OnDefault();
    // QSpinBox emits valueChanged only when the number really changes, so a stored Data0 equal to
    // the box's starting value would otherwise leave the range label without text.
    refreshDataRange();
}

void cJxDlgLPT::load(_PLUGINCFG *cfg)
{
    // A disabled optional signal reads as channel 0 here, whatever its row held when the settings
    // were last stored.
    const LptSettings settings(cfg);
    for (int row = 0; row < kRows; ++row)
        m_channels->SetValue(row, settings.Channel(kRowSignal[row]));
    m_init->setChecked(settings.IsEnabled(kInit));
    m_intr->setChecked(settings.IsEnabled(kIntr));
    m_channels->EnableRow(kInitRow, m_init->isChecked());
    m_channels->EnableRow(kIntrRow, m_intr->isChecked());
    m_addressTable->setChecked(settings.AddressTableReport());
    // Slots 4 to 7 have no picker; neither load nor StoreSettings touches them.
    for (int i = 0; i < 4; ++i)
        m_colours->SetIndex(i, settings.Color(i));
    m_range->SetIndexes(settings.From(), settings.To());
}

// Each row takes its signal's own number as channel: Data0 gets 0, /nWrite 8, /nWait 9, and so on
// up to 13 for /nIntr.
void cJxDlgLPT::OnDefault()
{
    // The controls only: the block is written on OK, so that Cancel leaves it as it was.
    for (int row = 0; row < kRows; ++row)
        m_channels->SetValue(row, row == kData0Row ? 0 : kRowSignal[row]);
    m_init->setChecked(false);
    m_intr->setChecked(false);
    m_channels->EnableRow(kInitRow, false);
    m_channels->EnableRow(kIntrRow, false);
    m_addressTable->setChecked(false);
    for (int i = 0; i < 4; ++i)
        m_colours->SetIndex(i, i);
    m_range->SetIndexes(0, 0);
    refreshDataRange();
}

void cJxDlgLPT::refreshDataRange()
{
    // With Data0 on 3 the brackets hold the labels of channels 10 and 3, high bit first to match
    // Data[7:0].
    const int data0 = m_channels->Value(kData0Row);
    m_dataRange->setText(QString("Data[7:0] => [%1:%2]")
                             .arg(QString::fromLatin1(InputChannelLabel(Cfg(), data0 + 7).c_str()).trimmed())
                             .arg(QString::fromLatin1(InputChannelLabel(Cfg(), data0).c_str()).trimmed()));
}

bool cJxDlgLPT::StoreSettings(_PLUGINCFG *cfg)
{
    LptSettings settings(cfg);
    // Each switch call repacks the optional channels and updates dwInputCount, so the SetChannel
    // calls below write into slots that are already laid out for the new switches.
    settings.SetEnabled(kInit, m_init->isChecked());
    settings.SetEnabled(kIntr, m_intr->isChecked());
    const int data0 = m_channels->Value(kData0Row);
    // One control sets eight channels: Data0 on 3 stores 3 to 10. The row loop below therefore
    // starts at kWriteRow.
    for (int n = 0; n < 8; ++n)
        settings.SetChannel(kData0 + n, data0 + n);
    for (int row = kWriteRow; row < kRows; ++row)
        settings.SetChannel(kRowSignal[row], m_channels->Value(row));
    settings.SetAddressTableReport(m_addressTable->isChecked());
    for (int i = 0; i < 4; ++i)
        settings.SetColor(i, m_colours->Index(i));
    settings.SetFrom(m_range->FromIndex());
    settings.SetTo(m_range->ToIndex());
    // Marks the block as filled, so the next dialog opened on it loads these values instead of the
    // defaults.
    kStoredField.set(cfg, true);
    return true;
}
