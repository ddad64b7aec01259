/*
 * Edits a DALI trigger held in a caller's record: one channel, a bit rate, seven frame options and
 * a clause program. The constructor builds the widgets, attaches the clause structure and then
 * lets the base class load a valid record. ExchangeSettings carries values between widgets and
 * structure in both directions. ResetRecord and the MakeDefaultRecord overloads write a fresh
 * record without touching the widgets; ApplyDefaults instead sets the form and resets the clauses.
 */
#include "core/triggers/protocol/dali/DALI_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/dali/DALI_ClauseStruct.h"
#include "core/triggers/protocol/dali/DALI_TrigObj.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::dali;

namespace {

constexpr int kAnalyserChMapBegin = 14;
const char kDefaultDataRate[] = "1200";

// The line's channel goes into the header; the constants with the options, then the entries,
// follow the program.
const kit::FamilyDescriptor &DaliFamily()
{
    static const kit::FamilyDescriptor family{
        DALI_Trigger::kFwBlockSize,
        {kChannelOffset},
        {0},
        {{kConstantsOffset, kOptionBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}},
    };
    return family;
}

// Clearing comes first, so the options, channel and constants written after it survive. The result
// has options 0x40 (start of frame) and a sample rate of 0.
void ClearWithDefaults(ClauseTrigRecord &record, int32_t channel)
{
    ClearWithMark(record);
    kit::RecordView view(record);
    view.SetU8(kOptionsOffset, uint8_t(view.U8(kOptionsOffset) | kRecordStartOfFrame));
    view.SetI32(kChannelOffset, channel);
    PutConstants(view.Bytes());
}

} // namespace

// BuildForm creates the widgets used below, and the clause structure must exist before
// FinishConstruction, whose callback reads m_fValid through it. The channel range is set before
// the load because QSpinBox clamps setValue to its range. 16 channels give 0 to 15; a count of 0
// or less is raised to 1 and gives 0 to 0.
DALI_Trigger::DALI_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ConditionTriggerDialog(callerRecord, parent, layout, 0)
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<DALI_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(DaliFamily(), true);
    spCCCH->setRange(0, m_iChannelCount - 1);

    PlaceFamilyDiagram(kEventObjectCount);

    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
    for (QCheckBox *hidden : {cbChkFrame, cbChkIdleB, cbChkIdleF, cbDaliLow, cbTrigData})
        hidden->hide();
    // The rate always opens at the usual 1200 bit/s, whatever the record holds.
    leDatRate->setText(QLatin1String(kDefaultDataRate));
}

DALI_Trigger::~DALI_Trigger() = default;

// A box's position is its bit number in m_u16Options: start and end of frame together give 1 | 2 =
// 3. Both directions of ExchangeSettings rely on this order.
QList<QCheckBox *> DALI_Trigger::OptionBoxes() const
{
    return {cbTrigStart, cbTrigEnd, cbTrigData, cbDaliLow, cbChkFrame, cbChkIdleF, cbChkIdleB};
}

// The widgets get this dialog or a group box as parent, so Qt deletes them. The option boxes exist
// only after AddSimpleTriggerGroup has filled the members whose addresses it receives.
void DALI_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("DALI_Trigger"));
    QVBoxLayout *column = frame.column;
    resize(872, 621);

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *channel = new QHBoxLayout(groupBox_3);
    lbCH = new QLabel(tr("DALI"), groupBox_3);
    lbCH->setObjectName(QStringLiteral("lbCH"));
    spCCCH = new QSpinBox(groupBox_3);
    spCCCH->setObjectName(QStringLiteral("spCCCH"));
    channel->addWidget(lbCH);
    channel->addWidget(spCCCH);
    column->addWidget(groupBox_3);

    const kit::DataRateGroup rate =
        kit::AddDataRateGroup(this, column, tr("Data Rate"), tr("bps"), QLatin1String(kDefaultDataRate));
    groupBox = rate.group;
    leDatRate = rate.edit;
    label = rate.unit;

    gbSimpleTrig = kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                              {{&cbTrigStart, "cbTrigStart", QT_TR_NOOP("Start of frame")},
                                               {&cbTrigEnd, "cbTrigEnd", QT_TR_NOOP("End of frame")},
                                               {&cbTrigData, "cbTrigData", QT_TR_NOOP("Trig Data")},
                                               {&cbDaliLow, "cbDaliLow", QT_TR_NOOP("DaliLow")},
                                               {&cbChkFrame, "cbChkFrame", QT_TR_NOOP("Chk Frame")},
                                               {&cbChkIdleF, "cbChkIdleF", QT_TR_NOOP("cbChkIdleF")},
                                               {&cbChkIdleB, "cbChkIdleB", QT_TR_NOOP("cbChkIdleB")}});

    EndFamilyForm(frame);
}

// Storing gathers clauses, channel, rate and options in the clause structure before
// StoreEncodedSettings encodes it; a value set later would miss the record. The rate is cut to a
// whole number, 1200.7 to 1200, and abc becomes 0.
bool DALI_Trigger::ExchangeSettings(bool toRecord)
{
    DALI_ClauseStruct *family = ClauseStruct();
    const QList<QCheckBox *> options = OptionBoxes();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(DALI_ClauseStruct::kSignalLine, spCCCH->value());
        family->m_u32DataRate = kit::TruncatedRate(leDatRate->text());
        uint16_t word = 0;
        for (int bit = 0; bit < options.size(); ++bit)
            if (options[bit]->isChecked())
                word |= uint16_t(1u << bit);
        family->m_u16Options = word;
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Decoding comes first, since the widgets below are filled from the fields it sets.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    spCCCH->setValue(family->GetSignalChannel(DALI_ClauseStruct::kSignalLine));
    leDatRate->setText(QString::number(family->m_u32DataRate));
    for (int bit = 0; bit < options.size(); ++bit)
        options[bit]->setChecked((family->m_u16Options >> bit) & 1u);
    return true;
}

void DALI_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (target)
        ClearWithDefaults(*target, 0);
}

int DALI_Trigger::GetChMapBegin()
{
    return Layout() == ClauseDialogLayout::Scope ? -1 : kAnalyserChMapBegin;
}

void DALI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    if (Layout() == ClauseDialogLayout::Scope)
        return;
    MakeDefaultRecord(target, nullptr);
}

// Reads channels[0] alone, so {5, 9} gives channel 5. Being static, it cannot see the layout; the
// overload above checks for Scope.
void DALI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels)
{
    // The sample rate stays 0: the caller writes it.
    if (target)
        ClearWithDefaults(*target, channels ? channels[0] : 0);
}

// ExchangeSettings passes this flag to StoreEncodedSettings, so it has to be true before the
// store.
bool DALI_Trigger::AcceptSettings()
{
    ClauseStruct()->m_fValid = true;
    return true;
}

// Leaves the five hidden options as they are. Start of frame ends up unchecked here, whereas
// ClearWithDefaults sets it in a new record.
void DALI_Trigger::ApplyDefaults()
{
    spCCCH->setValue(0);
    cbTrigStart->setChecked(false);
    cbTrigEnd->setChecked(false);
    leDatRate->setText(QLatin1String(kDefaultDataRate));
    ResetClauses();
}
