/*
 * Lets the user choose the data line, a typed or measured baud rate and the decode range, and
 * moves those choices between the widgets and the plug-in configuration. The constructor creates
 * the widgets first and then loads them, falling back to the defaults when the configuration was
 * never written. Storing checks the typed rate before it writes anything. A stored rate of 0 is
 * what tells the decoder to measure the bit period.
 */
#include "plugins/dec_dmx512/DMX512Dlg.h"

#include "plugins/dec_dmx512/Dmx512Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// With no entry selected the combo box reports -1, which would turn into a huge unsigned number;
// it is stored as 0 instead.
uint32_t selection(const QComboBox *box)
{
    return uint32_t(std::max(box->currentIndex(), 0));
}

// The baud field's value: decimal digits only, 1 to 999,999; 0 for anything else.
uint32_t baudOf(const QString &text)
{
    // Fifteen digits fit easily in 64 bits, so the sum below cannot wrap before the range check.
    // Leading zeros are accepted: "000250000" gives 250000.
    if (text.isEmpty() || text.size() > 15)
        return 0;
    uint64_t value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
        value = value * 10 + uint64_t(ch.unicode() - '0');
    }
    return value >= 1 && value <= 999999 ? uint32_t(value) : 0;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kDmx512Texts[] = {
    {"DMX512 Settings", "DMX512 參數設定", "DMX512 参数设置"},
    {"Data", "資料", "数据"},
    {"Baud Rate", "鮑率", "波特率"},
    {"Auto Detect", "自動偵測", "自动检测"},
};

} // namespace

DMX512Dlg::DMX512Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("DMX512 Settings"));
    SetDialogTexts(kDmx512Texts);

    m_titles[0] = new QLabel(tr("Channel"));
    m_titles[1] = new QLabel(tr("Range"));

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *grid = new QGridLayout(channelBox);
    grid->addWidget(new QLabel(tr("Data")), 0, 0);
    m_channel = new QComboBox;
    grid->addWidget(m_channel, 0, 1);
    auto *rateBox = new QGroupBox;
    auto *rateGrid = new QGridLayout(rateBox);
    m_auto = new QCheckBox(tr("Auto Detect"));
    rateGrid->addWidget(m_auto, 0, 0, 1, 2);
    rateGrid->addWidget(new QLabel(tr("Baud Rate")), 1, 0);
    m_baud = new QLineEdit;
    // The same limit as in baudOf, so length alone never makes a typed rate fail.
    m_baud->setMaxLength(15);
    rateGrid->addWidget(m_baud, 1, 1);
    auto *channels = new QWidget;
    auto *channelColumn = new QVBoxLayout(channels);
    channelColumn->setContentsMargins(0, 0, 0, 0);
    channelColumn->addWidget(channelBox);
    channelColumn->addWidget(rateBox);

    m_range = new DecodeRangeBox({tr("Decode Range"), QString(), QString()});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titles[0]);
    layout->addWidget(IndentedSection(channels, SectionPicture::Channel));
    layout->addWidget(m_titles[1]);
    layout->addWidget(IndentedSection(m_range, SectionPicture::Range));
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({m_titles[0], m_titles[1]});

    // toggled fires only when the state changes. A box that is already in the wanted state sends
    // nothing, which is why OnInitDialog and OnDefault also set the field's enabled state
    // themselves.
    connect(m_auto, &QCheckBox::toggled, this, [this](bool on) { m_baud->setEnabled(!on); });
    // Has to come after all widgets exist, since it fills the channel list and writes to every
    // control.
    OnInitDialog();
}

void DMX512Dlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
        m_channel->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
    // Bit 0 is set by StoreSettings and marks the words as written. Without it their contents are
    // not read and the defaults are shown; the channel list is already filled, as OnDefault needs.
    if (!(Dmx512::kWrittenFlag.get(cfg) & 1)) {
        OnDefault();
        return;
    }
    const int channel = cfg->iChannelMap[0];
    // A stored channel outside the list falls back to the first entry, or to no selection when the
    // list is empty.
    m_channel->setCurrentIndex(channel >= 0 && channel < m_channel->count() ? channel
                                                                             : (m_channel->count() > 0 ? 0 : -1));
    const bool autoDetect = Dmx512::kAutoDetectField.get(cfg);
    m_auto->setChecked(autoDetect);
    // With detection ticked the stored rate may be 0, so the field shows 250000 instead; that
    // number is only displayed, as StoreSettings ignores the field while the box is ticked.
    m_baud->setText(autoDetect ? QStringLiteral("250000") : QString::number(Dmx512::kBaudField.get(cfg)));
    m_baud->setEnabled(!autoDetect);
    m_range->SetIndexes(Dmx512::kRangeFrom.get(cfg), Dmx512::kRangeTo.get(cfg));
}

void DMX512Dlg::OnDefault()
{
    m_channel->setCurrentIndex(m_channel->count() > 0 ? 0 : -1);
    m_auto->setChecked(true);
    m_baud->setText(QStringLiteral("250000"));
    m_baud->setEnabled(false);
    m_range->SetIndexes(0, 0);
}

// The rate is checked before the first write, so a refused entry returns false with cfg unchanged.
bool DMX512Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool autoDetect = m_auto->isChecked();
    uint32_t baud = 0;
    if (!autoDetect) {
        baud = baudOf(m_baud->text());
        if (baud == 0) {
            ShowPluginMessage(this, QMessageBox::Warning, tr("Baud rate error!"), tr("0 < Baud rate < 1000000"));
            return false;
        }
    }
    using namespace Dmx512;
    // baud is still 0 here when detection is ticked, and VoDMX512::SetUp takes 0 as the order to
    // estimate the period from the samples.
    kBaudField.set(cfg, baud);
    cfg->iChannelMap[0] = int32_t(selection(m_channel));
    cfg->wDecoderFlags = uint16_t(kWrittenFlag.Default());
    // Words 0 and 1 are written whole.
    Word(cfg, 0) = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    Word(cfg, 1) = kAutoDetectField.At(autoDetect);
    return true;
}
