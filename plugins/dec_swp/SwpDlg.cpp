/*
 * Builds the SWP settings dialog and moves its values between the controls and the host's
 * _PLUGINCFG. The constructor creates the controls, then OnInitDialog fills the channel lists and
 * shows either the stored settings or, when none were saved, the defaults. OnDefault changes
 * controls and leaves the configuration alone; StoreSettings is the step that writes it. The
 * pickers, the labels given to the colour grid and Swp::kColourSlots share one order, so an index
 * means the same colour in each.
 */
#include "plugins/dec_swp/SwpDlg.h"

#include "plugins/dec_swp/SwpSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An index with no matching item, such as channel 20 in a list of 16, leaves the box without a
// selection (-1); StoreSettings later turns that into channel 0.
void selectIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSwpTexts[] = {
    {"SWP Settings", "SWP 參數設定", "SWP 参数设置"},
    {"Data Link Layer:", "資料連結層:", "数据链路层:"},
    {"Payload", "酬載", "有效载荷"},
};

} // namespace

SwpDlg::SwpDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SWP Settings"));
    SetDialogTexts(kSwpTexts);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    m_s1 = new QComboBox;
    m_s2 = new QComboBox;
    m_useS2 = new QCheckBox(tr("S2"));
    channelGrid->addWidget(new QLabel(tr("S1")), 0, 0);
    channelGrid->addWidget(m_s1, 0, 1);
    channelGrid->addWidget(m_useS2, 1, 0);
    channelGrid->addWidget(m_s2, 1, 1);
    m_mac = new QRadioButton(tr("MAC"));
    m_llc = new QRadioButton(tr("LLC"));
    auto *views = new QButtonGroup(this);
    views->addButton(m_mac);
    views->addButton(m_llc);
    channelGrid->addWidget(new QLabel(tr("Data Link Layer:")), 2, 0);
    channelGrid->addWidget(m_mac, 2, 1);
    channelGrid->addWidget(m_llc, 2, 2);
    connect(m_useS2, &QCheckBox::toggled, m_s2, &QWidget::setEnabled);

    // The labels must stay in the order of the Picker enum, because colours are loaded and stored
    // by position.
    m_colours = new ColourPickerGrid({tr("SOF/EOF"), tr("Payload"), tr("CRC16")}, 3);
    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});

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

    // Runs last because it fills and sets the controls created above.
    OnInitDialog();
}

void SwpDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    // Just the low 16 bits of dwMaxCh are taken as the channel count, so 0x10010 gives 16. The
    // lower limit of 1 keeps an item in each list for index 0 to select.
    const int channels = std::max<int>(int(uint16_t(cfg->dwMaxCh)), 1);
    for (int i = 0; i < channels; ++i) {
        const QString label = QString::fromLatin1(InputChannelLabel(cfg, i).c_str()).trimmed();
        m_s1->addItem(label);
        m_s2->addItem(label);
    }
    const uint16_t flags = cfg->wDecoderFlags;
    if (!(flags & Swp::kSaved)) {
        OnDefault();
        return;
    }
    selectIndex(m_s1, cfg->iChannelMap[0]);
    // With kS2Stored set, the kS2Checked flag decides. Without it the input count does, and 2
    // means that S2 is in use.
    const bool s2 = (flags & Swp::kS2Stored) ? (flags & Swp::kS2Checked) != 0 : cfg->dwInputCount == 2;
    m_useS2->setChecked(s2);
    // Set by hand because toggled is not emitted when the box already has this state: an unchecked
    // box would otherwise leave the S2 list enabled.
    m_s2->setEnabled(s2);
    if (s2)
        selectIndex(m_s2, cfg->iChannelMap[1]);
    else
        m_s2->setCurrentIndex(0);
    (Swp::MacView(cfg) ? m_mac : m_llc)->setChecked(true);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, Swp::ColourIndex(cfg, i));
    m_range->SetIndexes(Swp::kRangeFrom.get(cfg), Swp::kRangeTo.get(cfg));
}

// Also called by OnInitDialog once the channel lists are filled; on empty lists index 0 could not
// be selected.
void SwpDlg::OnDefault()
{
    m_s1->setCurrentIndex(0);
    m_s2->setCurrentIndex(0);
    m_useS2->setChecked(false);
    m_s2->setEnabled(false);
    m_range->SetIndexes(0, 0);
    m_mac->setChecked(true);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, int(Swp::kColourSlots[i].Default()));
}

bool SwpDlg::StoreSettings(_PLUGINCFG *cfg)
{
    uint16_t flags = 0;
    // A list without a selection reports -1, which is stored as channel 0.
    cfg->iChannelMap[0] = std::max(m_s1->currentIndex(), 0);
    cfg->iChannelMap[1] = 0;
    if (m_useS2->isChecked()) {
        cfg->iChannelMap[1] = std::max(m_s2->currentIndex(), 0);
        flags |= Swp::kS2Checked;
        cfg->dwInputCount = 2;
    } else {
        cfg->dwInputCount = 1;
    }
    // Words 0 and 1 are written whole.
    cfg->dwSettings[0] = Swp::kRangeFrom.At(m_range->FromIndex()) | Swp::kRangeTo.At(m_range->ToIndex()) |
                         (m_mac->isChecked() ? Swp::kMacView : 0);
    // Cleared first, so that nothing from the old word remains around the three colour fields set
    // below.
    cfg->dwSettings[1] = 0;
    for (int i = 0; i < kPickerCount; ++i)
        Swp::kColourSlots[i].Set(cfg, uint32_t(m_colours->Index(i)));
    // kSaved makes the next OnInitDialog load these values instead of the defaults. kS2Stored goes
    // with it, so a clear kS2Checked reads as S2 switched off.
    cfg->wDecoderFlags = flags | Swp::kSaved | Swp::kS2Stored;
    return true;
}
