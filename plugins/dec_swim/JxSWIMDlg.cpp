/*
 * Builds the SWIM settings dialog and carries its values between the controls and the host's
 * configuration block. The constructor creates the controls and then calls OnInitDialog(), which
 * fills the lists and loads the stored values, or the defaults if the block lacks the dialog's
 * mark. OnDefault() changes only the controls; the block is written in StoreSettings(). The picker
 * index links a caption, a control and a colour slot, so their orders must agree.
 */
#include "plugins/dec_swim/JxSWIMDlg.h"

#include "plugins/dec_swim/SwimSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An index outside the list clears the selection instead of picking some other entry;
// StoreSettings() relies on this to leave such a channel untouched.
void selectIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSwimTexts[] = {
    {"SWIM Settings", "SWIM 參數設定", "SWIM 参数设置"},
    {"Swim pin", "SWIM 腳位", "SWIM 引脚"},
    {"Rst pin", "RST 腳位", "RST 引脚"},
    {"Reset", "重置", "复位"},
    {"pulse (1Khz)", "脈衝 (1Khz)", "脉冲 (1Khz)"},
    {"pulse (2Khz)", "脈衝 (2Khz)", "脉冲 (2Khz)"},
    {"Header", "標頭", "报头"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
    {"Parity Error", "同位錯誤", "校验错误"},
    {"Detail Report", "詳細報告", "详细报告"},
    {"Byte", "位元組", "字节"},
};

} // namespace

JxSWIMDlg::JxSWIMDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SWIM Settings"));
    SetDialogTexts(kSwimTexts);

    auto *channelBox = new QGroupBox;
    auto *channelGrid = new QGridLayout(channelBox);
    m_swim = new QComboBox;
    m_rst = new QComboBox;
    m_detail = new QCheckBox(tr("Detail Report"));
    m_format = new QComboBox;
    m_format->addItems({tr("Byte"), tr(" Bit")});
    m_format->hide(); // nothing reads the format; the setting only travels with the block
    channelGrid->addWidget(new QLabel(tr("Swim pin")), 0, 0);
    channelGrid->addWidget(m_swim, 0, 1);
    channelGrid->addWidget(new QLabel(tr("Rst pin")), 1, 0);
    channelGrid->addWidget(m_rst, 1, 1);
    channelGrid->addWidget(m_detail, 2, 0, 1, 2);
    channelGrid->addWidget(m_format, 3, 0, 1, 2);

    // The captions follow the Picker enum, since colours are loaded and stored by position; moving
    // one would attach it to another colour slot.
    m_colours = new ColourPickerGrid({tr("Reset"), tr("pulse (1Khz)"), tr("pulse (2Khz)"), tr("Header"), tr("Command"),
                                      tr("Data"), tr("Parity Error"), tr("NACK")},
                                     2);
    m_range = new DecodeRangeBox;

    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    for (QLabel *title : {channelTitle, colourTitle, rangeTitle})
        title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    auto *layout = new QVBoxLayout(this);
    // Each group stands indented under its title, with the group's 32 x 32 picture in the indent.
    auto addGroup = [layout](QLabel *title, QWidget *group, SectionPicture picture) {
        layout->addWidget(title);
        QHBoxLayout *indent = SectionIndent(picture);
        indent->addWidget(group, 1);
        layout->addLayout(indent);
    };
    addGroup(channelTitle, channelBox, SectionPicture::Channel);
    addGroup(colourTitle, m_colours, SectionPicture::Color);
    addGroup(rangeTitle, m_range, SectionPicture::Range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // Comes last because it works on the controls created above.
    OnInitDialog();
}

void JxSWIMDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    // The lists get at least one entry, even when dwMaxCh is 0.
    const int channels = std::max<int>(int(cfg->dwMaxCh), 1);
    for (int i = 0; i < channels; ++i) {
        const QString label = QString::fromLatin1(InputChannelLabel(cfg, i).c_str()).trimmed();
        m_swim->addItem(label);
        m_rst->addItem(label);
    }
    // The stored channels can be selected only now that the lists are filled.
    selectIndex(m_swim, cfg->iChannelMap[0]);
    selectIndex(m_rst, cfg->iChannelMap[1]);
    m_range->SetIndexes(Swim::kRangeFrom.get(cfg), Swim::kRangeTo.get(cfg));
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, Swim::ColourIndex(cfg, i));
    m_format->setCurrentIndex(int(Swim::kFormat.get(cfg)));
    m_detail->setChecked(Swim::Detail(cfg));
    // Without the mark, the values just loaded are replaced by the defaults. The lists are already
    // filled, which OnDefault() needs to choose its channels.
    if (Swim::kMark.get(cfg) != 1)
        OnDefault();
}

void JxSWIMDlg::OnDefault()
{
    m_swim->setCurrentIndex(0);
    // Rst takes the second channel if there is one. With a single entry, min(1, 0) gives 0, the
    // same channel as Swim.
    m_rst->setCurrentIndex(std::min(1, m_rst->count() - 1));
    m_format->setCurrentIndex(0);
    m_detail->setChecked(Swim::kDetailBit.defaultValue());
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, int(Swim::kColourSlots[i].Default()));
}

bool JxSWIMDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    // A stored channel outside the list selects nothing; OK then keeps the stored channel.
    if (m_swim->currentIndex() >= 0)
        cfg->iChannelMap[0] = m_swim->currentIndex();
    if (m_rst->currentIndex() >= 0)
        cfg->iChannelMap[1] = m_rst->currentIndex();
    // Words 0 to 2 are written whole.
    cfg->dwSettings[0] = Swim::kDialogMark | Swim::kRangeFrom.At(m_range->FromIndex()) | Swim::kRangeTo.At(m_range->ToIndex());
    // The word is cleared before the loop sets the slots one by one; eight pickers of one nibble
    // each fill its 32 bits.
    cfg->dwSettings[1] = 0;
    for (int i = 0; i < kPickerCount; ++i)
        Swim::kColourSlots[i].Set(cfg, uint32_t(m_colours->Index(i)));
    // A combo box without a selection reports -1, which would become all ones as an unsigned
    // value; max() turns it into 0.
    cfg->dwSettings[2] = Swim::kFormat.At(uint32_t(std::max(m_format->currentIndex(), 0))) |
                         (m_detail->isChecked() ? Swim::kDetail : 0);
    // Set after the whole-word writes, which would wipe any flag already standing in those words.
    Swim::kSetByOk.set(cfg, true);
    return true;
}
