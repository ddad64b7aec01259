#include "core/triggers/protocol/can/CAN_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/text/ValueParse.h"
#include "core/format/UnitFormat.h"
#include "core/triggers/protocol/can/CAN_ClauseStruct.h"
#include "core/triggers/protocol/can/CAN_TrigObj.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/FormGroups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

using namespace jx::triggers;
using namespace jx::triggers::can;

namespace {

constexpr uint64_t kDefaultRecordRate = 200000000;
constexpr uint32_t kResetBitRate = 400000;
constexpr int32_t kPortChannel = 15;
constexpr int kParamDataRateOffset = 424;   // CAN FD data rate, kbit/s
constexpr int kParamIsoCrcOffset = 428;     // bit 0: ISO CRC
constexpr double kTimingFraction = 0.7875;  // where a capture samples the bit
constexpr int kMinSamplePoint = 70;
constexpr int kMaxSamplePoint = 80;
constexpr int kSelectorIndent = 35;
constexpr int kScopeExtraWidth = 40;
constexpr const char *kRateStyle = "font: 9pt \"Arial\";";

// The line's channel goes into the header; the flags and timing, then the entries, follow the
// program.
const kit::FamilyDescriptor &CanFamily()
{
    static const kit::FamilyDescriptor family{
        CAN_Trigger::kFwBlockSize,
        {kChannelOffset},
        {0},
        {{kFlagsLowOffset, kOptionBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}},
    };
    return family;
}

// "125K", "83.30K", "1.50M": the frequency text without its "Hz".
QString RateText(uint32_t rate)
{
    QString text = FormatFrequency(double(rate), 2);
    text.chop(2);
    return text;
}

uint32_t RateFromText(const QString &text)
{
    const double value = ParseValueWithPrefix(text);
    // A text that is no rate (negative, no number, beyond 32 bits) stores 0.
    if (!(value > 0.0) || value >= 4294967296.0)
        return 0;
    return uint32_t(std::llround(value));
}

} // namespace

void CAN_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<CAN_Trigger>() = std::move(factory);
}

CAN_Trigger::CAN_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, kScopeExtraWidth, FamilyPickerFactory<CAN_Trigger>())
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<CAN_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(CanFamily(), true);

    // Each selector under its line's button, indented.
    m_pCanLPicker = CreateChannelBox(groupBox_3, m_iChannelCount);
    m_pCanHPicker = CreateChannelBox(groupBox_3, m_iChannelCount);
    auto *lines = static_cast<QGridLayout *>(groupBox_3->layout());
    int row = 0;
    for (auto [button, picker] : {std::pair<QRadioButton *, QSpinBox *>{radioButton, m_pCanLPicker},
                                  {radioButton_2, m_pCanHPicker}}) {
        lines->addWidget(button, 2 + 2 * row, 0, 1, 2);
        auto *indented = new QHBoxLayout;
        indented->setContentsMargins(kSelectorIndent, 0, 0, 0);
        indented->addWidget(picker);
        lines->addLayout(indented, 3 + 2 * row, 0, 1, 2);
        ++row;
    }
    spCH->setRange(0, m_iChannelCount - 1);

    PlaceFamilyDiagram(kEventObjectCount);

    cbChInput->addItems({tr("CAN L"), tr("CAN H")});
    for (uint32_t rate : {33300u, 50000u, 83300u, 100000u, 125000u, 250000u, 400000u, 500000u, 800000u, 1000000u})
        cbDataRate->addItem(RateText(rate));
    for (uint32_t rate = 500000; rate <= 10000000; rate += 500000)
        cbFDDataRate->addItem(RateText(rate));
    m_sdSamplePoint->setRange(kMinSamplePoint, kMaxSamplePoint);

    FinishConstruction([this] { return ClauseStruct()->m_fValid; });

    raLaPort_3->setChecked(true);
    raCAN_Port->hide();
    raLaPort_3->hide();
    m_pCanLPicker->setValue(spCH->value());
    m_pCanHPicker->setValue(spCH->value());
    radioButton->setText(QStringLiteral("CAN_L"));
    radioButton_2->setText(QStringLiteral("CAN_H"));
    SelectLine(cbChInput->currentIndex() != 0);
    cbChInput->hide();
    spCH->hide();
    UpdatePortState();
    RefreshSamplePointLabel();
}

CAN_Trigger::~CAN_Trigger() = default;

CAN_ClauseStruct *CAN_Trigger::ClauseStruct() const
{
    return static_cast<CAN_ClauseStruct *>(clause.get());
}

void CAN_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("CAN_Trigger"));
    QVBoxLayout *column = frame.column;

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *lines = new QGridLayout(groupBox_3);
    raCAN_Port = new QRadioButton(tr("CAN Port"), groupBox_3);
    raCAN_Port->setObjectName(QStringLiteral("raCAN_Port"));
    raLaPort_3 = new QRadioButton(tr("LA Port"), groupBox_3);
    raLaPort_3->setObjectName(QStringLiteral("raLaPort_3"));
    cbChInput = new QComboBox(groupBox_3);
    cbChInput->setObjectName(QStringLiteral("cbChInput"));
    spCH = new QSpinBox(groupBox_3);
    spCH->setObjectName(QStringLiteral("spCH"));
    // The line buttons choose apart from the port buttons.
    radioButton = new QRadioButton(groupBox_3);
    radioButton->setObjectName(QStringLiteral("radioButton"));
    radioButton_2 = new QRadioButton(groupBox_3);
    radioButton_2->setObjectName(QStringLiteral("radioButton_2"));
    auto *portGroup = new QButtonGroup(groupBox_3);
    portGroup->addButton(raCAN_Port);
    portGroup->addButton(raLaPort_3);
    auto *lineGroup = new QButtonGroup(groupBox_3);
    lineGroup->addButton(radioButton);
    lineGroup->addButton(radioButton_2);
    lines->addWidget(raCAN_Port, 0, 0);
    lines->addWidget(raLaPort_3, 0, 1);
    lines->addWidget(cbChInput, 1, 0);
    lines->addWidget(spCH, 1, 1);
    column->addWidget(groupBox_3);

    groupBox = new QGroupBox(tr("Data Rate"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *rateRow = new QHBoxLayout(groupBox);
    cbDataRate = new QComboBox(groupBox);
    cbDataRate->setObjectName(QStringLiteral("cbDataRate"));
    cbDataRate->setEditable(true);
    cbDataRate->setMaxCount(50);
    cbDataRate->setStyleSheet(QString::fromLatin1(kRateStyle));
    rateRow->addWidget(cbDataRate);
    rateRow->addWidget(new QLabel(tr("bps"), groupBox));
    column->addWidget(groupBox);

    m_cbCANFD = new QGroupBox(tr("CAN FD"), this);
    m_cbCANFD->setObjectName(QStringLiteral("m_cbCANFD"));
    m_cbCANFD->setCheckable(true);
    m_cbCANFD->setChecked(false);
    auto *fd = new QVBoxLayout(m_cbCANFD);
    auto *crcRow = new QHBoxLayout;
    raIsoCRC = new QRadioButton(tr("ISO-CRC"), m_cbCANFD);
    raIsoCRC->setObjectName(QStringLiteral("raIsoCRC"));
    raNonIsoCRC = new QRadioButton(tr("Non ISO-CRC"), m_cbCANFD);
    raNonIsoCRC->setObjectName(QStringLiteral("raNonIsoCRC"));
    crcRow->addWidget(raIsoCRC);
    crcRow->addWidget(raNonIsoCRC);
    fd->addLayout(crcRow);
    groupBox_4 = new QGroupBox(tr("Data Phase"), m_cbCANFD);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    auto *phaseRow = new QHBoxLayout(groupBox_4);
    cbFDDataRate = new QComboBox(groupBox_4);
    cbFDDataRate->setObjectName(QStringLiteral("cbFDDataRate"));
    cbFDDataRate->setEditable(true);
    cbFDDataRate->setMaxCount(50);
    cbFDDataRate->setStyleSheet(QString::fromLatin1(kRateStyle));
    auto *label_2 = new QLabel(tr("bps"), groupBox_4);
    label_2->setObjectName(QStringLiteral("label_2"));
    phaseRow->addWidget(cbFDDataRate);
    phaseRow->addWidget(label_2);
    fd->addWidget(groupBox_4);
    m_txtSamplePoint = new QLabel(tr("Sample Point [00%]"), m_cbCANFD);
    m_txtSamplePoint->setObjectName(QStringLiteral("m_txtSamplePoint"));
    m_sdSamplePoint = new QSlider(Qt::Horizontal, m_cbCANFD);
    m_sdSamplePoint->setObjectName(QStringLiteral("m_sdSamplePoint"));
    fd->addWidget(m_txtSamplePoint);
    fd->addWidget(m_sdSamplePoint);
    column->addWidget(m_cbCANFD);

    gbSimpleTrig = kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                              {{&ckStartFrame, "ckStartFrame", QT_TR_NOOP("Start of frame")},
                                               {&ckEndFrame, "ckEndFrame", QT_TR_NOOP("End of frame")},
                                               {&ckDataFrame, "ckDataFrame", QT_TR_NOOP("Data frame")},
                                               {&ckRemoteFrame, "ckRemoteFrame", QT_TR_NOOP("Remote frame")},
                                               {&ckErrorFrame, "ckErrorFrame", QT_TR_NOOP("Error frame")},
                                               {&ckOverloadFrame, "ckOverloadFrame", QT_TR_NOOP("Overload frame")},
                                               {&ckAckErrorFrame, "ckAckErrorFrame", QT_TR_NOOP("ACK Error")},
                                               {&ckCRCErrorFrame, "ckCRCErrorFrame", QT_TR_NOOP("CRC Error")}},
                                              {2});

    EndFamilyForm(frame);
}

void CAN_Trigger::SelectLine(bool canH)
{
    (canH ? radioButton_2 : radioButton)->setChecked(true);
    m_pCanHPicker->setEnabled(canH);
    m_pCanLPicker->setEnabled(!canH);
    cbChInput->setCurrentIndex(canH ? 1 : 0);
}

void CAN_Trigger::UpdatePortState()
{
    const bool la = raLaPort_3->isChecked();
    spCH->setEnabled(la);
    cbChInput->setEnabled(la);
}

void CAN_Trigger::RefreshSamplePointLabel()
{
    m_txtSamplePoint->setText(tr("Sample Point [%1%]").arg(m_sdSamplePoint->value()));
}

bool CAN_Trigger::ExchangeSettings(bool toRecord)
{
    CAN_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->m_fCanPort = raCAN_Port->isChecked();
        family->SetSignalChannel(0, spCH->value());
        uint32_t flags = 0;
        const std::pair<QCheckBox *, uint32_t> bits[] = {
            {ckDataFrame, kFlagData},        {ckEndFrame, kFlagEnd},           {ckErrorFrame, kFlagError},
            {ckOverloadFrame, kFlagOverload}, {ckRemoteFrame, kFlagRemote},    {ckStartFrame, kFlagStart},
            {ckAckErrorFrame, kFlagAckError}, {ckCRCErrorFrame, kFlagCrcError}};
        if (cbChInput->currentIndex() != 0)
            flags |= kFlagCanH;
        for (const auto &[box, bit] : bits)
            if (box->isChecked())
                flags |= bit;
        family->m_u32Flags = flags;
        family->m_u32BitRate = RateFromText(cbDataRate->currentText());
        family->m_u32DataBitRate = RateFromText(cbFDDataRate->currentText());
        family->m_u32SamplePoint = uint32_t(m_sdSamplePoint->value());
        family->m_fIsoCrc = raIsoCRC->isChecked();
        family->m_fCanFd = m_cbCANFD->isChecked();
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    (family->m_fCanPort ? raCAN_Port : raLaPort_3)->setChecked(true);
    spCH->setValue(family->GetSignalChannel(0));
    cbChInput->setCurrentIndex((family->m_u32Flags & kFlagCanH) ? 1 : 0);
    ckDataFrame->setChecked(family->m_u32Flags & kFlagData);
    ckEndFrame->setChecked(family->m_u32Flags & kFlagEnd);
    ckErrorFrame->setChecked(family->m_u32Flags & kFlagError);
    ckOverloadFrame->setChecked(family->m_u32Flags & kFlagOverload);
    ckRemoteFrame->setChecked(family->m_u32Flags & kFlagRemote);
    ckStartFrame->setChecked(family->m_u32Flags & kFlagStart);
    ckAckErrorFrame->setChecked(family->m_u32Flags & kFlagAckError);
    ckCRCErrorFrame->setChecked(family->m_u32Flags & kFlagCrcError);
    cbDataRate->setEditText(RateText(family->m_u32BitRate));
    cbFDDataRate->setEditText(RateText(family->m_u32DataBitRate));
    if (family->m_u32SamplePoint < uint32_t(kMinSamplePoint) || family->m_u32SamplePoint > uint32_t(kMaxSamplePoint))
        family->m_u32SamplePoint = kMaxSamplePoint;
    m_sdSamplePoint->setValue(int(family->m_u32SamplePoint));
    (family->m_fIsoCrc ? raIsoCRC : raNonIsoCRC)->setChecked(true);
    m_cbCANFD->setChecked(family->m_fCanFd);
    UpdatePortState();
    RefreshSamplePointLabel();
    return true;
}

void CAN_Trigger::ResetRecord(ClauseTrigRecord *target, bool port)
{
    if (!target)
        return;
    const uint64_t rate = target->sampleRate;
    ClearWithMark(*target);
    target->sampleRate = rate;
    uint8_t *bytes = RecordBytes(*target);
    bytes[kFlagsLowOffset] |= uint8_t(kFlagStart);
    WriteAt<int32_t>(*target, kChannelOffset, port ? kPortChannel : 0);
    bytes[kResetPortOffset] = port ? 1 : 0;
    bytes[kPortOffset] = port ? 1 : 0;
    uint16_t spb, sp;
    TimingPair(double(rate), kResetBitRate, 0.5, spb, sp);
    WriteAt<uint16_t>(*target, kSpbOffset, spb);
    WriteAt<uint16_t>(*target, kSpOffset, sp);
    WriteAt<uint32_t>(*target, kBitRateOffset, kResetBitRate);
}

void CAN_Trigger::UpdateTiming()
{
    UpdateTiming(record);
}

void CAN_Trigger::UpdateTiming(ClauseTrigRecord *target)
{
    if (!target)
        return;
    const double rate = double(StoredSampleRate(target->sampleRate));
    uint16_t spb, sp;
    TimingPair(rate, ReadAt<uint32_t>(*target, kBitRateOffset), kTimingFraction, spb, sp);
    WriteAt<uint16_t>(*target, kSpbOffset, spb);
    WriteAt<uint16_t>(*target, kSpOffset, sp);
    TimingPair(rate, ReadAt<uint32_t>(*target, kDataBitRateOffset), kTimingFraction, spb, sp);
    WriteAt<uint16_t>(*target, kDataSpbOffset, spb);
    WriteAt<uint16_t>(*target, kDataSpOffset, sp);
}

bool CAN_Trigger::IsPortMapping()
{
    return clause && ClauseStruct()->m_fCanPort;
}

void CAN_Trigger::MakeDefaultRecord(ClauseTrigRecord *)
{
    // The default needs the CAN module's parameter block: see the static form.
}

void CAN_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate, bool port,
                                    const uint8_t *params, int32_t paramLength)
{
    if (!target || !params || paramLength < kModuleParamLength)
        return;
    ClearWithMark(*target);
    target->sampleRate = kDefaultRecordRate;
    target->encodeSampleRate = kDefaultRecordRate;
    uint8_t *bytes = RecordBytes(*target);
    bytes[kFlagsLowOffset] |= uint8_t(kFlagStart);
    WriteAt<int32_t>(*target, kChannelOffset, port ? kPortChannel : (channels ? channels[0] : 0));
    const uint32_t rate = bitRate > 0 ? uint32_t(bitRate) : 0;
    WriteAt<uint32_t>(*target, kBitRateOffset, rate);
    bytes[kPortOffset] = port ? 1 : 0;
    uint16_t spb, sp;
    TimingPair(double(kDefaultRecordRate), rate, 0.5, spb, sp);
    WriteAt<uint16_t>(*target, kSpbOffset, spb);
    WriteAt<uint16_t>(*target, kSpOffset, sp);
    // The module keeps the CAN FD data rate in kbit/s; the record in bit/s.
    uint32_t kbits = 0;
    std::memcpy(&kbits, params + kParamDataRateOffset, 4);
    const uint64_t dataRate = uint64_t(kbits) * 1000u;
    const uint32_t stored = dataRate > 0xFFFFFFFFu ? 0 : uint32_t(dataRate);
    WriteAt<uint32_t>(*target, kDataBitRateOffset, stored);
    TimingPair(double(kDefaultRecordRate), stored, 0.5, spb, sp);
    WriteAt<uint16_t>(*target, kDataSpbOffset, spb);
    WriteAt<uint16_t>(*target, kDataSpOffset, sp);
    if (params[kParamIsoCrcOffset] & 1)
        bytes[kIsoCrcOffset] |= kIsoCrcBit;
}

void CAN_Trigger::ApplyDefaults()
{
    raLaPort_3->setChecked(true);
    radioButton->setChecked(true);
    m_pCanLPicker->setValue(0);
    SelectLine(false);
    spCH->setValue(0);
    for (QCheckBox *box : {ckStartFrame, ckEndFrame, ckDataFrame, ckRemoteFrame, ckErrorFrame, ckOverloadFrame,
                           ckAckErrorFrame, ckCRCErrorFrame})
        box->setChecked(false);
    cbDataRate->setEditText(QStringLiteral("500K"));
    cbFDDataRate->setEditText(QStringLiteral("5M"));
    raIsoCRC->setChecked(true);
    m_sdSamplePoint->setValue(kMaxSamplePoint);
    RefreshSamplePointLabel();
    m_cbCANFD->setChecked(false);
    UpdatePortState();
    ResetClauses();
}

bool CAN_Trigger::AcceptSettings()
{
    spCH->setValue(radioButton->isChecked() ? m_pCanLPicker->value() : m_pCanHPicker->value());
    return true;
}

void CAN_Trigger::on_raLaPort_3_clicked()
{
    UpdatePortState();
}

void CAN_Trigger::on_raCAN_Port_clicked()
{
    UpdatePortState();
}

void CAN_Trigger::on_radioButton_clicked()
{
    SelectLine(false);
}

void CAN_Trigger::on_radioButton_2_clicked()
{
    SelectLine(true);
}

void CAN_Trigger::on_m_sdSamplePoint_sliderMoved(int position)
{
    m_txtSamplePoint->setText(tr("Sample Point [%1%]").arg(position));
}
