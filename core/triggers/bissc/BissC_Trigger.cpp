/*
 * Edits a BiSS-C trigger in a dialog and turns its record into the block for the firmware. The
 * constructor builds the form, installs the clause structure, and loads the record into the
 * widgets, or defaults if the record is not valid. ExchangeSettings moves values both ways between
 * widgets and structure, and the OK slot has the record rebuilt before the dialog closes.
 * BuildFwBlock, ResetRecord and the MakeDefaultRecord pair work on records directly, at byte
 * offsets, and do not look at the widgets.
 */
#include "core/triggers/bissc/BissC_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/bissc/BissC_ClauseStruct.h"
#include "core/triggers/bissc/BissC_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

namespace {

constexpr uint64_t kDefaultRecordRate = 200000000;
constexpr uint64_t kResetTimingRate = 50000000;
constexpr uint8_t kDefaultDataLength = 12;
constexpr uint16_t kDefaultTwoMicros = 400;   // at the default record's 200 MHz
// The same two microseconds at the reset timing rate: 50 MHz x 2 us = 100 samples, against 200 MHz
// x 2 us = 400 above.
constexpr uint16_t kResetTwoMicros = 100;
constexpr int kScopeExtraWidth = 120;         // the condition editor is wider than the diagram's area

QSpinBox *CreatePicker(QWidget *parent)
{
    return MakeChannelPicker(FamilyPickerFactory<BissC_Trigger>(), parent);
}

// Copies the bytes instead of casting the pointer, so the offset needs no alignment. The caller
// must keep offset + 4 within the record.
int32_t ChannelAt(const ClauseTrigRecord &record, int offset)
{
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(record) + offset, 4);
    return channel;
}

void PutChannel(ClauseTrigRecord &record, int offset, int32_t channel)
{
    std::memcpy(RecordBytes(record) + offset, &channel, 4);
}

void PutWord(ClauseTrigRecord &record, int offset, uint16_t word)
{
    std::memcpy(RecordBytes(record) + offset, &word, 2);
}

} // namespace

// The factory is shared by all dialogs of this family and used in their constructor, so it has to
// be set before a dialog is made; open dialogs keep the pickers they have.
void BissC_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<BissC_Trigger>() = std::move(factory);
}

BissC_Trigger::BissC_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : VirtualClauseTrig_UI(callerRecord, parent, layout, layout == ClauseDialogLayout::Scope ? kScopeExtraWidth : 0)
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Must come before the diagram is placed and the settings are loaded, as both go through
    // ClauseStruct().
    SetClause(std::make_unique<BissC_ClauseStruct>(callerRecord));

    m_pMaPicker = CreatePicker(gbChannel);
    m_pSloPicker = CreatePicker(gbChannel);
    spMA->setRange(0, m_iChannelCount - 1);
    spSLO->setRange(0, m_iChannelCount - 1);
    // Filled before the slots are connected, so the jump of the index from -1 to 0 does not reach
    // on_cbType_currentIndexChanged. Item positions equal the data type values: 0 is CDM, 1 is
    // CDS.
    cbType->addItem(tr("CDM"), 0);
    cbType->addItem(tr("CDS"), 1);
    // The plain spin boxes stay hidden in column 2; the pickers placed in column 1 are what the
    // user sees and what ExchangeSettings reads.
    spMA->hide();
    spSLO->hide();
    auto *grid = static_cast<QGridLayout *>(gbChannel->layout());
    const QFont pickerFont(QStringLiteral("Arial"), 9);
    int row = 0;
    // The order of this list gives the rows, MA in 0 and SLO in 1, to match the labels that
    // BuildForm put there.
    for (QSpinBox *picker : {m_pMaPicker, m_pSloPicker}) {
        picker->setFont(pickerFont);
        picker->setRange(0, m_iChannelCount - 1);
        grid->addWidget(picker, row++, 1);
    }

    PlaceDiagramInBox(*this, gbClauseTrig, kEventObjectCount, ClauseStruct()->GetObject(0)->Editor()->sizeHint());
    SetOkButton(clause.get(), bnOK);

    // Connects the on_<object name>_<signal> slots, so it needs the finished form with its object
    // names. It comes before the load, so that a data type set from the record is passed on to the
    // conditions.
    QMetaObject::connectSlotsByName(this);
    ExchangeSettings(false);
    // Checked after the load: a record that did not give valid settings is replaced by the
    // defaults on screen.
    if (!ClauseStruct()->m_fValid)
        on_bnDefault_clicked();
}

BissC_Trigger::~BissC_Trigger() = default;

BissC_ClauseStruct *BissC_Trigger::ClauseStruct() const
{
    // The cast rests on the constructor, which hands SetClause this very type. The result is null
    // while no clause structure is installed.
    return static_cast<BissC_ClauseStruct *>(clause.get());
}

// The groups go into the column between BeginClauseForm and EndClauseForm, which adds the clause
// box and the buttons. Renaming an object that has an on_ slot would silently cut its connection.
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
    cbType->setObjectName(QStringLiteral("cbType"));
    options->addWidget(label, 0, 0);
    options->addWidget(leBitLength, 0, 1);
    options->addWidget(label_2, 1, 0);
    options->addWidget(cbType, 1, 1);
    column->addWidget(gbOption);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setCheckable(false);
    auto *simple = new QVBoxLayout(gbSimpleTrig);
    ckStartFrame = new QCheckBox(tr("Start of frame"), gbSimpleTrig);
    ckStartFrame->setObjectName(QStringLiteral("ckStartFrame"));
    ckEndFrame = new QCheckBox(tr("Stop of frame"), gbSimpleTrig);
    ckEndFrame->setObjectName(QStringLiteral("ckEndFrame"));
    simple->addWidget(ckStartFrame);
    simple->addWidget(ckEndFrame);
    column->addWidget(gbSimpleTrig);

    groupBox_4 = new QGroupBox(tr("Error Trigger"), this);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    auto *errors = new QVBoxLayout(groupBox_4);
    ckCRC6Err = new QCheckBox(tr("CRC6 Error"), groupBox_4);
    ckCRC6Err->setObjectName(QStringLiteral("ckCRC6Err"));
    ckCRC4Err = new QCheckBox(tr("CRC4 Error"), groupBox_4);
    ckCRC4Err->setObjectName(QStringLiteral("ckCRC4Err"));
    errors->addWidget(ckCRC6Err);
    errors->addWidget(ckCRC4Err);
    column->addWidget(groupBox_4);

    const ClauseFormEnd end = EndClauseForm(this, staticMetaObject, frame);
    gbClauseTrig = end.gbClauseTrig;
    bnDefault = end.buttons.bnDefault;
    bnOK = end.buttons.bnOK;
    bnCancel = end.buttons.bnCancel;
}

bool BissC_Trigger::eventFilter(QObject *watched, QEvent *event)
{
    // The diagram follows the resize first; whether the event is swallowed is left to the base
    // class.
    FollowDiagramResize(*this, gbClauseTrig, watched, event);
    return VirtualClauseTrig_UI::eventFilter(watched, event);
}

void BissC_Trigger::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

// With toRecord the widgets are read into the clause structure and stored; without it the
// structure is decoded and shown. The result is true in both directions, so it says nothing about
// the input.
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
        bool number = false;
        const int length = leBitLength->text().trimmed().toInt(&number, 10);
        // Text that is not a whole decimal number is stored as length 0: " 12 " gives 12, "12a"
        // gives 0.
        family->m_iDataLength = number ? length : 0;
        // An index of -1, when nothing is selected, becomes 0, since it would turn into 255 in the
        // unsigned byte.
        family->m_u8DataType = uint8_t(std::max(0, cbType->currentIndex()));
        // Comes last, because it stores the fields set above.
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Has to come before the widgets are filled, as they are set from the structure's fields.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    m_pMaPicker->setValue(family->GetSignalChannel(BissC_ClauseStruct::kSignalMa));
    m_pSloPicker->setValue(family->GetSignalChannel(BissC_ClauseStruct::kSignalSlo));
    ckStartFrame->setChecked(family->m_fStartFrame);
    ckEndFrame->setChecked(family->m_fStopFrame);
    ckCRC6Err->setChecked(family->m_fCrc6Error);
    ckCRC4Err->setChecked(family->m_fCrc4Error);
    // A stored type other than 1 is shown as CDM.
    cbType->setCurrentIndex(family->m_u8DataType == 1 ? 1 : 0);
    leBitLength->setText(QString::number(family->m_iDataLength));
    return true;
}

// Reads the channels from the stored record, or from the working record if there is none, and not
// from the pickers, so a change on screen shows up here only once it has been stored.
QList<int> BissC_Trigger::GetUsedChannels()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    return {ChannelAt(source, kMaOffset), ChannelAt(source, kSloOffset)};
}

// Lays out, one after the other, the header with the two mapped channels, the packed clause
// program, the option bytes and one entry per event object. The caller owns the block.
std::unique_ptr<uint8_t[]> BissC_Trigger::BuildFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
    std::memset(block.get(), 0, kFwBlockSize);
    // Without a record the caller still gets a block of full size, filled with zeros.
    if (!record)
        return block;
    const uint8_t *bytes = RecordBytes(*record);
    const int32_t ma = ChannelAt(*record, kMaOffset);
    const int32_t slo = ChannelAt(*record, kSloOffset);
    // Channels 32-35 are none on the analyser's second bank; the widget mode moves the first bank.
    block[kProtocolFwChannelMapOffset] = uint8_t(RemapTrigChannel(ma, true, mode));
    block[kProtocolFwChannelMapOffset + 1] = uint8_t(RemapTrigChannel(slo, true, mode));
    uint8_t *out = block.get() + kProtocolFwHeaderSize;
    PackClauseRecord(&record->program, out);
    // Advances by the packed size, not by the size of the program in the record; the parts that
    // follow depend on it.
    out += kPackedClauseProgramSize;
    std::memcpy(out, bytes + kConstantOffset, kOptionBytes);
    out += kOptionBytes;
    std::memcpy(out, bytes + kEntryOffset, size_t(kEntrySize) * kEventObjectCount);
    // Outside the scope layout the channels are also remembered, as they stand in the record and
    // without the remapping used for the block.
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = {ma, slo};
    return block;
}

void BissC_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    // Saved across the clearing, so that a reset keeps the caller's sample rate; the timing rate
    // is set to 50 MHz regardless.
    const uint64_t rate = target->sampleRate;
    ClearWithMark(*target);
    target->sampleRate = rate;
    uint8_t *bytes = RecordBytes(*target);
    bytes[kFrameOffset] |= kStartOfFrame;
    bytes[kErrorOffset] |= kErrorAlways;
    PutChannel(*target, kMaOffset, 0);
    PutChannel(*target, kSloOffset, 1);
    // The count belongs to the timing rate set below: 100 samples at 50 MHz. Changing one means
    // changing the other.
    PutWord(*target, kTwoMicrosOffset, kResetTwoMicros);
    PutWord(*target, kConstantOffset, kConstant);
    bytes[kLengthOffset] = kDefaultDataLength;
    target->encodeSampleRate = kResetTimingRate;
}

void BissC_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    // In the scope layout the record is left untouched; a caller there can use the overload with
    // channels.
    if (Layout() == ClauseDialogLayout::Scope)
        return;
    MakeDefaultRecord(target, nullptr);
}

// Unlike ResetRecord, this sets both rates to 200 MHz and so stores 400 for the two microseconds.
// A channel array must hold MA first and SLO second; null means channels 0 and 1.
void BissC_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t channels[2])
{
    if (!target)
        return;
    ClearWithMark(*target);
    target->sampleRate = kDefaultRecordRate;
    target->encodeSampleRate = kDefaultRecordRate;
    uint8_t *bytes = RecordBytes(*target);
    bytes[kFrameOffset] |= kStartOfFrame;
    PutChannel(*target, kMaOffset, channels ? channels[0] : 0);
    PutChannel(*target, kSloOffset, channels ? channels[1] : 1);
    bytes[kLengthOffset] = kDefaultDataLength;
    PutWord(*target, kTwoMicrosOffset, kDefaultTwoMicros);
    PutWord(*target, kConstantOffset, kConstant);
}

void BissC_Trigger::on_bnOK_clicked()
{
    // Before accept, so that the record is up to date when the dialog reports its result.
    RebuildRecord();
    accept();
}

void BissC_Trigger::on_bnCancel_clicked()
{
    reject();
}

// Puts the defaults into the widgets: no simple or error trigger, 12 data bits, CDM, MA on channel
// 0 and SLO on 1. The constructor uses it too.
void BissC_Trigger::on_bnDefault_clicked()
{
    for (QCheckBox *box : {ckStartFrame, ckEndFrame, ckCRC6Err, ckCRC4Err})
        box->setChecked(false);
    leBitLength->setText(QStringLiteral("12"));
    cbType->setCurrentIndex(0);
    m_pMaPicker->setValue(0);
    // With a single channel the range is 0 to 0, and the spin box clips this 1 to 0.
    m_pSloPicker->setValue(1);
    ResetClauses();
}

// Passes the new type to the condition of every event object, so that the clauses use the same
// data type as the option box.
void BissC_Trigger::on_cbType_currentIndexChanged(int index)
{
    BissC_ClauseStruct *family = ClauseStruct();
    // The index is -1 when the box has no current item, which is not a type to pass on.
    if (!family || index < 0)
        return;
    for (int n = 0; n < kEventObjectCount; ++n)
        family->Condition(n)->SetDataType(index);
}
