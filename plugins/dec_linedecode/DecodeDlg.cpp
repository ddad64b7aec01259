#include "plugins/dec_linedecode/DecodeDlg.h"

#include "plugins/dec_linedecode/LineDecodeSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/LineCodePicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LineDecode;

int DecodeDlg::PictureOf(int code)
{
    static const int kPictures[kCodeCount] = {
        LineCodePicture::kNrziOne,         LineCodePicture::kNrziZero,      LineCodePicture::kManchesterThomas,
        LineCodePicture::kManchesterIeee,  LineCodePicture::kDifferentialManchester,
        LineCodePicture::kBiphaseMark,     LineCodePicture::kMiller,        LineCodePicture::kModifiedMiller,
        LineCodePicture::kManchesterIeee};
    return code >= 0 && code < kCodeCount ? kPictures[code] : LineCodePicture::kNrziOne;
}

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kLineDecodeTexts[] = {
    {"Line Decoding Settings", "Line Decoding 參數設定", "Line Decoding 参数设置"},
    {"Select Decoding", "選擇解碼方式", "选择解码方式"},
    {"Data Rate", "資料速率", "数据速率"},
    {"Select waveform format for decode. And set  the parameters.", "選擇要解碼的波形格式，並設定參數。", "选择要解码的波形格式，并设置参数。"},
};

} // namespace

DecodeDlg::DecodeDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Line Decoding Settings"));
    SetDialogTexts(kLineDecodeTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *codeTitle = new QLabel(tr("Select Decoding"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {QStringLiteral("Data Channel")});
    channel->addWidget(m_channel);

    QVBoxLayout *code = AddTitledGroup(grid, 2, 0, codeTitle, SectionPicture::Parameter);
    code->addWidget(new QLabel(tr("Select waveform format for decode. And set  the parameters.")));
    auto *codeRow = new QHBoxLayout;
    m_codes = new QComboBox;
    for (const char *name : kCodeNames)
        m_codes->addItem(QString::fromLatin1(name));
    m_picture = new LineCodePicture;
    codeRow->addWidget(m_codes);
    codeRow->addWidget(m_picture);
    code->addLayout(codeRow);
    auto *options = new QHBoxLayout;
    m_showUnknown = new QCheckBox(QStringLiteral("Show Unknown"));
    m_showBus = new QCheckBox(QStringLiteral("Show Bus"));
    options->addWidget(m_showUnknown);
    options->addWidget(m_showBus);
    options->addStretch();
    code->addLayout(options);
    auto *rateRow = new QHBoxLayout;
    m_auto = new QCheckBox(QStringLiteral("Auto-Detect Data Rate"));
    m_rate = new QLineEdit;
    m_rate->setMaxLength(31);
    rateRow->addWidget(m_auto);
    rateRow->addWidget(new QLabel(tr("Data Rate")));
    rateRow->addWidget(m_rate);
    code->addLayout(rateRow);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, QString(), tr("OK"), tr("Cancel"));
    DefaultButton()->hide(); // the dialog has OK and Cancel only
    SetGroupTitles({channelTitle, codeTitle, rangeTitle});

    connect(m_codes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_picture->SetCode(PictureOf(index)); });
    connect(m_auto, &QCheckBox::toggled, this, [this](bool on) { m_rate->setEnabled(!on); });

    m_channel->SetValue(0, cfg->iChannelMap[0]);
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    const int codeIndex = int(CodeOf(cfg));
    m_codes->setCurrentIndex(codeIndex < kCodeCount ? codeIndex : -1);
    m_picture->SetCode(PictureOf(codeIndex));
    m_showUnknown->setChecked(kShowUnknownField.get(cfg));
    m_showBus->setChecked(kShowBusField.get(cfg));
    m_auto->setChecked(!kManualRateField.get(cfg));
    m_rate->setEnabled(!m_auto->isChecked());
    m_rate->setText(QString::fromStdString(DataRateText::LineRateText(int32_t(kRateField.get(cfg)))));
}

void DecodeDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_codes->setCurrentIndex(0);
    m_showUnknown->setChecked(false);
    m_showBus->setChecked(false);
    m_auto->setChecked(true);
    m_rate->setText(QString::fromStdString(DataRateText::LineRateText(0)));
}

bool DecodeDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // The range and option words are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    const int index = m_codes->currentIndex();
    cfg->dwSettings[kOptionWord] = kCodeField.At(uint32_t(index < 0 ? 0 : index)) |
                                   kShowUnknownField.At(m_showUnknown->isChecked()) |
                                   kShowBusField.At(m_showBus->isChecked()) | kManualRateField.At(!m_auto->isChecked());
    if (m_showBus->isChecked())
        cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    else
        cfg->dwFlags = kCfgDrawsItself;
    const QByteArray text = m_rate->text().toLatin1();
    kRateField.set(cfg, uint32_t(DataRateText::LineRate(std::string_view(text.constData(), size_t(text.size())))));
    return true;
}
