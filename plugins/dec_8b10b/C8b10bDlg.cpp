/*
 * Builds the decoder's settings page and moves values between its controls and the host's
 * _PLUGINCFG. The constructor creates and connects the controls, then either loads the stored
 * fields or, if the configuration is not marked as written, calls OnDefault. OnDefault changes the
 * controls alone; the configuration changes in StoreSettings, which packs the controls back into
 * the setting words. The bit rate is held as text plus m_unitIndex, so showRate and StoreSettings
 * must agree on the factor, 1,000 or 1,000,000.
 */
#include "plugins/dec_8b10b/C8b10bDlg.h"

#include "plugins/dec_8b10b/C8b10bSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace C8b10b;

namespace {

// Index k is the same k as in kSyncSymbols and in the first twelve entries of kCodeTable.
// Reordering the texts alone would make a box switch a different symbol from the one it names.
const char *const kSymbolTexts[12] = {"K.28.0", "K.28.1", "K.28.2", "K.28.3", "K.28.4", "K.28.5",
                                      "K.28.6", "K.28.7", "K.23.7", "K.27.7", "K.29.7", "K.30.7"};

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText k8b10bTexts[] = {
    {"8b10b Decode Settings", "8b10b 參數設定", "8b10b参数设置"},
    {"Option", "選項", "选项"},
    {"Sync Symbol", "同步符號", "同步符号"},
    {"Data Channel (SD)", "資料通道 (SD)", "数据通道 (SD)"},
    {"Data Rate", "資料速率", "数据速率"},
    {"User can assign color for specific pattern.", "使用者可為特定碼型指定顏色。", "用户可为特定码型指定颜色。"},
};

} // namespace

C8b10bDlg::C8b10bDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("8b10b Decode Settings"));
    SetDialogTexts(k8b10bTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {tr("Data Channel (SD)")});
    channel->addWidget(m_channel);

    auto *rateBox = new QGroupBox(tr("Data Rate"));
    auto *rateRow = new QHBoxLayout(rateBox);
    m_auto = new QRadioButton(QStringLiteral("Auto"));
    m_manual = new QRadioButton(QStringLiteral("Manual"));
    m_rate = new QLineEdit;
    m_rate->setMaxLength(16);
    m_unit = new QPushButton(QStringLiteral("Mbps"));
    rateRow->addWidget(m_auto);
    rateRow->addWidget(m_manual);
    rateRow->addWidget(m_rate);
    rateRow->addWidget(m_unit);
    channel->addWidget(rateBox);

    auto *optionBox = new QGroupBox(tr("Option"));
    auto *optionRow = new QHBoxLayout(optionBox);
    m_invert = new QCheckBox(QStringLiteral("Invert"));
    m_lsb = new QCheckBox(QStringLiteral("LSB"));
    optionRow->addWidget(m_invert);
    optionRow->addWidget(m_lsb);
    channel->addWidget(optionBox);

    auto *syncBox = new QGroupBox(tr("Sync Symbol"));
    auto *syncGrid = new QGridLayout(syncBox);
    syncGrid->addWidget(new QLabel(tr("Sync Symbol")), 0, 0, 1, 4);
    // Four boxes to a row, below the label in row 0: K.28.5 has k = 5 and lands in row 2, column
    // 1. Rows 1 to 3 are filled, which leaves row 4 free.
    for (int k = 0; k < 12; ++k) {
        m_symbols[size_t(k)] = new QCheckBox(QString::fromLatin1(kSymbolTexts[k]));
        syncGrid->addWidget(m_symbols[size_t(k)], 1 + k / 4, k % 4);
    }
    // A box of the same name sits under the twelve, never shown: nothing reads or writes it, so
    // the symbols stay the twelve boxes' alone.
    m_syncHidden = new QCheckBox(tr("Sync Symbol"));
    m_syncHidden->setVisible(false);
    syncGrid->addWidget(m_syncHidden, 4, 0, 1, 4);
    channel->addWidget(syncBox);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::None);
    colours->addWidget(new QLabel(tr("User can assign color for specific pattern.")));
    m_colours = new ColourPickerGrid({tr("K Code"), tr("D Code")}, 2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // Connected before any value is set, so that checking Auto, in OnDefault or below, already
    // greys the rate controls.
    connect(m_auto, &QRadioButton::toggled, this, [this](bool on) { enableRate(!on); });
    // Switching the unit leaves the typed number alone: 400 Mbps becomes 400 Kbps, and
    // StoreSettings applies the new factor.
    connect(m_unit, &QPushButton::clicked, this, [this] { setUnit(m_unitIndex == 0 ? 1 : 0); });

    m_colours->InitItems();
    // WriteDefaults and StoreSettings both set this flag. While it is clear the words do not count
    // as settings, so the controls get the defaults and no other field is read.
    if (!kWrittenFlag.get(cfg)) {
        OnDefault();
        return;
    }
    m_channel->SetValue(0, cfg->iChannelMap[0]);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_lsb->setChecked(kLsbField.get(cfg));
    m_invert->setChecked(kInvertField.get(cfg));
    const bool automatic = kAutoRateField.get(cfg);
    m_auto->setChecked(automatic);
    m_manual->setChecked(!automatic);
    m_colours->SetIndex(0, ControlColour(cfg));
    m_colours->SetIndex(1, DataColour(cfg));
    for (int k = 0; k < 12; ++k)
        m_symbols[size_t(k)]->setChecked(SyncEnabled(cfg, k));
    // A new radio button starts unchecked and toggled fires on a change, so loading a manual rate
    // brings no signal from Auto; the state is set directly instead.
    enableRate(!automatic);
    showRate(kBitRate.get(cfg));
}

void C8b10bDlg::showRate(uint32_t rate)
{
    // The unit follows the size of the rate: 400,000,000 shows as 400 Mbps and kMinRate, 10,000,
    // as 10 Kbps. Text and unit are set together because StoreSettings multiplies one by the
    // other.
    if (rate >= 1000000) {
        m_rate->setText(QString::number(rate / 1000000));
        setUnit(1);
    } else {
        m_rate->setText(QString::number(rate / 1000));
        setUnit(0);
    }
}

void C8b10bDlg::setUnit(int unit)
{
    m_unitIndex = unit;
    m_unit->setText(unit == 0 ? QStringLiteral("Kbps") : QStringLiteral("Mbps"));
}

void C8b10bDlg::enableRate(bool manual)
{
    m_rate->setEnabled(manual);
    m_unit->setEnabled(manual);
}

// These values repeat the field defaults in C8b10bSettings.h, such as colour 2 for control and 4
// for data symbols, so a changed default has to be changed in both places.
void C8b10bDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_colours->SetIndex(0, 2);
    m_colours->SetIndex(1, 4);
    m_lsb->setChecked(false);
    m_invert->setChecked(false);
    for (QCheckBox *box : m_symbols)
        box->setChecked(true);
    // Auto goes first: Qt does not let the checked button of an exclusive group be unchecked
    // directly, so Manual is released by checking its partner.
    m_auto->setChecked(true);
    m_manual->setChecked(false);
    enableRate(false);
    showRate(kDefaultRate);
}

bool C8b10bDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // Words 0-2 are written whole.
    cfg->dwSettings[kOptionWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                                   kLsbField.At(m_lsb->isChecked()) | kInvertField.At(m_invert->isChecked()) |
                                   kAutoRateField.At(m_auto->isChecked());
    cfg->dwInputCount = 1;
    cfg->dwSettings[kColourWord] = kControlColourField.At(uint32_t(m_colours->Index(0))) |
                                   kDataColourField.At(uint32_t(m_colours->Index(1)));
    // Box k becomes bit k: K.28.5 alone gives 0x20, all twelve give 0xFFF. The field starts at bit
    // 1 of the word, so bit 0, which WriteDefaults sets, ends up clear.
    uint32_t sync = 0;
    for (int k = 0; k < 12; ++k)
        if (m_symbols[size_t(k)]->isChecked())
            sync |= 1u << k;
    cfg->dwSettings[kSyncWord] = kSyncSymbols.At(sync);
    // The number is read and scaled before it is truncated: "2.5" Mbps is 2,500,000.
    const QByteArray text = m_rate->text().toLatin1();
    kBitRate.set(cfg, uint32_t(DataRateText::Stored(std::string_view(text.constData(), size_t(text.size())),
                                                         m_unitIndex == 0 ? 1e3 : 1e6, kMinRate, kMaxRate)));
    // kWrittenFlag lives in this word, so the clearing has to come before the set. The other way
    // round, the next dialog on this configuration would show the defaults instead of what was
    // stored.
    cfg->wDecoderFlags = 0;
    kWrittenFlag.set(cfg, true);
    cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    return true;
}
