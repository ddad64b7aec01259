/*
 * Builds the form of the PROFIBUS trigger dialog and moves its options between the widgets, the
 * clause structure and the record. On storing, the base's ExchangeSettings writes the channel
 * boxes into the ProfiBus_ClauseStruct, calls StoreOptions and then encodes the record; on loading
 * it decodes first and calls ShowOptions last. The constructor depends on its order: form, clause
 * structure, channel box, combo items, then the first load. ResetRecord and the static
 * MakeDefaultRecord bypass the widgets and write a ClauseTrigRecord directly, so their fields must
 * stay in step with what ShowOptions reads.
 */
#include "core/triggers/protocol/profibus/ProfiBus_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/text/ValueParse.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/PAParamOffsets.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/profibus/ProfiBus_ClauseStruct.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObj.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObjWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace jx::triggers;
using namespace jx::triggers::profibus;

namespace {

constexpr int kProfibusConditions = 8;
constexpr int kProfibusScopeExtraWidth = 0;

} // namespace

void ProfiBus_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // The slot is kept per dialog type and is read while the base is constructed, so a factory set
    // later affects only dialogs created afterwards.
    FamilyPickerFactory<ProfiBus_Trigger>() = std::move(factory);
}

// Delegates with portEnable false, so a dialog made this way ends up on the LA port with the UART
// choice disabled.
ProfiBus_Trigger::ProfiBus_Trigger(LPTRIG callerRecord, int reserved, int channelCount, QWidget *parent,
                                   ClauseDialogLayout layout)
    : ProfiBus_Trigger(callerRecord, reserved, channelCount, false, parent, layout)
{
}

ProfiBus_Trigger::ProfiBus_Trigger(LPTRIG callerRecord, int, int channelCount, bool portEnable, QWidget *parent,
                                   ClauseDialogLayout layout)
    : EntryTriggerDialog(callerRecord, parent, layout, kProfibusScopeExtraWidth,
                         FamilyPickerFactory<ProfiBus_Trigger>())
    , m_iChannelCount(channelCount)
    , m_fPortEnable(portEnable)
{
    InitPictures();
    // Must precede the rest: groupBox_3, spCH and m_pChannelRow, used below, are null until the
    // form is built.
    BuildForm();
    // ClauseStruct() casts this object without a check, so it has to be in place before
    // FinishEntryDialog decodes the record through it.
    SetFamilyClause(std::make_unique<ProfiBus_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(kit::TimedEntryFamily(kFwBlockSize, {kChannelOffset}, {kSpbOffset, 6}, kEntryOffset, kEntrySize));
    m_pChannel = CreateChannelBox(groupBox_3, m_iChannelCount);
    spCH->setRange(0, kit::LastChannel(m_iChannelCount));
    PlaceFamilyDiagram(kProfibusConditions);
    raUART_Port->hide();
    raLaPort->hide();
    // The form's own box stays hidden; m_pChannel takes its place in the row and is the one
    // SignalBoxes returns, so the channel is stored from and shown in that box.
    spCH->hide();
    m_pChannelRow->addWidget(m_pChannel);

    // The item order carries meaning: index 0 stores m_fStartBitHigh as false, index 1 as true.
    // The parity list below works the same way, with index 1 as odd.
    cbInput->addItems({tr("Start bit is Low"), tr("Start bit is High")});
    for (const char *rate : {"9600", "19200", "45450", "93750", "187500", "500000", "1500000", "3000000", "6000000",
                             "12000000"})
        cbDataRate->addItem(QString::fromLatin1(rate));
    cbParitySel->addItems({tr("Even"), tr("Odd")});

    // Runs once the lists are filled, because ShowOptions and ApplyDefaults select entries by
    // index and an empty combo box would ignore that.
    FinishEntryDialog();
    // Comes after the load, which may have checked the UART button from the record. Checking
    // raLaPort clears it, as both buttons share a parent, and the next StoreOptions then writes
    // m_fPortFlag as false.
    if (!m_fPortEnable) {
        raLaPort->setChecked(true);
        raUART_Port->setEnabled(false);
    }
}

ProfiBus_Trigger::~ProfiBus_Trigger() = default;

void ProfiBus_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("ProfiBus_Trigger"));
    QVBoxLayout *column = frame.column;
    const QFont groupFont(QStringLiteral("Arial"), 9);

    auto *channelLayout = timedentry::AddChannelGroup<QVBoxLayout>(this, groupBox_3, tr("Channel"), &groupFont);
    raUART_Port = new QRadioButton(tr("UART TX Port"), groupBox_3);
    raUART_Port->setObjectName(QStringLiteral("raUART_Port"));
    raLaPort = new QRadioButton(QStringLiteral("LA Port"), groupBox_3);
    raLaPort->setObjectName(QStringLiteral("raLaPort"));
    channelLayout->addWidget(raUART_Port);
    channelLayout->addWidget(raLaPort);
    m_pChannelRow = timedentry::AddChannelRow(channelLayout, groupBox_3, lbCH, tr("CH"), "lbCH", spCH, "spCH");
    m_pChannelRow->setSpacing(5);
    m_pChannelRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(groupBox_3);

    auto *groupBox = new QGroupBox(tr("Option"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFont(groupFont);
    auto *optionLayout = new QVBoxLayout(groupBox);
    cbInput = new QComboBox(groupBox);
    cbInput->setObjectName(QStringLiteral("cbInput"));
    optionLayout->addWidget(cbInput);
    auto *groupBox_2 = new QGroupBox(tr("Data Rate"), groupBox);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *rateLayout = new QHBoxLayout(groupBox_2);
    cbDataRate = new QComboBox(groupBox_2);
    cbDataRate->setObjectName(QStringLiteral("cbDataRate"));
    cbDataRate->setEditable(true);
    // Equals the number of rates the constructor adds; an eleventh would be dropped by the combo
    // box unless this limit is raised too.
    cbDataRate->setMaxCount(10);
    cbDataRate->setStyleSheet(QStringLiteral("font: 9pt \"Arial\";"));
    auto *label = new QLabel(tr("bps"), groupBox_2);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    rateLayout->addWidget(cbDataRate);
    rateLayout->addWidget(label);
    optionLayout->addWidget(groupBox_2);
    column->addWidget(groupBox);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setFont(groupFont);
    gbSimpleTrig->setCheckable(false);
    auto *simpleLayout = new QVBoxLayout(gbSimpleTrig);
    // Each row holds the address of a member pointer, so the loop creates the box and fills the
    // member in one go. Row order is display order, and the object names are what the by-name slot
    // connection looks for, as with on_ckParityErr_clicked.
    const struct { QCheckBox **box; const char *name; const char *text; } checks[] = {
        {&ckStartFrame, "ckStartFrame", QT_TR_NOOP("Start of frame")},
        {&ckEndFrame, "ckEndFrame", QT_TR_NOOP("End of frame")},
        {&ckChkSumErr, "ckChkSumErr", QT_TR_NOOP("Chksum Error")},
        {&ckSDErr, "ckSDErr", QT_TR_NOOP("SD Error")},
        {&ckEDErr, "ckEDErr", QT_TR_NOOP("ED Error")},
        {&ckLEErr, "ckLEErr", QT_TR_NOOP("LE Error")},
        {&ckDASAErr, "ckDASAErr", QT_TR_NOOP("DA/SA Error")},
        {&ckParityErr, "ckParityErr", QT_TR_NOOP("Parity Error")},
    };
    for (const auto &c : checks) {
        *c.box = new QCheckBox(tr(c.text), gbSimpleTrig);
        (*c.box)->setObjectName(QString::fromLatin1(c.name));
        simpleLayout->addWidget(*c.box);
    }
    gbParity = new QGroupBox(tr("Parity Setting"), gbSimpleTrig);
    gbParity->setObjectName(QStringLiteral("gbParity"));
    auto *parityLayout = new QVBoxLayout(gbParity);
    parityLayout->setContentsMargins(11, 7, 11, 7);
    parityLayout->setSpacing(0);
    cbParitySel = new QComboBox(gbParity);
    cbParitySel->setObjectName(QStringLiteral("cbParitySel"));
    parityLayout->addWidget(cbParitySel);
    simpleLayout->addWidget(gbParity);
    column->addWidget(gbSimpleTrig);

    EndFamilyForm(frame);
}

uint32_t ProfiBus_Trigger::BitRateFromText() const
{
    // The leading number with its K/M/G, truncated; the low 32 bits are kept.
    const double value = ParseValueWithPrefix(cbDataRate->currentText());
    // Rejects NaN, infinity and magnitudes that might not fit a signed 64-bit integer, whose
    // conversion would be undefined; they give a rate of 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    // Going through int64_t keeps negative values defined. For example 9600.7 gives 9600, and
    // 5000000000 wraps to 705032704.
    return uint32_t(uint64_t(int64_t(value)));
}

void ProfiBus_Trigger::UpdateEnables()
{
    spCH->setEnabled(true);
    lbCH->setEnabled(true);
    m_pChannel->setEnabled(true);
    // The parity choice is only greyed out, not cleared: StoreOptions saves its index even when
    // the parity error trigger is off.
    cbParitySel->setEnabled(ckParityErr->isChecked());
    gbParity->setEnabled(ckParityErr->isChecked());
}

void ProfiBus_Trigger::StoreOptions(ProfiBus_ClauseStruct &family)
{
    family.m_fPortFlag = raUART_Port->isChecked();
    uint8_t events = uint8_t(family.m_uEvents & 0x04);   // the reserved bit is carried
    // Parity error is absent here because it has its own flag in the structure instead of a bit in
    // m_uEvents.
    const struct { QCheckBox *box; uint8_t bit; } bits[] = {
        {ckDASAErr, kDaSaError}, {ckEDErr, kEdError},         {ckLEErr, kLeError},         {ckSDErr, kSdError},
        {ckChkSumErr, kChecksumError}, {ckStartFrame, kStartOfFrame}, {ckEndFrame, kEndOfFrame},
    };
    for (const auto &b : bits)
        if (b.box->isChecked())
            events |= b.bit;
    family.m_uEvents = events;
    family.m_fParityError = ckParityErr->isChecked();
    family.m_fOddParity = cbParitySel->currentIndex() != 0;
    family.m_fStartBitHigh = (cbInput->currentIndex() & 1) != 0;
    family.m_u32BitRate = BitRateFromText();
}

void ProfiBus_Trigger::ShowOptions(ProfiBus_ClauseStruct &family)
{
    const uint8_t events = family.m_uEvents;
    ckDASAErr->setChecked(events & kDaSaError);
    ckEDErr->setChecked(events & kEdError);
    ckLEErr->setChecked(events & kLeError);
    ckSDErr->setChecked(events & kSdError);
    ckChkSumErr->setChecked(events & kChecksumError);
    ckStartFrame->setChecked(events & kStartOfFrame);
    ckEndFrame->setChecked(events & kEndOfFrame);
    ckParityErr->setChecked(family.m_fParityError);
    // Sets the text instead of an index, so a rate that is not in the list is shown as well.
    cbDataRate->setEditText(QString::number(family.m_u32BitRate));
    cbInput->setCurrentIndex(family.m_fStartBitHigh ? 1 : 0);
    cbParitySel->setCurrentIndex(family.m_fOddParity ? 1 : 0);
    // Either source selects the UART port: the decoded flag, or the byte at kResetPortOffset. The
    // static MakeDefaultRecord sets just that byte, so reading the flag alone would lose its
    // choice.
    const bool port = family.m_fPortFlag || kit::RecordView(*WorkingRecord()).U8(kResetPortOffset) != 0;
    (port ? raUART_Port : raLaPort)->setChecked(true);
    // Needed explicitly, since setChecked does not emit clicked and on_ckParityErr_clicked
    // therefore does not run.
    UpdateEnables();
}

void ProfiBus_Trigger::ResetRecord(ClauseTrigRecord *target, bool portFlag)
{
    if (!target)
        return;
    // Has to come first, as clearing later would wipe the fields set below.
    ClearWithMark(*target);
    target->sampleRate = kDefaultSampleRate;
    kit::RecordView view(*target);
    // The event set occupies eight bits from bit 5, that is bits 5 to 12 of the 16-bit word; bit
    // 15 of the same word holds the start-bit level.
    view.SetBits16(kEventOffset, 5, 8, kStartOfFrame);
    view.SetI32(kChannelOffset, 0);
    WriteBitTiming(*target, double(kDefaultSampleRate), kResetBitRate);
    view.SetU8(kResetPortOffset, portFlag ? 1 : 0);
    view.SetU8(kPortOffset, portFlag ? 1 : 0);
}

bool ProfiBus_Trigger::IsPortMapping()
{
    // Reports the port last stored or decoded, not the button's current state; without a clause
    // structure the answer is false.
    return clause && ClauseStruct()->m_fPortFlag;
}

void ProfiBus_Trigger::MakeDefaultRecord(ClauseTrigRecord *)
{
    // The default needs the protocol analyser's settings: see the static form.
}

void ProfiBus_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate,
                                         const uint8_t *params, int32_t paramLength)
{
    if (!target)
        return;
    ClearWithMark(*target);
    target->sampleRate = kDefaultSampleRate;
    kit::RecordView view(*target);
    view.SetBits16(kEventOffset, 5, 8, kStartOfFrame);
    // Keeps the low 16 bits of the channel, so -1 becomes 65535; a null array selects channel 0.
    view.SetI32(kChannelOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    const uint32_t rate = uint32_t(bitRate);
    WriteBitTiming(*target, double(kDefaultSampleRate), rate);
    // Both parameter reads below depend on this check, which keeps them from touching a null or
    // too short block.
    const bool withParams = params && paramLength >= paparam::kProfibusMinLength;
    // Just the lowest bit counts, so a parameter of 3 gives 1, while the port parameter below
    // counts as set for any nonzero value.
    view.SetBits16(kEventOffset, 15, 1, withParams ? (params[paparam::kProfibusStartBit] & 1u) : 0u);
    view.SetU8(kResetPortOffset, withParams && params[paparam::kProfibusUartPort] != 0 ? 1 : 0);
    view.SetU32(kBitRateOffset, rate);
    target->encodeSampleRate = kDefaultSampleRate;
}

void ProfiBus_Trigger::ApplyDefaults()
{
    m_pChannel->setValue(0);
    for (QCheckBox *box : {ckDASAErr, ckEDErr, ckLEErr, ckParityErr, ckSDErr, ckChkSumErr, ckStartFrame, ckEndFrame})
        box->setChecked(false);
    cbDataRate->setCurrentIndex(0);
    // BitRateFromText reads the text and not the index, so the text is put back to the first rate
    // explicitly.
    cbDataRate->setEditText(cbDataRate->itemText(0));
    cbInput->setCurrentIndex(0);
    cbParitySel->setCurrentIndex(0);
    ResetClauses();
    // Unchecking the boxes in code emits no clicked signal, so the parity controls are disabled
    // here.
    UpdateEnables();
}

void ProfiBus_Trigger::on_ckParityErr_clicked()
{
    UpdateEnables();
}

void ProfiBus_Trigger::on_raUART_Port_clicked()
{
    // The port choice changes nothing in UpdateEnables at present: the channel controls are
    // enabled for either port.
    UpdateEnables();
}

void ProfiBus_Trigger::on_raLaPort_clicked()
{
    UpdateEnables();
}
