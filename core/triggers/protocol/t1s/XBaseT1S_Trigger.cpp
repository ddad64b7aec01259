/*
 * Runs the settings dialog for a 10BASE-T1S trigger, moving channel, preamble limits, sampling
 * positions, event flags and frame conditions between the form and the clause structure. The
 * constructor builds the form, then installs the clause, since later steps use its objects and
 * validity flag. ExchangeSettings is the central path: storing turns nanoseconds into sample
 * counts, and loading has to use the same sample period to turn them back. The two record reset
 * methods write to a record given by the caller, using the positions now shown in the form.
 */
#include "core/triggers/protocol/t1s/XBaseT1S_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/t1s/XBaseT1S_ClauseStruct.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObj.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::t1s;

namespace {

constexpr int kDefaultFirstNs = 20;
constexpr int kDefaultSecondNs = 60;
constexpr int kDefaultPreambleMax = 6;
constexpr int kDefaultPreambleMin = 1;
constexpr int kScopeExtraWidth = 140;   // the frame editor is wider than the scope's condition area

// The data channel goes into the header; the options, then the entries, follow the program,
// each cut at the block's end.
const kit::FamilyDescriptor &T1sFamily()
{
    // A function-local static is built at the first call, and the returned reference stays valid
    // after the function ends.
    static const kit::FamilyDescriptor family{
        XBaseT1S_Trigger::kFwBlockSize,
        {kChannelOffset},
        {0},
        {{kOptionOffset, kOptionBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}},
    };
    return family;
}

} // namespace

XBaseT1S_Trigger::XBaseT1S_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent,
                                   ClauseDialogLayout layout)
    : ConditionTriggerDialog(callerRecord, parent, layout, kScopeExtraWidth)
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    BuildForm();
    // ClauseStruct() is used below for the editor's size and the validity flag, so the clause has
    // to be in place first.
    SetFamilyClause(std::make_unique<XBaseT1S_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(T1sFamily(), true);

    spData->setRange(0, m_iChannelCount - 1);
    m_pDataPicker = CreateChannelBox(gbChannel, m_iChannelCount);
    // The port buttons are hidden but still carry the port setting: a record loaded with a nonzero
    // port checks raAuxPort, and storing writes 1 again.
    raAuxPort->hide();
    raLAPort->hide();
    line->hide();
    spData->hide();
    raLAPort->setChecked(true);
    // Takes the cell that BuildForm leaves free between the DATA label and the hidden spin box.
    // The cast relies on BuildForm having given gbChannel a grid layout.
    static_cast<QGridLayout *>(gbChannel->layout())->addWidget(m_pDataPicker, 2, 1);

    PlaceDiagramInBox(*this, gbClauseTrig, kEventObjectCount, ClauseStruct()->GetObject(0)->Editor()->sizeHint());

    // The lambda reads the flag when it is called, so it sees the value of that moment and not the
    // one at construction.
    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
    SetOkButton(clause.get(), bnOK);
}

XBaseT1S_Trigger::~XBaseT1S_Trigger() = default;

void XBaseT1S_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("XBaseT1S_Trigger"));
    QVBoxLayout *column = frame.column;

    gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    auto *channels = new QGridLayout(gbChannel);
    raAuxPort = new QRadioButton(tr("10 BASE-T1S Port"), gbChannel);
    raAuxPort->setObjectName(QStringLiteral("raAuxPort"));
    raLAPort = new QRadioButton(tr("LA Port"), gbChannel);
    raLAPort->setObjectName(QStringLiteral("raLAPort"));
    auto *ports = new QButtonGroup(gbChannel);
    ports->addButton(raAuxPort);
    ports->addButton(raLAPort);
    line = new QFrame(gbChannel);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lbData = new QLabel(tr("DATA"), gbChannel);
    lbData->setObjectName(QStringLiteral("lbData"));
    spData = new QSpinBox(gbChannel);
    spData->setObjectName(QStringLiteral("spData"));
    channels->addWidget(raAuxPort, 0, 0);
    channels->addWidget(raLAPort, 0, 1);
    channels->addWidget(line, 1, 0, 1, 3);
    channels->addWidget(lbData, 2, 0);
    channels->addWidget(spData, 2, 2);
    column->addWidget(gbChannel);

    groupBox = new QGroupBox(tr("Option"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *options = new QVBoxLayout(groupBox);
    groupBox_2 = new QGroupBox(tr("Preamble Count"), groupBox);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *preamble = new QGridLayout(groupBox_2);
    spPreambleUpper = new QSpinBox(groupBox_2);
    spPreambleUpper->setObjectName(QStringLiteral("spPreambleUpper"));
    // 15 is the largest count that fits the four bits each limit gets in the packed preamble byte.
    spPreambleUpper->setRange(1, 15);
    spPreambleUpper->setValue(kDefaultPreambleMax);
    spPreambleLower = new QSpinBox(groupBox_2);
    spPreambleLower->setObjectName(QStringLiteral("spPreambleLower"));
    spPreambleLower->setRange(1, 15);
    spPreambleLower->setValue(kDefaultPreambleMin);
    preamble->addWidget(new QLabel(tr("Maximum"), groupBox_2), 0, 0);
    preamble->addWidget(new QLabel(tr("Minimum"), groupBox_2), 0, 2);
    preamble->addWidget(spPreambleUpper, 1, 0);
    preamble->addWidget(new QLabel(QStringLiteral("~"), groupBox_2), 1, 1);
    preamble->addWidget(spPreambleLower, 1, 2);
    options->addWidget(groupBox_2);
    gbReference = new QGroupBox(tr("Reference Point Adjust"), groupBox);
    gbReference->setObjectName(QStringLiteral("gbReference"));
    auto *reference = new QGridLayout(gbReference);
    sp1stPos = new QSpinBox(gbReference);
    sp1stPos->setObjectName(QStringLiteral("sp1stPos"));
    // The ranges 10-40 and 50-80 do not overlap, so the second position is at least 10 ns after
    // the first.
    sp1stPos->setRange(10, 40);
    sp1stPos->setValue(kDefaultFirstNs);
    sp2ndPos = new QSpinBox(gbReference);
    sp2ndPos->setObjectName(QStringLiteral("sp2ndPos"));
    sp2ndPos->setRange(50, 80);
    sp2ndPos->setValue(kDefaultSecondNs);
    for (QSpinBox *position : {sp1stPos, sp2ndPos})
        position->setSuffix(QStringLiteral(" ns"));
    reference->addWidget(new QLabel(tr("1st Position"), gbReference), 0, 0);
    reference->addWidget(sp1stPos, 0, 1);
    reference->addWidget(new QLabel(tr("2nd Position"), gbReference), 1, 0);
    reference->addWidget(sp2ndPos, 1, 1);
    options->addWidget(gbReference);
    column->addWidget(groupBox);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *scroll = new QScrollArea(gbSimpleTrig);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *boxes = new QWidget(scroll);
    auto *simple = new QVBoxLayout(boxes);
    simple->setSpacing(2);
    // The box member is a reference to the dialog's own pointer, so creating a check box in the
    // loop sets ckStart and the others directly. QT_TR_NOOP only marks the text for translation;
    // tr() in the loop looks it up.
    const struct
    {
        QCheckBox *&box;
        const char *name;
        const char *text;
    } checks[] = {
        {ckStart, "ckStart", QT_TR_NOOP("Start of frame")},
        {ckEnd, "ckEnd", QT_TR_NOOP("End of frame")},
        {ckCommit, "ckCommit", QT_TR_NOOP("COMMIT_SYNC")},
        {ckSSD, "ckSSD", QT_TR_NOOP("SSD")},
        {ckBeacon, "ckBeacon", QT_TR_NOOP("BEACON")},
        {ckESDHB, "ckESDHB", QT_TR_NOOP("ESD HB")},
        {ckESDBRS, "ckESDBRS", QT_TR_NOOP("ESD BRS")},
        {ckESDJAB, "ckESDJAB", QT_TR_NOOP("ESD JAB")},
        {ckESDOK, "ckESDOK", QT_TR_NOOP("ESD OK")},
        {ckESDERR, "ckESDERR", QT_TR_NOOP("ESD ERR")},
        {ckPreambleError, "ckPreambleError", QT_TR_NOOP("Preamble Error")},
        {ckSymbolError, "ckSymbolError", QT_TR_NOOP("Symbol Error(NIT)")},
        {ckFrameError, "ckFrameError", QT_TR_NOOP("Frame Error")},
        {ckCRCError, "ckCRCError", QT_TR_NOOP("FCS Error")},
    };
    for (const auto &c : checks) {
        c.box = new QCheckBox(tr(c.text), boxes);
        c.box->setObjectName(QString::fromLatin1(c.name));
        simple->addWidget(c.box);
    }
    scroll->setWidget(boxes);
    (new QVBoxLayout(gbSimpleTrig))->addWidget(scroll);
    column->addWidget(gbSimpleTrig, 1);

    EndFamilyForm(frame);
}

// Pairs each event check box with the address of its flag in the current clause structure, so
// loading, storing and resetting share one list. The addresses hold only while that structure
// lives, which is why the list is built anew at each call. A new event needs an entry here as well
// as in BuildForm's table.
std::vector<std::pair<QCheckBox *, bool *>> XBaseT1S_Trigger::FlagBoxes() const
{
    XBaseT1S_ClauseStruct *f = ClauseStruct();
    return {{ckStart, &f->m_fStartOfFrame}, {ckEnd, &f->m_fEndOfFrame},       {ckCommit, &f->m_fCommitSync},
            {ckSSD, &f->m_fSsd},            {ckBeacon, &f->m_fBeacon},        {ckESDHB, &f->m_fEsdHb},
            {ckESDBRS, &f->m_fEsdBrs},      {ckESDJAB, &f->m_fEsdJab},        {ckESDOK, &f->m_fEsdOk},
            {ckESDERR, &f->m_fEsdErr},      {ckPreambleError, &f->m_fPreambleError},
            {ckSymbolError, &f->m_fSymbolError}, {ckFrameError, &f->m_fFrameError}, {ckCRCError, &f->m_fFcsError}};
}

// Copies the settings from the form to the clause structure when toRecord is true, and the other
// way when it is false. Both directions return true.
bool XBaseT1S_Trigger::ExchangeSettings(bool toRecord)
{
    XBaseT1S_ClauseStruct *family = ClauseStruct();
    // The analyser's capture clock runs at most at 250 MHz; the oscilloscope converts as it is.
    const bool capped = Layout() != ClauseDialogLayout::Scope;
    if (toRecord) {
        ExchangeClauses(true);
        family->m_u8Port = raAuxPort->isChecked() ? 1 : 0;
        family->SetSignalChannel(0, m_pDataPicker->value());
        for (const auto &[box, flag] : FlagBoxes())
            *flag = box->isChecked();
        // The maximum goes into the high four bits and the minimum into the low four: 6 and 1 give
        // 0x61.
        family->m_u8Preamble = uint8_t((spPreambleUpper->value() & 0x0F) << 4 | (spPreambleLower->value() & 0x0F));
        const uint64_t rate = family->m_Record.sampleRate;
        // One period serves both positions and the 100 ns count, so the three values belong to the
        // same sample clock.
        const int64_t period = SamplePeriodPs(rate, capped);
        family->m_u8FirstPos = PositionSamples(sp1stPos->value(), period);
        family->m_u8SecondPos = PositionSamples(sp2ndPos->value(), period);
        family->m_u8Samples100ns = SamplesIn100ns(period);
        // Kept in a byte, so a second position of 15 gives 16 and one of 255 wraps to 0.
        family->m_u8SecondPlusOne = uint8_t(family->m_u8SecondPos + 1);
        // This is the rate before any cap. Loading therefore cannot tell from it alone which
        // period was used and has to repeat the cap decision.
        family->m_u64EncodeRate = rate;
        // Comes last, when all the family's fields have their new values.
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Decodes first, because the widgets below are filled from the fields of the structure.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    (family->m_u8Port ? raAuxPort : raLAPort)->setChecked(true);
    // setChecked does not emit clicked, so the port slots do not run and the enabled state is
    // updated here.
    UpdatePortState();
    m_pDataPicker->setValue(family->GetSignalChannel(0));
    for (const auto &[box, flag] : FlagBoxes())
        box->setChecked(*flag);
    // The full range is opened first so that a limit left by an earlier maximum cannot cut the
    // loaded minimum. The last setRange brings back the rule that the minimum is not above the
    // maximum: a stored 0x24 ends with both at 2.
    spPreambleLower->setRange(1, 15);
    spPreambleUpper->setValue(family->m_u8Preamble >> 4);
    spPreambleLower->setValue(family->m_u8Preamble & 0x0F);
    spPreambleLower->setRange(1, spPreambleUpper->value());
    // The period the positions were converted with: the caller's rate decides the cap.
    const uint64_t callerRate = record ? record->sampleRate : family->m_Record.sampleRate;
    // At or above the capped rate the fixed period applies. Below it, or in the Scope layout, the
    // stored rate gives the period unchanged.
    const int64_t period = capped && callerRate >= kCappedSampleRate ? kCappedPeriodPs
                                                                      : SamplePeriodPs(family->m_u64EncodeRate, false);
    sp2ndPos->setValue(PositionNs(family->m_u8SecondPos, period));
    sp1stPos->setValue(PositionNs(family->m_u8FirstPos, period));
    return true;
}

// Writes a reset record that uses the form's current positions, not the default 20 and 60 ns. A
// null target is ignored.
void XBaseT1S_Trigger::ResetRecord(ClauseTrigRecord *target, bool port)
{
    if (!target)
        return;
    WriteResetRecord(*target, sp1stPos->value(), sp2ndPos->value());
    // Written after WriteResetRecord, so the reset cannot overwrite the port choice.
    RecordBytes(*target)[kPortOffset] = port ? 1 : 0;
}

// Does nothing in the Scope layout or for a null target. Only the first channel is used, and a
// null channel list means channel 0.
void XBaseT1S_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int)
{
    if (!target || Layout() == ClauseDialogLayout::Scope)
        return;
    WriteResetRecord(*target, sp1stPos->value(), sp2ndPos->value());
    WriteAt<int32_t>(*target, kChannelOffset, channels ? channels[0] : 0);
    // Sets bit 0 and leaves the other capture flags as they are.
    target->captureFlags |= 1u;
}

// Answers from the clause structure and not from the radio buttons, so a changed button counts
// only after ExchangeSettings has stored it. Without a clause the answer is false.
bool XBaseT1S_Trigger::IsPortMapping()
{
    return clause && ClauseStruct()->m_u8Port != 0;
}

void XBaseT1S_Trigger::UpdatePortState()
{
    const bool la = raLAPort->isChecked();
    spData->setEnabled(la);
    lbData->setEnabled(la);
}

// Puts the widgets back to their defaults. The event flags in the clause structure stay as they
// are until ExchangeSettings stores the cleared boxes.
void XBaseT1S_Trigger::ApplyDefaults()
{
    ResetClauses();
    raLAPort->setChecked(true);
    spData->setValue(0);
    UpdatePortState();
    for (const auto &entry : FlagBoxes())
        entry.first->setChecked(false);
    // The range is set directly because the maximum's slot does not run when that box already
    // shows 6.
    spPreambleLower->setRange(1, kDefaultPreambleMax);
    spPreambleLower->setValue(kDefaultPreambleMin);
    spPreambleUpper->setValue(kDefaultPreambleMax);
    sp1stPos->setValue(kDefaultFirstNs);
    sp2ndPos->setValue(kDefaultSecondNs);
}

// The clicked signal comes from a user's click and not from setChecked, so ExchangeSettings and
// ApplyDefaults call UpdatePortState themselves.
void XBaseT1S_Trigger::on_raAuxPort_clicked(bool)
{
    UpdatePortState();
}

void XBaseT1S_Trigger::on_raLAPort_clicked(bool)
{
    UpdatePortState();
}

// Keeps the minimum from passing the maximum. Lowering the maximum from 6 to 3 with a minimum of 5
// moves the minimum to 3 and its range to 1-3; raising the maximum widens the range and leaves the
// minimum alone.
void XBaseT1S_Trigger::on_spPreambleUpper_valueChanged(int value)
{
    if (spPreambleLower->value() > value)
        spPreambleLower->setValue(value);
    spPreambleLower->setRange(1, value);
}
