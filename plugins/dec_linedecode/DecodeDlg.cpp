/*
 * Lets the user choose how a line code is decoded and keeps the choice in the host's configuration
 * words. The constructor builds the widgets around the shared line-code dialog, connects the code
 * list to the picture and rate hint, then loads the stored settings into them. OnDefault resets
 * the controls, and StoreSettings packs their state back into the words through the same field
 * definitions that were used for loading, so both sides must change together.
 */
#include "plugins/dec_linedecode/DecodeDlg.h"

#include "plugins/dec_linedecode/LineDecodeSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/LineCodePicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace LineDecode;

int DecodeDlg::PictureOf(int code)
{
    // Indexed by decoder code, so the order must follow the code numbering. A new code needs its
    // entry here: a missing initialiser would compile and leave a 0. Codes outside the table, such
    // as -1 for no selection, get the first picture.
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
    {"Modified Miller: enter 4 x the bit rate (424K for 106 kbit/s)",
     "Modified Miller：請輸入 4 倍的位元速率（106 kbit/s 輸入 424K）", "Modified Miller：请输入 4 倍的比特率（106 kbit/s 输入 424K）"},
};

} // namespace

DecodeDlg::DecodeDlg(_PLUGINCFG *cfg, QWidget *parent) : LineCodeDialog(cfg, parent)
{
    setWindowTitle(tr("Line Decoding Settings"));
    SetDialogTexts(kLineDecodeTexts);
    QVBoxLayout *code = BeginLayout({tr("Channel"), tr("Select Decoding"), tr("Range"),
                                     tr("Select waveform format for decode. And set  the parameters."),
                                     tr("Data Rate"), tr("Decode Range"), tr("OK"), tr("Cancel")},
                                    kCodeNames);
    auto *options = new QHBoxLayout;
    m_showUnknown = new QCheckBox(QStringLiteral("Show Unknown"));
    m_showBus = new QCheckBox(QStringLiteral("Show Bus"));
    options->addWidget(m_showUnknown);
    options->addWidget(m_showBus);
    options->addStretch();
    code->addLayout(options);
    FinishLayout();
    // Modified Miller's unit is half a bit, and an entered rate r gives it 2 x sample rate / r
    // samples (as stored rate words have always meant): its bit rate is entered four times over.
    m_rateHint = new QLabel(tr("Modified Miller: enter 4 x the bit rate (424K for 106 kbit/s)"));
    // For example, at 100 MHz an entered 424K gives 2 x 100000000 / 424000, about 472 samples,
    // which is half of a 106 kbit/s bit of about 943.
    code->addWidget(m_rateHint);

    connect(m_codes, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_picture->SetCode(PictureOf(index));
        m_rateHint->setVisible(index == kModifiedMiller);
    });

    LoadShared(kRangeFrom.get(cfg), kRangeTo.get(cfg), kManualRateField.get(cfg), kRateField.get(cfg));
    const int codeIndex = int(CodeOf(cfg));
    // A stored code beyond the list selects nothing instead of some other code.
    m_codes->setCurrentIndex(codeIndex < kCodeCount ? codeIndex : -1);
    // Set directly as well, because currentIndexChanged is not emitted when the stored code is
    // already the current index.
    m_picture->SetCode(PictureOf(codeIndex));
    m_rateHint->setVisible(codeIndex == kModifiedMiller);
    m_showUnknown->setChecked(kShowUnknownField.get(cfg));
    m_showBus->setChecked(kShowBusField.get(cfg));
}

void DecodeDlg::OnDefault()
{
    DefaultShared();
    m_showUnknown->setChecked(false);
    m_showBus->setChecked(false);
}

bool DecodeDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channel->Value(0);
    // The range and option words are written whole.
    cfg->dwSettings[kRangeWord] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    // The manual-rate bit is the inverse of the automatic choice, and the fields are joined by OR,
    // so they must not overlap within the word.
    cfg->dwSettings[kOptionWord] = kCodeField.At(CodeIndex()) |
                                   kShowUnknownField.At(m_showUnknown->isChecked()) |
                                   kShowBusField.At(m_showBus->isChecked()) | kManualRateField.At(!m_auto->isChecked());
    // Show Bus and kCfgDrawsItself are opposites: ticking the box takes the bit away, clearing it
    // puts the bit in place.
    if (m_showBus->isChecked())
        cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    else
        cfg->dwFlags = kCfgDrawsItself;
    kRateField.set(cfg, EnteredRate());
    return true;
}
