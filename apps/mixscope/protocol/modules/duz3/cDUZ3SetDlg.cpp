/*
 * Edits the DUZ3 parameter block through a settings page. The constructor fills the controls from
 * the block, and SettingOK writes them back; until then, edits stay in the controls, in m_clock
 * and in the packet buffers m_header and m_condition. The regulator table goes through LoadVRTable
 * and StoreVRTable, which both find their columns with GetColumnMap. A change of revision rebuilds
 * the table's cell widgets and puts default values in them, so values must be loaded after the
 * revision is set.
 */
#include "apps/mixscope/protocol/modules/duz3/cDUZ3SetDlg.h"

#include "apps/mixscope/protocol/modules/duz3/MultipleVRTableViewEx.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/seams/ModalDialogs.h"
#include "ui_cDUZ3SetDlg.h"

#include <QDialog>
#include <QHeaderView>

#include <cstring>

namespace B = PAParamBlock;
namespace P = DUZ3ParamBlock;

namespace {
// In the block this byte lies at 735 + 111 = 846, the one ConvertEarlierLayout sets when the
// earlier layout's byte 428 is nonzero.
constexpr int kConditionSetByte = 111;
constexpr uint64_t kPageRates[3] = {200000000ull, 250000000ull, 500000000ull};

// Holds the one dialog function that the pages share. As a function-local static it is created on
// first use, so SetDUZ3ClkCycleDialog may be called at any time during startup.
DUZ3ClkCycleDialog &clkCycleDialog()
{
    static DUZ3ClkCycleDialog dialog;
    return dialog;
}
} // namespace

void SetDUZ3ClkCycleDialog(DUZ3ClkCycleDialog dialog) { clkCycleDialog() = std::move(dialog); }

cDUZ3SetDlg::cDUZ3SetDlg(cDUZ3Param *param, QWidget *parent) : ui(std::make_unique<Ui::cDUZ3SetDlg>()), m_pParam(param)
{
    setParent(parent);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const uint8_t *b = m_pParam->Block();

    ui->m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 17;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 3, 6, m_pThres, false, true);
    m_pChannel->SetTitle(QStringLiteral("DUZ3"));
    m_pChannel->SetChannelLabel(0, tr("SVC"));
    m_pChannel->SetChannelLabel(1, tr("SVD"));
    m_pChannel->SetChannelLabel(2, tr("SVT"));
    m_pChannel->SetRowChannel(0, B::Get<int32_t>(b, P::kSvcChannel));
    m_pChannel->SetRowChannel(1, B::Get<int32_t>(b, P::kSvdChannel));
    m_pChannel->SetRowChannel(2, B::Get<int32_t>(b, P::kSvtChannel));

    ui->cbSampleRate->addItems({tr("200 MHz"), tr("250 MHz"), tr("500 MHz")});
    // The list has three of the four rates the parameter set knows. A stored index of 3 selects
    // nothing here, and SettingOK then stores index 2.
    ui->cbSampleRate->setCurrentIndex(B::Get<int32_t>(b, P::kSampleRateIndex));

    ui->ckDUZ3packet->setChecked(b[P::kTriggerPacketOn] != 0);
    const uint8_t errors = b[P::kErrorTriggers], options = b[P::kDecodeOptions];
    ui->ckSVTCRCErr->setChecked(errors & 1);
    ui->ckSVDCRCErr->setChecked(errors & 2);
    ui->ckSVTPacketErr->setChecked(errors & 4);
    ui->ckSVDPacketErr->setChecked(errors & 8);
    ui->raType1Volt->setChecked(options & 1);
    ui->raType2Volt->setChecked(!(options & 1));
    ui->ckEnableCRC->setChecked(options & 4);
    ui->spSelectedAddress->setValue(b[P::kSelectedAddress]);

    ui->m_ThresGridLayout->addWidget(m_pThres);
    // Byte 8 is the block's header flag; while it is set, the threshold control is disabled.
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));

    m_pVRModel = new MultipleVRTableViewEx(ui->tvMultiple, B::Get<int32_t>(b, P::kRevision));
    ui->tvMultiple->setModel(m_pVRModel);
    m_pVRModel->CreateCellWidgets(ui->tvMultiple);
    ui->tvMultiple->horizontalHeader()->setFont(font());
    ui->tvMultiple->horizontalHeader()->setHighlightSections(false);
    ui->tvMultiple->resizeColumnsToContents();
    ui->tvMultiple->verticalHeader()->hide();

    // This must come before LoadVRTable: when the index changes, the handler rebuilds the cells
    // and fills them with defaults, which would overwrite loaded values.
    ui->cbRevision->setCurrentIndex(B::Get<int32_t>(b, P::kRevision));
    LoadVRTable();

    // Starts from a fresh settings object and takes over the three check bits, the clock count and
    // the raw timing byte. The timeout index is not worked out from that byte and keeps its
    // initial value.
    m_clock = ClkCycleCheckSettings();
    m_clock.AckWaitCheck = (options >> 5) & 1;
    m_clock.TlmWaitCheck = (options >> 4) & 1;
    m_clock.InitClkCheck = (options >> 3) & 1;
    m_clock.SlaveCount = uint8_t(b[P::kAckWaitClocks] & 0x3F);
    m_clock.StoredTiming = b[P::kSvcInitTiming];
    // With the trigger packet off the buffers are not loaded from the block, so the packet dialog
    // starts from their initial contents.
    if (b[P::kTriggerPacketOn]) {
        std::memcpy(m_header, b + P::kTriggerPacket, sizeof m_header);
        std::memcpy(m_condition, b + P::kEditorState, sizeof m_condition);
    }
    WatchChildWidgets(this);
    ui->bnDUZ3packet->setEnabled(ui->ckDUZ3packet->isChecked());
    // Cleared last, so that filling the controls above does not count as a change by the user.
    m_u8Changed = m_u8Changed2 = 0;
}

// Defined here because deleting the Ui object needs its complete class, which the generated ui
// header provides.
cDUZ3SetDlg::~cDUZ3SetDlg() = default;

// Gives the table column of each value for the revision selected in the combo box, with -1 for a
// column that revision lacks. Revision 1 has no power scale or maximum, so the custom limits move
// up by one, from column 6 to 5 for the first. The map follows the combo box and not the model, so
// the two must agree before it is used.
cDUZ3SetDlg::ColumnMap cDUZ3SetDlg::GetColumnMap() const
{
    if (ui->cbRevision->currentIndex() == 1)
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return {1, 2, 3, 4, -1, 5, 6, 7, 8, -1};
}

void cDUZ3SetDlg::LoadVRTable()
{
    const ColumnMap m = GetColumnMap();
    const uint8_t *b = m_pParam->Block();
    for (int r = 0; r < MultipleVRTableViewEx::kRows; ++r) {
        // Row 0 shows address 1, so its type is byte 863 + 1 and its custom output current is at
        // 1184 + 8. The table entries for address 0 and for 7 to 63 are not shown.
        const int a = r + 1;
        m_pVRModel->SetComboValue(r, b[P::kVrType + a], m.vrType);
        m_pVRModel->SetComboValue(r, b[P::kIOutScale + a], m.iOut);
        m_pVRModel->SetComboValue(r, b[P::kIInScale + a], m.iIn);
        m_pVRModel->SetComboValue(r, b[P::kVInScale + a], m.vIn);
        m_pVRModel->SetEditValue(r, m_pParam->Custom(P::kIOutCustom, a), m.iOutCustom);
        m_pVRModel->SetEditValue(r, m_pParam->Custom(P::kIInCustom, a), m.iInCustom);
        m_pVRModel->SetEditValue(r, m_pParam->Custom(P::kVInMinCustom, a), m.vInMin);
        m_pVRModel->SetEditValue(r, m_pParam->Custom(P::kVInMaxCustom, a), m.vInMax);
        if (m.pwr >= 0) {
            m_pVRModel->SetComboValue(r, b[P::kPwrScale + a], m.pwr);
            m_pVRModel->SetEditValue(r, m_pParam->Custom(P::kPwrMaxCustom, a), m.pwrMax);
        }
    }
}

// Writes the six rows back to addresses 1 to 6. The model is first set to the combo box's
// revision, so that the column map and the model agree.
void cDUZ3SetDlg::StoreVRTable()
{
    m_pVRModel->SetRevision(ui->cbRevision->currentIndex() == 1 ? 1 : 0);
    const ColumnMap m = GetColumnMap();
    uint8_t *b = m_pParam->Block();
    for (int r = 0; r < MultipleVRTableViewEx::kRows; ++r) {
        const int a = r + 1;
        b[P::kVrType + a] = uint8_t(m_pVRModel->GetComboValue(r, m.vrType));
        b[P::kIOutScale + a] = uint8_t(m_pVRModel->GetComboValue(r, m.iOut));
        b[P::kIInScale + a] = uint8_t(m_pVRModel->GetComboValue(r, m.iIn));
        b[P::kVInScale + a] = uint8_t(m_pVRModel->GetComboValue(r, m.vIn));
        B::Put<double>(b, P::kIOutCustom + 8 * a, m_pVRModel->GetEditValue(r, m.iOutCustom));
        B::Put<double>(b, P::kIInCustom + 8 * a, m_pVRModel->GetEditValue(r, m.iInCustom));
        B::Put<double>(b, P::kVInMinCustom + 8 * a, m_pVRModel->GetEditValue(r, m.vInMin));
        B::Put<double>(b, P::kVInMaxCustom + 8 * a, m_pVRModel->GetEditValue(r, m.vInMax));
        // Under Revision 1 the power entries in the block keep their earlier values.
        if (m.pwr >= 0) {
            b[P::kPwrScale + a] = uint8_t(m_pVRModel->GetComboValue(r, m.pwr));
            B::Put<double>(b, P::kPwrMaxCustom + 8 * a, m_pVRModel->GetEditValue(r, m.pwrMax));
        }
    }
}

// Writes the whole page into the parameter block. Bytes shared with other settings are changed by
// masking, and the trigger packet is written or cleared as a unit.
void cDUZ3SetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const int svc = m_pChannel->GetRowChannel(0), svd = m_pChannel->GetRowChannel(1), svt = m_pChannel->GetRowChannel(2);
    B::Put<int32_t>(b, P::kSvcChannel, svc);
    B::Put<int32_t>(b, P::kSvdChannel, svd);
    B::Put<int32_t>(b, P::kSvtChannel, svt);
    // Shifted as 16-bit values: a channel of 16 or more adds nothing.
    const auto bit = [](int ch) { return ch >= 0 && ch < 16 ? uint16_t(1u << ch) : uint16_t(0); };
    // Channels 0, 1 and 2 give the mask 1 + 2 + 4 = 7.
    B::Put<uint16_t>(b, 30, uint16_t(bit(svt) | bit(svd) | bit(svc)));
    b[P::kLayoutVersion] = P::kCurrentRecords;
    // An empty or unknown selection falls back to index 2, 500 MHz, which also keeps the
    // kPageRates lookup in range.
    const int rate = ui->cbSampleRate->currentIndex() >= 0 && ui->cbSampleRate->currentIndex() < 3
                         ? ui->cbSampleRate->currentIndex()
                         : 2;
    B::Put<int32_t>(b, P::kSampleRateIndex, rate);
    B::Put<uint64_t>(b, B::kSampleRate, kPageRates[rate]);
    // Bits 6 and 7 are kept. The lower six are rebuilt from four check boxes, so bits 4 and 5
    // become zero.
    uint8_t errors = uint8_t(b[P::kErrorTriggers] & 0xC0);
    errors |= ui->ckSVTCRCErr->isChecked() ? 1 : 0;
    errors |= ui->ckSVDCRCErr->isChecked() ? 2 : 0;
    errors |= ui->ckSVTPacketErr->isChecked() ? 4 : 0;
    errors |= ui->ckSVDPacketErr->isChecked() ? 8 : 0;
    b[P::kErrorTriggers] = errors;
    // Only bits 0 to 2 are cleared here; the clock checks in bits 3 to 5 are replaced further down
    // from m_clock.
    uint8_t options = uint8_t(b[P::kDecodeOptions] & ~0x07u);
    options |= ui->raType1Volt->isChecked() ? 1 : 0;
    options |= ui->ckEnableCRC->isChecked() ? 4 : 0;
    if (ui->ckDUZ3packet->isChecked()) {
        b[P::kTriggerPacketOn] = 1;
        std::memcpy(b + P::kTriggerPacket, m_header, sizeof m_header);
        std::memcpy(b + P::kEditorState, m_condition, sizeof m_condition);
    } else {
        // Switching the packet off also clears its stored condition, so a page opened later does
        // not bring it back.
        b[P::kTriggerPacketOn] = 0;
        std::memset(b + P::kTriggerPacket, 0, sizeof m_header);
        std::memset(b + P::kEditorState, 0, sizeof m_condition);
    }
    // The address lies inside the editor records: written after them, it is what stays.
    b[P::kSelectedAddress] = uint8_t(ui->spSelectedAddress->value());
    options = uint8_t(options & ~0x38u);
    options |= m_clock.AckWaitCheck ? 0x20 : 0;
    options |= m_clock.TlmWaitCheck ? 0x10 : 0;
    options |= m_clock.InitClkCheck ? 0x08 : 0;
    b[P::kDecodeOptions] = options;
    // The count is stored only while the acknowledge check is on and is zero otherwise; the two
    // upper bits stay as they were.
    b[P::kAckWaitClocks] =
        uint8_t((b[P::kAckWaitClocks] & 0xC0) | ((options & 0x20) ? (m_clock.SlaveCount & 0x3F) : 0));
    // The interface-disable timeout in base-clock periods (5 ns at 200 MHz, else 4 ns): the
    // dialog's selection while the SVC_INIT check is on, else the 400 ns default.
    const int periodNs = rate == 0 ? 5 : 4;
    // Index 0 stands for 400 ns and each step adds 100 ns. Index 2 gives 600 ns, stored as 600 / 5
    // = 120 at 200 MHz and 600 / 4 = 150 at the other rates. The quotient must fit a byte, so at 4
    // ns the index may go up to 6, which gives 1000 / 4 = 250.
    const int timeoutNs = m_clock.InitClkCheck ? (m_clock.TimeoutIndex + 4) * 100 : 400;
    b[P::kSvcInitTiming] = uint8_t(timeoutNs / periodNs);
    B::Put<int32_t>(b, P::kRevision, ui->cbRevision->currentIndex() == 1 ? 1 : 0);
    StoreVRTable();
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
    m_u8Changed = m_u8Changed2 = 0;
}

// Puts the defaults into the cell widgets only, and the block keeps its values until SettingOK.
// The numbers match fillTables in the parameter set and must stay equal to it.
void cDUZ3SetDlg::defaultRows()
{
    const ColumnMap m = GetColumnMap();
    for (int r = 0; r < MultipleVRTableViewEx::kRows; ++r) {
        m_pVRModel->SetComboValue(r, 0, m.vrType);
        m_pVRModel->SetComboValue(r, 1, m.iOut);
        m_pVRModel->SetComboValue(r, 1, m.iIn);
        m_pVRModel->SetComboValue(r, 2, m.vIn);
        m_pVRModel->SetEditValue(r, 32.0, m.iOutCustom);
        m_pVRModel->SetEditValue(r, 4.0, m.iInCustom);
        m_pVRModel->SetEditValue(r, 0.0, m.vInMin);
        m_pVRModel->SetEditValue(r, 32.0, m.vInMax);
        if (m.pwr >= 0) {
            m_pVRModel->SetComboValue(r, 1, m.pwr);
            m_pVRModel->SetEditValue(r, 32.0, m.pwrMax);
        }
    }
}

// Resets the controls and the page's buffers without writing to the block, so the defaults take
// effect only through SettingOK.
void cDUZ3SetDlg::SettingDefault()
{
    const uint8_t *b = m_pParam->Block();
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pChannel->SetRowChannel(2, 2);
    m_pThres->SetThreshold(P::kDefaultThreshold);
    ui->cbSampleRate->setCurrentIndex(2);
    for (QCheckBox *box : {ui->ckDUZ3packet, ui->ckSVDPacketErr, ui->ckSVDCRCErr, ui->ckSVTPacketErr, ui->ckSVTCRCErr})
        box->setChecked(false);
    ui->raType1Volt->setChecked(true);
    ui->raType2Volt->setChecked(false);
    // The packet buffers are cleared along with the check box, so that ticking it again does not
    // bring back the old condition.
    std::memset(m_header, 0, sizeof m_header);
    std::memset(m_condition, 0, sizeof m_condition);
    ui->ckEnableCRC->setChecked(true);
    m_pThres->SetThresEnabled(b[8] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    ui->cbRevision->setCurrentIndex(1);
    // Called directly because the combo box sends no change signal when Revision 2 is already
    // selected, and the rows would then keep their values.
    defaultRows();
    m_clock = ClkCycleCheckSettings();
    // 100 periods of 4 ns are the 400 ns default.
    m_clock.StoredTiming = 100;
    ui->bnDUZ3packet->setEnabled(ui->ckDUZ3packet->isChecked());
}

// Switches the table to another column layout. Values typed into the cells are lost, because the
// new widgets get the defaults.
void cDUZ3SetDlg::on_cbRevision_currentIndexChanged(int index)
{
    // The order matters: the old widgets go while the model still has the old revision, the column
    // count and widget arrays change inside the model reset, and new widgets are placed once the
    // view knows the new layout. Index -1, no selection, skips the rebuild.
    if (index >= 0 && m_pVRModel) {
        m_pVRModel->DeleteCellWidgets();
        m_pVRModel->BeginReset();
        m_pVRModel->SetRevision(index);
        m_pVRModel->AllocateWidgetArrays();
        m_pVRModel->EndReset();
        m_pVRModel->CreateCellWidgets(ui->tvMultiple);
    }
    if (m_pVRModel)
        defaultRows();
}

void cDUZ3SetDlg::on_ckDUZ3packet_clicked(bool checked) { ui->bnDUZ3packet->setEnabled(checked); }

// Runs the packet dialog on the page's buffers. Without a factory, without a dialog, or when it is
// cancelled, the buffers stay unchanged; accepted values reach the block in SettingOK if the
// packet box is ticked.
void cDUZ3SetDlg::on_bnDUZ3packet_clicked()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::Duz3);
    if (!factory)
        return;
    std::unique_ptr<PAPacketDialog> dlg = factory(m_header, m_condition, this);
    if (!dlg || !dlg->Dialog())
        return;
    dlg->Dialog()->setWindowTitle(QStringLiteral("DUZ3 ") + tr("Trigger Settings"));
    if (modalDialogs().execDialog(*dlg->Dialog()) != QDialog::Accepted || !dlg->Condition())
        return;
    // Copied now because the dialog is destroyed when this method returns. A null context leaves
    // the previous editor records in place.
    std::memcpy(m_header, dlg->Condition(), sizeof m_header);
    if (const uint8_t *context = dlg->Context())
        std::memcpy(m_condition, context, sizeof m_condition);
    // Set after the copy, which would otherwise overwrite it.
    m_condition[kConditionSetByte] = 1;
}

void cDUZ3SetDlg::on_BnChkClkCycles_clicked()
{
    // With no dialog function set, the click does nothing. The result is kept in m_clock until
    // SettingOK packs it into the option and timing bytes.
    if (const DUZ3ClkCycleDialog &dialog = clkCycleDialog())
        dialog(m_clock, this);
}
