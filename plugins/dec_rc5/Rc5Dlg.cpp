/*
 * Fills the RC-5 settings dialog from the host's configuration and writes the user's choices back
 * to it. The constructor adds two check boxes to the shared infrared dialog, completes the layout
 * and then loads the values. Loading falls back to the defaults when no settings were stored
 * before. Storing sets the flag that makes the next opening load them.
 */
#include "plugins/dec_rc5/Rc5Dlg.h"

#include "plugins/dec_rc5/Rc5Settings.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// S1, S2, toggle 0, toggle 1, address, command.
constexpr int kDefaultColours[Rc5::kColourCount] = {1, 2, 3, 4, 5, 6};

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kRc5Texts[] = {
    {"RC-5 Settings", "RC-5 參數設定", "RC-5 参数设置"},
    {"RC-5 Channel", "RC-5 通道", "RC-5 通道"},
    {"Extended mode", "擴展模式", "扩展模式"},
    {"Display without idle in report", "Report 不顯示 Idle", "Report 不显示 Idle"},
};

} // namespace

CJxPhilipRC5Dlg::CJxPhilipRC5Dlg(_PLUGINCFG *cfg, QWidget *parent)
    : IrSettingsDialog(cfg, parent, tr("RC-5 Channel"),
                       {tr("S1"), tr("S2"), tr("Toggle 0"), tr("Toggle 1"), tr("Address"), tr("Command")})
{
    setWindowTitle(tr("RC-5 Settings"));
    SetDialogTexts(kRc5Texts);
    m_extended = new QCheckBox(tr("Extended mode"));
    m_noIdle = new QCheckBox(tr("Display without idle in report"));
    Options()->addWidget(m_extended);
    Options()->addWidget(m_noIdle);
    FinishLayout();
    // Runs last, since it sets check boxes that must exist by then.
    OnInitDialog();
}

void CJxPhilipRC5Dlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    if (!(cfg->wDecoderFlags & Rc5::kStored)) {
        OnDefault();
        return;
    }
    // The full method word, as the dialog has always read it: high bits name no method.
    LoadShared(Rc5::Word(cfg, 1), Rc5::Word(cfg, 0),
               ResolveIrMethod(Rc5::kMethodWord.get(cfg), Rc5::kCurrentNumberingFlag.get(cfg)));
    m_extended->setChecked(cfg->wDecoderFlags & Rc5::kExtended);
    m_noIdle->setChecked(cfg->wDecoderFlags & Rc5::kNoIdle);
}

void CJxPhilipRC5Dlg::OnDefault()
{
    DefaultShared(kDefaultColours);
    m_extended->setChecked(false);
    m_noIdle->setChecked(true);
}

bool CJxPhilipRC5Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The flags are built afresh, so a cleared check box also clears its stored flag. The
    // numbering flag goes with the method word written below, and both are read together when the
    // dialog loads.
    uint16_t flags = Rc5::kStored | Rc5::kCurrentNumbering;
    if (m_extended->isChecked())
        flags |= Rc5::kExtended;
    if (m_noIdle->isChecked())
        flags |= Rc5::kNoIdle;
    cfg->iChannelMap[0] = m_channel->Value(0);
    Rc5::Word(cfg, 1) = RangeWord();
    Rc5::Word(cfg, 0) = ColourWord();
    Rc5::Word(cfg, 2) = Rc5::kMethod.At(m_method->StoredMethod());
    cfg->wDecoderFlags = flags;
    return true;
}
