/*
 * Runs the settings dialog for one eSPI trigger record and also builds such records and firmware
 * blocks without user input. The constructor creates the form, installs the clause structure and
 * then the channel boxes, so that loading finds its widgets and its model in place. Settings
 * travel between controls and record through the clause structure: loading decodes the record
 * first and fills the controls afterwards, storing gathers the controls first and encodes last.
 * Signals are numbered in record order, with SCLK before CS#, while the form and the analyser's
 * channel list put CS# first, so several small tables swap the first two.
 */
#include "core/triggers/protocol/espi/eSPI_Trigger.h"

#include "common/triggers/ProtocolFwBlock.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/triggers/protocol/espi/eSPI_ClauseStruct.h"
#include "core/triggers/protocol/espi/eSPI_TrigObj.h"
#include "core/triggers/protocol/kit/OneStateProgram.h"
#include "core/triggers/protocol/kit/PAParamOffsets.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::espi;

namespace {

constexpr int kESpiScopeExtraWidth = 160;
// In slider steps of 5 ns, so the default delay is 15 ns.
constexpr int kESpiDefaultTclqvSlider = 3;

// Shared by the reset and the default record, so both end up with the same one-state clause
// program.
void ESpiWriteProgramAndSlots(ClauseTrigRecord &target)
{
    kit::RecordView view(target);
    // Sixteen 32-bit box slots, bytes 48 to 111, are set to all ones, which marks them unused. The
    // fill has to come first, because the program writer then puts its own value into the first
    // slot.
    std::memset(view.Bytes() + 48, 0xFF, 64);
    kit::WriteOneStateProgram(target);
}

} // namespace

// The factory is held per dialog class, not per dialog. The constructor reads it when it runs, so
// it must be set before a dialog is created to have an effect there.
void eSPI_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<eSPI_Trigger>() = std::move(factory);
}

// The order matters: the form must exist before the boxes go into its grid, the clause structure
// before its first editor is asked for a size, and the lists and the slider range before
// FinishConstruction puts values into them.
eSPI_Trigger::eSPI_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : PacketTriggerDialog(callerRecord, parent, layout, kESpiScopeExtraWidth, FamilyPickerFactory<eSPI_Trigger>())
    , m_iChannelCount(channelCount)
{
    BuildForm();
    SetFamilyClause(std::make_unique<eSPI_ClauseStruct>(callerRecord, true, layout == ClauseDialogLayout::Scope));

    auto *grid = static_cast<QGridLayout *>(groupBox_3->layout());
    // Signal s goes to grid row rowOf[s]: signal 0 is SCLK and sits in row 1, signal 1 is CS# and
    // sits in row 0, matching the labels from BuildForm.
    const int rowOf[7] = {1, 0, 2, 3, 4, 5, 6};
    for (int s = 0; s < 7; ++s) {
        m_pBoxes[s] = CreateChannelBox(groupBox_3, m_iChannelCount);
        grid->addWidget(m_pBoxes[s], rowOf[s], 1);
    }

    cbIOMode->addItems({tr("Single Mode"), tr("Dual Mode"), tr("Quad Mode")});
    cbAlertMode->addItems({tr("Alert From I/O[1]"), tr("Alert From Alert Pin")});
    cbCRCMode->addItems({tr("CRC Check Enable"), tr("CRC Check Disable")});
    // 0 to 30 steps of 5 ns give 0 to 150 ns. A value set before this call would be limited by the
    // slider's default range.
    slTCLQV->setRange(0, 30);

    PlaceDiagramInBox(*this, gbClauseTrig, kEventObjectCount, ClauseStruct()->GetObject(0)->Editor()->sizeHint(),
                      true);
    SetOkButton(clause.get(), bnOK);
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
    UpdateTclqvTitle();
}

eSPI_Trigger::~eSPI_Trigger() = default;

// The cast holds because the constructor installs an eSPI_ClauseStruct and nothing else here
// replaces it. The dialog keeps ownership.
eSPI_ClauseStruct *eSPI_Trigger::ClauseStruct() const
{
    return static_cast<eSPI_ClauseStruct *>(clause.get());
}

// Creates the widgets top to bottom and leaves lists, ranges and channel boxes to the constructor.
// The object name slTCLQV has to fit the slot name on_slTCLQV_valueChanged, the pattern Qt uses to
// connect by name.
void eSPI_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("eSPI_Trigger"));
    QVBoxLayout *column = frame.column;
    resize(901, 625);

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *glChannel = new QGridLayout(groupBox_3);
    glChannel->setObjectName(QStringLiteral("glChannel"));
    glChannel->setContentsMargins(5, 2, 5, 2);
    // Display order, CS# first. The macro only marks the texts for translation; tr() looks them up
    // when the labels are made.
    const char *const names[7] = {QT_TR_NOOP("CS#"),   QT_TR_NOOP("SCLK"),  QT_TR_NOOP("I/O 0"), QT_TR_NOOP("I/O 1"),
                                  QT_TR_NOOP("I/O 2"), QT_TR_NOOP("I/O 3"), QT_TR_NOOP("Alert")};
    for (int row = 0; row < 7; ++row) {
        auto *label = new QLabel(tr(names[row]), groupBox_3);
        label->setObjectName(QStringLiteral("label_%1").arg(row + 2));
        glChannel->addWidget(label, row, 0);
    }
    column->addWidget(groupBox_3);

    gbStartup = new QGroupBox(tr("Start up settings"), this);
    gbStartup->setObjectName(QStringLiteral("gbStartup"));
    auto *verticalLayout_2 = new QVBoxLayout(gbStartup);
    verticalLayout_2->setSpacing(1);
    verticalLayout_2->setContentsMargins(5, 5, 5, 5);
    cbIOMode = new QComboBox(gbStartup);
    cbIOMode->setObjectName(QStringLiteral("cbIOMode"));
    cbAlertMode = new QComboBox(gbStartup);
    cbAlertMode->setObjectName(QStringLiteral("cbAlertMode"));
    cbCRCMode = new QComboBox(gbStartup);
    cbCRCMode->setObjectName(QStringLiteral("cbCRCMode"));
    for (QComboBox *combo : {cbIOMode, cbAlertMode, cbCRCMode})
        verticalLayout_2->addWidget(combo);
    column->addWidget(gbStartup);

    gbSimpleTrig = new QGroupBox(tr("Trigger on"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *verticalLayout_8 = new QVBoxLayout(gbSimpleTrig);
    verticalLayout_8->setSpacing(2);
    verticalLayout_8->setContentsMargins(5, 5, 5, 5);
    // Takes the member pointer by reference, so the call both creates the box and stores it. The
    // order of the calls is the order on screen.
    auto addCheck = [&](QCheckBox *&box, const char *name, const char *text) {
        box = new QCheckBox(tr(text), gbSimpleTrig);
        box->setObjectName(QLatin1String(name));
        verticalLayout_8->addWidget(box);
    };
    addCheck(ckFormatErr, "ckFormatErr", QT_TR_NOOP("Format Error"));
    addCheck(ckOPCodeErr, "ckOPCodeErr", QT_TR_NOOP("OPCode Error"));
    addCheck(ckRespErr, "ckRespErr", QT_TR_NOOP("Response Error"));
    addCheck(ckStatusErr, "ckStatusErr", QT_TR_NOOP("Status Error"));
    addCheck(ckCRCErr, "ckCRCErr", QT_TR_NOOP("CRC Error"));
    column->addWidget(gbSimpleTrig);

    gbTCLQV = new QGroupBox(tr("tCLQV - 5ns"), this);
    gbTCLQV->setObjectName(QStringLiteral("gbTCLQV"));
    auto *verticalLayout = new QVBoxLayout(gbTCLQV);
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(5, 2, 5, 2);
    slTCLQV = new QSlider(Qt::Horizontal, gbTCLQV);
    slTCLQV->setObjectName(QStringLiteral("slTCLQV"));
    slTCLQV->setTickPosition(QSlider::NoTicks);
    verticalLayout->addWidget(slTCLQV);
    column->addWidget(gbTCLQV);

    EndFamilyForm(frame);
}

// Prints three decimals and cuts what is not needed: 10 ns goes from "10.000" to "10." to "10".
// The loop stops at the decimal point, so zeros of the whole part survive, and 0 stays "0".
QString eSPI_Trigger::TclqvTitle(int sliderValue)
{
    QString text = QString::asprintf("tCLQV  %.3lf", double(sliderValue) * 5.0);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QStringLiteral("ns");
}

void eSPI_Trigger::UpdateTclqvTitle()
{
    gbTCLQV->setTitle(TclqvTitle(slTCLQV->value()));
}

void eSPI_Trigger::on_slTCLQV_valueChanged(int)
{
    UpdateTclqvTitle();
}

// True stores the controls, false loads them. Both directions pass through the members of the
// clause structure, never straight from a control to the record bytes.
bool eSPI_Trigger::ExchangeSettings(bool toRecord)
{
    eSPI_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        for (int s = 0; s < kSignalCount; ++s)
            family->SetSignalChannel(s, m_pBoxes[s]->value());
        family->m_fFormatErr = ckFormatErr->isChecked();
        family->m_fOpCodeErr = ckOPCodeErr->isChecked();
        family->m_fRespErr = ckRespErr->isChecked();
        family->m_fStatusErr = ckStatusErr->isChecked();
        family->m_fCrcErr = ckCRCErr->isChecked();
        family->m_iTclqvNs = slTCLQV->value() * kTclqvStepNs;
        // A combo box without a selection reports -1, which is stored as mode 0.
        family->m_iIoMode = std::max(0, cbIOMode->currentIndex());
        family->m_fAlertFromPin = cbAlertMode->currentIndex() != 0;
        family->m_fCrcCheckDisabled = cbCRCMode->currentIndex() != 0;
        // Encodes from the members set above, so it has to stay the last step.
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    // Decodes the record into the members that the lines below read.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    for (int s = 0; s < kSignalCount; ++s)
        m_pBoxes[s]->setValue(family->GetSignalChannel(s));
    ckFormatErr->setChecked(family->m_fFormatErr);
    ckOPCodeErr->setChecked(family->m_fOpCodeErr);
    ckRespErr->setChecked(family->m_fRespErr);
    ckStatusErr->setChecked(family->m_fStatusErr);
    ckCRCErr->setChecked(family->m_fCrcErr);
    // A mode the list does not hold (3) shows the first.
    cbIOMode->setCurrentIndex(family->m_iIoMode <= kQuad ? family->m_iIoMode : 0);
    cbAlertMode->setCurrentIndex(family->m_fAlertFromPin ? 1 : 0);
    cbCRCMode->setCurrentIndex(family->m_fCrcCheckDisabled ? 1 : 0);
    // Whole-number division rounds towards zero: a stored 17 ns shows as step 3 and is saved as 15
    // ns, and the slider cuts values above 150 ns to its maximum.
    slTCLQV->setValue(family->m_iTclqvNs / kTclqvStepNs);
    StoreEncodeSampleRate(true, record);
    // setValue emits no signal when the value stays the same, so the title is refreshed directly.
    UpdateTclqvTitle();
    return true;
}

void eSPI_Trigger::ApplyDefaults()
{
    ResetClauses();
    // By signal number: SCLK on channel 1, CS# on channel 0, the others on the channel of their
    // own number.
    const int defaults[7] = {1, 0, 2, 3, 4, 5, 6};
    for (int s = 0; s < kSignalCount; ++s)
        m_pBoxes[s]->setValue(defaults[s]);
    for (QCheckBox *box : {ckFormatErr, ckOPCodeErr, ckRespErr, ckStatusErr, ckCRCErr})
        box->setChecked(false);
    cbAlertMode->setCurrentIndex(0);
    cbCRCMode->setCurrentIndex(0);
    cbIOMode->setCurrentIndex(0);
    slTCLQV->setValue(kESpiDefaultTclqvSlider);
    UpdateTclqvTitle();
}

QList<int> eSPI_Trigger::GetUsedChannels()
{
    return FamilyChannels(ESpiFamily());
}

// Starts from the common block of the family and overwrites its channel bytes. Reads the caller's
// record where there is one, otherwise the working copy.
std::unique_ptr<uint8_t[]> eSPI_Trigger::BuildFwBlock()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    auto block = kit::BuildFwBlock(ESpiFamily(), source, mode);
    // eSPI always remaps: the widget mode only picks the bank.
    const kit::RecordView view(const_cast<ClauseTrigRecord &>(source));
    // One byte per signal, in record order; the true argument forces the remapping whatever the
    // widget mode is.
    for (int s = 0; s < kSignalCount; ++s)
        block[size_t(kProtocolFwChannelMapOffset + s)] =
            uint8_t(RemapTrigChannel(view.I32(kChannelOffset + 4 * s), true, mode));
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = kit::TrigChannelList(ESpiFamily(), source);
    return block;
}

// Takes the channels in record order, SCLK first, unlike MakeDefaultRecord. A null list, or one
// shorter than seven, leaves 0 in the slots it does not reach.
void eSPI_Trigger::WriteResetRecordChannels(ClauseTrigRecord &target, const int *channels, int count)
{
    std::memset(&target, 0, sizeof target);
    kit::RecordView view(target);
    view.SetU32(0, kClauseRecordResetHeader);
    ESpiWriteProgramAndSlots(target);
    // The record carries seven channel slots; an eighth would land on the parameter bytes.
    for (int k = 0; k < kSignalCount; ++k)
        view.SetI32(kChannelOffset + 4 * k, channels && k < count ? channels[k] : 0);
    target.captureFlags |= 1u;
}

void eSPI_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    if (target)
        WriteResetRecordChannels(*target, channels, count);
}

// In the Scope layout the target stays untouched. Otherwise the missing block reads as zeros: rate
// 0, a manual delay of 0 ns, no stored packet and channels 0 to 6.
void eSPI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    if (Layout() != ClauseDialogLayout::Scope)
        MakeDefaultRecord(target, nullptr, nullptr, 0);
}

void eSPI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, const uint8_t *block,
                                     int length)
{
    if (!target)
        return;
    // The fields read, from a copy so that a short block reads as zeros past its end.
    uint8_t settings[paparam::kESpiMinLength] = {};
    if (block && length > 0)
        std::memcpy(settings, block, size_t(std::min(length, paparam::kESpiMinLength)));
    uint64_t rate = 0;
    std::memcpy(&rate, settings + paparam::kSampleRate, sizeof rate);

    std::memset(target, 0, sizeof *target);
    kit::RecordView view(*target);
    target->captureFlags |= 1u;
    view.SetU32(0, kClauseRecordResetHeader);
    target->sampleRate = rate;
    // The rounded rate serves the delay codes alone; the record keeps the rate as given, here and
    // in encodeSampleRate.
    const int64_t r = RoundSampleRate(int64_t(rate));
    const uint8_t delay = settings[paparam::kESpiDelay];
    // Bit 7 selects the automatic delay: 8 ns for the first code, 20 ns for the second, and 20 ns
    // in whole sample periods. At 200 MHz a period is 5 ns, so that count is 4.
    if (delay & 0x80) {
        view.SetU8(kDelayCodeOffset, DelayCode(r, 8000));
        view.SetI32(kTclqvOffset, 8);
        view.SetU8(k20nsOffset, uint8_t(int(20.0 / (1e9 / double(r)))));
        view.SetU8(kDelayCode2Offset, DelayCode(r, 20000));
    } else {
        // The low seven bits are a signed number of nanoseconds from -64 to 63: 0x7D has bit 6 set
        // and gives 125 - 128 = -3.
        const int v = (delay & 0x40) ? int(delay & 0x7F) - 128 : int(delay & 0x7F);
        const uint8_t code = DelayCode(r, int64_t(v) * 1000);
        view.SetU8(k20nsOffset, 0xFF);
        view.SetU8(kDelayCodeOffset, code);
        view.SetU8(kDelayCode2Offset, code);
        view.SetI32(kTclqvOffset, v);
    }
    // With this bit set the block carries a packet: its four selections and its entry become
    // condition 0, which is then enabled. Without it the zeroed condition stays disabled.
    if (settings[paparam::kESpiFlags] & 0x20) {
        view.SetU8(kCmdCycleOffset, settings[paparam::kESpiSelections + 0]);
        view.SetU8(kOpCodeTypeOffset, settings[paparam::kESpiSelections + 1]);
        view.SetU8(kRespTypeOffset, settings[paparam::kESpiSelections + 2]);
        view.SetU8(kRespCycleOffset, settings[paparam::kESpiSelections + 3]);
        view.SetU8(kEnableOffset, 1);
        std::memcpy(view.Bytes() + kEntryOffset, settings + paparam::kESpiEntry, kEntrySize);
    }
    ESpiWriteProgramAndSlots(*target);
    const int32_t fallback[7] = {0, 1, 2, 3, 4, 5, 6};
    const int32_t *list = channels ? channels : fallback;
    // The caller lists CS# first and the record wants SCLK first, so entries 0 and 1 change
    // places. The cast keeps the low 16 bits, so -1 is stored as 65535.
    view.SetI32(kChannelOffset, int32_t(uint16_t(list[1])));
    view.SetI32(kChannelOffset + 4, int32_t(uint16_t(list[0])));
    for (int k = 2; k < kSignalCount; ++k)
        view.SetI32(kChannelOffset + 4 * k, int32_t(uint16_t(list[k])));
    target->encodeSampleRate = rate;
}
