/*
 * Runs the I2C trigger dialog and builds the trigger record and the firmware block from it. The
 * clause structure holds the working settings: ExchangeSettings reads the controls into it,
 * encodes it and copies the result to the caller's record, or decodes it and fills the controls.
 * The timing and clock-stretching dialogs are opened on that same structure, so their changes need
 * a store before they are in the record. BuildFwBlock works from the record, after bringing its
 * timeout count in line with the structure's sample rate.
 */
#include "core/triggers/i2c/I2C_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/triggers/I2CFamilyRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/i2c/I2CChannelPicker.h"
#include "core/triggers/i2c/I2C_ClauseStruct.h"
#include "core/triggers/i2c/I2C_TrigObj.h"
#include "core/triggers/i2c/SetI2CTimingViolationDlg.h"
#include "core/triggers/i2c/cSetClkStretchingDlg.h"
#include "ui_I2C_Trigger.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;

namespace {

constexpr uint64_t kDefaultRecordRate = 200000000;

// Copies byte by byte, as the offsets 329 and 333 are not multiples of 4 and reading through an
// int32_t pointer could be misaligned.
int32_t ChannelOf(const ClauseTrigRecord &record, int offset)
{
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(record) + offset, 4);
    return channel;
}

void PutChannel(ClauseTrigRecord &record, int offset, int32_t channel)
{
    std::memcpy(RecordBytes(record) + offset, &channel, 4);
}

} // namespace

I2C_Trigger::I2C_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent)
    : VirtualClauseTrig_UI(callerRecord, parent)
    , ui(std::make_unique<Ui::I2C_Trigger>())
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetClause(std::make_unique<I2C_ClauseStruct>(callerRecord));

    m_pSclPicker = CreateTrigChannelPicker(this);
    m_pSdaPicker = CreateTrigChannelPicker(this);
    auto *diagramWidget = new QWidget(ui->gbClauseTrig);
    diagramWidget->move(0, 0);
    QWidget *editor = ClauseStruct()->GetObject(0)->Editor();
    SetupClauseUI(diagramWidget, kEventObjectCount, editor->sizeHint(), 0, false);
    ui->gbClauseTrig->setFixedSize(diagramWidget->size());
    diagramWidget->installEventFilter(this);

    ui->raI2CPort->hide();
    ui->raLaPort->hide();
    ui->spSCK->hide();
    ui->spSDA->hide();
    const QFont pickerFont(QStringLiteral("Arial"), 9);
    for (QSpinBox *picker : {m_pSclPicker, m_pSdaPicker}) {
        picker->setFont(pickerFont);
        // The range comes before the channels are loaded, because setValue clamps to it; a channel
        // count of 0 still gives the valid range 0 to 0.
        picker->setRange(0, m_iChannelCount - 1);
    }
    ui->hlSCK->addWidget(m_pSclPicker);
    ui->hlSDA->addWidget(m_pSdaPicker);

    ExchangeSettings(false);
    I2C_ClauseStruct *family = ClauseStruct();
    if (!family->m_fValid) {
        ClearClockStretchChecks();
        on_bnDefault_clicked();
    }
    ui->bnClkStretching->setEnabled(family->m_fClkStretchEnable);
    // A record can hold checks while clock stretching is switched off. They are dropped here, so
    // that the structure does not carry checks the dialog shows as off.
    if (!family->m_fClkStretchEnable)
        ClearClockStretchChecks();
    SetOkButton(clause.get(), ui->bnOK);
}

I2C_Trigger::~I2C_Trigger() = default;

I2C_ClauseStruct *I2C_Trigger::ClauseStruct() const
{
    return static_cast<I2C_ClauseStruct *>(clause.get());
}

// Only the three switches go off. timeoutNs stays, so a timeout entered before is still there when
// clock stretching is ticked again.
void I2C_Trigger::ClearClockStretchChecks()
{
    ClockStretchSettings &s = ClauseStruct()->m_ClockStretch;
    s.clockStretchCheck = false;
    s.timeoutCheck = false;
    s.violationCheck = false;
}

bool I2C_Trigger::eventFilter(QObject *watched, QEvent *event)
{
    // The advanced panel widens the diagram: its group box follows.
    if (watched == diagram && event->type() == QEvent::Resize)
        ui->gbClauseTrig->setFixedSize(diagram->size());
    return VirtualClauseTrig_UI::eventFilter(watched, event);
}

void I2C_Trigger::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

void I2C_Trigger::UpdatePortState()
{
    const bool la = ui->raLaPort->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lbSCK, ui->lbSDA, ui->spSCK, ui->spSDA, m_pSclPicker,
                                                       m_pSdaPicker})
        w->setEnabled(la);
}

bool I2C_Trigger::ExchangeSettings(bool toRecord)
{
    I2C_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->m_fPortMapping = ui->raI2CPort->isChecked();
        family->SetSignalChannel(0, m_pSclPicker->value());
        family->SetSignalChannel(1, m_pSdaPicker->value());
        family->m_fSimple[0] = false;
        family->m_fSimple[1] = ui->ckStart->isChecked();
        family->m_fSimple[2] = ui->ckRStart->isChecked();
        family->m_fSimple[3] = ui->ckStop->isChecked();
        family->m_fSimple[4] = ui->ckACK->isChecked();
        family->m_fSimple[5] = ui->ckNACK->isChecked();
        family->m_fClkStretchEnable = ui->ckClkStretching->isChecked();
        family->SetVersion(kClauseLayoutVersionEncoded);
        // Writes the structure into its own copy of the record, so each control has to be read
        // before this call; CopyRecordOut then hands that copy to the caller.
        family->EncodeProtocol(true);
        family->m_fValid = true;
        if (record) {
            family->CopyRecordOut(record);
            StoreEncodeSampleRate(false, record);
        }
        return true;
    }
    // The structure must be decoded before the editors and controls are filled, or they would show
    // its earlier contents.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    ui->raI2CPort->setChecked(family->m_fPortMapping);
    ui->raLaPort->setChecked(!family->m_fPortMapping);
    m_pSclPicker->setValue(family->GetSignalChannel(0));
    m_pSdaPicker->setValue(family->GetSignalChannel(1));
    family->m_fSimple[0] = false;
    ui->ckStart->setChecked(family->m_fSimple[1]);
    ui->ckRStart->setChecked(family->m_fSimple[2]);
    ui->ckStop->setChecked(family->m_fSimple[3]);
    ui->ckACK->setChecked(family->m_fSimple[4]);
    ui->ckNACK->setChecked(family->m_fSimple[5]);
    ui->ckClkStretching->setChecked(family->m_fClkStretchEnable);
    UpdatePortState();
    return true;
}

std::unique_ptr<uint8_t[]> I2C_Trigger::BuildFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
    std::memset(block.get(), 0, kFwBlockSize);
    // Without a record the block stays all zeros and usedChannels is left as it was.
    if (!record)
        return block;
    uint8_t *bytes = RecordBytes(*record);
    uint32_t word = 0;
    std::memcpy(&word, bytes + kClkStretchWordOffset, 4);
    if (word & kWordTimeout) {
        // The structure keeps the exact nanoseconds; the record the count for the rate it was
        // stored at. A new rate, or a count that was rounded down, is written again.
        const uint32_t period = uint32_t(SamplePeriodNs(StoredSampleRate(ClauseStruct()->m_Record.sampleRate)));
        const uint32_t timeout = ClauseStruct()->m_ClockStretch.timeoutNs;
        // The count is in whole sample periods, rounded down. A timeout of 1000 ns stored at 5 ns
        // per sample is 200; at 10 ns, 10 * 200 = 2000 differs from 1000, so 100 is written. The
        // low eight bits hold the flags and must be kept.
        if (timeout != period * (word >> kWordCountShift)) {
            word = (word & 0xFFu) | (timeout / period) << kWordCountShift;
            std::memcpy(bytes + kClkStretchWordOffset, &word, 4);
        }
    }
    const int32_t scl = ChannelOf(*record, kSclOffset);
    const int32_t sda = ChannelOf(*record, kSdaOffset);
    // The firmware gets remapped channels, one byte each; usedChannels below takes the record's
    // own numbers.
    block[kProtocolFwChannelMapOffset] = uint8_t(RemapTrigChannel(scl, mode, mode));
    block[kProtocolFwChannelMapOffset + 1] = uint8_t(RemapTrigChannel(sda, mode, mode));
    // Packs from the record, so the corrected timeout word must already be in it.
    PackI2CFamilyRecord(record, block.get() + kProtocolFwHeaderSize, kFwBlockSize - kProtocolFwHeaderSize);
    usedChannels = {scl, sda};
    return block;
}

// Clears the whole record, then writes the 4-byte header, the Start event (0x20 in byte 344), SCL
// 0, SDA 1 and the given port mapping. The clearing has to come first, or it would wipe these.
void I2C_Trigger::ResetRecord(ClauseTrigRecord *target, bool portMapping)
{
    if (!target)
        return;
    std::memset(target, 0, sizeof *target);
    std::memcpy(target, &kClauseRecordResetHeader, 4);
    uint8_t *bytes = RecordBytes(*target);
    bytes[kSimpleOffset] |= kSimpleBits[1];
    bytes[kPortMappingOffset] = portMapping ? 1 : 0;
    PutChannel(*target, kSclOffset, 0);
    PutChannel(*target, kSdaOffset, 1);
    bytes[kClkStretchEnableOffset] = 0;
}

void I2C_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    const int32_t channels[2] = {0, 1};
    MakeDefaultRecord(target, channels, false);
}

// Besides what ResetRecord sets, the record gets a sample rate, and the channels come from the
// caller. A null channels pointer falls back to 0 and 1.
void I2C_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t channels[2], bool portMapping)
{
    if (!target)
        return;
    std::memset(target, 0, sizeof *target);
    std::memcpy(target, &kClauseRecordResetHeader, 4);
    uint8_t *bytes = RecordBytes(*target);
    bytes[kSimpleOffset] |= kSimpleBits[1];
    bytes[kPortMappingOffset] = portMapping ? 1 : 0;
    target->encodeSampleRate = kDefaultRecordRate;
    PutChannel(*target, kSclOffset, channels ? channels[0] : 0);
    PutChannel(*target, kSdaOffset, channels ? channels[1] : 1);
}

bool I2C_Trigger::IsPortMapping()
{
    // Answers from the structure, so a port button just clicked counts only once the settings are
    // stored. Before a structure is set the answer is false.
    return clause && ClauseStruct()->m_fPortMapping;
}

QStringList I2C_Trigger::GetMappingNames()
{
    return {QStringLiteral("SCL"), QStringLiteral("SDA")};
}

void I2C_Trigger::on_bnDefault_clicked()
{
    ui->raLaPort->setChecked(true);
    m_pSclPicker->setValue(0);
    m_pSdaPicker->setValue(1);
    for (QCheckBox *box : {ui->ckStart, ui->ckRStart, ui->ckStop, ui->ckACK, ui->ckNACK, ui->ckClkStretching})
        box->setChecked(false);
    // setChecked emits no clicked signal, so the slot is called by hand to disable the settings
    // button and clear the checks.
    on_ckClkStretching_clicked(false);
    UpdatePortState();
    ResetClauses();
}

void I2C_Trigger::on_bnOK_clicked()
{
    // The record is rebuilt before accept() ends the dialog, so a caller that sees Accepted finds
    // it ready.
    RebuildRecord();
    accept();
}

void I2C_Trigger::on_bnCancel_clicked()
{
    reject();
}

void I2C_Trigger::on_raLaPort_clicked()
{
    UpdatePortState();
}

void I2C_Trigger::on_raI2CPort_clicked()
{
    UpdatePortState();
}

void I2C_Trigger::on_bnTimingViolation_clicked()
{
    SetI2CTimingViolationDlg dialog(ClauseStruct(), this);
    dialog.setWindowTitle(tr("Timing Violation Settings"));
    // The result is not looked at, since the dialog was given the structure itself and nothing
    // here has to follow an accepted change.
    modalDialogs().execDialog(dialog);
}

void I2C_Trigger::on_ckClkStretching_clicked(bool checked)
{
    ui->bnClkStretching->setEnabled(checked);
    if (!checked)
        ClearClockStretchChecks();
}

void I2C_Trigger::on_bnClkStretching_clicked()
{
    cSetClkStretchingDlg dialog(clause.get(), cSetClkStretchingDlg::kBusI2C, this);
    dialog.setWindowTitle(tr("Clock Stretching Settings"));
    // m_u32TimeoutLoaded follows an accepted dialog only; after a cancel it keeps its earlier
    // value.
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        ClauseStruct()->m_u32TimeoutLoaded = ClauseStruct()->m_ClockStretch.timeoutNs;
}
