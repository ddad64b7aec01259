#include "core/triggers/protocol/usbpd/USBPD_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/format/UnitFormat.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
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

const kit::FamilyDescriptor &UsbPdFamily()
{
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kChannelOffset},
        {0},
        {{kHalfOffset, 7}, {kEntryOffset, kEntrySize * kEventObjectCount}},
    };
    return family;
}

// The 300 kbit/s timing of a default or reset record and its quarter bits in `microseconds`.
void UsbPdWriteDefaultTiming(ClauseTrigRecord &record, double rate, double microseconds)
{
    kit::RecordView view(record);
    WriteBitTiming(record, rate, int64_t(kUsbPdResetKbps));
    view.SetU8(kQuarterCountOffset, QuarterBits(microseconds, rate, view.Bits16(kQuarterOffset, 0, 10)));
}

} // namespace

void USBPD_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<USBPD_Trigger>() = std::move(factory);
}

USBPD_Trigger::USBPD_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, 0, FamilyPickerFactory<USBPD_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<USBPD_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(UsbPdFamily());
    m_pChannel = CreateChannelBox(this, m_iChannelCount);
    PlaceFamilyDiagram(kUsbPdConditions);
    spCCCH->hide();
    m_pChannelRow->addWidget(m_pChannel);
    m_pChannel->setFont(font());
    FinishConstruction([this] { return ClauseStruct()->initialised; });
}

USBPD_Trigger::~USBPD_Trigger() = default;

USBPD_ClauseStruct *USBPD_Trigger::ClauseStruct() const
{
    return static_cast<USBPD_ClauseStruct *>(clause.get());
}

void USBPD_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("USBPD_Trigger"));
    QVBoxLayout *column = frame.column;

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *horizontalLayout = new QHBoxLayout(groupBox_3);
    horizontalLayout->setContentsMargins(9, 2, 9, 2);
    m_pChannelRow = new QHBoxLayout;
    m_pChannelRow->setContentsMargins(20, 0, 0, 0);
    lbCC = new QLabel(tr("CC"), groupBox_3);
    lbCC->setObjectName(QStringLiteral("lbCC"));
    spCCCH = new QSpinBox(groupBox_3);
    spCCCH->setObjectName(QStringLiteral("spCCCH"));
    m_pChannelRow->addWidget(lbCC);
    m_pChannelRow->addWidget(spCCCH);
    horizontalLayout->addLayout(m_pChannelRow);
    column->addWidget(groupBox_3);

    auto *groupBox = new QGroupBox(tr("Data Rate"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *rateLayout = new QHBoxLayout(groupBox);
    rateLayout->setSpacing(5);
    rateLayout->setContentsMargins(9, 3, 5, 3);
    leDatRate = new QLineEdit(QStringLiteral("600"), groupBox);
    leDatRate->setObjectName(QStringLiteral("leDatRate"));
    leDatRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *label = new QLabel(tr("Kbps"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    rateLayout->addWidget(leDatRate);
    rateLayout->addWidget(label);
    column->addWidget(groupBox);

    struct Check
    {
        QCheckBox **box;
        const char *name;
        const char *text;
    };
    auto addChecks = [&](QGroupBox *box, int spacing, std::initializer_list<Check> checks) {
        auto *layout = new QVBoxLayout(box);
        if (spacing >= 0)
            layout->setSpacing(spacing);
        for (const Check &c : checks) {
            *c.box = new QCheckBox(tr(c.text), box);
            (*c.box)->setObjectName(QString::fromLatin1(c.name));
            layout->addWidget(*c.box);
        }
        column->addWidget(box);
    };
    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    addChecks(gbSimpleTrig, -1,
              {{&ckSOP, "ckSOP", QT_TR_NOOP("Start of frame")}, {&ckEOP, "ckEOP", QT_TR_NOOP("End of frame")}});
    auto *groupBox_4 = new QGroupBox(tr("Error Trigger"), this);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    addChecks(groupBox_4, 5,
              {{&ckSOPError, "ckSOPError", QT_TR_NOOP("SOP Error")},
               {&ckEOPError, "ckEOPError", QT_TR_NOOP("EOP Error")},
               {&ckChunkError, "ckChunkError", QT_TR_NOOP("Chunked bit Error")},
               {&ckCRC32Error, "ckCRC32Error", QT_TR_NOOP("CRC32 Error")}});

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
    if (!std::isfinite(value) || value < 0.0)
        return 0;
    return value >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(value);
}

bool USBPD_Trigger::ExchangeSettings(bool toRecord)
{
    USBPD_ClauseStruct *family = ClauseStruct();
    const struct { QCheckBox *box; uint16_t bit; } bits[] = {
        {ckSOP, kStartOfFrame}, {ckEOP, kEndOfFrame},    {ckSOPError, kSopError},
        {ckEOPError, kEopError}, {ckChunkError, kChunkError}, {ckCRC32Error, kCrc32Error},
    };
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(0, m_pChannel->value());
        family->bitRateKbps = BitRateFromText();
        uint16_t options = family->options;
        for (const auto &b : bits)
            options = b.box->isChecked() ? uint16_t(options | b.bit) : uint16_t(options & ~b.bit);
        family->options = options;
        StoreEncodedSettings(*this, *family, family->initialised);
        return true;
    }
    family->EncodeProtocol(false);
    for (int n = 0; n < kEventObjectCount; ++n)
        family->GetObject(n)->UpdateEditor();
    ExchangeClauses(false);
    m_pChannel->setValue(family->GetSignalChannel(0));
    leDatRate->setText(BitRateText(family->bitRateKbps));
    for (const auto &b : bits)
        b.box->setChecked((family->options & b.bit) != 0);
    StoreEncodeSampleRate(true, record);
    return true;
}

void USBPD_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetBit(kErrorOffset, 6, true);
    view.SetI32(kChannelOffset, 0);
    view.SetU8(kFrameOffset, 0x42);
    UsbPdWriteDefaultTiming(*target, rate, 12.5);
}

void USBPD_Trigger::UpdateTiming()
{
    UpdateTiming(record);
}

void USBPD_Trigger::UpdateTiming(ClauseTrigRecord *target)
{
    if (!target)
        return;
    const int32_t kbps = kit::RecordView(*target).I32(kBitRateOffset);
    WriteBitTiming(*target, double(int64_t(target->sampleRate)), kbps == 0 ? 1 : kbps);
}

void USBPD_Trigger::MakeDefaultRecord(ClauseTrigRecord *)
{
    // The default needs the protocol analyser's channel: see the static form.
}

void USBPD_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels)
{
    if (!target)
        return;
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetBit(kFrameOffset, 6, true);
    view.SetI32(kChannelOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    target->encodeSampleRate = kUsbPdDefaultTimingRate;
    UsbPdWriteDefaultTiming(*target, rate, 25.0);
}

void USBPD_Trigger::ApplyDefaults()
{
    m_pChannel->setValue(0);
    for (QCheckBox *box : {ckSOP, ckEOP, ckSOPError, ckEOPError, ckChunkError, ckCRC32Error})
        box->setChecked(false);
    leDatRate->setText(QStringLiteral("300"));
    ResetClauses();
}
