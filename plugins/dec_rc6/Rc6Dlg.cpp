/*
 * Shows the RC-6 settings and writes them back into the host's configuration. The constructor
 * builds the widgets first and then calls OnInitDialog, which fills them from the stored words or,
 * when nothing was stored yet, through OnDefault. StoreSettings packs the same widgets into the
 * flags and words 0 to 2.
 */
#include "plugins/dec_rc6/Rc6Dlg.h"

#include "plugins/dec_rc6/Rc6Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Leader, start bit, mode, toggle, control, information.
constexpr int kDefaultColours[Rc6::kColourCount] = {1, 2, 3, 4, 5, 6};

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kRc6Texts[] = {
    {"RC-6 Settings", "RC-6 參數設定 ", "RC-6 参数设置"},
    {"RC-6 Channel", "RC-6 通道", "RC-6 通道"},
    {"Addr&Cmd Bits", "Addr&Cmd 位元數", "Addr&Cmd 位数"},
    {"Display without idle in report", "Report 不顯示 Idle", "Report 不显示 Idle"},
};

} // namespace

RC6Dlg::RC6Dlg(_PLUGINCFG *cfg, QWidget *parent)
    : IrSettingsDialog(cfg, parent, tr("RC-6 Channel"),
                       {tr("Leader"), tr("Start Bit"), tr("Mode Bits"), tr("Toggle Bit"), tr("Control"),
                        tr("Information")})
{
    setWindowTitle(tr("RC-6 Settings"));
    SetDialogTexts(kRc6Texts);
    Options()->addWidget(new QLabel(tr("Addr&Cmd Bits")));
    m_width = new QComboBox;
    m_width->addItems({tr("8 Bits"), tr("16 Bits")});
    Options()->addWidget(m_width, 0, Qt::AlignLeft);
    m_noIdle = new QCheckBox(tr("Display without idle in report"));
    Options()->addWidget(m_noIdle);
    FinishLayout();
    OnInitDialog();
}

void RC6Dlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    if (!(cfg->wDecoderFlags & Rc6::kStored)) {
        OnDefault();
        return;
    }
    // Rc6::Method resolves the nibble by the numbering flag, so a configuration in the older
    // numbering still selects its own method.
    LoadShared(Rc6::Word(cfg, 1), Rc6::Word(cfg, 0), Rc6::Method(cfg));
    const int width = int(Rc6::kFieldWidth.get(cfg));
    // A width nibble of 2 or more has no entry and leaves the box without a selection; storing
    // then turns -1 into 0, which is 8 bits.
    m_width->setCurrentIndex(width < m_width->count() ? width : -1);
    m_noIdle->setChecked(cfg->wDecoderFlags & Rc6::kNoIdle);
}

void RC6Dlg::OnDefault()
{
    DefaultShared(kDefaultColours);
    m_width->setCurrentIndex(0);
    m_noIdle->setChecked(true);
}

bool RC6Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Built from nothing, so earlier flag bits do not survive. The numbering flag must go with the
    // StoredMethod value below, or Rc6::Method would read the nibble in the older numbering.
    uint16_t flags = Rc6::kStored | Rc6::kCurrentNumbering;
    if (m_noIdle->isChecked())
        flags |= Rc6::kNoIdle;
    cfg->iChannelMap[0] = m_channel->Value(0);
    Rc6::Word(cfg, 1) = RangeWord();
    Rc6::Word(cfg, 0) = ColourWord();
    Rc6::Word(cfg, 2) = Rc6::kFieldWidth.At(uint32_t(std::max(m_width->currentIndex(), 0))) |
                        Rc6::kMethod.At(m_method->StoredMethod());
    cfg->wDecoderFlags = flags;
    return true;
}
