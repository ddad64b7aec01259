/*
 * Shows a settings block in widgets and packs the widgets back into it. The constructor lays
 * everything out and ends by filling the widgets from the block, or from the defaults when the
 * block has no range mark. StoreSettings later writes channels, range, colours and option word.
 * For a channel the edit is what counts: the spin feeds it one way and is not read when storing.
 * Picker rows and colour nibbles run in opposite orders, so loading, defaults and storing all go
 * through kRowNibble.
 */
#include "plugins/dec_codec_ssi/CODEC_SSIDlg.h"

#include "plugins/dec_codec_ssi/CodecSsiSettings.h"
#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ChannelText.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// SsiColorWord nibble of each picker row (SYNC, RD, WR, ADDR, Z, DATA).
constexpr int kRowNibble[6] = {5, 4, 3, 2, 1, 0};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kCodecSsiTexts[] = {
    {"CODEC_SSI Settings", "CODEC_SSI 參數設定", "CODEC_SSI 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Data", "資料", "数据"},
    {"Start", "起始位置", "起始位置"},
    {"End", "結束位置", "结束位置"},
};

} // namespace

CODEC_SSIDlg::CODEC_SSIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("CODEC_SSI Settings"));
    SetDialogTexts(kCodecSsiTexts);
    auto *root = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    root->addLayout(columns);

    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    left->addWidget(parameterTitle);
    // Each section stands beside its picture, indented under its title.
    QHBoxLayout *parameterIndent = SectionIndent(SectionPicture::Channel);
    left->addLayout(parameterIndent);
    auto *channels = new QGroupBox(tr("Channel"));
    auto *grid = new QGridLayout(channels);
    const QString names[2] = {tr("CLK"), tr("Data")};
    // With 16 channels the spins run from 0 to 15. With a count of 0 the edits get -1 as their
    // limit and the spins can hold only 0.
    const int channelCount = int(cfg->dwMaxCh);
    const bool portLetters = cfg->dwFlags & kCfgPortLabels;
    // The handler connected below captures i by value, since it runs after the loop has ended and
    // must still know its own edit.
    for (int i = 0; i < 2; ++i) {
        m_edits[size_t(i)] = new JxChCEdit;
        m_edits[size_t(i)]->SetLimit(channelCount > 0 ? channelCount : -1);
        m_edits[size_t(i)]->SetPortLetterMode(portLetters);
        m_spins[size_t(i)] = new QSpinBox;
        m_spins[size_t(i)]->setRange(0, std::max(channelCount - 1, 0));
        grid->addWidget(new QLabel(names[i]), i, 0);
        grid->addWidget(m_edits[size_t(i)], i, 1);
        grid->addWidget(m_spins[size_t(i)], i, 2);
        // The spin steps the channel; the edit, which OK reads, shows it.
        connect(m_spins[size_t(i)], qOverload<int>(&QSpinBox::valueChanged), this, [this, i](int v) {
            m_edits[size_t(i)]->setText(ChannelText(Cfg()->dwFlags, v & 0xFFFF));
        });
    }
    parameterIndent->addWidget(channels, 1);
    auto *rangeTitle = new QLabel(tr("Range"));
    left->addWidget(rangeTitle);
    QHBoxLayout *rangeIndent = SectionIndent(SectionPicture::Range);
    left->addLayout(rangeIndent);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("Start"), tr("End")});
    rangeIndent->addWidget(m_range, 1);
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    columns->addLayout(right);
    auto *colourTitle = new QLabel(tr("Color"));
    right->addWidget(colourTitle);
    QHBoxLayout *colourIndent = SectionIndent(SectionPicture::Color);
    right->addLayout(colourIndent);
    auto *colours = new QGridLayout;
    // The row titles must keep the order of kRowNibble; otherwise a picker would be labelled as
    // one colour and stored as another.
    const QString rows[6] = {tr("SYNC"), tr("RD"), tr("WR"), tr("ADDR"), tr("Z"), tr("DATA")};
    const int ids[6] = {2093, 2094, 2095, 2096, 13019, 13020};
    for (int k = 0; k < 6; ++k) {
        m_colours[size_t(k)] = new CColorPicker;
        m_colours[size_t(k)]->InitItems();
        m_colours[size_t(k)]->setObjectName(QStringLiteral("id%1").arg(ids[k]));
        colours->addWidget(new QLabel(rows[k]), k, 0);
        colours->addWidget(m_colours[size_t(k)], k, 1);
    }
    colourIndent->addLayout(colours, 1);
    right->addStretch(1);

    m_edits[0]->setObjectName(QStringLiteral("id7000"));
    m_edits[1]->setObjectName(QStringLiteral("id7001"));
    m_spins[0]->setObjectName(QStringLiteral("id7011"));
    m_spins[1]->setObjectName(QStringLiteral("id7012"));
    m_range->From()->setObjectName(QStringLiteral("id4006"));
    m_range->To()->setObjectName(QStringLiteral("id4007"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});
    AddButtonRow(root, tr("Default"), tr("OK"), tr("Cancel"));
    // Runs last, because it uses the edit, spin, range and picker pointers set above.
    OnInitDialog();
}

// The mark in the top byte of the range word decides what is shown. WriteDefaults sets it too, so
// a defaulted block (0x1000000) is loaded like a stored one. Without the mark, OnDefault also
// replaces the channels just shown with 0 and 1.
void CODEC_SSIDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    cfg->dwInputCount = 2;
    for (int i = 0; i < 2; ++i) {
        const int channel = cfg->iChannelMap[i];
        // The spin goes first and the text second. QSpinBox signals only a changed value, so
        // channel 0 on a new spin would leave the edit empty; a channel beyond the spin's range is
        // clamped there, and the edit must still show the stored one.
        m_spins[size_t(i)]->setValue(channel);
        m_edits[size_t(i)]->setText(ChannelText(cfg->dwFlags, channel));
    }
    if (CodecSsi::RangeStored(cfg)) {
        m_range->SetIndexesOrFirst(CodecSsi::kRangeFrom.get(cfg), CodecSsi::kRangeTo.get(cfg));
        for (int k = 0; k < 6; ++k)
            m_colours[size_t(k)]->setCurrentIndex(CodecSsi::ColourOf(cfg, kRowNibble[k]));
    } else {
        OnDefault();
    }
}

// Changes only the widgets; the block keeps its values until StoreSettings runs. The first row,
// SYNC, takes nibble 5 and so default index 8; the last, DATA, takes nibble 0 and index 5.
void CODEC_SSIDlg::OnDefault()
{
    for (int i = 0; i < 2; ++i) {
        m_spins[size_t(i)]->setValue(i);
        m_edits[size_t(i)]->setText(ChannelText(Cfg()->dwFlags, i));
    }
    m_range->SetIndexesOrFirst(0, 0);
    for (int k = 0; k < 6; ++k)
        m_colours[size_t(k)]->setCurrentIndex(int(CodecSsi::kColourFields[kRowNibble[k]].Default()));
}

// Range choices 2 and 3 are stored as 2 << 16 | 3 << 20 | 1 << 24 = 0x1320000. The mark in that
// word makes the next opening load these values.
bool CODEC_SSIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    for (int i = 0; i < 2; ++i)
        cfg->iChannelMap[i] = ParseChannelText(cfg->dwFlags, m_edits[size_t(i)]->text());
    // SsiRange and SsiColorWord are written whole.
    CodecSsi::Range(cfg) = CodecSsi::kRangeFrom.At(m_range->FromIndex()) | CodecSsi::kRangeTo.At(m_range->ToIndex()) |
                           CodecSsi::kRangeMark.At(1);
    cfg->dwSettings[1] = 0;
    // Starts from 0, so bits 24-31 of the stored word are 0. A picker without a selection has
    // index -1, which is raised to 0 before the cast to unsigned.
    uint32_t colours = 0;
    for (int k = 0; k < 6; ++k)
        colours = CodecSsi::kColourFields[kRowNibble[k]].Into(colours,
                                                              uint32_t(std::max(m_colours[size_t(k)]->currentIndex(), 0)));
    CodecSsi::ColourWord(cfg) = colours;
    cfg->wDecoderFlags = CodecSsi::kStoredOptions;
    return true;
}
