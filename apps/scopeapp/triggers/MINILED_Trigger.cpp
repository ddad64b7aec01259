/*
 * Moves the settings of one trigger between a clause record, a MINILED_ClauseStruct and the form's
 * widgets. When the dialog opens, the clause struct is made from the record and fills the form;
 * storing runs the other way, and the clause struct is encoded before its record is copied out.
 * BuildFwBlock and GetTrigChannels read the record and not the widgets, so an edit reaches them
 * only once it has been stored. The channels sit in the record's raw bytes as 32-bit numbers, in
 * the order DCLK, unused signal, LE, Data.
 */
#include "apps/scopeapp/triggers/MINILED_Trigger.h"

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/MINILED_ClauseStruct.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "apps/scopeapp/triggers/ProtocolTriggerTable.h"
#include "common/pictures/Pictures.h"
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace jx::triggers;
using namespace scopeapp::triggers::miniled;

namespace {

constexpr int kDiagramExtraWidth = 60; // the condition editor is wider than the framework's area
constexpr int kButtonWidth = 80;
constexpr int kLeftColumnWidth = 180;
// MakeDefaultRecord puts this into the record; ResetRecord keeps the rate the record already has.
constexpr int64_t kDefaultRecordSampleRate = 200000000;

// The rate is cut to what the 32-bit member can hold, so a stored 5000000000 becomes 2147483647.
// No record gives 0.
int32_t SampleRateOf(const ClauseTrigRecord *record)
{
    if (!record)
        return 0;
    const int64_t rate = StoredSampleRate(record->sampleRate);
    return int32_t(std::min<int64_t>(rate, std::numeric_limits<int32_t>::max()));
}

// Copies raw 32-bit values into the record's bytes, so callers must widen narrower channel numbers
// first.
void WriteChannels(ClauseTrigRecord &target, const int32_t channels[kSignalCount])
{
    std::memcpy(RecordBytes(target) + kSignalOffset, channels, 4 * kSignalCount);
}

} // namespace

// The lambda only describes how to make the dialog; nothing is built until the opener asks for
// this id. False means the registry did not take the factory, as when the trigger table does not
// list the id as a factory one.
bool RegisterMINILEDTriggerDialog()
{
    return scopeapp::triggers::RegisterProtocolTriggerDialog(
        scopeapp::triggers::kMiniLedTriggerId,
        [](LPTRIG record, int value, int channelCount, QWidget *parent) -> VirtualClauseTrig_UI * {
            return new MINILED_Trigger(record, value, channelCount, parent);
        });
}

// The order of the steps matters: the form supplies gbClauseTrig and the clause struct supplies
// the first condition's editor, and SetupClauseUI needs both. A channel count below 1 is raised to
// 1, so the channel ranges stay valid as 0 to 0.
MINILED_Trigger::MINILED_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent)
    : VirtualClauseTrig_UI(callerRecord, parent, ClauseDialogLayout::Scope, kDiagramExtraWidth)
    , m_iChannelCount(std::max(1, channelCount))
    , m_iSampleRate(SampleRateOf(callerRecord))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    InitPictures();
    SetClause(std::make_unique<MINILED_ClauseStruct>(callerRecord));
    BuildForm();
    ClauseStruct()->m_iSampleRate = m_iSampleRate;

    QWidget *diagramWidget = new QWidget(gbClauseTrig);
    diagramWidget->move(0, 0);
    // The first condition's editor stands for them all: its size hint sets the room the clause
    // area gives an editor.
    QWidget *editor = ClauseStruct()->GetObject(0)->Editor();
    SetupClauseUI(diagramWidget, kEventObjectCount, editor->sizeHint(), 0, true);
    // The group box takes the diagram widget's size, so this has to follow SetupClauseUI.
    gbClauseTrig->setFixedSize(diagramWidget->size());
    SetOkButton(clause.get(), bnOK);

    // Loading comes before the connections below, so filling the form does not run the option
    // slots. A record with no stored settings then gets the dialog's defaults instead.
    ExchangeSettings(false);
    if (!ClauseStruct()->m_fStored)
        on_bnDefault_clicked();

    connect(cbMulti, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MINILED_Trigger::on_cbMulti_indexChange);
    connect(ckDDR, &QCheckBox::toggled, this, &MINILED_Trigger::on_ckDDR_toggled);
    connect(bnDefault, &QPushButton::clicked, this, &MINILED_Trigger::on_bnDefault_clicked);
    connect(bnOK, &QPushButton::clicked, this, &MINILED_Trigger::on_bnOK_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &MINILED_Trigger::on_bnCancel_clicked);
    // Any edit of the rate takes away the red mark that a refused OK has left.
    connect(leDClkRate, &QLineEdit::textChanged, this, [this] { MarkDclkRate(false); });
    gbSimpleTrig->hide();
    adjustSize();
}

MINILED_Trigger::~MINILED_Trigger() = default;

// The cast is unchecked. It holds because the constructor hands SetClause a MINILED_ClauseStruct,
// and code that sets another kind of clause would break it.
MINILED_ClauseStruct *MINILED_Trigger::ClauseStruct() const
{
    return static_cast<MINILED_ClauseStruct *>(clause.get());
}

void MINILED_Trigger::BuildForm()
{
    setObjectName(QStringLiteral("MINILED_Trigger"));
    auto *top = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    top->addLayout(body);

    auto *column = new QWidget(this);
    column->setMaximumWidth(kLeftColumnWidth);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);

    gbChannel = new QGroupBox(column);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    auto *channelGrid = new QGridLayout(gbChannel);
    lbTx = new QLabel(gbChannel);
    lbTx->setObjectName(QStringLiteral("lbTx"));
    lbTx_2 = new QLabel(gbChannel);
    lbTx_2->setObjectName(QStringLiteral("lbTx_2"));
    lbTx_6 = new QLabel(gbChannel);
    lbTx_6->setObjectName(QStringLiteral("lbTx_6"));
    spClk = new QSpinBox(gbChannel);
    spClk->setObjectName(QStringLiteral("spClk"));
    spLe = new QSpinBox(gbChannel);
    spLe->setObjectName(QStringLiteral("spLe"));
    spDat = new QSpinBox(gbChannel);
    spDat->setObjectName(QStringLiteral("spDat"));
    QLabel *rowLabels[3] = {lbTx, lbTx_2, lbTx_6};
    QSpinBox *formBoxes[3] = {spClk, spLe, spDat};
    JxSpinBox **pickers[3] = {&pickClk, &pickLe, &pickDat};
    // The pickers stop at the lower of two limits: the last channel of the device and the highest
    // channel a JxSpinBox allows.
    const int lastChannel = std::min(m_iChannelCount - 1, int(JxSpinBox::kMaxChannel));
    for (int row = 0; row < 3; ++row) {
        formBoxes[row]->setRange(0, m_iChannelCount - 1);
        // The plain spin boxes stay hidden and take no part in storing. The JxSpinBox pickers in
        // the same rows are what the user sees and what ExchangeSettings reads and fills.
        formBoxes[row]->hide();
        *pickers[row] = new JxSpinBox(gbChannel);
        (*pickers[row])->setRange(0, lastChannel);
        channelGrid->addWidget(rowLabels[row], row, 0);
        channelGrid->addWidget(*pickers[row], row, 1);
    }
    columnLayout->addWidget(gbChannel);

    groupBox_2 = new QGroupBox(column);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *rateRow = new QHBoxLayout(groupBox_2);
    leDClkRate = new QLineEdit(groupBox_2);
    leDClkRate->setObjectName(QStringLiteral("leDClkRate"));
    label_3 = new QLabel(groupBox_2);
    label_3->setObjectName(QStringLiteral("label_3"));
    rateRow->addWidget(leDClkRate);
    rateRow->addWidget(label_3);
    columnLayout->addWidget(groupBox_2);

    groupBox = new QGroupBox(column);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *optionGrid = new QFormLayout(groupBox);
    // Narrow column: a list that does not fit beside its label goes below it.
    optionGrid->setRowWrapPolicy(QFormLayout::WrapLongRows);
    lbTx_3 = new QLabel(groupBox);
    lbTx_3->setObjectName(QStringLiteral("lbTx_3"));
    cbMulti = new QComboBox(groupBox);
    cbMulti->setObjectName(QStringLiteral("cbMulti"));
    // The record keeps the index and not the factor: 1, 2, 4 and 8 are stored as 0, 1, 2 and 3.
    // The slots test for index 3, so the order of the items must not change.
    cbMulti->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
    lbTx_5 = new QLabel(groupBox);
    lbTx_5->setObjectName(QStringLiteral("lbTx_5"));
    cbLatch = new QComboBox(groupBox);
    cbLatch->setObjectName(QStringLiteral("cbLatch"));
    // Two empty items are added now because RetranslateUi sets texts by index, and setItemText
    // does nothing for an item that does not exist.
    cbLatch->addItems({QString(), QString()});
    ckDDR = new QCheckBox(groupBox);
    ckDDR->setObjectName(QStringLiteral("ckDDR"));
    lbTx_4 = new QLabel(groupBox);
    lbTx_4->setObjectName(QStringLiteral("lbTx_4"));
    sbDelay = new QSpinBox(groupBox);
    sbDelay->setObjectName(QStringLiteral("sbDelay"));
    sbDelay->setRange(-5, 5);
    label = new QLabel(groupBox);
    label->setObjectName(QStringLiteral("label"));
    // The column is narrow: the lists take no more room than their items need.
    for (QComboBox *list : {cbMulti, cbLatch})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *delayRow = new QHBoxLayout;
    delayRow->setSpacing(4);
    delayRow->addWidget(sbDelay);
    delayRow->addWidget(label);
    delayRow->addStretch();
    optionGrid->setHorizontalSpacing(4);
    optionGrid->addRow(lbTx_3, cbMulti);
    optionGrid->addRow(lbTx_5, cbLatch);
    optionGrid->addRow(ckDDR);
    optionGrid->addRow(lbTx_4, delayRow);
    columnLayout->addWidget(groupBox);

    gbSimpleTrig = new QGroupBox(column);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    columnLayout->addWidget(gbSimpleTrig);
    columnLayout->addStretch();
    body->addWidget(column, 0, Qt::AlignTop);

    gbClauseTrig = new QGroupBox(this);
    gbClauseTrig->setObjectName(QStringLiteral("gbClauseTrig"));
    body->addWidget(gbClauseTrig, 0, Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    bnDefault = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnDefault.png")), QString(), this);
    bnDefault->setObjectName(QStringLiteral("bnDefault"));
    bnOK = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), QString(), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnCancel = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")), QString(), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    for (QPushButton *button : {bnDefault, bnOK, bnCancel}) {
        button->setMinimumWidth(kButtonWidth);
        // Without this, a focused button in a dialog would become the one that Enter presses.
        button->setAutoDefault(false);
    }
    buttons->addWidget(bnDefault);
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    top->addLayout(buttons);
    RetranslateUi();
}

// Sets every visible text again, so it serves both the first build and a later language change. It
// needs all the widgets to exist, which is why BuildForm calls it last.
void MINILED_Trigger::RetranslateUi()
{
    gbChannel->setTitle(tr("Channel"));
    lbTx->setText(tr("DCLK"));
    lbTx_2->setText(tr("LE"));
    lbTx_6->setText(tr("Data"));
    groupBox_2->setTitle(tr("DCLK Rate"));
    label_3->setText(tr("MHz"));
    groupBox->setTitle(tr("Option (GCLK)"));
    lbTx_3->setText(tr("Magnification"));
    lbTx_5->setText(tr("Latch data"));
    cbLatch->setItemText(0, tr("Rising"));
    cbLatch->setItemText(1, tr("Falling"));
    ckDDR->setText(tr("DDR mode"));
    lbTx_4->setText(tr("Delay"));
    label->setText(tr("sample"));
    gbSimpleTrig->setTitle(tr("Simple Trigger"));
    gbClauseTrig->setTitle(tr("Clause Trigger"));
    bnDefault->setText(tr("Default"));
    bnOK->setText(tr("OK"));
    bnCancel->setText(tr("Cancel"));
}

void MINILED_Trigger::changeEvent(QEvent *event)
{
    // An event can arrive before BuildForm has run; gbChannel is still null then and there are no
    // labels to translate.
    if (event->type() == QEvent::LanguageChange && gbChannel)
        RetranslateUi();
    VirtualClauseTrig_UI::changeEvent(event);
}

void MINILED_Trigger::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

// Resets the form only; the record changes when the settings are next stored. The constructor also
// calls this before the slots are connected, so the latch list and the rate mark are set here
// directly and not left to signals.
void MINILED_Trigger::on_bnDefault_clicked()
{
    spClk->setValue(0);
    spLe->setValue(1);
    spDat->setValue(2);
    cbMulti->setCurrentIndex(0);
    ckDDR->setChecked(false);
    cbLatch->setEnabled(true);
    cbLatch->setCurrentIndex(0);
    sbDelay->setValue(0);
    leDClkRate->setText(QStringLiteral("20"));
    MarkDclkRate(false);
    pickClk->setValue(0);
    pickLe->setValue(1);
    pickDat->setValue(2);
    ResetClauses();
}

// Turns the text in MHz into whole Hz, dropping any fraction: "20.5" gives 20500000, while
// "0.0000005" comes to half a hertz, becomes 0 and is refused. The C locale makes the decimal sign
// a point whatever the user's language. On false, rate is left as it was.
bool MINILED_Trigger::ReadDclkRate(int32_t &rate) const
{
    bool ok = false;
    const double mhz = QLocale::c().toDouble(leDClkRate->text().trimmed(), &ok);
    // Qt also reads "inf" and "nan" as numbers. A NaN would pass both range comparisons below and
    // reach the integer cast.
    if (!ok || !std::isfinite(mhz))
        return false;
    const double hz = std::trunc(mhz * 1000000.0);
    if (hz < 1.0 || hz > double(std::numeric_limits<int32_t>::max()))
        return false;
    rate = int32_t(hz);
    return true;
}

void MINILED_Trigger::MarkDclkRate(bool bad)
{
    leDClkRate->setStyleSheet(bad ? QStringLiteral("QLineEdit { color: rgb(255, 0, 0); }") : QString());
}

void MINILED_Trigger::on_bnOK_clicked()
{
    // A rate of 0, or none, gives the phase bytes no clock: the dialog stays open on it.
    int32_t rate = 0;
    if (!ReadDclkRate(rate)) {
        MarkDclkRate(true);
        leDClkRate->setFocus();
        return;
    }
    MarkDclkRate(false);
    RebuildRecord();
    accept();
}

// Closes without storing anything, so edits in the form are dropped.
void MINILED_Trigger::on_bnCancel_clicked()
{
    close();
}

// Index 3 is the factor 8, which cannot be combined with DDR. Unchecking the box also fires its
// toggled signal, and that makes the latch list available again.
void MINILED_Trigger::on_cbMulti_indexChange(int index)
{
    if (index == 3)
        ckDDR->setChecked(false);
    ckDDR->setEnabled(index != 3);
}

// With DDR on, the latch edge cannot be chosen. The list keeps its selection, which is still
// stored and comes back when DDR is switched off.
void MINILED_Trigger::on_ckDDR_toggled(bool checked)
{
    cbLatch->setEnabled(!checked);
}

// Storing must fill every field before EncodeProtocol(true), and the record is copied out only
// after that. Loading calls EncodeProtocol(false) first, because the widgets are filled from the
// fields it works on. Both directions return true.
bool MINILED_Trigger::ExchangeSettings(bool toRecord)
{
    MINILED_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(0, pickClk->value());
        // Signal 1 is the unused one, so it is skipped and keeps the channel it had.
        family->SetSignalChannel(2, pickLe->value());
        family->SetSignalChannel(3, pickDat->value());
        family->m_iSampleRate = m_iSampleRate;
        int32_t rate = 0;
        // OK refuses an unreadable rate before it gets here; a store started in another way writes
        // 0 for it.
        family->m_iDclkRate = ReadDclkRate(rate) ? rate : 0;
        family->m_fDdr = ckDDR->isChecked() ? 1 : 0;
        family->m_fLatchFalling = cbLatch->currentIndex() != 0 ? 1 : 0;
        family->m_iMagnification = cbMulti->currentIndex();
        family->m_iDelay = sbDelay->value();
        family->SetVersion(kClauseLayoutVersionEncoded);
        family->EncodeProtocol(true);
        family->CopyRecordOut(record);
        StoreEncodeSampleRate(false, record);
        return true;
    }
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    pickClk->setValue(family->GetSignalChannel(0));
    pickLe->setValue(family->GetSignalChannel(2));
    pickDat->setValue(family->GetSignalChannel(3));
    // Six significant digits, with a decimal point as ReadDclkRate expects: 20000000 Hz shows as
    // "20" and 12345678 Hz as "12.3457". A stored 0 shows as "0", which OK refuses until it is
    // changed.
    leDClkRate->setText(QString::number(double(family->m_iDclkRate) / 1000000.0, 'g', 6));
    {
        // The options as stored, without the rules that tie them while the user edits.
        const QSignalBlocker blockDdr(ckDDR);
        const QSignalBlocker blockMulti(cbMulti);
        ckDDR->setChecked(family->m_fDdr != 0);
        // A stored index outside the list is brought to the nearest item, so 7 selects the factor
        // 8.
        cbMulti->setCurrentIndex(std::clamp(family->m_iMagnification, 0, 3));
    }
    // With the signals blocked, the slots have not set what is enabled, so it is done here. A
    // record that holds both the factor 8 and DDR is shown that way, with the DDR box checked but
    // disabled.
    ckDDR->setEnabled(cbMulti->currentIndex() != 3);
    cbLatch->setEnabled(family->m_fDdr == 0);
    cbLatch->setCurrentIndex(family->m_fLatchFalling ? 1 : 0);
    sbDelay->setValue(family->m_iDelay);
    return true;
}

// The result has one entry per signal, the unused one included, and repeated channels are kept.
// With no record they are all 0. BuildFwBlock relies on this length when it indexes the list.
QList<int> MINILED_Trigger::GetTrigChannels()
{
    QList<int> channels;
    int32_t stored[kSignalCount] = {};
    if (record)
        std::memcpy(stored, RecordBytes(*record) + kSignalOffset, sizeof stored);
    for (int32_t channel : stored)
        channels.append(channel);
    return channels;
}

// Lays out a block of fixed size: a header holding the channel map, the packed clause program, the
// parameter bytes and then the conditions. Bytes that nothing fills stay 0, and with no record the
// whole block is 0.
std::unique_ptr<uint8_t[]> MINILED_Trigger::BuildFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
    std::memset(block.get(), 0, kFwBlockSize);
    if (!record)
        return block;
    usedChannels = GetTrigChannels();
    // One byte per signal: the channel from the record after RemapTrigChannel has translated it
    // for the current mode.
    for (int signal = 0; signal < kSignalCount; ++signal)
        block[kProtocolFwChannelMapOffset + signal] = uint8_t(RemapTrigChannel(usedChannels.at(signal), true, mode));
    PackClauseRecord(&record->program, block.get() + kProtocolFwHeaderSize);
    const uint8_t *bytes = RecordBytes(*record);
    constexpr int kParametersAt = kProtocolFwHeaderSize + kPackedClauseProgramSize;
    std::memcpy(block.get() + kParametersAt, bytes + kParameterBytesBegin, kParameterBytesSize);
    // All the conditions are copied, used or not, directly behind the parameter bytes.
    std::memcpy(block.get() + kParametersAt + kParameterBytesSize, bytes + kConditionOffset,
                kConditionSize * kConditionCount);
    return block;
}

// Clears the record but keeps its sample rate, which is saved first because the memset wipes it.
// The flag is ignored: the channels go back to 0, 1, 2, 3 in either case.
void MINILED_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    const uint64_t rate = target->sampleRate;
    std::memset(target, 0, sizeof *target);
    std::memcpy(target, &kClauseRecordResetHeader, 4);
    target->sampleRate = rate;
    const int32_t channels[kSignalCount] = {0, 1, 2, 3};
    WriteChannels(*target, channels);
}

// By signal order this puts DCLK on channel 0, LE on 2 and Data on 3; channel 1 goes to the unused
// signal.
void MINILED_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    const int16_t channels[kSignalCount] = {0, 1, 2, 3};
    MakeDefaultRecord(target, channels);
}

void MINILED_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int16_t channels[kSignalCount])
{
    if (!target)
        return;
    std::memset(target, 0, sizeof *target);
    std::memcpy(target, &kClauseRecordResetHeader, 4);
    target->sampleRate = kDefaultRecordSampleRate;
    // Widened to 32 bits one by one, since WriteChannels copies bytes and would otherwise join
    // neighbouring 16-bit values.
    const int32_t wide[kSignalCount] = {channels[0], channels[1], channels[2], channels[3]};
    WriteChannels(*target, wide);
}
