/*
 * Builds the dialog's form, moves settings between its controls and the clause structure, and
 * fills reset and default records. The constructor creates the controls before it installs the
 * clause structure and the family descriptor, then adds the channel pickers and finishes
 * construction. After that ExchangeSettings links the two sides: with true it copies the controls
 * into the structure and stores the encoded result, with false it decodes first and then fills the
 * controls. ResetRecord and MakeDefaultRecord work on a record passed in and touch no control.
 */
#include "core/triggers/protocol/bissc/BissC_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/bissc/BissC_ClauseStruct.h"
#include "core/triggers/protocol/bissc/BissC_TrigObj.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

namespace {

constexpr uint64_t kDefaultRecordRate = 200000000;
// Two microseconds at 50 MHz are 100 samples, the value of kResetTwoMicros, so the two constants
// have to change together.
constexpr uint64_t kResetTimingRate = 50000000;
constexpr uint8_t kDefaultDataLength = 12;
constexpr uint16_t kDefaultTwoMicros = 400;   // at the default record's 200 MHz
constexpr uint16_t kResetTwoMicros = 100;
constexpr int kScopeExtraWidth = 120;         // the condition editor is wider than the diagram's area

// MA and SLO go into the header, always through the remap: channels 32-35 are none on the
// analyser's second bank, and the widget mode moves the first bank. The constant with the
// options, then the entries, follow the program.
const kit::FamilyDescriptor &BissCFamily()
{
    static const kit::FamilyDescriptor family{
        BissC_Trigger::kFwBlockSize,
        {kMaOffset, kSloOffset},
        {0, 1},
        {{kConstantOffset, kOptionBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}},
        -1,
        nullptr,
        true,
    };
    return family;
}

} // namespace

// A channel count below 1 is raised to 1, so the largest channel, count - 1, cannot fall below 0:
// 16 gives 0 to 15, and 0 gives 0 to 0.
BissC_Trigger::BissC_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ConditionTriggerDialog(callerRecord, parent, layout, kScopeExtraWidth)
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<BissC_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(BissCFamily(), true);

    m_pMaPicker = CreateChannelBox(gbChannel, m_iChannelCount);
    m_pSloPicker = CreateChannelBox(gbChannel, m_iChannelCount);
    // These two spin boxes are hidden below and stay in column 2 of the grid; the pickers in
    // column 1 hold the channels that ExchangeSettings reads and writes.
    spMA->setRange(0, m_iChannelCount - 1);
    spSLO->setRange(0, m_iChannelCount - 1);
    cbType->addItem(tr("CDM"), 0);
    cbType->addItem(tr("CDS"), 1);
    spMA->hide();
    spSLO->hide();
    // The cast is not checked at run time and relies on BuildForm having given gbChannel a
    // QGridLayout.
    auto *grid = static_cast<QGridLayout *>(gbChannel->layout());
    grid->addWidget(m_pMaPicker, 0, 1);
    grid->addWidget(m_pSloPicker, 1, 1);

    PlaceFamilyDiagram(kEventObjectCount);

    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
}

BissC_Trigger::~BissC_Trigger() = default;

void BissC_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("BissC_Trigger"));
    QVBoxLayout *column = frame.column;

    gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    auto *channels = new QGridLayout(gbChannel);
    lbMA = new QLabel(tr("MA"), gbChannel);
    lbMA->setObjectName(QStringLiteral("lbMA"));
    lbSLO = new QLabel(tr("SLO"), gbChannel);
    lbSLO->setObjectName(QStringLiteral("lbSLO"));
    spMA = new QSpinBox(gbChannel);
    spMA->setObjectName(QStringLiteral("spMA"));
    spSLO = new QSpinBox(gbChannel);
    spSLO->setObjectName(QStringLiteral("spSLO"));
    channels->addWidget(lbMA, 0, 0);
    channels->addWidget(lbSLO, 1, 0);
    channels->addWidget(spMA, 0, 2);
    channels->addWidget(spSLO, 1, 2);
    column->addWidget(gbChannel);

    gbOption = new QGroupBox(tr("Option"), this);
    gbOption->setObjectName(QStringLiteral("gbOption"));
    auto *options = new QGridLayout(gbOption);
    label = new QLabel(tr("Serial data length"), gbOption);
    label->setObjectName(QStringLiteral("label"));
    leBitLength = new QLineEdit(gbOption);
    leBitLength->setObjectName(QStringLiteral("leBitLength"));
    label_2 = new QLabel(tr("Type of data"), gbOption);
    label_2->setObjectName(QStringLiteral("label_2"));
    cbType = new QComboBox(gbOption);
    // The slot on_cbType_currentIndexChanged follows Qt's pattern for connection by name, which
    // looks for this object name, so renaming one means renaming both.
    cbType->setObjectName(QStringLiteral("cbType"));
    options->addWidget(label, 0, 0);
    options->addWidget(leBitLength, 0, 1);
    options->addWidget(label_2, 1, 0);
    options->addWidget(cbType, 1, 1);
    column->addWidget(gbOption);

    gbSimpleTrig = kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                              {{&ckStartFrame, "ckStartFrame", QT_TR_NOOP("Start of frame")},
                                               {&ckEndFrame, "ckEndFrame", QT_TR_NOOP("Stop of frame")}});
    groupBox_4 = kit::AddCheckGroup(this, column, tr("Error Trigger"), "groupBox_4",
                                    {{&ckCRC6Err, "ckCRC6Err", QT_TR_NOOP("CRC6 Error")},
                                     {&ckCRC4Err, "ckCRC4Err", QT_TR_NOOP("CRC4 Error")}});

    EndFamilyForm(frame);
}

// Both directions return true; bad text in a control is turned into a stored value instead of
// being reported.
bool BissC_Trigger::ExchangeSettings(bool toRecord)
{
    BissC_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(BissC_ClauseStruct::kSignalMa, m_pMaPicker->value());
        family->SetSignalChannel(BissC_ClauseStruct::kSignalSlo, m_pSloPicker->value());
        family->m_fStartFrame = ckStartFrame->isChecked();
        family->m_fStopFrame = ckEndFrame->isChecked();
        family->m_fCrc6Error = ckCRC6Err->isChecked();
        family->m_fCrc4Error = ckCRC4Err->isChecked();
        // The text must be a whole decimal number, with blanks around it ignored: " 40 " gives 40,
        // while "abc" and an empty field give 0. The range is not checked here, so 300 reaches the
        // structure as 300.
        bool number = false;
        const int length = leBitLength->text().trimmed().toInt(&number, 10);
        family->m_iDataLength = number ? length : 0;
        // An empty selection has index -1, which would turn into 255 in eight bits without the
        // lower limit of 0.
        family->m_u8DataType = uint8_t(std::max(0, cbType->currentIndex()));
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Decoding comes first because the controls below are filled from the fields it sets.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    m_pMaPicker->setValue(family->GetSignalChannel(BissC_ClauseStruct::kSignalMa));
    m_pSloPicker->setValue(family->GetSignalChannel(BissC_ClauseStruct::kSignalSlo));
    ckStartFrame->setChecked(family->m_fStartFrame);
    ckEndFrame->setChecked(family->m_fStopFrame);
    ckCRC6Err->setChecked(family->m_fCrc6Error);
    ckCRC4Err->setChecked(family->m_fCrc4Error);
    cbType->setCurrentIndex(family->m_u8DataType == 1 ? 1 : 0);
    leBitLength->setText(QString::number(family->m_iDataLength));
    return true;
}

void BissC_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    const uint64_t rate = target->sampleRate;
    ClearWithMark(*target);
    target->sampleRate = rate;
    kit::RecordView view(*target);
    view.SetU8(kFrameOffset, uint8_t(view.U8(kFrameOffset) | kStartOfFrame));
    view.SetU8(kErrorOffset, uint8_t(view.U8(kErrorOffset) | kErrorAlways));
    view.SetI32(kMaOffset, 0);
    view.SetI32(kSloOffset, 1);
    // The timing is set for 50 MHz whatever rate was kept: a record at 200 MHz keeps that rate but
    // gets 100 samples and an encodeSampleRate of 50 MHz.
    view.SetU16(kTwoMicrosOffset, kResetTwoMicros);
    view.SetU16(kConstantOffset, kConstant);
    view.SetU8(kLengthOffset, kDefaultDataLength);
    target->encodeSampleRate = kResetTimingRate;
}

void BissC_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    if (Layout() == ClauseDialogLayout::Scope)
        return;
    MakeDefaultRecord(target, nullptr);
}

// Unlike ResetRecord, this replaces the record's own rate and does not set kErrorAlways. A
// non-null channels must point to two values, MA first; they are stored without a range check.
void BissC_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t channels[2])
{
    if (!target)
        return;
    ClearWithMark(*target);
    target->sampleRate = kDefaultRecordRate;
    target->encodeSampleRate = kDefaultRecordRate;
    kit::RecordView view(*target);
    view.SetU8(kFrameOffset, uint8_t(view.U8(kFrameOffset) | kStartOfFrame));
    view.SetI32(kMaOffset, channels ? channels[0] : 0);
    view.SetI32(kSloOffset, channels ? channels[1] : 1);
    view.SetU8(kLengthOffset, kDefaultDataLength);
    view.SetU16(kTwoMicrosOffset, kDefaultTwoMicros);
    view.SetU16(kConstantOffset, kConstant);
}

void BissC_Trigger::ApplyDefaults()
{
    // Start of frame is cleared here although ResetRecord and MakeDefaultRecord set kStartOfFrame,
    // so the dialog's defaults and a freshly made record differ in this setting.
    for (QCheckBox *box : {ckStartFrame, ckEndFrame, ckCRC6Err, ckCRC4Err})
        box->setChecked(false);
    leBitLength->setText(QStringLiteral("12"));
    cbType->setCurrentIndex(0);
    m_pMaPicker->setValue(0);
    m_pSloPicker->setValue(1);
    ResetClauses();
}

// Passes the type on to the conditions, whose editors enable and clear their groups by it. Index
// -1 means no selection in Qt and changes nothing; the null test covers a call made while there is
// no clause structure.
void BissC_Trigger::on_cbType_currentIndexChanged(int index)
{
    BissC_ClauseStruct *family = ClauseStruct();
    if (!family || index < 0)
        return;
    for (int n = 0; n < kEventObjectCount; ++n)
        family->Condition(n)->SetDataType(index);
}
