/*
 * Presents the LIN trigger settings and carries them between the widgets, the clause structure and
 * the trigger record. The constructor builds the form, attaches the clause structure and then
 * fills the lists; ExchangeSettings moves the values in either direction, and AcceptSettings turns
 * down a bit rate that the timing fields cannot hold. The chosen LIN version is also copied into
 * the conditions, whose editors depend on it. ResetRecord, UpdateTiming and the static
 * MakeDefaultRecord work on a record directly, without the widgets, and share WriteBitTiming for
 * the samples per bit.
 */
#include "core/triggers/protocol/lin/LIN_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/text/ValueParse.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/PAParamOffsets.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/lin/LIN_ClauseStruct.h"
#include "core/triggers/protocol/lin/LIN_TrigObj.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::lin;

namespace {

constexpr int kLinConditions = 8;
constexpr int kLinScopeExtraWidth = 40;
constexpr int32_t kLinVersion13 = 2;   // the LIN module's "LIN 1.3"

const kit::FamilyDescriptor &LinFamily()
{
    // The span of 152 bytes from offset 340 is the eight condition entries of 19 bytes each. Being
    // a function static, the descriptor is built at first use and the returned reference stays
    // valid.
    static const kit::FamilyDescriptor family{kFwBlockSize, {kChannelOffset}, {0}, {{332, 8}, {340, 152}}};
    return family;
}

} // namespace

void LIN_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // The factory is kept per dialog class, and the constructor hands it to the base class, so it
    // has to be set before a dialog is built.
    FamilyPickerFactory<LIN_Trigger>() = std::move(factory);
}

LIN_Trigger::LIN_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, kLinScopeExtraWidth, FamilyPickerFactory<LIN_Trigger>())
    , m_iChannelCount(channelCount)
{
    // The order matters: the channel box needs groupBox_3 and its row from BuildForm, and the
    // version list is filled only after the clause structure exists, since a change of its index
    // reaches the conditions.
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<LIN_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(LinFamily());

    // m_pChannel is the box whose value ExchangeSettings stores and loads; spCH stays hidden
    // beside it.
    m_pChannel = CreateChannelBox(groupBox_3, m_iChannelCount);
    spCH->setRange(0, kit::LastChannel(m_iChannelCount));
    spCH->hide();
    m_pChannelRow->addWidget(m_pChannel);

    for (const char *rate : {"300", "600", "1200", "2400", "4800", "9600", "10400", "19200", "20000"})
        cbDataRate->addItem(QString::fromLatin1(rate));
    cbLinVersion->addItems({QStringLiteral("LIN 1.3"), QStringLiteral("LIN 2.2/2.1")});

    PlaceFamilyDiagram(kLinConditions);
    // The base class gets a callback instead of a value, so the flag is read from the clause
    // structure at the moment of the call.
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
}

LIN_Trigger::~LIN_Trigger() = default;

LIN_ClauseStruct *LIN_Trigger::ClauseStruct() const
{
    return static_cast<LIN_ClauseStruct *>(clause.get());
}

void LIN_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("LIN_Trigger"));
    setWindowTitle(QString());
    QVBoxLayout *column = frame.column;

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    m_pChannelRow = new QHBoxLayout(groupBox_3);
    lbCH = new QLabel(tr("CH"), groupBox_3);
    lbCH->setObjectName(QStringLiteral("lbCH"));
    spCH = new QSpinBox(groupBox_3);
    spCH->setObjectName(QStringLiteral("spCH"));
    m_pChannelRow->addWidget(lbCH);
    m_pChannelRow->addWidget(spCH);
    column->addWidget(groupBox_3);

    auto *rateBox = new QGroupBox(tr("Data Rate"), this);
    auto *rateRow = new QHBoxLayout(rateBox);
    cbDataRate = new QComboBox(rateBox);
    cbDataRate->setObjectName(QStringLiteral("cbDataRate"));
    cbDataRate->setEditable(true);
    // The nine preset rates leave one free place, so Qt can add one typed rate to the list on
    // Enter and then adds no more.
    cbDataRate->setMaxCount(10);
    cbDataRate->setFont(QFont(QStringLiteral("Arial"), 9));
    rateRow->addWidget(cbDataRate);
    rateRow->addWidget(new QLabel(tr("bps"), rateBox));
    column->addWidget(rateBox);

    cbLinVersion = new QComboBox(this);
    cbLinVersion->setObjectName(QStringLiteral("cbLinVersion"));
    column->addWidget(cbLinVersion);

    // Takes the addresses of the member pointers so that it can fill them in. The captions are
    // walked in step with the boxes, so both lists need the same order and there must be a caption
    // for each box.
    auto checks = [](QGroupBox *box, const std::initializer_list<std::pair<QCheckBox **, const char *>> &list,
                     const std::initializer_list<QString> &texts) {
        auto *layout = new QVBoxLayout(box);
        auto text = texts.begin();
        for (const auto &[check, name] : list) {
            *check = new QCheckBox(*text++, box);
            (*check)->setObjectName(QLatin1String(name));
            layout->addWidget(*check);
        }
    };
    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    checks(gbSimpleTrig,
           {{&ckStartFrame, "ckStartFrame"}, {&ckEndFrame, "ckEndFrame"}, {&ckDataFrame, "ckDataFrame"},
            {&ckWakeUpFrame, "ckWakeUpFrame"}, {&ckSyncFrame, "ckSyncFrame"}},
           {tr("Start of frame"), tr("End of frame"), tr("Data frame"), tr("Wake up frame"), tr("Sync frame")});
    column->addWidget(gbSimpleTrig);

    auto *errors = new QGroupBox(tr("Error Trigger"), this);
    checks(errors,
           {{&ckSyncError, "ckSyncError"}, {&ckParityError, "ckParityError"}, {&ckStopError, "ckStopError"},
            {&ckChkSumError, "ckChkSumError"}},
           {tr("Sync error"), tr("Parity error"), tr("Stop bit error"), tr("Checksum error")});
    column->addWidget(errors);

    auto *checksum = new QGroupBox(tr("Checksum mode"), this);
    auto *checksumRow = new QHBoxLayout(checksum);
    raClassic = new QRadioButton(tr("Classic"), checksum);
    raClassic->setObjectName(QStringLiteral("raClassic"));
    raEnhanced = new QRadioButton(tr("Enhanced"), checksum);
    raEnhanced->setObjectName(QStringLiteral("raEnhanced"));
    checksumRow->addWidget(raClassic);
    checksumRow->addWidget(raEnhanced);
    column->addWidget(checksum);

    EndFamilyForm(frame);
}

uint32_t LIN_Trigger::BitRateFromText() const
{
    // A suffix is applied by the parser, so "19.2k" gives 19200, and a fraction left after that is
    // cut off.
    const double value = ParseValueWithPrefix(cbDataRate->currentText());
    // The bound keeps the conversion to a 64-bit integer defined, as that type ends near 9.22e18.
    // Beyond it, or for a value that is not finite, the rate is 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return uint32_t(uint64_t(int64_t(value)));
}

bool LIN_Trigger::AcceptSettings()
{
    uint64_t full, half;
    // At 200 MHz, 300 bit/s needs about 666667 samples per bit, more than the 524287 that 19 bits
    // hold, and is refused; at 100 MHz it needs 333333 and passes. The half-bit count is not
    // needed for the decision.
    BitTiming(WorkingRecord()->sampleRate, BitRateFromText(), full, half);
    if (full <= kMaxSamples)
        return true;
    QMessageBox box(QMessageBox::Warning, tr("LIN Trigger"),
                    tr("The data rate %1 bit/s is too low for the sample rate: a bit may last at most %2 samples.")
                        .arg(BitRateFromText())
                        .arg(kMaxSamples),
                    QMessageBox::Ok, this);
    // Shown through the modal dialog seam, so a test can answer the message without a user.
    modalDialogs().execMessageBox(box);
    return false;
}

bool LIN_Trigger::ExchangeSettings(bool toRecord)
{
    LIN_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(0, m_pChannel->value());
        family->m_u32BitRate = BitRateFromText();
        uint8_t a = 0;
        int bit = 0;
        // The order of this list is the bit order of the options byte, not the order on the form:
        // sync frame is bit 2 and parity error bit 6, so those two alone give 0x44. The loading
        // loop below must use the same order.
        for (QCheckBox *box : {ckStartFrame, ckEndFrame, ckSyncFrame, ckDataFrame, ckWakeUpFrame, ckSyncError,
                               ckParityError, ckChkSumError})
            a |= uint8_t((box->isChecked() ? 1u : 0u) << bit++);
        family->m_u8OptionsA = a;
        family->m_u8OptionsB = uint8_t((ckStopError->isChecked() ? opt::kStopError : 0) |
                                       (raEnhanced->isChecked() ? opt::kEnhanced : 0));
        family->m_fLin2x = cbLinVersion->currentIndex() == 1;
        // Comes last because it encodes the members set above; a value assigned after it would
        // miss the record.
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    // Decoding fills the family's members and its conditions, and only then can the editors be
    // updated from them.
    family->EncodeProtocol(false);
    for (int n = 0; n < kEventObjectCount; ++n)
        family->GetObject(n)->UpdateEditor();
    ExchangeClauses(false);
    m_pChannel->setValue(family->GetSignalChannel(0));
    int bit = 0;
    for (QCheckBox *box : {ckStartFrame, ckEndFrame, ckSyncFrame, ckDataFrame, ckWakeUpFrame, ckSyncError,
                           ckParityError, ckChkSumError})
        box->setChecked((family->m_u8OptionsA >> bit++) & 1u);
    ckStopError->setChecked(family->m_u8OptionsB & opt::kStopError);
    const bool lin2x = family->m_fLin2x;
    cbLinVersion->setCurrentIndex(lin2x ? 1 : 0);
    // Called directly because setCurrentIndex sends no signal when the index stays the same, and
    // the conditions would then keep their old version flag.
    on_cbLinVersion_currentIndexChanged(cbLinVersion->currentIndex());
    (family->m_u8OptionsB & opt::kEnhanced ? raEnhanced : raClassic)->setChecked(true);
    // The rate is shown as plain bits per second, so a rate typed as "19.2k" comes back as
    // "19200".
    cbDataRate->setEditText(QString::number(family->m_u32BitRate));
    return true;
}

void LIN_Trigger::on_cbLinVersion_currentIndexChanged(int index)
{
    // The version box can signal before the clause structure is attached; there are no conditions
    // to tell at that point.
    if (!clause)
        return;
    for (int n = 0; n < kEventObjectCount; ++n) {
        LIN_TrigObj *condition = ClauseStruct()->Condition(n);
        condition->m_fLin2x = index == 1;
        condition->RefreshEditor();
    }
}

void LIN_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    // The sample rate is saved before the record is cleared and put back afterwards, since the bit
    // timing below is computed from it.
    const uint64_t rate = target->sampleRate;
    ClearWithMark(*target);
    target->sampleRate = rate;
    kit::RecordView view(*target);
    view.SetI32(kChannelOffset, 0);
    WriteBitTiming(*target, rate, kResetBitRate);
    view.SetBit(kFramesOffset, 5, true);
}

void LIN_Trigger::UpdateTiming()
{
    UpdateTiming(record);
}

void LIN_Trigger::UpdateTiming(ClauseTrigRecord *target)
{
    // Uses the bit rate already stored in the record with its present sample rate. For 19200 bit/s
    // the samples per bit go from 10417 at 200 MHz to 5208 at 100 MHz.
    if (target)
        WriteBitTiming(*target, target->sampleRate, kit::RecordView(*target).U32(kBitRateOffset));
}

void LIN_Trigger::MakeDefaultRecord(ClauseTrigRecord *)
{
    // The default needs the protocol analyser's channel and bit rate: see the static form.
}

void LIN_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate,
                                    const uint8_t *params, int32_t paramLength)
{
    if (!target)
        return;
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetBit(kFramesOffset, 5, true);
    const uint32_t rate = uint32_t(bitRate);
    // The timing is made for the fixed default rate and not for the record's own sampleRate;
    // encodeSampleRate below records which rate was used.
    WriteBitTiming(*target, kDefaultRecordRate, rate);
    // The channel is cut to 16 bits, and without a channel list it is 0.
    view.SetI32(kChannelOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    // Without parameters, or with a block that is too short, the version stays 0, which differs
    // from kLinVersion13 and so selects LIN 2.x. The copy by memcpy avoids any demand on the
    // alignment of the block.
    int32_t version = 0;
    if (params && paramLength >= paparam::kLinMinLength)
        std::memcpy(&version, params + paparam::kLinVersion, 4);
    view.SetBit(kErrorsOffset, 5, version != kLinVersion13);
    view.SetU32(kBitRateOffset, rate);
    target->encodeSampleRate = kDefaultRecordRate;
}

void LIN_Trigger::ApplyDefaults()
{
    // The LIN version is not among the defaults, so the current choice survives this call.
    cbDataRate->setEditText(QStringLiteral("9600"));
    raClassic->setChecked(true);
    m_pChannel->setValue(0);
    for (QCheckBox *box : {ckStartFrame, ckEndFrame, ckDataFrame, ckWakeUpFrame, ckSyncFrame, ckSyncError,
                           ckParityError, ckStopError, ckChkSumError})
        box->setChecked(false);
    ResetClauses();
}
