/*
 * Edits a DP AUX trigger record in a dialog and packs a stored record into the firmware's block.
 * The constructor builds the form, puts a channel picker in place of the plain spin box and loads
 * the settings through a DP_AUX_ClauseStruct. ExchangeSettings moves port choice, channel, rate,
 * simple triggers and clauses between the widgets and that structure; the rate is typed in kHz but
 * held as half-bits per second. ResetRecord and MakeDefaultRecord write defaults straight into a
 * record's bytes, with timing words derived from its sample rate.
 */
#include "core/triggers/dpaux/DP_AUX_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/triggers/dpaux/DP_AUX_ClauseStruct.h"
#include "core/triggers/dpaux/DP_AUX_TrigObj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace jx::triggers;
using namespace jx::triggers::dpaux;

namespace {

const char kDefaultDataRate[] = "1000";   // kHz
// One kHz is 1000 bits per second and each bit has two halves, so 1000 kHz becomes 2000000.
constexpr double kHalfBitsPerKhz = 2000;

int32_t ChannelOf(const ClauseTrigRecord &record)
{
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(record) + kChannelOffset, 4);
    return channel;
}

// The half-bit rate of a data rate typed in kHz, truncated; no number (or a negative one) 0,
// and at most what 32 bits hold.
uint32_t HalfBitRateOf(const QString &text)
{
    bool ok = false;
    // A failed conversion returns 0, so multiplying before ok is tested does no harm.
    const double rate = text.trimmed().toDouble(&ok) * kHalfBitsPerKhz;
    if (!ok || !(rate > 0))
        return 0;
    // Reached from about 2147484 kHz up, where the product no longer fits 32 bits and the cast
    // would be undefined.
    if (rate >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(std::trunc(rate));
}

void ResetAuxRecord(ClauseTrigRecord &record, bool portMapping)
{
    // The timing words follow the rate the record held, at the default 1000 kHz; the rate
    // itself is not kept.
    const uint64_t rate = record.sampleRate;
    // Wipes the record, so the sample rate is read before it and the fields are written after it.
    ClearWithMark(record);
    uint8_t *bytes = RecordBytes(record);
    bytes[kPortOffset] = portMapping ? 1 : 0;
    const int32_t channel = 0;
    std::memcpy(bytes + kChannelOffset, &channel, 4);
    // At 200 MHz a half bit is trunc(200 * 0.5 + 0.5) = 100 samples and a quarter bit trunc(50.5)
    // = 50; adding 0.5 before truncating rounds to the nearest. A sample rate of 0 gives 0 for
    // both.
    const double megahertz = double(rate) / 1000000;
    const uint16_t halfBit = uint16_t(uint64_t(std::min(std::trunc(megahertz * 0.5 + 0.5), 4294967295.0)));
    const uint16_t quarterBit = uint16_t(uint64_t(std::min(std::trunc(megahertz * 0.25 + 0.5), 4294967295.0)));
    // The samples in 400 microseconds, counted in units of 256: at 200 MHz, 80000 / 256 = 312.5
    // gives 312. A count beyond 16 bits is held at 65535.
    const double samples = std::trunc(double(rate) * 400 / 1000000 / 256);
    const uint16_t timeout = samples >= 0xFFFF ? 0xFFFF : uint16_t(samples);
    std::memcpy(bytes + kHalfBitOffset, &halfBit, 2);
    std::memcpy(bytes + kQuarterBitOffset, &quarterBit, 2);
    std::memcpy(bytes + kTimeoutOffset, &timeout, 2);
    // A reset record starts with the source start trigger on, unlike the Default button, which
    // unticks all five boxes.
    bytes[kFlagsOffset] |= kSourceStart;
}

} // namespace

// The constructor reads this same slot, so a dialog that is already open keeps the picker it was
// built with.
void DP_AUX_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<DP_AUX_Trigger>() = std::move(factory);
}

// The order matters: the picker needs groupBox_3 from BuildForm, the diagram takes its size from
// an object of the clause structure, and slots are connected by object name once the widgets
// exist. A channel count below 1 is taken as 1.
DP_AUX_Trigger::DP_AUX_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : VirtualClauseTrig_UI(callerRecord, parent, layout)
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetClause(std::make_unique<DP_AUX_ClauseStruct>(callerRecord));
    spAuxCh->setRange(0, m_iChannelCount - 1);

    // The port choice comes from the record alone: both buttons and the plain box stay closed.
    m_pPicker = MakeChannelPicker(FamilyPickerFactory<DP_AUX_Trigger>(), groupBox_3);
    raAuxPort->hide();
    raLaPort->hide();
    spAuxCh->hide();
    // The cast relies on BuildForm giving groupBox_3 a QGridLayout; the picker takes the free cell
    // to the right of the hidden spin box.
    static_cast<QGridLayout *>(groupBox_3->layout())->addWidget(m_pPicker, 2, 2);
    m_pPicker->setFont(font());
    m_pPicker->setRange(0, m_iChannelCount - 1);

    PlaceDiagramInBox(*this, gbClauseTrig, kEventObjectCount, ClauseStruct()->GetObject(0)->Editor()->sizeHint());
    SetOkButton(clause.get(), bnOK);

    QMetaObject::connectSlotsByName(this);
    ExchangeSettings(false);
    if (!ClauseStruct()->m_fValid) {
        on_bnDefault_clicked();
        // The Default handler has set the rate and trigger widgets only, so both are copied into
        // the structure here: 1000 kHz as 2000000, and the five trigger bits cleared. The
        // structure then agrees with the form before OK is pressed.
        ClauseStruct()->m_u32HalfBitRate = HalfBitRateOf(leDatRate->text());
        TakeSimpleTriggers();
    }
}

DP_AUX_Trigger::~DP_AUX_Trigger() = default;

DP_AUX_ClauseStruct *DP_AUX_Trigger::ClauseStruct() const
{
    return static_cast<DP_AUX_ClauseStruct *>(clause.get());
}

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
    // Both buttons span three columns, while row 2 fills only columns 0 and 1 and leaves column 2
    // for the picker.
    channel->addWidget(raAuxPort, 0, 0, 1, 3);
    channel->addWidget(raLaPort, 1, 0, 1, 3);
    channel->addWidget(lbCH, 2, 0);
    channel->addWidget(spAuxCh, 2, 1);
    column->addWidget(groupBox_3);

    groupBox = new QGroupBox(tr("Data Rate"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *rate = new QHBoxLayout(groupBox);
    leDatRate = new QLineEdit(QLatin1String(kDefaultDataRate), groupBox);
    leDatRate->setObjectName(QStringLiteral("leDatRate"));
    leDatRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label = new QLabel(tr("KHz"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    rate->addWidget(leDatRate);
    rate->addWidget(label);
    column->addWidget(groupBox);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setCheckable(false);
    auto *simple = new QVBoxLayout(gbSimpleTrig);
    const struct
    {
        QCheckBox *&box;
        const char *name;
        const char *text;
    } boxes[] = {
        {cbTrigMaStart, "cbTrigMaStart", QT_TR_NOOP("SOF(Source)")},
        {cbTrigMaEnd, "cbTrigMaEnd", QT_TR_NOOP("EOF(Source)")},
        {cbTrigSlStart, "cbTrigSlStart", QT_TR_NOOP("SOF(Sink)")},
        {cbTrigSlEnd, "cbTrigSlEnd", QT_TR_NOOP("EOF(Sink)")},
        {cbChkTimeout, "cbChkTimeout", QT_TR_NOOP("No Reply")},
    };
    for (const auto &b : boxes) {
        b.box = new QCheckBox(tr(b.text), gbSimpleTrig);
        b.box->setObjectName(QLatin1String(b.name));
        simple->addWidget(b.box);
    }
    column->addWidget(gbSimpleTrig);

    const ClauseFormEnd end = EndClauseForm(this, staticMetaObject, frame);
    gbClauseTrig = end.gbClauseTrig;
    bnDefault = end.buttons.bnDefault;
    bnOK = end.buttons.bnOK;
    bnCancel = end.buttons.bnCancel;
}

bool DP_AUX_Trigger::eventFilter(QObject *watched, QEvent *event)
{
    // The helper's work does not affect the result: the base class alone decides whether the event
    // is swallowed.
    FollowDiagramResize(*this, gbClauseTrig, watched, event);
    return VirtualClauseTrig_UI::eventFilter(watched, event);
}

void DP_AUX_Trigger::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

void DP_AUX_Trigger::TakeSimpleTriggers()
{
    DP_AUX_ClauseStruct *family = ClauseStruct();
    // Clears just the five trigger bits, so that an unticked box removes its trigger and any other
    // bit of the flags stays.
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
        // The button is hidden, so its state is the one loaded from the structure, or off after
        // Default, which selects raLaPort. Sharing a parent makes the two buttons exclusive.
        family->m_fPortMapping = raAuxPort->isChecked();
        // The channel comes from the picker; the hidden spin box is not read.
        family->SetSignalChannel(DP_AUX_ClauseStruct::kSignalAux, m_pPicker->value());
        family->m_u32HalfBitRate = HalfBitRateOf(leDatRate->text());
        TakeSimpleTriggers();
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    if (family->m_fPortMapping) {
        raAuxPort->setChecked(true);
        spAuxCh->setEnabled(false);
    } else {
        raLaPort->setChecked(true);
        spAuxCh->setEnabled(true);
    }
    m_pPicker->setValue(family->GetSignalChannel(DP_AUX_ClauseStruct::kSignalAux));
    const uint32_t h = family->m_u32HalfBitRate;
    // The divisor is a double, so 3000 half-bits show as 1.5. Six significant digits are kept:
    // 2469135 shows as 1234.57.
    leDatRate->setText(h == 0 ? QLatin1String(kDefaultDataRate) : QString::number(h / kHalfBitsPerKhz, 'g', 6));
    const uint8_t flags = family->m_u8Flags;
    cbTrigMaStart->setChecked(flags & kSourceStart);
    cbTrigMaEnd->setChecked(flags & kSourceEnd);
    cbTrigSlStart->setChecked(flags & kSinkStart);
    cbTrigSlEnd->setChecked(flags & kSinkEnd);
    cbChkTimeout->setChecked(flags & kNoReply);
    return true;
}

QList<int> DP_AUX_Trigger::GetUsedChannels()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    return {ChannelOf(source)};
}

std::unique_ptr<uint8_t[]> DP_AUX_Trigger::BuildFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
    std::memset(block.get(), 0, kFwBlockSize);
    if (!record)
        return block;
    const uint8_t *bytes = RecordBytes(*record);
    const int32_t channel = ChannelOf(*record);
    // The widget mode moves the first bank: channels 0-3 are none there.
    block[kProtocolFwChannelMapOffset] = uint8_t(RemapTrigChannel(channel, mode, mode));
    // The packed program follows the header, then the parameter bytes from the half-bit word
    // onward, then the condition entries, each starting where the one before it ends.
    uint8_t *out = block.get() + kProtocolFwHeaderSize;
    PackClauseRecord(&record->program, out);
    out += kPackedClauseProgramSize;
    std::memcpy(out, bytes + kHalfBitOffset, kParameterBytes);
    out += kParameterBytes;
    std::memcpy(out, bytes + kEntryOffset, size_t(kEntrySize) * kEventObjectCount);
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = {channel};
    return block;
}

void DP_AUX_Trigger::ResetRecord(ClauseTrigRecord *target, bool portMapping)
{
    if (target)
        ResetAuxRecord(*target, portMapping);
}

bool DP_AUX_Trigger::IsPortMapping()
{
    // Without a clause structure the answer is false.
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
    // The reset derives the timing words from the sample rate the target holds on entry, so that
    // rate must be in place before the call. It also writes channel 0, which is why the wanted
    // channel goes in afterwards.
    ResetAuxRecord(*target, portMapping);
    const int32_t channel = channels ? channels[0] : 0;
    std::memcpy(RecordBytes(*target) + kChannelOffset, &channel, 4);
}

void DP_AUX_Trigger::on_bnOK_clicked()
{
    // Has to be true before the rebuild: ExchangeSettings(true) hands it to StoreEncodedSettings.
    ClauseStruct()->m_fValid = true;
    RebuildRecord();
    accept();
}

void DP_AUX_Trigger::on_bnCancel_clicked()
{
    reject();
}

void DP_AUX_Trigger::on_bnDefault_clicked()
{
    // setChecked does not emit clicked, so on_raLaPort_clicked does not run here.
    raLaPort->setChecked(true);
    spAuxCh->setValue(0);
    for (QCheckBox *box : {cbTrigMaStart, cbTrigMaEnd, cbTrigSlStart, cbTrigSlEnd, cbChkTimeout})
        box->setChecked(false);
    leDatRate->setText(QLatin1String(kDefaultDataRate));
    ResetClauses();
}

void DP_AUX_Trigger::on_raAuxPort_clicked()
{
    // One handler serves both buttons, since the enabled state depends only on whether raLaPort is
    // checked.
    on_raLaPort_clicked();
}

void DP_AUX_Trigger::on_raLaPort_clicked()
{
    const bool channel = raLaPort->isChecked();
    lbCH->setEnabled(channel);
    spAuxCh->setEnabled(channel);
}
