#include "plugins/dec_lineencode/EncodeDlg.h"

#include "plugins/dec_lineencode/LineEncodeSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/LineCodePicture.h"

#include <QComboBox>
#include <QLabel>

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

EncodeDlg::EncodeDlg(_PLUGINCFG *cfg, QWidget *parent) : LineCodeDialog(cfg, parent)
{
    setWindowTitle(tr("Line Encoding Settings"));
    SetDialogTexts(kLineEncodeTexts);
    BeginLayout({tr("Channel"), tr("Select Encoding"), tr("Range"),
                 tr("Select waveform format for encode. And set  the parameters."), tr("Data Rate"),
                 tr("Decode Range"), tr("OK"), tr("Cancel")},
                kCodeNames);
    FinishLayout();

    // The pictures are numbered as the encoder's codes.
    connect(m_codes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_picture->SetCode(index < 0 ? 0 : index); });

    LoadShared(kRangeFrom.get(cfg), kRangeTo.get(cfg), kManualRateField.get(cfg), kRateField.get(cfg));
    const int codeIndex = int(CodeOf(cfg));
    m_codes->setCurrentIndex(codeIndex < kCodeCount ? codeIndex : -1);
    m_picture->SetCode(codeIndex < kCodeCount ? codeIndex : 0);
}

void EncodeDlg::OnDefault()
{
    DefaultShared();
}

bool EncodeDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // The range and option words are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    uint32_t options = kCodeField.At(CodeIndex()) | kManualRateField.At(!m_auto->isChecked());
    cfg->dwFlags = kCfgDrawsItself;
    // The channel label (" CH 5") read as a number from its fourth character on: the " CH %d"
    // form gives the channel, the other forms 0.
    const QByteArray label = m_channel->Label(0)->text().left(19).toLatin1();
    const long number = label.size() > 3 ? std::strtol(label.constData() + 3, nullptr, 10) : 0;
    options = kLabelChannel.Into(options, uint32_t(number));
    cfg->dwSettings[kOptionWord] = options;
    kRateField.set(cfg, EnteredRate());
    return true;
}
