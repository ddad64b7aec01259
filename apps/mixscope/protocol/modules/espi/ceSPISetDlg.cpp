/*
 * Shows the eSPI parameter block as a settings page and writes the page back. The constructor
 * builds the channel boxes, loads every widget from the block and connects the signals; SettingOK
 * stores the widgets, and SettingDefault changes the widgets only. onChannelEnableChange
 * recomputes which controls are usable, and code that sets check boxes itself has to call it,
 * because Qt emits clicked for user actions and not for setChecked. The packet condition takes
 * another path: editPacket writes it into the block as soon as its dialog is accepted, without
 * waiting for SettingOK.
 */
#include "apps/mixscope/protocol/modules/espi/ceSPISetDlg.h"

#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"
#include "ui_ceSPISetDlg.h"

#include <QDialog>

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = eSPIParamBlock;

namespace {
// The option bytes exchanged with the packet dialog carry four selections at offsets 4, 12, 20 and
// 28, and the byte at 119 tells that a condition is already set.
constexpr int kOptionSize = 128;
constexpr int kOptionEnable = 119;
// The order is also the combo box order, and SettingDefault picks 500 MHz by its index 1.
const uint64_t kRates[4] = {1000000000, 500000000, 250000000, 200000000};
} // namespace

ceSPISetDlg::ceSPISetDlg(ceSPIParam *param, QWidget *parent) : ui(std::make_unique<Ui::ceSPISetDlg>()), m_pParam(param)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // setupUi also connects the on_... slots by name, so they can run while the constructor is
    // still filling widgets.
    ui->setupUi(this);
    const uint8_t *b = m_pParam->Block();
    ui->cbIOMode->addItems({QStringLiteral("Single Mode"), QStringLiteral("Dual Mode"), QStringLiteral("Quad Mode")});
    ui->cbAlertMode->addItems({QStringLiteral("From I/O[1]"), QStringLiteral("From Alert#")});
    for (uint64_t rate : kRates)
        ui->cbSampleRate->addItem(FormatFrequency(double(rate), 2), QVariant::fromValue<qulonglong>(rate));
    // The default table spreads the signals over channels 0 to 16: the boxes reach at least
    // that far, whatever the protocol's channel-widget mode says.
    const int channels = std::max(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), P::kSignalCount - 1);
    QGridLayout *grids[4] = {ui->vlChannelA, ui->gl_B, ui->gl_C, ui->gl_D};
    // Entries 9 to 17 fill the three further channel grids, three rows each: k = 13 gives grid 2,
    // row 1. Reset# of the first channel takes row 7, which the hidden spare box leaves free.
    for (int k = 0; k < P::kSignalCount; ++k) {
        auto *box = new JxSpinBox(this);
        box->setFont(font());
        box->setRange(0, channels > 0 ? channels - 1 : 0);
        box->setObjectName(QStringLiteral("spChannel_%1").arg(k));
        m_boxes[k] = box;
        if (k == P::kSpare)
            box->hide();
        else if (k < P::kSpare)
            grids[0]->addWidget(box, k, 1);
        else if (k == P::kReset)
            grids[0]->addWidget(box, 7, 1);
        else
            grids[1 + (k - 9) / 3]->addWidget(box, (k - 9) % 3, 1);
    }
    // Loading.
    const uint64_t rate = B::Get<uint64_t>(b, B::kSampleRate);
    // A stored rate outside the list selects the first entry, 1 GHz, and SettingOK would then
    // store that rate.
    int rateIndex = 0;
    for (int i = 0; i < 4; ++i)
        if (kRates[i] == rate)
            rateIndex = i;
    ui->cbSampleRate->setCurrentIndex(rateIndex);
    for (int k = 0; k < P::kSignalCount; ++k)
        m_boxes[k]->setValue(m_pParam->Signal(k));
    const uint16_t ch = m_pParam->ChannelFlags();
    // Bits 1 to 3 enable the further channels and bits 4 to 7 monitor Reset#. The first channel
    // has no box to load because ChannelEnabled reports it as on regardless of the flags.
    ui->gbCS_B->setChecked(ch & 2);
    ui->gbCS_C->setChecked(ch & 4);
    ui->gbCS_D->setChecked(ch & 8);
    ui->ckReset_A->setChecked(ch & 16);
    ui->ckReset_B->setChecked(ch & 32);
    ui->ckReset_C->setChecked(ch & 64);
    ui->ckReset_D->setChecked(ch & 128);
    const uint16_t trig = m_pParam->TrigFlags();
    // The array index is the flag's bit number, so the order must agree with the weights in
    // SettingOK.
    QCheckBox *trigBoxes[6] = {ui->ckFormatErr, ui->ckOPCodeErr, ui->ckRespErr, ui->ckStatusErr, ui->ckCRCErr, ui->ckCustTrigger};
    for (int i = 0; i < 6; ++i)
        trigBoxes[i]->setChecked(trig >> i & 1);
    if (trig & 0x20)
        showPacketText();
    // The low seven bits are signed: 0x7E loads as 126 - 128 = -2.
    int tclqv = b[P::kTclqv] & 0x7F;
    if (tclqv & 0x40)
        tclqv -= 0x80;
    ui->spTCLQV->setValue(tclqv);
    ui->spTSHSL->setValue(b[P::kTshsl]);
    ui->ckAutoTiming->setChecked(b[P::kTclqv] & 0x80);
    // A stored mode beyond the list falls back to the first entry.
    ui->cbAlertMode->setCurrentIndex(b[P::kAlertMode] < 2 ? b[P::kAlertMode] : 0);
    ui->cbIOMode->setCurrentIndex(b[P::kIoMode] < 3 ? b[P::kIoMode] : 0);
    ui->m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    for (QAbstractButton *c : {static_cast<QAbstractButton *>(ui->ckReset_A), static_cast<QAbstractButton *>(ui->ckReset_B),
                               static_cast<QAbstractButton *>(ui->ckReset_C), static_cast<QAbstractButton *>(ui->ckReset_D)})
        connect(c, &QAbstractButton::clicked, this, &ceSPISetDlg::onChannelEnableChange);
    for (QGroupBox *g : {ui->gbCS_B, ui->gbCS_C, ui->gbCS_D})
        connect(g, &QGroupBox::clicked, this, &ceSPISetDlg::onChannelEnableChange);
    // This box also has a slot connected by name in setupUi. Qt calls slots in connection order,
    // so the packet dialog has closed before this refresh runs.
    connect(ui->ckCustTrigger, &QAbstractButton::clicked, this, &ceSPISetDlg::onChannelEnableChange);
    // The capture words tell no eSPI channel apart yet: the multi-channel part stays hidden.
    ui->wdMultiCSSelect->hide();
    WatchChildWidgets(this);
    onChannelEnableChange();
    // Cleared last, so that loading the page and the refresh above do not count as edits.
    m_u8Changed = m_u8Changed2 = 0;
}

ceSPISetDlg::~ceSPISetDlg() = default;

void ceSPISetDlg::onChannelEnableChange()
{
    // Boxes 8, 11, 14 and 17 are the Reset# lines of the four channels, each usable only while its
    // Reset# is monitored.
    m_boxes[8]->setEnabled(ui->ckReset_A->isChecked());
    m_boxes[11]->setEnabled(ui->ckReset_B->isChecked());
    m_boxes[14]->setEnabled(ui->ckReset_C->isChecked());
    m_boxes[17]->setEnabled(ui->ckReset_D->isChecked());
    // Automatic timing locks tCLQV only; tSHSL stays editable.
    const bool manual = !ui->ckAutoTiming->isChecked();
    ui->spTCLQV->setEnabled(manual);
    ui->lbTCLQV->setEnabled(manual);
    ui->bnCustTrigger->setEnabled(ui->ckCustTrigger->isChecked());
    ui->lbPackContent->setVisible(ui->ckCustTrigger->isChecked());
    // Alert# has to be a line of its own once several devices share the I/O lines.
    if (ui->gbCS_B->isChecked() || ui->gbCS_C->isChecked() || ui->gbCS_D->isChecked()) {
        // The forced choice remains selected when the last further channel is switched off; only
        // the lock goes away.
        ui->cbAlertMode->setCurrentIndex(1);
        ui->cbAlertMode->setEnabled(false);
    } else {
        ui->cbAlertMode->setEnabled(true);
    }
}

void ceSPISetDlg::on_cbSampleRate_currentIndexChanged(int)
{
    // Adding the first rate in the constructor already changes the index, before any channel box
    // exists. The last box is created last, so once it is set the others are too.
    if (m_boxes[P::kSignalCount - 1])
        onChannelEnableChange();
}

void ceSPISetDlg::on_ckAutoTiming_clicked() { onChannelEnableChange(); }

void ceSPISetDlg::SettingOK()
{
    uint8_t *b = m_pParam->Block();
    // One bit for each channel in use: signals on 0, 1 and 5 give 0x23, and two signals on the
    // same channel share a bit.
    uint64_t mask = 0;
    for (int k = 0; k < P::kSignalCount; ++k) {
        const int v = m_boxes[k]->value();
        B::Put<int32_t>(b, P::kSignals + 4 * k, v);
        if (v >= 0 && v < 32)
            mask |= uint64_t(1) << v;
    }
    b[8] = 0;
    B::Put<uint64_t>(b, B::kChannelMask, mask);
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    // The mask turns a negative value back into seven bits, -2 into 0x7E, and keeps the sign out
    // of bit 7, which holds the automatic choice.
    b[P::kTclqv] = uint8_t((ui->spTCLQV->value() & 0x7F) | (ui->ckAutoTiming->isChecked() ? 0x80 : 0));
    b[P::kTshsl] = uint8_t(ui->spTSHSL->value());
    // A combo box without a selection reports -1, which would be stored as 255; it becomes 0
    // instead.
    b[P::kAlertMode] = uint8_t(ui->cbAlertMode->currentIndex() < 0 ? 0 : ui->cbAlertMode->currentIndex());
    b[P::kIoMode] = uint8_t(ui->cbIOMode->currentIndex() < 0 ? 0 : ui->cbIOMode->currentIndex());
    const auto on = [](bool v) { return v ? 1u : 0u; };
    B::Put<uint16_t>(b, P::kChannelFlags,
                     uint16_t(2 * on(ui->gbCS_B->isChecked()) + 4 * on(ui->gbCS_C->isChecked()) + 8 * on(ui->gbCS_D->isChecked())
                              + 16 * on(ui->ckReset_A->isChecked()) + 32 * on(ui->ckReset_B->isChecked())
                              + 64 * on(ui->ckReset_C->isChecked()) + 128 * on(ui->ckReset_D->isChecked())));
    B::Put<uint16_t>(b, P::kTrigFlags,
                     uint16_t(on(ui->ckFormatErr->isChecked()) + 2 * on(ui->ckOPCodeErr->isChecked())
                              + 4 * on(ui->ckRespErr->isChecked()) + 8 * on(ui->ckStatusErr->isChecked())
                              + 16 * on(ui->ckCRCErr->isChecked()) + 32 * on(ui->ckCustTrigger->isChecked())));
    // The rate comes from the item's data in Hz, not from its rounded text.
    B::Put<uint64_t>(b, B::kSampleRate, ui->cbSampleRate->currentData().toULongLong());
    const uint16_t threshold = uint16_t(m_pThres->GetThreshold());
    B::Put<uint16_t>(b, B::kThreshold134, threshold);
    B::Put<uint16_t>(b, B::kThreshold2, threshold);
    m_u8Changed = m_u8Changed2 = 0;
}

void ceSPISetDlg::SettingDefault()
{
    ui->spTCLQV->setValue(25);
    ui->spTSHSL->setValue(50);
    // Entries after the spare one move down by one, 8 to 7 and 17 to 16, which is the assignment
    // SetDefaults makes.
    for (int k = 0; k < P::kSignalCount; ++k)
        if (k != P::kSpare)
            m_boxes[k]->setValue(k < P::kSpare ? k : k - 1);
    for (QGroupBox *g : {ui->gbCS_B, ui->gbCS_C, ui->gbCS_D})
        g->setChecked(false);
    for (QCheckBox *c : {ui->ckReset_A, ui->ckReset_B, ui->ckReset_C, ui->ckReset_D, ui->ckFormatErr, ui->ckOPCodeErr,
                         ui->ckRespErr, ui->ckStatusErr, ui->ckCRCErr, ui->ckCustTrigger})
        c->setChecked(false);
    ui->cbAlertMode->setCurrentIndex(1);
    ui->cbSampleRate->setCurrentIndex(1);
    m_pThres->SetThreshold(P::kDefaultThreshold);
    onChannelEnableChange();
}

void ceSPISetDlg::on_bnCustTrigger_clicked() { editPacket(); }

void ceSPISetDlg::on_ckCustTrigger_clicked()
{
    // Switching the trigger off opens nothing and leaves the stored condition in the block for
    // later.
    if (ui->ckCustTrigger->isChecked())
        editPacket();
}

void ceSPISetDlg::showPacketText()
{
    // The packet dialog keeps its own description; the page names the condition's kind.
    ui->lbPackContent->setText(m_pParam->Block()[P::kPacketSet] ? tr("eSPI Packet") : QString());
}

void ceSPISetDlg::editPacket()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::Espi);
    if (!factory)
        return;
    uint8_t *b = m_pParam->Block();
    uint8_t option[kOptionSize] = {};
    for (int i = 0; i < 4; ++i)
        option[4 + 8 * i] = b[P::kDialogSelections + i];
    if (b[P::kPacketSet])
        option[kOptionEnable] = 1;
    std::unique_ptr<PAPacketDialog> dlg = factory(b + P::kPacket, option, this);
    if (!dlg || !dlg->Dialog())
        return;
    // Cancelling, or a dialog without a condition, leaves before the copies below, so the stored
    // selections and the set mark keep their values.
    if (modalDialogs().execDialog(*dlg->Dialog()) != QDialog::Accepted || !dlg->Condition())
        return;
    std::memcpy(b + P::kPacket, dlg->Condition(), P::kPacketSize);
    // Without a context the earlier selections stay as they were.
    if (const uint8_t *context = dlg->Context())
        for (int i = 0; i < 4; ++i)
            b[P::kDialogSelections + i] = context[4 + 8 * i];
    b[P::kPacketSet] = 1;
    // setChecked emits no clicked, so the dialog does not open again; for the same reason the
    // refresh is called by hand below.
    ui->ckCustTrigger->setChecked(true);
    showPacketText();
    onChannelEnableChange();
}
