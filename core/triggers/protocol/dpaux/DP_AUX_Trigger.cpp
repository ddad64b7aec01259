/*
 * Edits one trigger record through a form of widgets. The constructor builds the form before it
 * attaches the clause struct, because the later steps need both. Loading decodes the record into
 * that struct and fills the widgets from it; storing gathers the widgets into the struct and
 * encodes it last. Beside this path, the reset and default records are written straight into the
 * record's bytes without touching a widget. The validity flag in the struct decides whether a new
 * dialog keeps the record's settings or takes the form's defaults.
 */
#include "core/triggers/protocol/dpaux/DP_AUX_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/dpaux/DP_AUX_ClauseStruct.h"
#include "core/triggers/protocol/dpaux/DP_AUX_TrigObj.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace jx::triggers;
using namespace jx::triggers::dpaux;

namespace {

// Both the first text of the rate field and what the field shows when the stored half-bit rate is
// 0.
const char kDefaultDataRate[] = "1000";   // kHz
// One kHz is 1000 bits per second and each bit has two halves, so "1000" becomes 2000000 and "0.5"
// becomes 1000.
constexpr double kHalfBitsPerKhz = 2000;

// The AUX channel goes into the header; the timing parameters, then the entries, follow the
// program.
const kit::FamilyDescriptor &AuxFamily()
{
    // Built on the first call and shared by every dialog after that. The last list holds offset
    // and size pairs, the second pair spanning the entries of all the conditions together.
    static const kit::FamilyDescriptor family{
        DP_AUX_Trigger::kFwBlockSize,
        {kChannelOffset},
        {0},
        {{kHalfBitOffset, kParameterBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}},
    };
    return family;
}

// The half-bit rate of a data rate typed in kHz.
uint32_t HalfBitRateOf(const QString &text)
{
    return kit::TruncatedRate(text, kHalfBitsPerKhz);
}

void ResetAuxRecord(ClauseTrigRecord &record, bool portMapping)
{
    // The timing words follow the rate the record held, at the default 1000 kHz; the rate
    // itself is not kept.
    const uint64_t rate = record.sampleRate;
    // The clear wipes the sample rate too, so the rate has to be read before this line.
    ClearWithMark(record);
    kit::RecordView view(record);
    view.SetU8(kPortOffset, portMapping ? 1 : 0);
    view.SetI32(kChannelOffset, 0);
    // Samples per microsecond, which at 1000 kHz is also samples per bit.
    const double megahertz = double(rate) / 1000000;
    // Adding 0.5 before truncating rounds to the nearest sample: 200 MHz gives 100 for the half
    // bit and 50 for the quarter, while 250 MHz gives 125 and, from 62.5, 63.
    const uint16_t halfBit = uint16_t(uint64_t(std::min(std::trunc(megahertz * 0.5 + 0.5), 4294967295.0)));
    const uint16_t quarterBit = uint16_t(uint64_t(std::min(std::trunc(megahertz * 0.25 + 0.5), 4294967295.0)));
    // The timeout spans 400 microseconds, counted in units of 256 samples and rounded down: 200
    // MHz gives 80000 samples, 312.5 units, stored as 312.
    const double samples = std::trunc(double(rate) * 400 / 1000000 / 256);
    const uint16_t timeout = samples >= 0xFFFF ? 0xFFFF : uint16_t(samples);
    view.SetU16(kHalfBitOffset, halfBit);
    view.SetU16(kQuarterBitOffset, quarterBit);
    view.SetU16(kTimeoutOffset, timeout);
    // A reset record starts with the source-start trigger on, unlike the form's defaults, which
    // untick all five boxes.
    view.SetU8(kFlagsOffset, uint8_t(view.U8(kFlagsOffset) | kSourceStart));
}

} // namespace

DP_AUX_Trigger::DP_AUX_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ConditionTriggerDialog(callerRecord, parent, layout, 0)
    , m_iChannelCount(std::max(1, channelCount))
{
    // The steps below use spAuxCh, groupBox_3 and the rate field, so the form has to exist first.
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<DP_AUX_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(AuxFamily(), true);
    spAuxCh->setRange(0, m_iChannelCount - 1);

    // The port choice comes from the record alone: both buttons and the plain box stay closed.
    m_pPicker = MakeChannelPicker(FamilyPickerFactory<DP_AUX_Trigger>(), groupBox_3);
    // Hidden but still in use: the buttons hold the port choice that ExchangeSettings reads and
    // writes, while the channel is taken from the picker.
    raAuxPort->hide();
    raLaPort->hide();
    spAuxCh->hide();
    // BuildForm gave the group a grid layout, which the cast relies on, and left column 2 of the
    // label's row free.
    static_cast<QGridLayout *>(groupBox_3->layout())->addWidget(m_pPicker, 2, 2);
    m_pPicker->setFont(font());
    m_pPicker->setRange(0, m_iChannelCount - 1);

    PlaceFamilyDiagram(kEventObjectCount);

    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
    // A record without AUX settings takes the default rate and events at once.
    if (!ClauseStruct()->m_fValid) {
        // Both calls read the widgets, so the working copy matches what the form shows before
        // anything is exchanged.
        ClauseStruct()->m_u32HalfBitRate = HalfBitRateOf(leDatRate->text());
        TakeSimpleTriggers();
    }
}

// Defaulted here, where the clause struct is a complete type; the header only declares it.
DP_AUX_Trigger::~DP_AUX_Trigger() = default;

void DP_AUX_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("DP_AUX_Trigger"));
    QVBoxLayout *column = frame.column;
    resize(797, 621);

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *channel = new QGridLayout(groupBox_3);
    raAuxPort = new QRadioButton(tr("DP_AUX Port"), groupBox_3);
    raAuxPort->setObjectName(QStringLiteral("raAuxPort"));
    raLaPort = new QRadioButton(tr("LA Port"), groupBox_3);
    raLaPort->setObjectName(QStringLiteral("raLaPort"));
    lbCH = new QLabel(tr("DP_Aux"), groupBox_3);
    lbCH->setObjectName(QStringLiteral("lbCH"));
    spAuxCh = new QSpinBox(groupBox_3);
    spAuxCh->setObjectName(QStringLiteral("spAuxCh"));
    channel->addWidget(raAuxPort, 0, 0, 1, 3);
    channel->addWidget(raLaPort, 1, 0, 1, 3);
    channel->addWidget(lbCH, 2, 0);
    channel->addWidget(spAuxCh, 2, 1);
    column->addWidget(groupBox_3);

    const kit::DataRateGroup rate =
        kit::AddDataRateGroup(this, column, tr("Data Rate"), tr("KHz"), QLatin1String(kDefaultDataRate));
    groupBox = rate.group;
    leDatRate = rate.edit;
    label = rate.unit;

    // Each row gives the address of the member to fill, the box's object name and its text, marked
    // for translation.
    gbSimpleTrig = kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                              {{&cbTrigMaStart, "cbTrigMaStart", QT_TR_NOOP("SOF(Source)")},
                                               {&cbTrigMaEnd, "cbTrigMaEnd", QT_TR_NOOP("EOF(Source)")},
                                               {&cbTrigSlStart, "cbTrigSlStart", QT_TR_NOOP("SOF(Sink)")},
                                               {&cbTrigSlEnd, "cbTrigSlEnd", QT_TR_NOOP("EOF(Sink)")},
                                               {&cbChkTimeout, "cbChkTimeout", QT_TR_NOOP("No Reply")}});

    EndFamilyForm(frame);
}

void DP_AUX_Trigger::TakeSimpleTriggers()
{
    DP_AUX_ClauseStruct *family = ClauseStruct();
    // The five bits are cleared first so that an unticked box drops its bit. With only No Reply
    // ticked, 0x46 becomes 0x06 here and 0x07 at the end.
    uint8_t flags = family->m_u8Flags & uint8_t(~(kSourceStart | kSourceEnd | kSinkStart | kSinkEnd | kNoReply));
    if (cbTrigMaStart->isChecked())
        flags |= kSourceStart;
    if (cbTrigMaEnd->isChecked())
        flags |= kSourceEnd;
    if (cbTrigSlStart->isChecked())
        flags |= kSinkStart;
    if (cbTrigSlEnd->isChecked())
        flags |= kSinkEnd;
    if (cbChkTimeout->isChecked())
        flags |= kNoReply;
    family->m_u8Flags = flags;
}

bool DP_AUX_Trigger::ExchangeSettings(bool toRecord)
{
    DP_AUX_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->m_fPortMapping = raAuxPort->isChecked();
        family->SetSignalChannel(DP_AUX_ClauseStruct::kSignalAux, m_pPicker->value());
        family->m_u32HalfBitRate = HalfBitRateOf(leDatRate->text());
        TakeSimpleTriggers();
        // Encoding comes last because it writes out what the lines above put into the struct.
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Decoding fills the struct's fields, so it has to run before any widget is set from them.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    // Setting a radio button from code emits no clicked signal, so the click slots don't run and
    // the spin box is switched here.
    if (family->m_fPortMapping) {
        raAuxPort->setChecked(true);
        spAuxCh->setEnabled(false);
    } else {
        raLaPort->setChecked(true);
        spAuxCh->setEnabled(true);
    }
    // A spin box clamps to its range, so a stored channel beyond the last one shows as the last.
    m_pPicker->setValue(family->GetSignalChannel(DP_AUX_ClauseStruct::kSignalAux));
    const uint32_t h = family->m_u32HalfBitRate;
    // A stored 3000000 shows as "1500". A stored 0 shows the default, so storing the form again
    // writes 2000000 in its place.
    leDatRate->setText(h == 0 ? QLatin1String(kDefaultDataRate) : QString::number(h / kHalfBitsPerKhz, 'g', 6));
    const uint8_t flags = family->m_u8Flags;
    cbTrigMaStart->setChecked(flags & kSourceStart);
    cbTrigMaEnd->setChecked(flags & kSourceEnd);
    cbTrigSlStart->setChecked(flags & kSinkStart);
    cbTrigSlEnd->setChecked(flags & kSinkEnd);
    cbChkTimeout->setChecked(flags & kNoReply);
    return true;
}

void DP_AUX_Trigger::ResetRecord(ClauseTrigRecord *target, bool portMapping)
{
    if (target)
        ResetAuxRecord(*target, portMapping);
}

bool DP_AUX_Trigger::IsPortMapping()
{
    // Answers from the working copy, so a newly clicked button counts only after an exchange
    // towards the record.
    return ClauseStruct() && ClauseStruct()->m_fPortMapping;
}

QStringList DP_AUX_Trigger::GetMappingNames()
{
    if (Layout() == ClauseDialogLayout::Scope)
        return {};
    return {QStringLiteral("DP Aux")};
}

void DP_AUX_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    if (Layout() == ClauseDialogLayout::Scope)
        return;
    MakeDefaultRecord(target, nullptr, false);
}

void DP_AUX_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, bool portMapping)
{
    if (!target)
        return;
    ResetAuxRecord(*target, portMapping);
    // The reset has just written channel 0, so the chosen channel must be set after it.
    kit::RecordView(*target).SetI32(kChannelOffset, channels ? channels[0] : 0);
}

bool DP_AUX_Trigger::AcceptSettings()
{
    // With this flag stored, the next dialog on the record keeps its settings instead of taking
    // the defaults.
    ClauseStruct()->m_fValid = true;
    return true;
}

void DP_AUX_Trigger::ApplyDefaults()
{
    raLaPort->setChecked(true);
    spAuxCh->setValue(0);
    for (QCheckBox *box : {cbTrigMaStart, cbTrigMaEnd, cbTrigSlStart, cbTrigSlEnd, cbChkTimeout})
        box->setChecked(false);
    leDatRate->setText(QLatin1String(kDefaultDataRate));
    ResetClauses();
}

void DP_AUX_Trigger::on_raAuxPort_clicked()
{
    // The two buttons exclude each other, so the LA button's state alone settles both clicks.
    on_raLaPort_clicked();
}

void DP_AUX_Trigger::on_raLaPort_clicked()
{
    const bool channel = raLaPort->isChecked();
    lbCH->setEnabled(channel);
    spAuxCh->setEnabled(channel);
}
