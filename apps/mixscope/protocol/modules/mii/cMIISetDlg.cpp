/*
 * Edits the bytes of a cMIIParam block through a form: the constructor loads the widgets,
 * SettingOK writes them back, and the slots in between work out which widgets are usable.
 * ApplyInterfaceMode is the central step of those slots. It also resets the clock edge and eight
 * trigger boxes, so stored values have to be loaded after it. While UpdatingMode is set, the mode,
 * rate, filter and radio slots return at once, which stops changes made by code from being handled
 * as user choices.
 */
#include "apps/mixscope/protocol/modules/mii/cMIISetDlg.h"

#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"
#include "ui_cMIISetDlg.h"

#include <QDialog>

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = MIIParamBlock;

namespace {
constexpr int64_t kMiiRates[5] = {2000000000, 1000000000, 500000000, 250000000, 200000000};
constexpr int64_t kMiiSimplexRate = 2000000000;
} // namespace

cMIISetDlg::cMIISetDlg(cMIIParam *param, QWidget *parent) : ui(std::make_unique<Ui::cMIISetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    uint8_t *b = m_pParam->Block();

    // Two index orders are in use: here and in QuickSignalOrder position 5 is TX_EN, while in
    // m_map, which follows the block, 5 is TX_D1. The form owns the boxes; the arrays borrow the
    // pointers.
    QSpinBox *tx[12] = {ui->spTX_CLK, ui->spTX_D0, ui->spTX_D1, ui->spTX_D2, ui->spTX_D3, ui->spTX_EN,
                        ui->spTX_ER, ui->spTX_COL, ui->spTX_D4, ui->spTX_D5, ui->spTX_D6, ui->spTX_D7};
    QSpinBox *rx[11] = {ui->spRX_CLK, ui->spRX_D0, ui->spRX_D1, ui->spRX_D2, ui->spRX_D3, ui->spRX_DV,
                        ui->spRX_ER, ui->spRX_D4, ui->spRX_D5, ui->spRX_D6, ui->spRX_D7};
    std::copy(tx, tx + 12, m_tx);
    std::copy(rx, rx + 11, m_rx);
    std::copy(tx, tx + 12, QuickSignalOrder);
    std::copy(rx, rx + 11, QuickSignalOrder + 12);
    QSpinBox *map[23] = {ui->spTX_CLK, ui->spTX_EN, ui->spTX_ER, ui->spTX_COL, ui->spTX_D0, ui->spTX_D1,
                         ui->spTX_D2,  ui->spTX_D3, ui->spTX_D4, ui->spTX_D5,  ui->spTX_D6, ui->spTX_D7,
                         ui->spRX_CLK, ui->spRX_DV, ui->spRX_ER, ui->spRX_D0,  ui->spRX_D1, ui->spRX_D2,
                         ui->spRX_D3,  ui->spRX_D4, ui->spRX_D5, ui->spRX_D6,  ui->spRX_D7};
    std::copy(map, map + 23, m_map);
    for (QSpinBox *s : m_map)
        s->setFont(font());
    // The hidden D4-D7 boxes stay in m_map, so their channels are still range-limited, loaded and
    // stored with the others.
    QWidget *hidden[] = {ui->spTX_D4, ui->spTX_D5, ui->spTX_D6, ui->spTX_D7, ui->label_TX_D4, ui->label_TX_D5,
                         ui->label_TX_D6, ui->label_TX_D7, ui->spRX_D4, ui->spRX_D5, ui->spRX_D6, ui->spRX_D7,
                         ui->label_RX_D4, ui->label_RX_D5, ui->label_RX_D6, ui->label_RX_D7};
    for (QWidget *w : hidden)
        w->hide();

    UpdatingMode = 1;   // the list fills below are no user choices
    for (int64_t rate : kMiiRates)
        ui->cbSampleRate->addItem(FormatFrequency(double(rate), 2), QVariant(qlonglong(rate)));
    ui->cbMIIMode->addItems({QStringLiteral("MII"), QStringLiteral("RMII"), QStringLiteral("RGMII")});
    UpdatingMode = 0;

    // A stored mode beyond RGMII opens as MII (OK then stores 0).
    const int mode = b[P::kInterfaceMode] <= 2 ? b[P::kInterfaceMode] : 0;
    UpdatingMode = 1;
    ui->cbMIIMode->setCurrentIndex(mode);
    ui->cbSampleRate->setCurrentIndex(4);
    UpdatingMode = 0;
    {
        // The stored mode is what the handler compares with: opening presets no rate.
        const uint8_t stored = b[P::kInterfaceMode];
        // Matters for a stored mode above 2: with 5 left in place the handler would see 0 differ
        // from 5 and preset 250MHz. The stored byte goes back right after the call.
        b[P::kInterfaceMode] = uint8_t(mode);
        on_cbMIIMode_currentIndexChanged(mode);
        b[P::kInterfaceMode] = stored;
    }

    const uint8_t select = b[P::kChannelSelect];
    ui->ckFilter->setChecked(select == 1 || select == 2);
    ui->rbTX->setChecked(select == 1);
    ui->rbRX->setChecked(select == 2);
    // setChecked emits no clicked signal, so the filter and radio slots have not run; the rules
    // are applied by hand to disable the other direction's boxes.
    if (!UpdatingMode) {
        UpdatingMode = 1;
        ApplyInterfaceMode(currentMode());
        UpdatingMode = 0;
    }
    UpdateSimplexRadios();

    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));

    const int64_t rate = B::Get<int64_t>(b, B::kSampleRate);
    // A stored rate missing from the list leaves index 4, 200 MHz, selected. Selecting another one
    // runs the rate slot, which sets the channel ranges, so this comes before the channel values.
    const int rateIndex = ui->cbSampleRate->findData(QVariant(qlonglong(rate)));
    if (rateIndex >= 0 && rateIndex != ui->cbSampleRate->currentIndex())
        ui->cbSampleRate->setCurrentIndex(rateIndex);

    for (int k = 0; k < P::kSignals; ++k) {
        // Widened to 64 bits before clamping: 0xFFFFFFFF ends at the maximum, where a 32-bit int
        // would read -1 and end at the minimum.
        const int64_t v = B::Get<uint32_t>(b, P::kChannelMap + 4 * k);
        m_map[k]->setValue(int(std::clamp<int64_t>(v, m_map[k]->minimum(), m_map[k]->maximum())));
    }
    // Edge and trigger boxes are loaded after the mode and rate steps, because ApplyInterfaceMode
    // resets them. cbRMIICLK needs no line here, as ApplyInterfaceMode takes it from the block.
    ui->cbClkActive->setCurrentIndex(b[P::kClockEdge] < 2 ? b[P::kClockEdge] : 0);
    const uint16_t trig = B::Get<uint16_t>(b, P::kTriggerSelect);
    const struct { QCheckBox *box; uint16_t bit; } boxes[] = {
        {ui->ckCollision, P::Trig::kCollision},       {ui->ckFrameError, P::Trig::kFrameError},
        {ui->ckErrorPin, P::Trig::kErrorPin},         {ui->ckFormatError, P::Trig::kFormatError},
        {ui->ckCarrierExtendError, P::Trig::kCarrierExtError}, {ui->ckFalseIndication, P::Trig::kFalseIndication},
        {ui->ckCRCError, P::Trig::kCrcError},         {ui->ckCarrierExtend, P::Trig::kCarrierExtend}};
    for (const auto &x : boxes)
        x.box->setChecked((trig & x.bit) != 0);
    ui->ckCustTrigger->setChecked((trig & P::Trig::kCustom) != 0);
    ui->bnCustTrigger->setEnabled(ui->ckCustTrigger->isChecked());
    WatchChildWidgets(this);
    m_u8Changed = m_u8Changed2 = 0;
}

// Defined here, where Ui::cMIISetDlg is complete; unique_ptr could not delete the type the header
// forward-declares.
cMIISetDlg::~cMIISetDlg() = default;

int64_t cMIISetDlg::currentRate() const { return ui->cbSampleRate->currentData().toLongLong(); }

int cMIISetDlg::currentMode() const { return ui->cbMIIMode->currentIndex(); }

// setRange also clamps the current value: a maximum of 6 turns channel 14 into 6, and widening
// again does not bring 14 back.
void cMIISetDlg::setAllRanges(int maximum)
{
    for (QSpinBox *s : m_map)
        s->setRange(0, maximum);
}

// With the filter on a direction must be chosen, so TX is taken when neither radio is set.
// SettingOK relies on this, as it stores anything but TX as receive.
void cMIISetDlg::UpdateSimplexRadios()
{
    const bool s = ui->ckFilter->isChecked();
    ui->rbTX->setEnabled(s);
    ui->rbRX->setEnabled(s);
    if (s && !ui->rbTX->isChecked() && !ui->rbRX->isChecked())
        ui->rbTX->setChecked(true);
}

// The rate comes from the combo, not the argument. Below 2 GHz the filter box is unlocked but
// keeps its tick, so leaving 2 GHz does not by itself return to both directions.
void cMIISetDlg::UpdateSimplexForRate(int)
{
    if (currentRate() >= kMiiSimplexRate) {
        ui->ckFilter->setEnabled(false);
        ui->ckFilter->setChecked(true);
        if (!ui->rbTX->isChecked() && !ui->rbRX->isChecked())
            ui->rbTX->setChecked(true);
    } else {
        ui->ckFilter->setEnabled(true);
    }
    UpdateSimplexRadios();
}

// Allows channels 0 to 6 from 2 GHz up and 0 to 15 below. It locks the filter box but does not
// unlock it, which is left to UpdateSimplexForRate.
void cMIISetDlg::ApplyRateLimits()
{
    const bool fast = currentRate() >= kMiiSimplexRate;
    const int n = fast ? 7 : 16;
    if (fast) {
        ui->ckFilter->setChecked(true);
        ui->ckFilter->setEnabled(false);
    }
    // Kept in the page: a cancelled dialog leaves the stored block as it was.
    m_iUsableChannels = n;
    setAllRanges(n - 1);
}

// Enables the signal boxes first and then takes away, so nothing lingers from the previous mode.
// With both directions on, what stays enabled matches QuickSignalCounts: RMII keeps CLK, D0, D1
// and EN or DV, four per direction, and RGMII adds D2 and D3 for six.
void cMIISetDlg::ApplyInterfaceMode(int mode)
{
    for (QSpinBox *s : m_map)
        s->setEnabled(true);
    UpdateSimplexRadios();
    ApplyRateLimits();
    ui->cbClkActive->setEnabled(true);
    const uint8_t *b = m_pParam->Block();
    ui->cbRMIICLK->setCurrentIndex(b[P::kRmiiClockMode] < 2 ? b[P::kRmiiClockMode] : 0);
    ui->cbRMIICLK->setEnabled(mode == 1);
    ui->ckCollision->setEnabled(true);
    ui->ckErrorPin->setEnabled(true);
    QCheckBox *rgmiiBoxes[] = {ui->ckCarrierExtendError, ui->ckCarrierExtend, ui->ckFalseIndication};
    if (mode >= 0 && mode <= 2) {
        const bool rgmii = mode == 2;
        ui->ckCollision->setEnabled(mode == 0);
        ui->ckErrorPin->setEnabled(mode == 0);
        for (QCheckBox *c : rgmiiBoxes) {
            c->setEnabled(rgmii);
            if (rgmii)
                c->setCheckable(true);
        }
        ui->cbClkActive->setEnabled(!rgmii);
        // Needed before the direction checks below: at 2 GHz it picks TX if no radio is set, so
        // the receive boxes are disabled in this same pass.
        if (rgmii)
            UpdateSimplexForRate(mode);
        ui->label_TX_CLK->setText(rgmii ? QStringLiteral("C") : QStringLiteral("CLK"));
        ui->label_TX_EN->setText(rgmii ? QStringLiteral("CTL") : QStringLiteral("EN"));
        ui->label_TX_ER->setText(QStringLiteral("ER"));
        ui->label_TX_COL->setText(QStringLiteral("COL"));
        ui->label_RX_CLK->setText(rgmii ? QStringLiteral("C") : QStringLiteral("CLK"));
        ui->label_RX_DV->setText(rgmii ? QStringLiteral("CTL") : QStringLiteral("DV"));
        ui->label_RX_ER->setText(QStringLiteral("ER"));
        QSpinBox *d47[] = {ui->spTX_D4, ui->spTX_D5, ui->spTX_D6, ui->spTX_D7,
                           ui->spRX_D4, ui->spRX_D5, ui->spRX_D6, ui->spRX_D7};
        for (QSpinBox *s : d47)
            s->setEnabled(false);
        if (mode == 1) {
            for (QSpinBox *s : {ui->spTX_D2, ui->spTX_D3, ui->spTX_ER, ui->spTX_COL, ui->spRX_D2, ui->spRX_D3, ui->spRX_ER})
                s->setEnabled(false);
        } else if (mode == 2) {
            for (QSpinBox *s : {ui->spTX_ER, ui->spTX_COL, ui->spRX_ER})
                s->setEnabled(false);
        }
        if (mode != 1)
            ui->cbRMIICLK->setCurrentIndex(0);
        if (ui->ckFilter->isChecked() && ui->rbTX->isChecked())
            for (QSpinBox *s : m_rx)
                s->setEnabled(false);
        if (ui->ckFilter->isChecked() && ui->rbRX->isChecked())
            for (QSpinBox *s : m_tx)
                s->setEnabled(false);
    }
    UpdateSimplexForRate(mode);
    // No condition guards these resets, so a change of mode, rate or direction drops the edge and
    // these trigger choices. ckCustTrigger is left as it is.
    ui->cbClkActive->setCurrentIndex(0);
    for (QCheckBox *c : {ui->ckCollision, ui->ckCRCError, ui->ckErrorPin, ui->ckFormatError, ui->ckFrameError,
                         ui->ckCarrierExtend, ui->ckCarrierExtendError, ui->ckFalseIndication})
        c->setChecked(false);
}

void cMIISetDlg::on_cbMIIMode_currentIndexChanged(int index)
{
    if (UpdatingMode)
        return;
    UpdatingMode = 1;
    const int i = index < 0 ? 0 : index;
    // Compares with the stored mode, not the previous selection, so returning to the stored mode
    // keeps the rate now shown. findText needs the exact label; a miss also leaves the rate alone.
    if (i != m_pParam->Block()[P::kInterfaceMode]) {
        static const char *const kPresets[3] = {"250MHz", "500MHz", "2GHz"};
        if (i <= 2) {
            const int at = ui->cbSampleRate->findText(QLatin1String(kPresets[i]));
            if (at >= 0)
                ui->cbSampleRate->setCurrentIndex(at);
        }
    }
    ApplyInterfaceMode(currentMode());
    UpdatingMode = 0;
    ApplyRateLimits();
    UpdateSimplexForRate(currentMode());
}

void cMIISetDlg::on_cbSampleRate_currentIndexChanged(int)
{
    if (UpdatingMode)
        return;
    UpdatingMode = 1;
    ApplyInterfaceMode(currentMode());
    UpdatingMode = 0;
    ApplyRateLimits();
    UpdateSimplexForRate(currentMode());
    // These limits go by the label text. ApplyRateLimits has just allowed 0 to 15 at 1 GHz, so the
    // narrowing to 13 has to follow it.
    const QString t = ui->cbSampleRate->currentText();
    if (t.contains(QLatin1String("1G"), Qt::CaseInsensitive)) {
        ui->ckFilter->setEnabled(true);
        setAllRanges(13);
    } else if (t.contains(QLatin1String("2G"), Qt::CaseInsensitive)) {
        setAllRanges(6);
        ui->ckFilter->setChecked(true);
        // A second pass is needed in MII or RMII when no radio was set: the first one ticks TX
        // near its end, after the step that disables the receive boxes.
        ApplyInterfaceMode(currentMode());
        ui->ckFilter->setEnabled(false);
    } else {
        ui->ckFilter->setEnabled(true);
        setAllRanges(15);
    }
}

void cMIISetDlg::on_ckFilter_clicked(bool)
{
    if (UpdatingMode)
        return;
    UpdatingMode = 1;
    ApplyInterfaceMode(currentMode());
    UpdatingMode = 0;
    UpdateSimplexRadios();
}

void cMIISetDlg::on_rbTX_clicked(bool)
{
    if (UpdatingMode)
        return;
    UpdatingMode = 1;
    ApplyInterfaceMode(currentMode());
    UpdatingMode = 0;
}

// ApplyInterfaceMode reads the radios itself, so one handler serves both directions.
void cMIISetDlg::on_rbRX_clicked(bool checked) { on_rbTX_clicked(checked); }

// Hands out consecutive channels, transmit first. RMII puts TX CLK, D0, D1 and EN on 0 to 3 and RX
// CLK, D0, D1 and DV on 4 to 7; MII with 16 channels gives the visible signals their
// kMIIDefaultChannelMap values. At 2 GHz numbers above 6 are cut to 6, so signals can share that
// channel.
void cMIISetDlg::on_bnQuick_clicked()
{
    ui->ckFilter->setChecked(false);
    if (!UpdatingMode) {
        UpdatingMode = 1;
        ApplyInterfaceMode(currentMode());
        UpdatingMode = 0;
        UpdateSimplexRadios();
    }
    const int mode = std::clamp(currentMode(), 0, 2);
    // The signals each mode uses, by their position in QuickSignalOrder.
    static const int kTxUsed[3][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 5}, {0, 1, 2, 3, 4, 5}};
    static const int kRxUsed[3][7] = {{12, 13, 14, 15, 16, 17, 18}, {12, 13, 14, 17}, {12, 13, 14, 15, 16, 17}};
    // Shorter table rows are padded with zeros, so the counts must match the filled lengths; a
    // larger one would write to TX_CLK again.
    const int t = QuickSignalCounts[mode][0], x = QuickSignalCounts[mode][1];
    for (int k = 0; k < t; ++k) {
        QSpinBox *s = QuickSignalOrder[kTxUsed[mode][k]];
        s->setValue(std::min(k, s->maximum()));
    }
    for (int k = 0; k < x; ++k) {
        QSpinBox *s = QuickSignalOrder[kRxUsed[mode][k]];
        s->setValue(std::min(t + k, s->maximum()));
    }
    if (!UpdatingMode) {
        UpdatingMode = 1;
        ApplyInterfaceMode(currentMode());
        UpdatingMode = 0;
    }
}

void cMIISetDlg::on_ckCustTrigger_clicked()
{
    if (ui->ckCustTrigger->isChecked()) {
        ui->bnCustTrigger->setEnabled(true);
        OpenCustomTrigger();
    } else {
        ui->bnCustTrigger->setEnabled(false);
    }
}

void cMIISetDlg::on_bnCustTrigger_clicked() { OpenCustomTrigger(); }

// An empty factory or a missing dialog ends the call with nothing changed. On acceptance the
// packet goes into the block at once, while the kCustom trigger bit waits for SettingOK.
void cMIISetDlg::OpenCustomTrigger()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::Mii);
    if (!factory)
        return;
    uint8_t *b = m_pParam->Block();
    uint8_t context[128] = {};
    context[118] = b[P::kCustomTriggerDefined] ? 1 : 0;
    std::unique_ptr<PAPacketDialog> dlg = factory(b + P::kCustomTrigger, context, this);
    if (!dlg || !dlg->Dialog())
        return;
    if (modalDialogs().execDialog(*dlg->Dialog()) == QDialog::Accepted && dlg->Condition()) {
        std::memcpy(b + P::kCustomTrigger, dlg->Condition(), P::kCustomTriggerSize);
        b[P::kCustomTriggerDefined] = 1;
        ui->ckCustTrigger->setChecked(true);
    }
}

void cMIISetDlg::SettingOK()
{
    uint8_t *b = m_pParam->Block();
    for (int k = 0; k < P::kSignals; ++k)
        B::Put<uint32_t>(b, P::kChannelMap + 4 * k, uint32_t(m_map[k]->value()));
    b[8] = 0;
    // Signals on the same channel fall on one bit; the default map uses channels 0 to 15 and gives
    // 0xFFFF. The & 31 keeps the shift within the 32-bit word.
    uint32_t mask = 0;
    for (int k = 0; k < P::kSignals; ++k)
        mask |= 1u << (B::Get<uint32_t>(b, P::kChannelMap + 4 * k) & 31);
    B::Put<uint64_t>(b, B::kChannelMask, mask);
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    b[P::kClockEdge] = uint8_t(ui->cbClkActive->currentIndex());
    b[P::kInterfaceMode] = uint8_t(ui->cbMIIMode->currentIndex());
    uint16_t trig = 0;
    const struct { QCheckBox *box; uint16_t bit; } boxes[] = {
        {ui->ckCollision, P::Trig::kCollision},       {ui->ckFrameError, P::Trig::kFrameError},
        {ui->ckErrorPin, P::Trig::kErrorPin},         {ui->ckFormatError, P::Trig::kFormatError},
        {ui->ckCarrierExtendError, P::Trig::kCarrierExtError}, {ui->ckFalseIndication, P::Trig::kFalseIndication},
        {ui->ckCRCError, P::Trig::kCrcError},         {ui->ckCarrierExtend, P::Trig::kCarrierExtend},
        {ui->ckCustTrigger, P::Trig::kCustom}};
    for (const auto &x : boxes)
        if (x.box->isChecked())
            trig |= x.bit;
    B::Put<uint16_t>(b, P::kTriggerSelect, trig);
    B::Put<uint64_t>(b, B::kSampleRate, uint64_t(currentRate()));
    const uint16_t mv = uint16_t(m_pThres->GetThreshold());
    B::Put<uint16_t>(b, B::kThreshold134, mv);
    B::Put<uint16_t>(b, B::kThreshold2, mv);
    // Must precede the read of ckFilter: at 2 GHz these calls force the filter on and a radio set,
    // so kChannelSelect cannot be stored as 0.
    ApplyRateLimits();
    UpdateSimplexForRate(currentMode());
    b[P::kChannelSelect] = !ui->ckFilter->isChecked() ? 0 : ui->rbTX->isChecked() ? 1 : 2;
    b[P::kRmiiClockMode] = uint8_t(ui->cbRMIICLK->currentIndex());
    // Reads back the rate stored above, so that write has to come first; 1 GHz gives 16.
    b[B::kSelectOption] = B::Get<uint64_t>(b, B::kSampleRate) >= uint64_t(kMiiSimplexRate) ? 7 : 16;
    m_u8Changed = m_u8Changed2 = 0;
}

// Changes widgets and leaves the block to SettingOK. ckCustTrigger has to be cleared here because
// ApplyInterfaceMode does not touch it.
void cMIISetDlg::SettingDefault()
{
    on_bnQuick_clicked();
    for (QCheckBox *c : {ui->ckCollision, ui->ckCRCError, ui->ckErrorPin, ui->ckFormatError, ui->ckFrameError,
                         ui->ckCarrierExtend, ui->ckCarrierExtendError, ui->ckFalseIndication, ui->ckCustTrigger})
        c->setChecked(false);
    ui->cbSampleRate->setCurrentIndex(4);
    ui->cbRMIICLK->setCurrentIndex(0);
    m_pThres->SetThreshold(1600);
}
