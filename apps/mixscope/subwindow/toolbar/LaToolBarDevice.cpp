// The capture settings the engine uses and the connected device's state, shown on the capture
// pages: trigger, rate, clock, thresholds, memory, glitch filters and the stacked oscilloscope.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/subwindow/toolbar/StandardSampleRates.h"
#include "apps/mixscope/subwindow/toolbar/ToolBarPanels.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>

namespace {

// With this bit (value 128) set in captureFlags, the rate button and the stored rate index keep
// their previous values.
constexpr uint32_t kNoUsableRateFlag = 1u << 7;

// Both ends are included.
bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Format 'g' drops trailing zeros: 1650 gives "1.65" and 2000 gives "2".
QString VoltsText(int millivolts)
{
    return QString::number(millivolts / 1000.0, 'g', 6);
}

QIcon ClockIcon(bool external)
{
    return QIcon(external ? QStringLiteral(":/icon/res/WZK_CLK_EXT.png") : QStringLiteral(":/icon/res/WZK_CLK_INT.png"));
}

} // namespace

// Only a device with exactly one pod gets its value on a second line, taken from the first
// threshold. For other pod counts the label stands alone.
QString LaToolBar::ThresholdText() const
{
    if (m_iPodCount != 1)
        return s_strThreshold;
    return QStringLiteral("%1\n%2 V").arg(s_strThreshold, VoltsText(m_iThreshold[0]));
}

// A null lpTrig leaves the trigger and rate display as it was, and a null piThreshold keeps the
// stored thresholds. The Schmitt flag, the tip flag and the clock mode are applied in every case.
void LaToolBar::on_LaCaptureInfoUpdate(LPTRIG lpTrig, uint, qint32 *piThreshold, int i32ClkMode, int,
                                       bool fSchimitt, bool fThresByTip)
{
    RebuildTrigMenu();
    if (lpTrig && int32_t(lpTrig->trigType) >= 0) {
        const int type = int32_t(lpTrig->trigType);
        // The fallback when no entry carries this type: the selection becomes position 0, while
        // the button keeps its earlier text.
        m_iTrigSel = 0;
        const QList<QAction *> entries = m_pTrigMenu->actions();
        for (int i = 0; i < entries.size(); ++i) {
            QAction *a = entries[i];
            const bool match = !a->isSeparator() && a->data().toInt() == type;
            a->setChecked(match);
            if (match) {
                m_pUi->bnTrigger->setText(tr("Trigger") + QLatin1Char('\n') + a->text());
                // The stored selection is a position among all actions of the menu, so separators
                // count too.
                m_iTrigSel = i;
            }
        }
    }
    // The signed conversion turns a rate with the top bit set into a negative number, which is
    // skipped like zero.
    if (lpTrig && qint64(lpTrig->sampleRate) > 0 && !(lpTrig->captureFlags & kNoUsableRateFlag)) {
        const qint64 r = qint64(lpTrig->sampleRate);
        m_pUi->bnSampleRate->setText(SampleRateEntryFirst(r) + QLatin1Char(' ') + SampleRateEntrySecond(r));
        // A rate outside the standard list gives a negative index. The button still shows that
        // rate, but the stored index stays at the last standard one.
        const int index = StandardSampleRateIndex(r);
        if (index >= 0)
            m_iSampleRateIdx = index;
    }
    m_fSchmitt = fSchimitt;
    m_fThresByTip = fThresByTip;
    m_pUi->bnLaThreshold->setIcon(QIcon(m_fSchmitt ? QStringLiteral(":/icon/res/WZK_Threshold_Schmitt.png")
                                                   : QStringLiteral(":/icon/res/WZK_Threshold.png")));
    // The whole member array is copied, so the caller must pass at least as many values as
    // m_iThreshold holds.
    if (piThreshold)
        std::memcpy(m_iThreshold, piThreshold, sizeof m_iThreshold);
    m_pUi->bnLaThreshold->setText(s_strThreshold);

    // An unknown mode is shown with the first label. The menu loop below compares with the raw
    // value instead, so an unknown mode leaves no entry checked.
    const int mode = i32ClkMode >= 0 && i32ClkMode < s_strlstClkModeShort.size() ? i32ClkMode : 0;
    if (!s_strlstClkModeShort.isEmpty())
        m_pUi->pbExtClkMode->setText(s_strlstClkModeShort[mode]);
    if (m_pClkModeMenu) {
        const QList<QAction *> modes = m_pClkModeMenu->actions();
        for (int i = 0; i < modes.size(); ++i) {
            modes[i]->setChecked(i == i32ClkMode);
            modes[i]->setEnabled(true);
        }
    }
    // Modes 3 to 6 get the external clock icon, all others the internal one.
    m_pUi->pbExtClkMode->setIcon(ClockIcon(In(i32ClkMode, 3, 6)));
    UpdateQuickSetMenu();
    RebuildTrigMenu();
}

void LaToolBar::on_LaCaptureInfoPicUpdate(QPixmap pixmap)
{
    QToolButton *b = m_pUi->bnZuvConfig;
    b->setIcon(QIcon(pixmap));
    b->setIconSize(pixmap.size());
    // Taken after the icon and its size are set, so that the hint already has room for the new
    // picture.
    b->setMinimumSize(b->sizeHint());
}

void LaToolBar::on_UpdateGlitchFilter(QString strText, bool fDisabled)
{
    m_fGlitchFilterOff = fDisabled;
    // The text after the line break is the filter state, which RetranslateUi carries over to the
    // new language. A width gets "< " in front; the text for a disabled filter is shown as it
    // comes.
    m_pUi->bnGlitchFilter->setText(tr("Glitch Filter") + QLatin1Char('\n') +
                                   (fDisabled ? QString() : QStringLiteral("< ")) + strText);
}

void LaToolBar::onSWFilterDisplayUpdate(QString text)
{
    m_pUi->bnSWGlitchFilter->setIcon(QIcon(QStringLiteral(":/icon/res/RQT/RQT_GlitchFilter.png")));
    QString digits = text;
    // Everything except digits and the point is removed before the conversion: "20 ns" gives 20,
    // while a text without digits gives an empty string, which converts to 0 and counts as off.
    digits.remove(QRegularExpression(QStringLiteral("[^0123456789.]")));
    const double n = digits.toDouble();
    m_fSWFilterOff = n == 0;
    if (n != 0)
        m_pUi->bnSWGlitchFilter->setText(QStringLiteral("%1\n< %2").arg(tr("SWFilter"), text));
    else
        m_pUi->bnSWGlitchFilter->setText(QStringLiteral("%1\n").arg(tr("SWFilter")) + tr("OFF"));
}

// The threshold text depends on the pod count, so it is composed again once the new count is
// stored.
void LaToolBar::on_DeviceTypeChanged(int iMaxCh, int iPodCount)
{
    m_iMaxCh = iMaxCh;
    m_iPodCount = iPodCount;
    m_pUi->bnLaThreshold->setText(ThresholdText());
}

void LaToolBar::on_LAThresSliderCtrlMoved()
{
    if (!m_pThresPopup)
        return;
    const double v0 = m_pThresPopup->GetGroupValue(0), v1 = m_pThresPopup->GetGroupValue(1);
    // The popup works in volts and the members in millivolts: 1.5 is stored as 1500. Both groups
    // are stored and reported on each move, even if only one slider changed.
    m_iThreshold[0] = int(v0 * 1000);
    m_iThreshold[1] = int(v1 * 1000);
    emit sig_ThresholdChanged(m_iThreshold[0], 0);
    emit sig_ThresholdChanged(m_iThreshold[1], 1);
    // The comparison is made on the stored millivolts; equal groups share a single value on the
    // button.
    if (m_iThreshold[0] == m_iThreshold[1])
        m_pUi->bnLaThreshold->setText(QStringLiteral("%1\n%2 V").arg(s_strThreshold, QString::number(v0, 'g')));
    else
        m_pUi->bnLaThreshold->setText(QStringLiteral("%1\n%2 V, %3 V")
                                          .arg(s_strThreshold, QString::number(v0, 'g'), QString::number(v1, 'g')));
}

// The memory and channel texts are kept so that BuildMenus and RetranslateUi can call this again
// with the same values. They pass an empty icon name, which leaves the current icon in place.
void LaToolBar::on_LaRecLengthUpdate(QString strMemory, QString strCh, QString strIcon)
{
    m_strMemory = strMemory;
    m_strCh = strCh;
    // An empty memory text stands for logger mode. With "1M" and "16" the second line reads "1M -
    // 16CH".
    QString text = s_strMemory + QLatin1Char('\n') + (strMemory.isEmpty() ? tr("Logger") : strMemory);
    if (!strCh.isEmpty())
        text += QStringLiteral(" - %1CH").arg(strCh);
    if (!strIcon.isEmpty())
        m_pUi->bnLaMemory->setIcon(QIcon(QPixmap(strIcon)));
    m_pUi->bnLaMemory->setText(text);
    m_pUi->bnLaMemory->adjustSize();
}

// ---- External clock speed ----------------------------------------------------------------------

void LaToolBar::ApplyExtClkRange(int unit)
{
    QDoubleSpinBox *box = m_pUi->spExtClkSpeed;
    // The upper limit is one fixed frequency expressed in the chosen unit: 500000000 for unit 0,
    // 500000 for unit 1 and 500 for unit 2.
    double max = 500000000.0;
    for (int i = 0; i < unit; ++i)
        max /= 1000.0;
    // The value keeps its number and is clamped to the new range.
    const bool hz = unit == 0;
    // The decimals come first because the spin box rounds its range to them. With 0 decimals still
    // set, the minimum of 0.001 would be rounded to 0.
    box->setDecimals(hz ? 0 : 3);
    box->setRange(hz ? 1.0 : 0.001, max);
}

void LaToolBar::on_ExtClkSpeedUnitChanged(int iIdx)
{
    // The new range is applied before the signal, so the value sent is already clamped. For
    // example, 600000 in unit 0 is sent as 500000 after a change to unit 1.
    ApplyExtClkRange(iIdx);
    emit sig_ExtClkSpeedChanged(m_pUi->spExtClkSpeed->value(), m_pUi->cbExtClkSpeed->currentIndex());
}

void LaToolBar::on_ExtClkSpeedValueChanged(double)
{
    emit sig_ExtClkSpeedChanged(m_pUi->spExtClkSpeed->value(), m_pUi->cbExtClkSpeed->currentIndex());
}

void LaToolBar::on_ExtClkUpdated(double dbValue, int iUnit)
{
    m_pUi->cbExtClkSpeed->setCurrentIndex(iUnit);
    // The range must suit the new unit before the value is set. Otherwise 200000 in unit 1 would
    // be cut to 500 if the box still had the range of unit 2.
    ApplyExtClkRange(iUnit);
    m_pUi->spExtClkSpeed->setValue(dbValue);
}

// ---- Stacked oscilloscope ----------------------------------------------------------------------

void LaToolBar::on_DsoDataUpdate(QString strSN, int iChNum)
{
    // Three cases: no serial number shows the demo state, a serial number with channels counts as
    // connected and brings the capture page to the front, and a serial number without channels
    // shows "Demo" with the number in brackets.
    if (strSN.isEmpty()) {
        m_pUi->pbConnectDSO->setChecked(false);
        m_pUi->lbDSO_SN->setText(tr("Demo"));
    } else if (iChNum != 0) {
        m_pUi->tabWidget->setCurrentWidget(m_pUi->tbLACapture);
        m_pUi->pbConnectDSO->setChecked(true);
        m_pUi->lbDSO_SN->setText(strSN);
    } else {
        m_pUi->pbConnectDSO->setChecked(false);
        QString text = tr("Demo");
        // A serial number made of blanks only is not empty, so it can get here; it adds no
        // brackets.
        if (!strSN.trimmed().isEmpty())
            text += QStringLiteral("(") + strSN + QStringLiteral(")");
        m_pUi->lbDSO_SN->setText(text);
    }
}

void LaToolBar::on_DsoStackInfoUpdate(qlonglong i64StackDelay)
{
    m_pUi->pbPhaseDelay->setText(QStringLiteral("%1 ps").arg(i64StackDelay));
}

void LaToolBar::on_PhaseDelayMenuClicked(QAction *pAction)
{
    // The reset entry is known by its place as first action. The button shows 0 ps at once, before
    // the receiver of the signal reports a delay.
    if (m_pPhaseDelayMenu && pAction && pAction == m_pPhaseDelayMenu->actions().value(0)) {
        m_pUi->pbPhaseDelay->setText(QStringLiteral("0 ps"));
        emit sigResetDsoPhase();
    }
}

// ---- Device model ------------------------------------------------------------------------------

void LaToolBar::SetDeviceModel(bool fCanAddWindow, int iModel, bool fDemo)
{
    Ui_LaToolBar &ui = *m_pUi;
    ui.bnNewPA->setEnabled(fCanAddWindow);
    ui.bnNewLA->setEnabled(fCanAddWindow);
    ui.bnOpenFile->setEnabled(fCanAddWindow);

    m_iDeviceType = iModel;
    const bool stacked = StackedDeviceCount() > 1;
    // Starts from the demo and stacking state. The model table below can only withdraw it, never
    // grant it.
    bool dso = !fDemo && !stacked;
    const bool timing = IsListedModel(iModel);
    // Decides whether the threshold popup shows its second group. The negative ranges mirror the
    // positive ones.
    const bool second = In(iModel, 130, 133) || In(iModel, 140, 143) || In(iModel, -133, -130) || In(iModel, -143, -140);

    // A model that the table does not list keeps these three off and leaves the visibility of the
    // import button alone.
    bool import = false, batch = false, autoThres = false;
    const int m = iModel;
    // The first matching branch wins. Model 221 gets import and batch conversion, 333 gets batch
    // conversion with the import button hidden, and 410 gets import, batch conversion and the
    // automatic threshold.
    if (m == 100 || m == 120 || m == -121 || m == -120 || m == -112 || m == -101 || m == -100) {
        dso = false;
    } else if (m == 200 || m == 201 || m == 210 || m == 211 || In(m, 220, 222) || In(m, 225, 227) ||
               In(m, 270, 273) || In(m, 275, 278) || In(m, 280, 285) || In(m, 290, 295) || In(m, 300, 305) ||
               In(m, 311, 313)) {
        import = batch = true;
    } else if (In(m, 320, 322) || m == 331 || m == 332) {
        ui.bnImport->hide();
    } else if (m == 323 || m == 333) {
        ui.bnImport->hide();
        batch = true;
    } else if (In(m, 400, 404) || m == 406 || m == 407 || m == 410 || m == 411 || m == 415 || m == 416 ||
               In(m, 420, 422) || In(m, 432, 434) || m == 443) {
        import = batch = autoThres = true;
    }

    ui.bnStackDSO->setEnabled(m_fCvtAvailable && dso);
    ui.bnStackDSO2->setEnabled(m_fCvtAvailable && dso);
    for (QWidget *w : {static_cast<QWidget *>(ui.pbConnectDSO), static_cast<QWidget *>(ui.pbPhaseDelay),
                       static_cast<QWidget *>(ui.lbDSO_SN), static_cast<QWidget *>(ui.lbPhaseDelay)})
        w->setEnabled(dso);
    ui.bnTimingCheck->setEnabled(timing);
    // The model decides whether this button is visible, and stacking decides further down whether
    // it is enabled. Model 400 in a stack therefore shows it greyed out.
    ui.bnAutoThres->setVisible(autoThres);
    // Kept without the m_fCvtAvailable condition that the two stack buttons also need.
    m_fDsoAvailable = dso;
    if (m_pThresPopup)
        m_pThresPopup->SetSecondGroupVisible(second);
    ui.bnImport->setEnabled(import && !fDemo);
    ui.bnBatchCvt->setEnabled(batch && !fDemo);
    ui.bnAutoThres->setEnabled(!stacked);

    // The menus are rebuilt last, when the device type and the oscilloscope state already hold the
    // values of the new model.
    RebuildTrigMenu();
    RebuildSampleRateMenu();
    BuildQuickSetMenu();
}

void LaToolBar::UpdateDeviceInfo(int iKey, bool fForce)
{
    // The same device again is ignored unless the caller forces the update.
    if (iKey == m_iDeviceId && !fForce)
        return;
    UpdateQuickSetMenu();
    RebuildTrigMenu();
    m_iDeviceId = iKey;
    VirtualSubWindow *owner = Owner();
    // The rate menu is rebuilt only when there is an owner window and it reports a memory size of
    // 0; otherwise the present menu stays.
    if (owner && owner->GetMemorySize(0) == 0)
        RebuildSampleRateMenu();
}
