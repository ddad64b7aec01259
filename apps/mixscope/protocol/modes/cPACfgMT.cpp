/*
 * Edits the monitor part of the mode settings. Load runs once from the constructor: it copies the
 * block into the controls and brings the enabled states in line, correcting an unusable wait time
 * or trigger position in the block as it goes. The slots then keep dependent controls in step with
 * clicks, and SettingOK writes the controls back. SettingDefault changes controls only, so its
 * values reach the block with the next SettingOK.
 */
#include "apps/mixscope/protocol/modes/cPACfgMT.h"

#include "apps/mixscope/protocol/modes/PAModeSettings.h"

#include "ui_cPACfgMT.h"

namespace MS = PAModeSettings;

namespace {

constexpr int kRepeatMax = 100000;
constexpr int kSecondsMin = 1;
constexpr int kSecondsMax = 300;
constexpr int kDefaultPosition = 50;

QString PositionText(int32_t percent) { return QStringLiteral("< %1%").arg(percent); }

// Emits clicked by hand because setChecked never does, and the on_..._clicked slots that setupUi
// connects by name would otherwise not run. Loading the device memory box this way also gives its
// slider the right groove.
void LoadCheck(QAbstractButton *box, bool on)
{
    emit box->clicked(on);
    box->setChecked(on);
}

} // namespace

cPACfgMT::cPACfgMT(uint8_t *block, QWidget *parent) : cPACfgCommon(block, parent), m_pUi(new Ui::cPACfgMT)
{
    m_pUi->setupUi(this);
    Load();
}

cPACfgMT::~cPACfgMT() = default;

void cPACfgMT::Load()
{
    uint8_t *p = m_pBlock;
    LoadCheck(m_pUi->m_cbRepeat, MS::Flag(p, MS::kMTRepeat));
    // The range comes before the value here and below, since setValue clamps to the range in force
    // at that moment.
    m_pUi->m_sbRepeat_TimesEd->setRange(0, kRepeatMax);
    m_pUi->m_sbRepeat_TimesEd->setValue(MS::Int(p, MS::kMTRepeatTimes));

    const int percent = MS::MTDeviceRamPercent(p);
    LoadCheck(m_pUi->m_cbDeviceRAM, MS::Flag(p, MS::kMTDeviceRamLimit));
    m_pUi->m_DeviceRAM_progressBar->setRange(0, 100);
    m_pUi->m_DeviceRAM_Slider->setRange(1, 100);
    m_pUi->m_DeviceRAM_Slider->setValue(percent);
    m_pUi->m_DeviceRAM_progressBar->setValue(percent);

    const bool waitForTrigger = MS::Int(p, MS::kMTWaitMode) != 0;
    (waitForTrigger ? m_pUi->m_rbWaitForTrigger : m_pUi->m_rbWaitForStop)->setChecked(true);
    // setChecked emits toggled only when the state changes, so the signal is sent by hand for a
    // button that already had the right state.
    emit m_pUi->m_rbWaitForTrigger->toggled(waitForTrigger);
    EnableTriggeredChoice(waitForTrigger);

    const int action = MS::MTTriggeredAction(p);
    QRadioButton *const actions[] = {m_pUi->m_rbTrig_WaitFull, m_pUi->m_rbTrig_Stop, m_pUi->m_rbTrig_WaitSecond};
    actions[action]->setChecked(true);
    // Set directly because the toggled slot stays silent if the button was not checked before and
    // is not now.
    m_pUi->m_spTrig_Second->setEnabled(action == 2);
    // A wait the spin box cannot show is corrected in the record, as shown.
    MS::SetInt(p, MS::kMTWaitSeconds, MS::MTWaitSeconds(p));
    m_pUi->m_spTrig_Second->setRange(kSecondsMin, kSecondsMax);
    m_pUi->m_spTrig_Second->setValue(MS::Int(p, MS::kMTWaitSeconds));

    // Raised to 1 so that the position matches the first list entry, "< 1%".
    if (MS::Int(p, MS::kMTTriggerPosition) <= 0)
        MS::SetInt(p, MS::kMTTriggerPosition, 1);
    for (int i = 0; i < kPositionItems; ++i)
        m_pUi->m_cbWait4Trig_List->addItem(PositionText(i == 0 ? 1 : i * 10));
    // The entry is found by its text: 50 gives "< 50%" at index 5. A position not in the list,
    // such as 55, gives -1 from findText and falls back to index 0.
    m_pUi->m_cbWait4Trig_List->setCurrentIndex(
        std::max(0, m_pUi->m_cbWait4Trig_List->findText(PositionText(MS::Int(p, MS::kMTTriggerPosition)))));

    // Must follow EnableTriggeredChoice, which enables these same widgets when waiting for the
    // trigger.
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->m_cbRepeat), static_cast<QWidget *>(m_pUi->m_sbRepeat_TimesEd),
                       static_cast<QWidget *>(m_pUi->m_sbRepeat_TimesTxt)}) {
        w->hide();
        w->setEnabled(false);
    }
}

void cPACfgMT::EnableTriggeredChoice(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->m_TridStopGrp), static_cast<QWidget *>(m_pUi->m_rbTrig_WaitFull),
                       static_cast<QWidget *>(m_pUi->m_rbTrig_Stop), static_cast<QWidget *>(m_pUi->m_rbTrig_WaitSecond),
                       static_cast<QWidget *>(m_pUi->m_cbRepeat), static_cast<QWidget *>(m_pUi->m_sbRepeat_TimesEd),
                       static_cast<QWidget *>(m_pUi->m_sbRepeat_TimesTxt)})
        w->setEnabled(on);
}

void cPACfgMT::on_m_rbWaitForStop_clicked() { EnableTriggeredChoice(false); }

void cPACfgMT::on_m_rbWaitForTrigger_clicked() { EnableTriggeredChoice(true); }

void cPACfgMT::on_m_rbTrig_WaitSecond_toggled(bool checked) { m_pUi->m_spTrig_Second->setEnabled(checked); }

void cPACfgMT::on_m_cbDeviceRAM_clicked(bool checked) { SetSliderStyle(m_pUi->m_DeviceRAM_Slider, checked); }

void cPACfgMT::SettingOK()
{
    uint8_t *p = m_pBlock;
    MS::SetFlag(p, MS::kMTRepeat, m_pUi->m_cbRepeat->isChecked());
    MS::SetInt(p, MS::kMTRepeatTimes, m_pUi->m_sbRepeat_TimesEd->value());
    MS::SetFlag(p, MS::kMTDeviceRamLimit, m_pUi->m_cbDeviceRAM->isChecked());
    MS::SetInt(p, MS::kMTDeviceRamPercent, m_pUi->m_DeviceRAM_Slider->value());
    // Reverses the list order: index 5 gives 50, while index 0 would give 0 and is raised to 1.
    MS::SetInt(p, MS::kMTTriggerPosition, std::max(1, m_pUi->m_cbWait4Trig_List->currentIndex() * 10));
    MS::SetInt(p, MS::kMTWaitMode, m_pUi->m_rbWaitForStop->isChecked() ? 0 : 1);
    // The numbers follow the order of the actions array in Load, so both must change together.
    MS::SetInt(p, MS::kMTTriggeredAction, m_pUi->m_rbTrig_WaitFull->isChecked() ? 0
                                          : m_pUi->m_rbTrig_Stop->isChecked()   ? 1
                                                                                : 2);
    MS::SetInt(p, MS::kMTWaitSeconds, m_pUi->m_spTrig_Second->value());
    // The monitor never repeats.
    MS::SetFlag(p, MS::kMTRepeat, false);
}

void cPACfgMT::SettingDefault()
{
    emit m_pUi->m_cbDeviceRAM->clicked(false);
    m_pUi->m_cbDeviceRAM->setChecked(false);
    emit m_pUi->m_cbRepeat->clicked(false);
    m_pUi->m_cbRepeat->setChecked(false);
    // 50 / 10 gives index 5, the "< 50%" entry.
    m_pUi->m_cbWait4Trig_List->setCurrentIndex(kDefaultPosition / 10);
    // Only runs the slot, which disables the triggered choice; the trigger button's click below
    // enables it again, so the page ends up waiting for the trigger.
    emit m_pUi->m_rbWaitForStop->clicked(false);
    m_pUi->m_rbWaitForTrigger->setChecked(true);
    emit m_pUi->m_rbWaitForTrigger->clicked(true);
    m_pUi->m_rbTrig_WaitFull->setEnabled(true);
    m_pUi->m_rbTrig_Stop->setEnabled(true);
    m_pUi->m_rbTrig_WaitSecond->setEnabled(true);
    m_pUi->m_rbTrig_WaitFull->setChecked(true);
    m_pUi->m_spTrig_Second->setValue(kSecondsMin);
}

void cPACfgMT::SetDeviceMemoryText(const char *name)
{
    m_pUi->m_cbDeviceRAM->setText(QString::fromLocal8Bit(name) + QLatin1Char(' ') + tr("memory limitation"));
}
