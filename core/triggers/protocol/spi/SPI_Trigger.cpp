/*
 * Runs the SPI trigger dialog: it builds the form, moves settings between the controls and an
 * SPI_ClauseStruct, and produces default records. ExchangeSettings is the hub: loading decodes the
 * record into the structure and then fills the controls, while storing goes the other way. The
 * word size is also sent to the condition editors through the setWordSize signal, as they need it
 * to read their patterns. The frame guard time is shown in a changeable unit kept in m_iFrameUnit
 * but exchanged in whole nanoseconds. The structure must be set before ClauseStruct is used.
 */
#include "core/triggers/protocol/spi/SPI_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/spi/SPI_ClauseStruct.h"
#include "core/triggers/protocol/spi/SPI_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::spi;

namespace {

constexpr uint64_t kSpiDefaultRecordRate = 200000000;
constexpr int kSpiScopeExtraWidth = 40;
// ns in one step of each unit: ps, ns, us, ms, s.
constexpr double kSpiUnitNs[5] = {0.001, 1.0, 1000.0, 1000000.0, 1000000000.0};
// Enough decimals for a step of 1 ns in each unit from ns up: 0.001 us, 0.000001 ms.
constexpr int kSpiUnitDecimals[5] = {0, 0, 3, 6, 9};
const char *const kSpiUnitText[5] = {"ps", "ns", "us", "ms", "s"};

} // namespace

// The factory is shared by the dialogs of this class and handed to the base class on construction,
// so a change affects only dialogs created later.
void SPI_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<SPI_Trigger>() = std::move(factory);
}

// The order matters: the form must exist before its grid is extended, and the clause structure
// before its condition editors are connected. Ranges and list entries are set before
// FinishConstruction, so that they are there when values are loaded.
SPI_Trigger::SPI_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, kSpiScopeExtraWidth, FamilyPickerFactory<SPI_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<SPI_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(SpiFamily());

    // The program's channel boxes take the place of the form's, which stay hidden.
    auto *grid = static_cast<QGridLayout *>(groupBox_3->layout());
    QWidget *rowLabels[4] = {lbCH_2, ckUseCS, lbCH_3, lbCH_4};
    // Indexed by signal number, while the CS row stands at the top: Clock goes to row 1, CS to row
    // 0.
    const int rowOf[4] = {1, 0, 2, 3};
    for (QSpinBox *form : {spClock, spCS, spData0, spData1}) {
        form->setRange(0, kit::LastChannel(m_iChannelCount));
        form->hide();
    }
    for (int s = 0; s < 4; ++s) {
        m_pBoxes[s] = CreateChannelBox(groupBox_3, m_iChannelCount);
        grid->addWidget(rowLabels[s], rowOf[s], 2);
        grid->addWidget(m_pBoxes[s], rowOf[s], 3);
    }

    PlaceFamilyDiagram(kEventObjectCount);

    cbClockMode->addItems({tr("Rising Edge"), tr("Falling Edge")});
    cbCSMode->addItems({tr("Active Low"), tr("Active High")});
    // Sizes are listed from 1 without gaps, so the list index is the size minus 1 throughout this
    // class.
    for (int size = 1; size <= 32; ++size)
        cbWordSize->addItem(QString::number(size));
    slODLY->setRange(0, 15);
    m_iFrameUnit = kUnitNs;
    // The editors are connected after the list is filled, so that filling it sends them no width.
    // The text-based connect is needed because Editor() gives a plain QWidget, which does not
    // declare the slot; conditions without an editor are skipped.
    for (int n = 0; n < kEventObjectCount; ++n)
        if (QWidget *editor = ClauseStruct()->GetObject(n)->Editor())
            connect(this, SIGNAL(setWordSize(quint32)), editor, SLOT(onSetDataWidth(quint32)));

    // Passed as a function so that the flag is read when asked for: decoding the record is what
    // sets it.
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
}

SPI_Trigger::~SPI_Trigger() = default;

// The cast relies on the constructor having installed an SPI_ClauseStruct; before that call there
// is nothing to return.
SPI_ClauseStruct *SPI_Trigger::ClauseStruct() const
{
    return static_cast<SPI_ClauseStruct *>(clause.get());
}

void SPI_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SPI_Trigger"));
    QVBoxLayout *column = frame.column;

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *grid = new QGridLayout(groupBox_3);
    ckUseCS = new QCheckBox(tr("CS"), groupBox_3);
    ckUseCS->setObjectName(QStringLiteral("ckUseCS"));
    spCS = new QSpinBox(groupBox_3);
    spCS->setObjectName(QStringLiteral("spCS"));
    lbCH_2 = new QLabel(tr("Clock"), groupBox_3);
    lbCH_2->setObjectName(QStringLiteral("lbCH_2"));
    spClock = new QSpinBox(groupBox_3);
    spClock->setObjectName(QStringLiteral("spClock"));
    lbCH_3 = new QLabel(tr("MOSI"), groupBox_3);
    lbCH_3->setObjectName(QStringLiteral("lbCH_3"));
    spData0 = new QSpinBox(groupBox_3);
    spData0->setObjectName(QStringLiteral("spData0"));
    lbCH_4 = new QLabel(tr("MISO"), groupBox_3);
    lbCH_4->setObjectName(QStringLiteral("lbCH_4"));
    spData1 = new QSpinBox(groupBox_3);
    spData1->setObjectName(QStringLiteral("spData1"));
    // Only the spin boxes are placed here, in column 1. The constructor hides them and puts the
    // row labels in column 2 and the working channel boxes in column 3.
    grid->addWidget(spCS, 0, 1);
    grid->addWidget(spClock, 1, 1);
    grid->addWidget(spData0, 2, 1);
    grid->addWidget(spData1, 3, 1);
    column->addWidget(groupBox_3);

    gbFrameTime = new QGroupBox(tr("Frame guard time"), this);
    gbFrameTime->setObjectName(QStringLiteral("gbFrameTime"));
    auto *verticalLayout_3 = new QVBoxLayout(gbFrameTime);
    verticalLayout_3->setContentsMargins(5, 5, 5, 5);
    label_6 = new QLabel(gbFrameTime);
    label_6->setObjectName(QStringLiteral("label_6"));
    label_6->setPixmap(QPixmap(QStringLiteral(":/image/res/SPI_FrameGuard.png")));
    label_6->setScaledContents(true);
    label_6->setMaximumSize(255, 255);
    label_6->setAlignment(Qt::AlignCenter);
    verticalLayout_3->addWidget(label_6, 0, Qt::AlignCenter);
    auto *horizontalLayout = new QHBoxLayout;
    spFrameTime = new QDoubleSpinBox(gbFrameTime);
    spFrameTime->setObjectName(QStringLiteral("spFrameTime"));
    bnFrameTime = new QPushButton(QStringLiteral("ns"), gbFrameTime);
    bnFrameTime->setObjectName(QStringLiteral("bnFrameTime"));
    bnFrameTime->setAutoDefault(false);
    horizontalLayout->addWidget(spFrameTime);
    horizontalLayout->addWidget(bnFrameTime);
    verticalLayout_3->addLayout(horizontalLayout);
    column->addWidget(gbFrameTime);

    groupBox = new QGroupBox(tr("Option"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *verticalLayout_4 = new QVBoxLayout(groupBox);
    verticalLayout_4->setContentsMargins(5, 5, 5, 5);
    // Puts the caption on a line above its control. The texts arrive marked with QT_TR_NOOP and
    // are translated here, so a new row needs the marker for its text to be picked up for
    // translation.
    auto addRow = [&](const char *text, QWidget *control, QWidget *after = nullptr) {
        auto *row = new QHBoxLayout;
        verticalLayout_4->addWidget(new QLabel(tr(text), groupBox));
        row->addWidget(control);
        if (after)
            row->addWidget(after);
        verticalLayout_4->addLayout(row);
    };
    cbClockMode = new QComboBox(groupBox);
    cbClockMode->setObjectName(QStringLiteral("cbClockMode"));
    addRow(QT_TR_NOOP("Clock latch data on"), cbClockMode);
    cbCSMode = new QComboBox(groupBox);
    cbCSMode->setObjectName(QStringLiteral("cbCSMode"));
    addRow(QT_TR_NOOP("Chip select"), cbCSMode);
    slODLY = new QSlider(Qt::Horizontal, groupBox);
    slODLY->setObjectName(QStringLiteral("slODLY"));
    // The text is only a start value; UpdateControls replaces it with the slider's delay.
    lbODLY = new QLabel(QStringLiteral("10ns"), groupBox);
    lbODLY->setObjectName(QStringLiteral("lbODLY"));
    lbODLY->setMinimumWidth(30);
    lbODLY->setAlignment(Qt::AlignCenter);
    addRow(QT_TR_NOOP("Data output delay"), slODLY, lbODLY);
    cbWordSize = new QComboBox(groupBox);
    cbWordSize->setObjectName(QStringLiteral("cbWordSize"));
    auto *label_3 = new QLabel(tr("bit(s)"), groupBox);
    label_3->setObjectName(QStringLiteral("label_3"));
    addRow(QT_TR_NOOP("Word size"), cbWordSize, label_3);
    column->addWidget(groupBox);

    EndFamilyForm(frame);
}

// The time is given in the unit passed with it; nothing is converted here. The unit is clamped
// because it indexes the unit tables.
void SPI_Trigger::ShowFrameTime(int unit, double value)
{
    m_iFrameUnit = std::clamp(unit, int(kUnitPs), int(kUnitS));
    const QSignalBlocker block(spFrameTime);
    // Decimals come before range and value, since the spin box rounds both to the decimals in
    // force, and the range comes before the value, which would otherwise be cut to the old limits.
    // In us the upper limit is 262.143.
    spFrameTime->setDecimals(kSpiUnitDecimals[m_iFrameUnit]);
    spFrameTime->setRange(0.0, double(kMaxGuardNs) / kSpiUnitNs[m_iFrameUnit]);
    spFrameTime->setSingleStep(1.0);
    spFrameTime->setValue(value);
    bnFrameTime->setText(QString::fromLatin1(kSpiUnitText[m_iFrameUnit]));
}

uint32_t SPI_Trigger::FrameGuardNs() const
{
    // The box's decimals stop at whole ns, so the nearest whole ns is the value shown.
    const double ns = spFrameTime->value() * kSpiUnitNs[m_iFrameUnit];
    // Written as a negation so that a value that is not a number also gives 0.
    if (!(ns > 0.0))
        return 0;
    // Rounding matters because a product such as 1.001 * 1000 can land just below 1001 and would
    // be truncated to 1000. The upper limit keeps the result within the 18 bits that
    // EncodeProtocol stores.
    return uint32_t(std::min<double>(std::llround(ns), kMaxGuardNs));
}

// CS and the frame guard time exclude each other: the guard time delimits frames only when CS is
// not used, so one of the two inputs is disabled. A slider position of 3 shows as 15 ns.
void SPI_Trigger::UpdateControls()
{
    bnFrameTime->setText(QString::fromLatin1(kSpiUnitText[m_iFrameUnit]));
    gbFrameTime->setEnabled(!ckUseCS->isChecked());
    CsBox()->setEnabled(ckUseCS->isChecked());
    lbODLY->setText(tr("%1 ns").arg(slODLY->value() * 5));
}

bool SPI_Trigger::ExchangeSettings(bool toRecord)
{
    SPI_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        for (int s = 0; s < 4; ++s)
            family->SetSignalChannel(s, m_pBoxes[s]->value());
        family->m_fNoChipSelect = !ckUseCS->isChecked();
        family->m_fClockFallingEdge = cbClockMode->currentIndex() != 0;
        family->m_fCsActiveHigh = cbCSMode->currentIndex() != 0;
        family->m_u8OutputDelay = uint8_t(slODLY->value() & 15);
        // No selection (-1) is raised to index 0 and stores 1 bit; index 7 stores 8 bits.
        family->m_u8WordSize = uint8_t(std::max(0, cbWordSize->currentIndex()) + 1);
        family->m_u32FrameGuardNs = FrameGuardNs();
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    // Decoding comes first, as the fields and channels read below are filled from the record by
    // it.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    for (int s = 0; s < 4; ++s)
        m_pBoxes[s]->setValue(family->GetSignalChannel(s));
    ckUseCS->setChecked(!family->m_fNoChipSelect);
    cbClockMode->setCurrentIndex(family->m_fClockFallingEdge ? 1 : 0);
    cbCSMode->setCurrentIndex(family->m_fCsActiveHigh ? 1 : 0);
    slODLY->setValue(family->m_u8OutputDelay);
    const int size = family->m_u8WordSize;
    // A size the list does not hold shows the usual 8 bits.
    cbWordSize->setCurrentIndex(size >= 1 && size <= 32 ? size - 1 : 7);
    int unit = kUnitNs;
    double v = family->m_u32FrameGuardNs;
    // Picks the largest unit that keeps the number at 1 or more: 999 stays in ns, 1500 becomes 1.5
    // us and 10000 becomes 10 us. The 18-bit maximum of 262143 ns ends as 262.143 us.
    while (v >= 1000.0 && unit < kUnitS) {
        v /= 1000.0;
        ++unit;
    }
    ShowFrameTime(unit, v);
    StoreEncodeSampleRate(true, record);
    // Needed because setChecked does not emit clicked, so the CS slot does not run while loading.
    UpdateControls();
    return true;
}

// The values are set after ClearWithMark so that they outlast the clearing. The mark bit makes a
// later decode treat the record as uninitialised and keep its channels. By default CS, Clock, MOSI
// and MISO take channels 0 to 3.
void SPI_Trigger::WriteResetRecord(ClauseTrigRecord &target)
{
    ClearWithMark(target);
    kit::RecordView view(target);
    view.SetU8(kWordSizeOffset, 8);
    view.SetU8(kMarkOffset, kMarkBit);
    view.SetI32(kClockOffset, 1);
    view.SetI32(kCsOffset, 0);
    view.SetI32(kMosiOffset, 2);
    view.SetI32(kMisoOffset, 3);
}

void SPI_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (target)
        WriteResetRecord(*target);
}

void SPI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    MakeDefaultRecord(target, nullptr);
}

// When given, channels must hold four entries in the order CS, MOSI, MISO, Clock, which is not the
// order of the Signal enum. Only the low 16 bits of each are kept, so -1 would become 65535.
// Without the array the channels of WriteResetRecord stay.
void SPI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels)
{
    if (!target)
        return;
    WriteResetRecord(*target);
    kit::RecordView view(*target);
    if (channels) {
        view.SetI32(kCsOffset, int32_t(uint16_t(channels[0])));
        view.SetI32(kMosiOffset, int32_t(uint16_t(channels[1])));
        view.SetI32(kMisoOffset, int32_t(uint16_t(channels[2])));
        view.SetI32(kClockOffset, int32_t(uint16_t(channels[3])));
    }
    target->encodeSampleRate = kSpiDefaultRecordRate;
}

void SPI_Trigger::ApplyDefaults()
{
    SPI_ClauseStruct *family = ClauseStruct();
    cbClockMode->setCurrentIndex(0);
    cbCSMode->setCurrentIndex(0);
    cbWordSize->setCurrentIndex(7);
    ShowFrameTime(kUnitUs, 10.0);
    // After a marked default record the first call leaves the channels, the CS choice and the
    // output delay as loaded. The flag is then cleared, so the next call resets these too.
    if (!family->m_fKeepChannels) {
        ckUseCS->setChecked(true);
        slODLY->setValue(0);
        ClockBox()->setValue(1);
        CsBox()->setValue(0);
        MosiBox()->setValue(2);
        MisoBox()->setValue(3);
    }
    family->m_fKeepChannels = false;
    ResetClauses();
    // Sent by hand because the combo box emits no change when index 7 was already selected, and
    // the editors would then keep whatever width they had.
    emit setWordSize(quint32(cbWordSize->currentIndex() + 1));
    UpdateControls();
}

void SPI_Trigger::on_ckUseCS_clicked()
{
    UpdateControls();
}

void SPI_Trigger::on_slODLY_valueChanged(int)
{
    UpdateControls();
}

// An empty selection (-1) sends width 0, which the editors treat as 8 bits.
void SPI_Trigger::on_cbWordSize_currentIndexChanged(int index)
{
    emit setWordSize(quint32(index + 1));
}

void SPI_Trigger::on_bnFrameTime_clicked()
{
    // ns, us and ms in turn; the time itself stays.
    const double ns = spFrameTime->value() * kSpiUnitNs[m_iFrameUnit];
    // ps and s are not in the cycle: from either of them the button leads back to ns. Going from
    // us to ms turns 10 us into 10000 ns and then 0.01 ms.
    const int next = m_iFrameUnit == kUnitNs ? kUnitUs : m_iFrameUnit == kUnitUs ? kUnitMs : kUnitNs;
    ShowFrameTime(next, ns / kSpiUnitNs[next]);
}
