#include "plugins/dec_lineencode/EncodeDlg.h"

#include "plugins/dec_lineencode/LineEncodeSettings.h"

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

#include <cstdlib>

using namespace LineEncode;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kLineEncodeTexts[] = {
    {"Line Encoding Settings", "Line Encoding 參數設定", "Line Encoding 参数设置"},
    {"Select Encoding", "選擇編碼方式", "选择编码方式"},
    {"Data Rate", "資料速率", "数据速率"},
    {"Select waveform format for encode. And set  the parameters.", "選擇要編碼的波形格式，並設定參數。", "选择要编码的波形格式，并设置参数。"},
};

} // namespace

EncodeDlg::EncodeDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Line Encoding Settings"));
    SetDialogTexts(kLineEncodeTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *codeTitle = new QLabel(tr("Select Encoding"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {QStringLiteral("Data Channel")});
    channel->addWidget(m_channel);

    QVBoxLayout *code = AddTitledGroup(grid, 2, 0, codeTitle, SectionPicture::Parameter);
    code->addWidget(new QLabel(tr("Select waveform format for encode. And set  the parameters.")));
    auto *codeRow = new QHBoxLayout;
    m_codes = new QComboBox;
    for (const char *name : kCodeNames)
        m_codes->addItem(QString::fromLatin1(name));
    m_picture = new LineCodePicture;
    codeRow->addWidget(m_codes);
    codeRow->addWidget(m_picture);
    code->addLayout(codeRow);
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

    // The pictures are numbered as the encoder's codes.
    connect(m_codes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_picture->SetCode(index < 0 ? 0 : index); });
    connect(m_auto, &QCheckBox::toggled, this, [this](bool on) { m_rate->setEnabled(!on); });

    m_channel->SetValue(0, cfg->iChannelMap[0]);
    m_range->SetIndexesOrFirst(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    const int codeIndex = int(CodeOf(cfg));
    m_codes->setCurrentIndex(codeIndex < kCodeCount ? codeIndex : -1);
    m_picture->SetCode(codeIndex < kCodeCount ? codeIndex : 0);
    m_auto->setChecked(!kManualRateField.get(cfg));
    m_rate->setEnabled(!m_auto->isChecked());
    m_rate->setText(QString::fromStdString(DataRateText::LineRateText(int32_t(kRateField.get(cfg)))));
}

void EncodeDlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_codes->setCurrentIndex(0);
    m_auto->setChecked(true);
    m_rate->setText(QString::fromStdString(DataRateText::LineRateText(0)));
}

bool EncodeDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // The range and option words are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    const int index = m_codes->currentIndex();
    uint32_t options = kCodeField.At(uint32_t(index < 0 ? 0 : index)) | kManualRateField.At(!m_auto->isChecked());
    cfg->dwFlags = kCfgDrawsItself;
    // The channel label (" CH 5") read as a number from its fourth character on: the " CH %d"
    // form gives the channel, the other forms 0.
    const QByteArray label = m_channel->Label(0)->text().left(19).toLatin1();
    const long number = label.size() > 3 ? std::strtol(label.constData() + 3, nullptr, 10) : 0;
    options = kLabelChannel.Into(options, uint32_t(number));
    cfg->dwSettings[kOptionWord] = options;
    const QByteArray text = m_rate->text().toLatin1();
    kRateField.set(cfg, uint32_t(DataRateText::LineRate(std::string_view(text.constData(), size_t(text.size())))));
    return true;
}
