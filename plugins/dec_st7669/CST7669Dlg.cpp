/*
 * Builds the ST7669 settings dialog and carries its values between the widgets and the host's
 * configuration block. The constructor creates the widgets first, then fills them from the block
 * or, if the dialog flag is not set there, from the defaults. StoreSettings packs them back into
 * the option word, two settings words, the channel map and the input count. The interface type
 * ties it together: it decides which channel rows are enabled and what map entries 3 and 4 hold.
 * Loading finds those entries through LcdSiSlot and A0Slot while storing spells them out, so the
 * two must agree.
 */
#include "plugins/dec_st7669/CST7669Dlg.h"

#include "plugins/dec_st7669/St7669Settings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

using namespace St7669;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSt7669Texts[] = {
    {"ST7669 Ver. 1.3a Settings", "ST7669 Ver. 1.3a 參數設定", "ST7669 Ver. 1.3a 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Type", "類型", "类型"},
    {"8-bit Serial Interface", "8 位元串列介面", "8 位串行接口"},
    {" 8-bit Serail Interface + LCD SI", "8 位元串列介面 + LCD SI", "8 位串行接口 + LCD SI"},
    {" 9-bit Serail Interface", "9 位元串列介面", "9 位串行接口"},
    {" 9-bit Serial Interface + LCD SI", "9 位元串列介面 + LCD SI", "9 位串行接口 + LCD SI"},
    {"Chip Select Channel (/CS)", "晶片選擇通道 (/CS)", "片选通道 (/CS)"},
    {"Clock Channel (SCL)", "時脈通道 (SCL)", "时钟通道 (SCL)"},
    {"Serial Data Input (MPU SI)", "串列資料輸入 (MPU SI)", "串行数据输入 (MPU SI)"},
    {"Serial Data Input (LCD SI)", "串列資料輸入 (LCD SI)", "串行数据输入 (LCD SI)"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
    {"Read", "讀取", "读取"},
};

} // namespace

// Builds and connects all widgets before it looks at the block's contents, so the member pointers
// are valid whichever return is taken. Only then does it choose between refusing the block,
// showing defaults and showing stored settings.
CST7669Dlg::CST7669Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("ST7669 Ver. 1.3a Settings"));
    SetDialogTexts(kSt7669Texts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameter = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("Type")));
    m_type = new QComboBox;
    // The controller's documented interface names, as its users know them.
    m_type->addItems({tr("8-bit Serial Interface"), tr(" 8-bit Serail Interface + LCD SI"), tr(" 9-bit Serail Interface"),
                      tr(" 9-bit Serial Interface + LCD SI")});
    typeRow->addWidget(m_type, 1);
    parameter->addLayout(typeRow);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelRows = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Chip Select Channel (/CS)"), tr("Clock Channel (SCL)"),
                                       tr("Serial Data Input (MPU SI)"), tr("Serial Data Input (LCD SI)"), tr("A0")});
    channelRows->addWidget(m_channels);
    parameter->addWidget(channelBox);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("D/C"), tr("Command"), tr("Data"), tr("Read")}, 2);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { onType(); });

    // The size is checked before any other field is read, since a block of another size may lay
    // its fields out differently. The dialog still exists afterwards, but with no settings loaded.
    if (cfg->dwSize != kPluginCfgSize) {
        ShowPluginMessage(this, QMessageBox::NoIcon, windowTitle(), tr("Plugin Version Incompatible!"));
        LeaveResultWordOnClose();
        return;
    }
    m_colours->InitItems();
    // Gives both optional rows a value first, because the stored type may not use them: type 2
    // uses neither. OnDefault sets A0 but not LCD SI, so on that path the LCD SI row gets its 0
    // here.
    m_channels->SetValue(kLcdSi, 0);
    m_channels->SetValue(kA0, 0);
    if (!kByDialogFlag.get(cfg)) {
        OnDefault();
        return;
    }
    const int type = TypeOf(cfg);
    // For these three rows the row number is also the index in the channel map, whatever the type.
    for (int row : {kCs, kScl, kMpuSi})
        m_channels->SetValue(row, cfg->iChannelMap[row]);
    // A negative slot means that the type has no such channel; the row then keeps the 0 set above.
    if (LcdSiSlot(type) >= 0)
        m_channels->SetValue(kLcdSi, cfg->iChannelMap[LcdSiSlot(type)]);
    if (A0Slot(type) >= 0)
        m_channels->SetValue(kA0, cfg->iChannelMap[A0Slot(type)]);
    m_range->SetIndexes(int(kRangeFrom.get(cfg)), int(kRangeTo.get(cfg)));
    m_type->setCurrentIndex(TypeOf(cfg));
    // Called directly because a combo box signals only a real change: a stored type 0 is already
    // current, and the rows would otherwise not be updated.
    onType();
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, ColourOf(cfg, Colour(k)));
}

// The 8-bit types (0 and 1) need A0 to tell commands from data; the 9-bit types carry that in an
// extra bit of each word. LCD SI belongs to types 1 and 3.
void CST7669Dlg::onType()
{
    const int type = m_type->currentIndex();
    m_channels->EnableRow(kA0, type == 0 || type == 1);
    m_channels->EnableRow(kLcdSi, type == 1 || type == 3);
}

void CST7669Dlg::OnDefault()
{
    m_channels->SetValue(kCs, 0);
    m_channels->SetValue(kScl, 1);
    m_channels->SetValue(kMpuSi, 2);
    m_channels->SetValue(kA0, 3);
    // Index 0 at both ends covers the whole capture: the decoder takes From 0 as the first sample
    // and To 0 as the last.
    m_range->SetIndexes(0, 0);
    m_type->setCurrentIndex(0);
    onType();
    for (int k = 0; k < 4; ++k)
        m_colours->SetIndex(k, int(kColourFields[k].Default()));
}

// Writes only the map entries that the chosen type uses, so entries beyond them keep what the host
// had.
bool CST7669Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    const int type = m_type->currentIndex();
    // The option word and words 0 and 1 are written whole.
    cfg->wDecoderFlags = kByDialog;
    cfg->dwSettings[0] = kRangeFrom.At(uint32_t(m_range->FromIndex())) | kRangeTo.At(uint32_t(m_range->ToIndex())) |
                         kTypeField.At(uint32_t(type));
    // Cleared first so that no old bits remain around the four colour fields set next.
    cfg->dwSettings[1] = 0;
    for (int k = 0; k < 4; ++k)
        kColourFields[k].Set(cfg, uint32_t(m_colours->Index(k)));
    for (int row : {kCs, kScl, kMpuSi})
        cfg->iChannelMap[row] = m_channels->Value(row);
    // Entry 3 changes meaning with the type: A0 for type 0, LCD SI for types 1 and 3. Type 1 needs
    // both and moves A0 to entry 4. The input count is the number of entries in use.
    switch (type) {
    case 0:
        cfg->iChannelMap[3] = m_channels->Value(kA0);
        cfg->dwInputCount = 4;
        break;
    case 1:
        cfg->iChannelMap[3] = m_channels->Value(kLcdSi);
        cfg->iChannelMap[4] = m_channels->Value(kA0);
        cfg->dwInputCount = 5;
        break;
    case 2: cfg->dwInputCount = 3; break;
    default:
        cfg->iChannelMap[3] = m_channels->Value(kLcdSi);
        cfg->dwInputCount = 4;
        break;
    }
    return true;
}
