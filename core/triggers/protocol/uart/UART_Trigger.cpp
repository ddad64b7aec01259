/*
 * Runs the UART settings between dialog boxes, a UART_ClauseStruct and the trigger record.
 * Building goes in a fixed order: the form, the clause structure, the filled lists, then
 * FinishConstruction, and only then the width and parity state that the change handlers share.
 * ExchangeSettings is the bridge, reading boxes into the structure and encoding it, or decoding it
 * and filling the boxes. Typed baud text takes a side path through BaudFromText and BaudTooSlow to
 * the red mark. The record functions ResetRecord, UpdateTiming and the static MakeDefaultRecord
 * write record bytes directly and need no settings from the boxes.
 */
#include "core/triggers/protocol/uart/UART_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/text/ValueParse.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/triggers/protocol/kit/FamilyBlocks.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/kit/PAParamOffsets.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/uart/UART_ClauseStruct.h"
#include "core/triggers/protocol/uart/UART_TrigObj.h"
#include "core/triggers/protocol/uart/UART_TrigObjWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace jx::triggers;
using namespace jx::triggers::uart;

namespace {

constexpr uint64_t kUartDefaultRecordRate = 200000000;
constexpr uint64_t kUartResetTimingRate = 50000000;
constexpr int kUartScopeExtraWidth = 40;
// Channel numbers written for Tx and Rx when the UART port is mapped; without mapping ResetRecord
// writes 0 and 1.
constexpr int32_t kUartPortTx = 14;
constexpr int32_t kUartPortRx = 15;

} // namespace

void UART_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // Set this before a dialog is built: the constructor passes the stored factory to its base
    // class.
    FamilyPickerFactory<UART_Trigger>() = std::move(factory);
}

UART_Trigger::UART_Trigger(LPTRIG callerRecord, int reserved, int channelCount, QWidget *parent,
                           ClauseDialogLayout layout)
    : UART_Trigger(callerRecord, reserved, channelCount, false, parent, layout)
{
}

UART_Trigger::UART_Trigger(LPTRIG callerRecord, int, int channelCount, bool uartPortAvailable, QWidget *parent,
                           ClauseDialogLayout layout)
    : UART_LineTrigger(callerRecord, channelCount, uartPortAvailable, parent, layout, kUartScopeExtraWidth,
                       FamilyPickerFactory<UART_Trigger>())
{
    InitPictures();
    BuildForm();
    // The clause structure must exist before anything below reaches ClauseStruct(), which returns
    // null until then.
    SetFamilyClause(std::make_unique<UART_ClauseStruct>(callerRecord));

    PlaceLineControls(raLaPort_3);
    // List positions are what the record stores, so the order of these lists is part of the
    // format. Data bits are index + 4 (index 4 is "8 bits"), stop bits are 1 + index / 2 (index 3
    // is "2.5"), and parity index 0 has to stay None because the parity handler tests for it.
    for (int bits = 4; bits <= 16; ++bits)
        cbDataBit->addItem(tr("%1 bits").arg(bits));
    cbParity->addItems({tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")});
    cbStopBit->addItems({"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5"});
    cbChInput->addItems({tr("Idle High"), tr("Idle Low")});
    connect(cbDataRate, &QComboBox::editTextChanged, this, [this] { MarkBaud(); });

    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
    KeepPortChoice(raLaPort_3);
    // Filling and loading the boxes can fire their change handlers, so both values are set again
    // from what the boxes now show.
    m_iDataWidth = cbDataBit->currentIndex() + 4;
    m_iLastParity = cbParity->currentIndex();
    // The handler connected above runs only when the text changes; this call settles the mark for
    // the starting text.
    MarkBaud();
}

UART_Trigger::~UART_Trigger() = default;

UART_ClauseStruct *UART_Trigger::ClauseStruct() const
{
    // The cast holds because the constructor installs a UART_ClauseStruct and nothing else.
    return static_cast<UART_ClauseStruct *>(clause.get());
}

void UART_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("UART_Trigger"));
    setWindowTitle(QString());
    QVBoxLayout *column = frame.column;

    KeepLineGroup(kit::AddSerialLineGroup(this, column,
                                          {tr("Channel"), tr("UART Port"), tr("LA Port"), "raLaPort_3",
                                           QStringLiteral("Tx"), QStringLiteral("Rx")}),
                  raLaPort_3);
    AddBaudRateGroup(column, tr("Baud Rate"), tr("bps"), {nullptr, 5, true, nullptr});

    auto *groupBox_2 = new QGroupBox(tr("Option"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *gridLayout_2 = new QGridLayout(groupBox_2);
    gridLayout_2->setContentsMargins(5, 5, 5, 5);
    // Each row holds the address of a member pointer, so the loop can create the box and store it
    // in the class. The object names matter: Qt's connect-by-name finds
    // on_cbDataBit_currentIndexChanged and on_cbParity_currentIndexChanged through them.
    const struct { QComboBox **box; const char *name; const char *text; } options[] = {
        {&cbDataBit, "cbDataBit", QT_TR_NOOP("Data Bits")},
        {&cbStopBit, "cbStopBit", QT_TR_NOOP("Stop Bits")},
        {&cbParity, "cbParity", QT_TR_NOOP("Parity")},
    };
    int row = 0;
    for (const auto &o : options) {
        gridLayout_2->addWidget(new QLabel(tr(o.text), groupBox_2), row, 0);
        *o.box = new QComboBox(groupBox_2);
        (*o.box)->setObjectName(QString::fromLatin1(o.name));
        gridLayout_2->addWidget(*o.box, row, 1);
        ++row;
    }
    column->addWidget(groupBox_2);

    gbSimpleTrig = kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                              {{&ckStartFrame, "ckStartFrame", QT_TR_NOOP("Start of frame")},
                                               {&ckEndFrame, "ckEndFrame", QT_TR_NOOP("End of frame")},
                                               {&ckBreakFrame, "ckBreakFrame", QT_TR_NOOP("Break/Idle frame")},
                                               {&ckParityError, "ckParityError", QT_TR_NOOP("Parity Error")},
                                               {&ckStopBitError, "ckStopBitError", QT_TR_NOOP("Stop bit Error")}});

    EndFamilyForm(frame);
}

uint32_t UART_Trigger::BaudFromText() const
{
    // The leading number with its K/M/G, truncated; the low 32 bits are kept.
    const double value = ParseValueWithPrefix(cbDataRate->currentText());
    // Staying below 9.0e18 keeps the value inside the int64_t range, since converting a larger
    // double is undefined. Such input, like infinity or NaN, becomes baud 0. "115.2k" gives
    // 115200.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return uint32_t(uint64_t(int64_t(value)));
}

bool UART_Trigger::BaudTooSlow() const
{
    uint64_t full, half;
    // WorkingRecord() is not const, hence the cast; only the sample rate is read. At 200 MHz, 100
    // bit/s needs 2000000 samples and fits 21 bits, while 50 bit/s needs 4000000 and does not.
    const ClauseTrigRecord *working = const_cast<UART_Trigger *>(this)->WorkingRecord();
    BitTiming(double(RoundSampleRate(StoredSampleRate(working->sampleRate))), BaudFromText(), full, half);
    return full > kMaxSamples;
}

void UART_Trigger::MarkBaud()
{
    const bool tooSlow = BaudTooSlow();
    if (QLineEdit *edit = cbDataRate->lineEdit()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, tooSlow ? QColor(255, 0, 0) : QColor(0, 0, 0));
        edit->setPalette(palette);
    }
    // onEditValueErr hears of changes only. Typing 50 and then 60 at 200 MHz is too slow both
    // times (4000000 and 3333333 samples) but is reported once.
    if (tooSlow != m_fBaudMarked) {
        m_fBaudMarked = tooSlow;
        onEditValueErr(cbDataRate, tooSlow);
    }
}

bool UART_Trigger::ExchangeSettings(bool toRecord)
{
    UART_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        // The conditions and every field are gathered first, because StoreEncodedSettings at the
        // end encodes what the structure holds by then.
        ExchangeClauses(true);
        StoreLine(*family);
        family->m_fMappedPort = raUART_Port->isChecked();
        family->m_u32BaudRate = BaudFromText();
        // A combo box with nothing selected reports -1, which is stored as index 0.
        family->m_iDataBitsIndex = std::max(0, cbDataBit->currentIndex());
        family->m_iParityIndex = std::max(0, cbParity->currentIndex());
        family->m_iStopBitsIndex = std::max(0, cbStopBit->currentIndex());
        family->m_fStopBitError = ckStopBitError->isChecked();
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    family->EncodeProtocol(false);
    // The editors get the decoded data width before ExchangeClauses fills them, as their bit
    // patterns are laid out for that width.
    RefreshEditors(family->m_iDataBitsIndex + 4);
    ExchangeClauses(false);
    ShowChannels(*family);
    // Parity goes before data bits: its handler shifts m_iDataWidth by one, whereas the data-bits
    // handler sets it outright.
    cbParity->setCurrentIndex(family->m_iParityIndex);
    m_iLastParity = cbParity->currentIndex();
    cbStopBit->setCurrentIndex(family->m_iStopBitsIndex);
    cbDataBit->setCurrentIndex(family->m_iDataBitsIndex);
    ShowFrameChecks(*family);
    ckStopBitError->setChecked(family->m_fStopBitError);
    (family->m_fMappedPort ? raUART_Port : raLaPort_3)->setChecked(true);
    cbDataRate->setEditText(QString::number(family->m_u32BaudRate));
    StoreEncodeSampleRate(true, record);
    EnableChannelRows();
    return true;
}

void UART_Trigger::SetWidgetMode(bool widgetMode)
{
    // The boxes' port offset only counts in channel-name display modes, which these boxes never
    // show: the mode is the channel-remap flag alone.
    VirtualClauseTrig_UI::SetWidgetMode(widgetMode);
}

QList<int> UART_Trigger::GetUsedChannels()
{
    return FamilyChannels(kit::UartFamilyDescriptor());
}

std::unique_ptr<uint8_t[]> UART_Trigger::BuildFwBlock()
{
    return BuildFamilyFwBlock(kit::UartFamilyDescriptor());
}

void UART_Trigger::ResetRecord(ClauseTrigRecord *target, bool mapped)
{
    if (!target)
        return;
    // The rate has to be read before ClearWithMark, which wipes sampleRate. The record keeps rate
    // 0 afterwards, though its bit timing was worked out for the earlier one: 200 MHz at 9600
    // bit/s leaves 20833 samples per bit.
    const double rate = double(RoundSampleRate(StoredSampleRate(target->sampleRate)));
    ClearWithMark(*target);
    kit::RecordView view(*target);
    // Bit 5 of the frame byte is the start-of-frame trigger, so a reset record has one condition
    // switched on.
    view.SetBit(kFrameOffset, 5, true);
    view.SetI32(kTxOffset, mapped ? kUartPortTx : 0);
    view.SetI32(kRxOffset, mapped ? kUartPortRx : 1);
    view.SetU8(kResetPortOffset, mapped ? 1 : 0);
    WriteBitTiming(*target, rate, kResetBaud);
    view.SetU8(kPortOffset, mapped ? 1 : 0);
    view.SetU32(kBaudOffset, kResetBaud);
    target->encodeSampleRate = kUartResetTimingRate;
}

void UART_Trigger::UpdateTiming()
{
    UpdateTiming(record);
}

void UART_Trigger::UpdateTiming(ClauseTrigRecord *target)
{
    if (!target)
        return;
    const uint32_t baud = kit::RecordView(*target).U32(kBaudOffset);
    // A stored baud of 0 is timed as 1 bit/s: at 1 MHz that makes 1000000 samples per bit and
    // 500000 per half bit. The stored baud itself is not changed.
    WriteBitTiming(*target, double(RoundSampleRate(StoredSampleRate(target->sampleRate))), baud == 0 ? 1 : baud);
}

bool UART_Trigger::IsPortMapping()
{
    return clause && ClauseStruct()->m_fMappedPort;
}

void UART_Trigger::MakeDefaultRecord(ClauseTrigRecord *)
{
    // The default needs the UART module's parameter block: see the static form.
}

void UART_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, int32_t baud, bool mapped,
                                     const uint8_t *params, int32_t paramLength)
{
    // The checks come before the clearing, so a rejected call leaves the target byte for byte as
    // it was.
    if (!target || !params || paramLength < paparam::kUartMinLength)
        return;
    ClearWithMark(*target);
    kit::RecordView view(*target);
    // A negative baud is stored as 0.
    const uint32_t rate = baud > 0 ? uint32_t(baud) : 0;
    // Both rates are set after ClearWithMark, which would otherwise wipe them.
    target->sampleRate = kUartDefaultRecordRate;
    view.SetU8(kPortOffset, mapped ? 1 : 0);
    view.SetU32(kBaudOffset, rate);
    target->encodeSampleRate = kUartDefaultRecordRate;
    view.SetBit(kFrameOffset, 5, true);
    // Only the low 16 bits of a channel number are kept; without a channel array Tx is 0 and Rx is
    // 1.
    view.SetI32(kTxOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    view.SetI32(kRxOffset, channels ? int32_t(uint16_t(channels[1])) : 1);
    view.SetBit(kLineOffset, 7, params[paparam::kUartIdle] & 1u);
    // The module's values are copied unchanged as list indexes: 12 means 16 data bits, and
    // stop-bits value 3 means 2.5.
    view.SetU8(kDataBitsOffset, params[paparam::kUartDataBits]);
    view.SetU8(kParityOffset, params[paparam::kUartParity]);
    view.SetU8(kStopBitsOffset, params[paparam::kUartStopBits]);
    WriteBitTiming(*target, double(kUartDefaultRecordRate), rate);
}

void UART_Trigger::ApplyDefaults()
{
    cbChInput->setCurrentIndex(0);
    raLaPort_3->setChecked(true);
    m_pTx->setValue(0);
    m_pRx->setValue(1);
    cbDataRate->setEditText(QStringLiteral("9600"));
    // Index 4 is 8 data bits, as the list starts at 4.
    cbDataBit->setCurrentIndex(4);
    cbParity->setCurrentIndex(0);
    cbStopBit->setCurrentIndex(0);
    for (QCheckBox *box : {ckStartFrame, ckEndFrame, ckBreakFrame, ckParityError, ckStopBitError})
        box->setChecked(false);
    EnableChannelRows();
    emit setDataWidth(m_iDataWidth);
    ResetClauses();
}

void UART_Trigger::on_cbDataBit_currentIndexChanged(int index)
{
    m_iDataWidth = index + 4;
    emit setDataWidth(m_iDataWidth);
}

void UART_Trigger::on_raLaPort_3_clicked()
{
    EnableChannelRows();
}

void UART_Trigger::on_cbParity_currentIndexChanged(int index)
{
    // A parity bit narrows the width the editors were given; the editors hear of it at the next
    // data-bits change or Default.
    if (m_iLastParity == 0 && index > 0)
        --m_iDataWidth;
    else if (m_iLastParity > 0 && index == 0)
        ++m_iDataWidth;
    m_iLastParity = index;
}
