/*
 * Builds the USB PD trigger dialog and prepares the records behind it. The constructor creates the
 * form, installs the clause structure and family descriptor, and adds the channel box before it
 * finishes the dialog. StoreOptions and ShowOptions carry the bit rate and check boxes between the
 * form and the clause structure, which does the encoding. ResetRecord, UpdateTiming and
 * MakeDefaultRecord write to a given record directly and do not consult the form.
 */
#include "core/triggers/protocol/usbpd/USBPD_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/format/UnitFormat.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/usbpd/USBPD_ClauseStruct.h"
#include "core/triggers/protocol/usbpd/USBPD_TrigObj.h"
#include "core/triggers/protocol/usbpd/USBPD_TrigObjWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

using namespace jx::triggers;
using namespace jx::triggers::usbpd;

namespace {

constexpr int kUsbPdConditions = 8;
constexpr uint64_t kUsbPdDefaultTimingRate = 10000000;
constexpr double kUsbPdResetKbps = 300.0;

// The 300 kbit/s timing of a default or reset record and its quarter bits in `microseconds`.
void UsbPdWriteDefaultTiming(ClauseTrigRecord &record, double rate, double microseconds)
{
    // The view looks at the same record that WriteBitTiming fills, so the count below uses the
    // quarter bit just stored. At 10 MHz that is 8 samples, giving 15 quarter bits for 12.5 us and
    // 31 for 25 us.
    kit::RecordView view(record);
    WriteBitTiming(record, rate, int64_t(kUsbPdResetKbps));
    view.SetU8(kQuarterCountOffset, QuarterBits(microseconds, rate, view.Bits16(kQuarterOffset, 0, 10)));
}

} // namespace

USBPD_Trigger::USBPD_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : USBTriggerDialog(callerRecord, channelCount, parent, layout)
{
    InitPictures();
    // Creates m_pChannelRow, to which the channel box is added further down.
    BuildForm();
    SetFamilyClause(std::make_unique<USBPD_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(kit::TimedEntryFamily(kFwBlockSize, {kChannelOffset}, {kHalfOffset, 7}, kEntryOffset, kEntrySize));
    m_pChannel = CreateChannelBox(this, m_iChannelCount);
    PlaceFamilyDiagram(kUsbPdConditions);
    // The channel box takes the place of this spin box in the same row.
    spCCCH->hide();
    m_pChannelRow->addWidget(m_pChannel);
    m_pChannel->setFont(font());
    FinishEntryDialog();
}

USBPD_Trigger::~USBPD_Trigger() = default;

void USBPD_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("USBPD_Trigger"));
    QVBoxLayout *column = frame.column;

    auto *horizontalLayout = timedentry::AddChannelGroup<QHBoxLayout>(this, groupBox_3, tr("Channel"), nullptr);
    horizontalLayout->setContentsMargins(9, 2, 9, 2);
    m_pChannelRow =
        timedentry::AddChannelRow(horizontalLayout, groupBox_3, lbCC, tr("CC"), "lbCC", spCCCH, "spCCCH");
    m_pChannelRow->setContentsMargins(20, 0, 0, 0);
    column->addWidget(groupBox_3);

    const kit::DataRateGroup rate =
        kit::AddDataRateGroup(this, column, tr("Data Rate"), tr("Kbps"), QStringLiteral("600"));
    rate.group->layout()->setSpacing(5);
    rate.group->layout()->setContentsMargins(9, 3, 5, 3);
    leDatRate = rate.edit;

    gbSimpleTrig = kit::AddSimpleTriggerGroup(
        this, column, tr("Simple Trigger"),
        {{&ckSOP, "ckSOP", QT_TR_NOOP("Start of frame")}, {&ckEOP, "ckEOP", QT_TR_NOOP("End of frame")}});
    kit::AddCheckGroup(this, column, tr("Error Trigger"), "groupBox_4",
                       {{&ckSOPError, "ckSOPError", QT_TR_NOOP("SOP Error")},
                        {&ckEOPError, "ckEOPError", QT_TR_NOOP("EOP Error")},
                        {&ckChunkError, "ckChunkError", QT_TR_NOOP("Chunked bit Error")},
                        {&ckCRC32Error, "ckCRC32Error", QT_TR_NOOP("CRC32 Error")}},
                       {1, 5, nullptr});

    EndFamilyForm(frame);
}

QString USBPD_Trigger::BitRateText(uint32_t kbps)
{
    // Below 1000 the frequency text without its "Hz" is the plain number; from 1000 on it
    // would carry a unit prefix that does not read back, so the number is shown as it is.
    if (kbps < 1000) {
        const QString text = FormatFrequency(double(kbps), 2);
        return text.left(text.size() - 2);
    }
    return QString::number(kbps);
}

uint32_t USBPD_Trigger::BitRateFromText() const
{
    // The leading decimal number, truncated toward zero; no number (or a negative one) is 0.
    const QByteArray text = leDatRate->text().toLatin1();
    const double value = std::strtod(text.constData(), nullptr);
    // strtod also accepts "inf" and "nan", which pass as numbers but have no integer value.
    if (!std::isfinite(value) || value < 0.0)
        return 0;
    // Converting a double beyond the range of uint32_t is undefined, so larger values stop at the
    // maximum.
    return value >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(value);
}

// Pairs each check box with its option bit for both StoreOptions and ShowOptions, so a box added
// here is stored and shown alike.
QList<USBPD_Trigger::OptionBox> USBPD_Trigger::OptionBoxes() const
{
    return {{ckSOP, kStartOfFrame}, {ckEOP, kEndOfFrame},    {ckSOPError, kSopError},
            {ckEOPError, kEopError}, {ckChunkError, kChunkError}, {ckCRC32Error, kCrc32Error}};
}

void USBPD_Trigger::StoreOptions(USBPD_ClauseStruct &family)
{
    family.bitRateKbps = BitRateFromText();
    // Starts from the present options because kHasData and the two carried bits have no check box
    // and must pass through unchanged.
    uint16_t options = family.options;
    for (const OptionBox &b : OptionBoxes())
        options = b.box->isChecked() ? uint16_t(options | b.bit) : uint16_t(options & ~b.bit);
    family.options = options;
}

void USBPD_Trigger::ShowOptions(USBPD_ClauseStruct &family)
{
    leDatRate->setText(BitRateText(family.bitRateKbps));
    for (const OptionBox &b : OptionBoxes())
        b.box->setChecked((family.options & b.bit) != 0);
}

void USBPD_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    // Read before the record is cleared, so the timing is computed from the rate the caller set.
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    // This is the bit that kCarried2 maps to.
    view.SetBit(kErrorOffset, 6, true);
    view.SetI32(kChannelOffset, 0);
    // 0x42 sets bit 6, start of frame, and bit 1, the data object kind; bit 7 stays clear because
    // no condition has data yet.
    view.SetU8(kFrameOffset, 0x42);
    UsbPdWriteDefaultTiming(*target, rate, 12.5);
}

// Recomputes the half and quarter bit from the bit rate already in the record, for use after its
// sample rate has changed. The quarter bit count is not rewritten.
void USBPD_Trigger::UpdateTiming(ClauseTrigRecord *target)
{
    if (!target)
        return;
    const int32_t kbps = kit::RecordView(*target).I32(kBitRateOffset);
    // A bit rate of 0 is taken as 1 kbit/s, since WriteBitTiming would write 0 samples for it.
    WriteBitTiming(*target, double(int64_t(target->sampleRate)), kbps == 0 ? 1 : kbps);
}

void USBPD_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels)
{
    if (!target)
        return;
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetBit(kFrameOffset, 6, true);
    // Only the low 16 bits of the channel number are used; without a channel list it is channel 0.
    view.SetI32(kChannelOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    // A fixed value that does not enter the timing below, which uses the sample rate read before
    // the clear.
    target->encodeSampleRate = kUsbPdDefaultTimingRate;
    UsbPdWriteDefaultTiming(*target, rate, 25.0);
}

void USBPD_Trigger::ApplyDefaults()
{
    m_pChannel->setValue(0);
    for (QCheckBox *box : {ckSOP, ckEOP, ckSOPError, ckEOPError, ckChunkError, ckCRC32Error})
        box->setChecked(false);
    // Matches the 300 kbit/s timing written by MakeDefaultRecord and ResetRecord.
    leDatRate->setText(QStringLiteral("300"));
    ResetClauses();
}
