/*
 * Turns a trigger record into an editable form and back. The constructor builds the widgets,
 * attaches the clause struct made from the record and adds the channel boxes, then lets the base
 * finish. After that ExchangeSettings carries values between the widgets and the clause struct's
 * fields, in either direction. The AUX state sits in the check box, the clause struct and the
 * conditions, and SetAux keeps the last two in step.
 */
#include "core/triggers/protocol/lpc/LPC_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/OneStateProgram.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/lpc/LPC_ClauseStruct.h"
#include "core/triggers/protocol/lpc/LPC_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::lpc;

namespace {

constexpr int kLpcConditions = 8;
constexpr int kLpcScopeExtraWidth = 20;

// Built on first use and kept for the program's life, so the reference stays valid. The seven
// channel fields are 4 bytes apart, at +0 to +24 from kChannelOffset.
const kit::FamilyDescriptor &LpcFamily()
{
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kChannelOffset, kChannelOffset + 4, kChannelOffset + 8, kChannelOffset + 12, kChannelOffset + 16,
         kChannelOffset + 20, kChannelOffset + 24},
        {0, 1, 2, 3, 4, 5, 6},
        {{kOptionsOffset, 3}, {kEntryOffset, kEntrySize * kEventObjectCount}}};
    return family;
}

} // namespace

// The second int is accepted but ignored. The order matters: BuildForm creates gbChannel and
// m_pChannelGrid, which the channel boxes need, and the clause struct has to be set before
// ClauseStruct() is asked for m_fValid at the end.
LPC_Trigger::LPC_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ConditionTriggerDialog(callerRecord, parent, layout, kLpcScopeExtraWidth)
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<LPC_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(LpcFamily());

    for (int k = 0; k < kSignals; ++k) {
        m_pChannels[k] = CreateChannelBox(gbChannel, m_iChannelCount);
        m_pChannels[k]->setObjectName(QStringLiteral("spChannel%1").arg(k));
        m_pChannelGrid->addWidget(m_pChannels[k], k, 1);
    }
    // ExchangeSettings relies on this order: index 1 is the rising edge.
    cbClockEdge->addItems({tr("Falling Edge"), tr("Rising Edge")});

    PlaceFamilyDiagram(kLpcConditions);
    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
}

void LPC_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("LPC_Trigger"));
    setWindowTitle(QString());
    QVBoxLayout *column = frame.column;

    gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    m_pChannelGrid = new QGridLayout(gbChannel);
    // The six labels take rows 0 to 5 and leave row at 6, so the AUX check box lands beside the
    // seventh channel box, which the constructor puts in row 6 of column 1.
    int row = 0;
    for (const char *name : {"LCLK", "LFRAME#", "LAD[0]", "LAD[1]", "LAD[2]", "LAD[3]"})
        m_pChannelGrid->addWidget(new QLabel(QString::fromLatin1(name), gbChannel), row++, 0);
    ckAUX = new QCheckBox(tr("AUX"), gbChannel);
    ckAUX->setObjectName(QStringLiteral("ckAUX"));
    m_pChannelGrid->addWidget(ckAUX, row, 0);
    column->addWidget(gbChannel);

    auto *edgeBox = new QGroupBox(tr("Clock Edge"), this);
    edgeBox->setObjectName(QStringLiteral("groupBox"));
    auto *edgeLayout = new QVBoxLayout(edgeBox);
    cbClockEdge = new QComboBox(edgeBox);
    cbClockEdge->setObjectName(QStringLiteral("cbClockEdge"));
    edgeLayout->addWidget(cbClockEdge);
    column->addWidget(edgeBox);

    gbSimpleTrig = new QGroupBox(tr("Error Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *errors = new QVBoxLayout(gbSimpleTrig);
    // Pointers to the members let one loop create each box and store it. The texts below match by
    // index, so both arrays must change together; their order, START first, is the reverse of the
    // record bits.
    const std::pair<QCheckBox **, const char *> checks[] = {
        {&ckStartError, "ckStartError"}, {&ckCTDirError, "ckCTDirError"},     {&ckAddrError, "ckAddrError"},
        {&ckChannelError, "ckChannelError"}, {&ckSizeError, "ckSizeError"}, {&ckMSizeError, "ckMSizeError"},
        {&ckSyncError, "ckSyncError"}};
    const QString texts[] = {tr("START Error"),  tr("CT/DIR Error"), tr("ADDR. Error\n(Bus Master)"),
                             tr("Channel Error\n(DMA)"), tr("Size Error"), tr("MSize Error"), tr("Sync Error")};
    for (size_t k = 0; k < std::size(checks); ++k) {
        *checks[k].first = new QCheckBox(texts[k], gbSimpleTrig);
        (*checks[k].first)->setObjectName(QLatin1String(checks[k].second));
        errors->addWidget(*checks[k].first);
    }
    column->addWidget(gbSimpleTrig);

    EndFamilyForm(frame);
}

namespace {

// The error check boxes in record-bit order (bit 0 Sync ... bit 6 START).
QCheckBox *const *LpcErrorBoxes(const LPC_Trigger &d, QCheckBox *(&out)[7])
{
    out[0] = d.ckSyncError;
    out[1] = d.ckMSizeError;
    out[2] = d.ckSizeError;
    out[3] = d.ckChannelError;
    out[4] = d.ckAddrError;
    out[5] = d.ckCTDirError;
    out[6] = d.ckStartError;
    return out;
}

} // namespace

// Needed after a change of ckAUX by code as well as by click, since it enables the seventh channel
// box and copies the flag into the conditions.
void LPC_Trigger::SetAux(bool aux)
{
    ClauseStruct()->m_fAux = aux;
    m_pChannels[6]->setEnabled(aux);
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetAuxFlag(aux);
}

bool LPC_Trigger::ExchangeSettings(bool toRecord)
{
    LPC_ClauseStruct *family = ClauseStruct();
    QCheckBox *errorBoxes[7];
    LpcErrorBoxes(*this, errorBoxes);
    if (toRecord) {
        ExchangeClauses(true);
        for (int k = 0; k < kSignals; ++k)
            family->SetSignalChannel(k, m_pChannels[k]->value());
        uint8_t errors = 0;
        // Each box contributes its own bit: Sync and START alone give 0x01 | 0x40 = 0x41.
        for (int b = 0; b < 7; ++b)
            errors |= uint8_t((errorBoxes[b]->isChecked() ? 1u : 0u) << b);
        family->m_u8Errors = errors;
        family->m_fRisingEdge = cbClockEdge->currentIndex() == 1;
        family->m_fAux = ckAUX->isChecked();
        // Comes last because it takes the fields filled above.
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    family->EncodeProtocol(false);
    for (int n = 0; n < kEventObjectCount; ++n)
        family->GetObject(n)->UpdateEditor();
    ExchangeClauses(false);
    for (int k = 0; k < kSignals; ++k)
        m_pChannels[k]->setValue(family->GetSignalChannel(k));
    for (int b = 0; b < 7; ++b)
        errorBoxes[b]->setChecked((family->m_u8Errors >> b) & 1u);
    cbClockEdge->setCurrentIndex(family->m_fRisingEdge ? 1 : 0);
    ckAUX->setChecked(family->m_fAux);
    // setChecked does not emit clicked, so on_ckAUX_clicked does not run and the AUX state has to
    // be applied here.
    SetAux(family->m_fAux);
    return true;
}

void LPC_Trigger::on_ckAUX_clicked(bool checked)
{
    SetAux(checked);
}

void LPC_Trigger::ApplyDefaults()
{
    for (int k = 0; k < kSignals; ++k)
        m_pChannels[k]->setValue(k);
    for (QCheckBox *box : {ckStartError, ckCTDirError, ckAddrError, ckChannelError, ckSizeError, ckMSizeError,
                           ckSyncError})
        box->setChecked(false);
    cbClockEdge->setCurrentIndex(1);
    ckAUX->setChecked(false);
    SetAux(false);
    ResetClauses();
}

void LPC_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    if (!target)
        return;
    ClearWithMark(*target);
    kit::RecordView view(*target);
    // Slot 0 at offset 48 is skipped; slots 1 to 15, offsets 52 to 108, are filled with ones.
    for (int k = 1; k < 16; ++k)
        view.SetU32(48 + 4 * k, 0xFFFFFFFFu);
    kit::WriteOneStateProgram(*target);
    // Signals past count, or all of them when channels is null, get channel 0: {4, 5, 6} with
    // count 3 gives 4, 5, 6, 0, 0, 0, 0.
    for (int k = 0; k < kSignals; ++k)
        view.SetI32(kChannelOffset + 4 * k, channels && k < count ? channels[k] : 0);
    target->captureFlags |= 1u;
}
