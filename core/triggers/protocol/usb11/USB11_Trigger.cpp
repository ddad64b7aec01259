/*
 * Connects the dialog's own controls with the clause structure and writes the two kinds of fresh
 * record. The constructor builds the form, attaches the structure and the channel pickers, then
 * lets the base class finish. StoreOptions and ShowOptions translate between the check boxes, the
 * speed list and one event word, both relying on the order given by EventBoxes. ResetRecord and
 * the static functions work on the record they are handed, not on the dialog's controls.
 */
#include "core/triggers/protocol/usb11/USB11_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"
#include "core/triggers/protocol/usb11/USB11_TrigObj.h"
#include "core/triggers/protocol/usb11/USB11_TrigObjWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::usb11;

namespace {

constexpr int kUsb11Conditions = 8;
constexpr uint64_t kUsb11DefaultTimingRate = 200000000;
// The limit itself still counts as low speed, as MakeDefaultRecord compares with >.
constexpr int32_t kUsb11LowSpeedBitRate = 1500000;

} // namespace

USB11_Trigger::USB11_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : USBTriggerDialog(callerRecord, channelCount, parent, layout)
{
    InitPictures();
    // Creates groupBox_3 and the two channel rows, which the pickers below need.
    BuildForm();
    SetFamilyClause(std::make_unique<USB11_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(kit::TimedEntryFamily(kFwBlockSize, {kDpOffset, kDnOffset}, {kSpbOffset, 8}, kEntryOffset, kEntrySize));
    m_pDp = CreateChannelBox(groupBox_3, m_iChannelCount);
    m_pDn = CreateChannelBox(groupBox_3, m_iChannelCount);
    for (QSpinBox *form : {spDp, spDn}) {
        form->setRange(0, kit::LastChannel(m_iChannelCount));
        // The form's own spin boxes stay hidden; the rows show m_pDp and m_pDn, which SignalBoxes
        // returns.
        form->hide();
    }
    m_pDpRow->addWidget(m_pDp);
    m_pDnRow->addWidget(m_pDn);
    PlaceFamilyDiagram(kUsb11Conditions);
    // Position 0 must stay full speed: StoreOptions, ShowOptions and ApplyDefaults depend on it.
    cbSpeed->addItems({tr("Full Speed"), tr("Low Speed")});
    FinishEntryDialog();
}

USB11_Trigger::~USB11_Trigger() = default;

void USB11_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("USB11_Trigger"));
    QVBoxLayout *column = frame.column;
    const QFont groupFont(QStringLiteral("Arial"), 9);

    auto *channelLayout = timedentry::AddChannelGroup<QVBoxLayout>(this, groupBox_3, tr("Channel"), &groupFont);
    m_pDpRow = timedentry::AddChannelRow(channelLayout, groupBox_3, lbDp, QStringLiteral("Dp"), "lbDp", spDp, "spDp");
    m_pDnRow = timedentry::AddChannelRow(channelLayout, groupBox_3, lbDn, QStringLiteral("Dn"), "lbDn", spDn, "spDn");
    column->addWidget(groupBox_3);

    auto *groupBox = new QGroupBox(tr("USB Speed"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFont(groupFont);
    auto *speedLayout = new QHBoxLayout(groupBox);
    speedLayout->setSpacing(1);
    speedLayout->setContentsMargins(9, 9, 5, 9);
    cbSpeed = new QComboBox(groupBox);
    cbSpeed->setObjectName(QStringLiteral("cbSpeed"));
    cbSpeed->setMaxCount(10);
    speedLayout->addWidget(cbSpeed);
    column->addWidget(groupBox);

    gbSimpleTrig = kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                              {{&ckStartFrame, "ckStartFrame", QT_TR_NOOP("Start of frame")},
                                               {&ckEndFrame, "ckEndFrame", QT_TR_NOOP("End of frame")},
                                               {&ckSe0Frame, "ckSe0Frame", QT_TR_NOOP("SE0")},
                                               {&ckBusIdle, "ckBusIdle", QT_TR_NOOP("Bus Idle")},
                                               {&ckIdleState, "ckIdleState", QT_TR_NOOP("Idle State")}},
                                              {1, -1, &groupFont});
    kit::AddCheckGroup(this, column, tr("Error Trigger"), "groupBox_2",
                       {{&ckPidErr, "ckPidErr", QT_TR_NOOP("PID Error")},
                        {&ckCRC5Err, "ckCRC5Err", QT_TR_NOOP("CRC5 Error")},
                        {&ckCRC16Err, "ckCRC16Err", QT_TR_NOOP("CRC16 Error")},
                        {&ckEopError, "ckEopError", QT_TR_NOOP("EOP Error")},
                        {&ckBitstuffErr, "ckBitstuffErr", QT_TR_NOOP("Bit Stuff Error")}},
                       {1, -1, &groupFont});

    EndFamilyForm(frame);
}

// The order follows the bits, not the layout of the form: ckBitstuffErr is bit 0 and ckStartFrame
// bit 9. Moving an entry would make boxes set other events than those named by the enum.
QList<QCheckBox *> USB11_Trigger::EventBoxes() const
{
    return {ckBitstuffErr, ckBusIdle, ckCRC5Err, ckCRC16Err, ckEndFrame,
            ckEopError,    ckIdleState, ckPidErr, ckSe0Frame, ckStartFrame};
}

void USB11_Trigger::StoreOptions(USB11_ClauseStruct &family)
{
    const QList<QCheckBox *> boxes = EventBoxes();
    // Clears bits 0 to 10 and keeps 11 to 15, which belong to the structure. In the cleared part
    // the defaults then give 0x400, full speed alone; all ten boxes with low speed give 0x3FF.
    uint16_t events = uint16_t(family.m_uEvents & ~0x7FFu);
    for (int bit = 0; bit < boxes.size(); ++bit)
        if (boxes[bit]->isChecked())
            events |= uint16_t(1u << bit);
    if (cbSpeed->currentIndex() == 0)
        events |= kFullSpeed;
    family.m_uEvents = events;
}

void USB11_Trigger::ShowOptions(USB11_ClauseStruct &family)
{
    const QList<QCheckBox *> boxes = EventBoxes();
    for (int bit = 0; bit < boxes.size(); ++bit)
        boxes[bit]->setChecked((family.m_uEvents >> bit) & 1u);
    cbSpeed->setCurrentIndex((family.m_uEvents & kFullSpeed) ? 0 : 1);
}

// Leaves a cleared record with full speed, the idle state event, D+ on 0 and D- on 1. A null
// target is ignored.
void USB11_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    // Read first, because ClearWithMark wipes the rate that the timing below is computed from.
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetBit(kSpeedOffset, 1, true);
    view.SetBit(kEventOffset, 6, true);
    view.SetI32(kDpOffset, 0);
    view.SetI32(kDnOffset, 1);
    WriteBitTiming(*target, rate);
    // The sample rate stays 0: the caller writes its own back.
}

void USB11_Trigger::UpdateTiming(ClauseTrigRecord *target)
{
    // 200 MHz gives 133 samples per bit and 67 per half bit; at 400 MHz the 267 samples keep only
    // their low 8 bits, 11.
    if (target)
        WriteBitTiming(*target, double(int64_t(target->sampleRate)));
}

// Differs from ResetRecord in taking the channels and the speed from the caller and in setting
// encodeSampleRate.
void USB11_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate)
{
    if (!target)
        return;
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    // Only the low 16 bits of a channel are used, so 0x10004 becomes 4; without an array D+ is 0
    // and D- is 1.
    view.SetI32(kDpOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    view.SetI32(kDnOffset, channels ? int32_t(uint16_t(channels[1])) : 1);
    view.SetBit(kEventOffset, 6, true);
    target->encodeSampleRate = kUsb11DefaultTimingRate;
    WriteBitTiming(*target, rate);
    // Exactly one speed bit, as the dialog's own save writes it.
    const bool full = bitRate > kUsb11LowSpeedBitRate;
    view.SetBit(kSpeedOffset, 1, full);
    view.SetBit(kSpeedOffset, 0, !full);
}

// Unlike the reset record, the dialog's defaults select no event, not even the idle state.
void USB11_Trigger::ApplyDefaults()
{
    m_pDp->setValue(0);
    m_pDn->setValue(1);
    cbSpeed->setCurrentIndex(0);
    for (QCheckBox *box : EventBoxes())
        box->setChecked(false);
    ResetClauses();
}
