/*
 * Edits the analyser part of the mode settings: repetition, device memory limit and record limit.
 * Load fills the controls from the block without changing it, and SettingOK is the one place that
 * writes. Check boxes are loaded and reset through LoadCheck so that the clicked slots run as they
 * do for a user's click. The PC memory controls are reset and give a size in MB, but that limit is
 * always stored as off.
 */
#include "apps/mixscope/protocol/modes/cPACfgRT.h"

#include "apps/mixscope/protocol/modes/PAModeSettings.h"

#include "ui_cPACfgRT.h"

namespace MS = PAModeSettings;

namespace {

constexpr int kRepeatMax = 100000;
constexpr int kDefaultPercent = 50;
constexpr int kDefaultCustomCount = 1000000;

// A check box is loaded the way a click would set it: its wired enables follow first.
void LoadCheck(QAbstractButton *box, bool on)
{
    // setChecked alone emits no clicked signal, so the slots that restyle the sliders would miss
    // the change.
    emit box->clicked(on);
    box->setChecked(on);
}

} // namespace

cPACfgRT::cPACfgRT(uint8_t *block, QWidget *parent) : cPACfgCommon(block, parent), m_pUi(new Ui::cPACfgRT)
{
    m_pUi->setupUi(this);
    Load();
}

cPACfgRT::~cPACfgRT() = default;

void cPACfgRT::Load()
{
    const uint8_t *p = m_pBlock;
    LoadCheck(m_pUi->m_cbRepeat, MS::Flag(p, MS::kRTRepeat));
    m_pUi->m_sbRepeat_TimesEd->setRange(0, kRepeatMax);
    m_pUi->m_sbRepeat_TimesEd->setValue(MS::Int(p, MS::kRTRepeatTimes));

    const int percent = MS::RTDeviceRamPercent(p);
    m_pUi->m_DeviceRAM_progressBar->setRange(0, 100);
    m_pUi->m_DeviceRAM_Slider->setRange(1, 100);
    m_pUi->m_DeviceRAM_Slider->setValue(percent);
    m_pUi->m_DeviceRAM_progressBar->setValue(percent);
    LoadCheck(m_pUi->m_cbDeviceRAM, MS::Flag(p, MS::kRTDeviceRamLimit));

    const bool lineLimit = MS::Flag(p, MS::kLineLimit);
    const int32_t mode = MS::Int(p, MS::kLineLimitMode);
    LoadCheck(m_pUi->m_cbLineNum, lineLimit);
    if (mode == 1)
        m_pUi->m_cbLineNum_Max->setChecked(true);
    else if (mode == 2)
        m_pUi->m_cbLineNum_Min->setChecked(true);
    else
        m_pUi->m_cbLineNum_Cust->setChecked(true);
    // Sent by hand because setChecked is silent when the button already has that state. It carries
    // true only if the limit is on and the custom mode is stored, so a custom mode with the limit
    // off still sends false.
    emit m_pUi->m_cbLineNum_Cust->toggled(lineLimit && mode == 0);
    m_pUi->m_cbLineNum_CustEd->setRange(MS::kMinimumLineLimit, MS::kMaximumLineLimit);
    // The spin box clamps to the range just set: a stored 500 shows as 10000, and reaches the
    // block as 10000 if OK is pressed with the custom limit chosen.
    m_pUi->m_cbLineNum_CustEd->setValue(MS::Int(p, MS::kLineLimitCustom));
}

void cPACfgRT::SettingOK()
{
    uint8_t *p = m_pBlock;
    MS::SetFlag(p, MS::kRTRepeat, m_pUi->m_cbRepeat->isChecked());
    MS::SetInt(p, MS::kRTRepeatTimes, m_pUi->m_sbRepeat_TimesEd->value());
    // Clears a limit left on in an older block; the stored percentage is not touched.
    MS::SetFlag(p, MS::kPCRamLimit, false);
    MS::SetFlag(p, MS::kRTDeviceRamLimit, m_pUi->m_cbDeviceRAM->isChecked());
    MS::SetInt(p, MS::kRTDeviceRamPercent, m_pUi->m_DeviceRAM_Slider->value());
    MS::SetFlag(p, MS::kLineLimit, m_pUi->m_cbLineNum->isChecked());
    if (m_pUi->m_cbLineNum_Max->isChecked()) {
        MS::SetInt(p, MS::kLineLimitMode, 1);
    } else if (m_pUi->m_cbLineNum_Min->isChecked()) {
        MS::SetInt(p, MS::kLineLimitMode, 2);
    } else {
        // The custom count is kept while another limit is chosen.
        MS::SetInt(p, MS::kLineLimitMode, 0);
        MS::SetInt(p, MS::kLineLimitCustom, m_pUi->m_cbLineNum_CustEd->value());
    }
}

void cPACfgRT::SettingDefault()
{
    for (QAbstractButton *box : {static_cast<QAbstractButton *>(m_pUi->m_cbRepeat),
                                 static_cast<QAbstractButton *>(m_pUi->m_cbDeviceRAM),
                                 static_cast<QAbstractButton *>(m_pUi->m_cbPCRAM),
                                 static_cast<QAbstractButton *>(m_pUi->m_cbLineNum)})
        LoadCheck(box, false);
    m_pUi->m_sbRepeat_TimesEd->setValue(0);
    m_pUi->m_DeviceRAM_Slider->setValue(kDefaultPercent);
    m_pUi->m_DeviceRAM_progressBar->setValue(kDefaultPercent);
    m_pUi->m_PCRAM_Slider->setValue(kDefaultPercent);
    m_pUi->m_PCRAM_progressBar->setValue(kDefaultPercent);
    // Called directly so that the MB text is refreshed even when the slider already stood at 50
    // and setValue changed nothing.
    on_SliderChange();
    m_pUi->m_cbLineNum_Cust->setChecked(true);
    m_pUi->m_cbLineNum_CustEd->setValue(kDefaultCustomCount);
}

void cPACfgRT::SetDeviceMemoryText(const char *name)
{
    m_pUi->m_cbDeviceRAM->setText(QString::fromLocal8Bit(name) + QLatin1Char(' ') + tr("memory limitation"));
}

// Changes the groove's look only; the slider itself is not disabled here.
void cPACfgRT::on_m_cbDeviceRAM_clicked(bool checked) { SetSliderStyle(m_pUi->m_DeviceRAM_Slider, checked); }

void cPACfgRT::on_m_cbPCRAM_clicked(bool checked) { SetSliderStyle(m_pUi->m_PCRAM_Slider, checked); }

void cPACfgRT::on_SliderChange()
{
    const int share = std::max(1, m_pUi->m_PCRAM_Slider->value());
    // KB become whole MB before the share is taken, and both divisions round down: 8388608 KB is
    // 8192 MB, and a share of 50 shows 4096 MB.
    const int64_t mb = int64_t(MS::Int(m_pBlock, MS::kUsablePcMemoryKB)) / 1024 * share / 100;
    m_pUi->m_PCRAM_AvaiableMem->setText(QStringLiteral("%1 MB").arg(mb));
}
