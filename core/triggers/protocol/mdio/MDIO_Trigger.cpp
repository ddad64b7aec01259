/*
 * Runs the MDIO trigger dialog: it builds the form, moves settings between the widgets and an
 * MDIO_ClauseStruct, and produces default records and the firmware block. ExchangeSettings is the
 * junction of the two directions. Towards the record it gathers the widgets into the clause
 * structure's members before these are encoded, and from the record it decodes first and then
 * fills the widgets. BuildFwBlock works from a record and not from the widgets, so it reflects
 * what was last stored there.
 */
#include "core/triggers/protocol/mdio/MDIO_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mdio/MDIO_ClauseStruct.h"
#include "core/triggers/protocol/mdio/MDIO_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::mdio;

namespace {

constexpr int kMdioConditions = 8;
constexpr int kMdioScopeExtraWidth = 0;

// Built once, on first use, and shared by the channel list and the firmware block. The second
// record range is 72 bytes, which is 8 entries of 9 bytes, and must follow any change of the entry
// layout.
const kit::FamilyDescriptor &MdioFamily()
{
    static const kit::FamilyDescriptor family{
        kFwBlockSize, {kMdcOffset, kMdioOffset}, {0, 1}, {{kOptionsOffset, 3}, {kEntryOffset, 72}}};
    return family;
}

} // namespace

MDIO_Trigger::MDIO_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ConditionTriggerDialog(callerRecord, parent, layout, kMdioScopeExtraWidth)
    , m_iChannelCount(channelCount)
{
    InitPictures();
    // Comes first because the channel boxes below need groupBox_3 and the two row layouts that it
    // creates.
    BuildForm();
    SetFamilyClause(std::make_unique<MDIO_ClauseStruct>(callerRecord));

    m_pMdc = CreateChannelBox(groupBox_3, m_iChannelCount);
    m_pMdc->setObjectName(QStringLiteral("spMDCPicker"));
    m_pMdio = CreateChannelBox(groupBox_3, m_iChannelCount);
    m_pMdio->setObjectName(QStringLiteral("spMDIOPicker"));
    // These boxes stay hidden: the pickers added to the same rows are the ones that settings are
    // read from and written to.
    for (QSpinBox *box : {spMDC, spMDIO}) {
        box->setRange(0, kit::LastChannel(m_iChannelCount));
        box->hide();
    }
    m_pMdcRow->addWidget(m_pMdc);
    m_pMdioRow->addWidget(m_pMdio);
    // The record keeps the length minus one in 7 bits, so 1-128 maps onto 0-127 and neither end
    // overflows.
    spIdleBit->setRange(1, 128);
    cbClockEdge->addItems({tr("Rising Edge"), tr("Falling Edge")});

    PlaceFamilyDiagram(kMdioConditions);
    // The validity test is passed as a function, so it reads m_fValid at the moment it is called
    // and not the value it has here.
    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
}

void MDIO_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("MDIO_Trigger"));
    setWindowTitle(QString());
    QVBoxLayout *column = frame.column;

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *channels = new QVBoxLayout(groupBox_3);
    // The row layouts are members because the constructor adds the channel pickers to them later.
    m_pMdcRow = new QHBoxLayout;
    m_pMdcRow->addWidget(new QLabel(tr("MDC"), groupBox_3));
    spMDC = new QSpinBox(groupBox_3);
    spMDC->setObjectName(QStringLiteral("spMDC"));
    m_pMdcRow->addWidget(spMDC);
    channels->addLayout(m_pMdcRow);
    m_pMdioRow = new QHBoxLayout;
    m_pMdioRow->addWidget(new QLabel(tr("MDIO"), groupBox_3));
    spMDIO = new QSpinBox(groupBox_3);
    spMDIO->setObjectName(QStringLiteral("spMDIO"));
    m_pMdioRow->addWidget(spMDIO);
    channels->addLayout(m_pMdioRow);
    auto *edgePanel = new QFrame(groupBox_3);
    edgePanel->setObjectName(QStringLiteral("frame"));
    edgePanel->setFrameShape(QFrame::StyledPanel);
    edgePanel->setFrameShadow(QFrame::Sunken);
    auto *edgeLayout = new QVBoxLayout(edgePanel);
    edgeLayout->addWidget(new QLabel(tr("Clock Latch on"), edgePanel));
    // Left empty here; the constructor adds the two edges, with the falling edge at index 1, as
    // ExchangeSettings expects.
    cbClockEdge = new QComboBox(edgePanel);
    cbClockEdge->setObjectName(QStringLiteral("cbClockEdge"));
    edgeLayout->addWidget(cbClockEdge);
    channels->addWidget(edgePanel);
    column->addWidget(groupBox_3);

    auto *preamble = new QGroupBox(tr("Preamble"), this);
    preamble->setObjectName(QStringLiteral("groupBox"));
    auto *preambleRow = new QHBoxLayout(preamble);
    spIdleBit = new QSpinBox(preamble);
    spIdleBit->setObjectName(QStringLiteral("spIdleBit"));
    spIdleBit->setFont(QFont(QStringLiteral("Arial"), 9));
    auto *bits = new QLabel(tr("bit(s)"), preamble);
    bits->setAlignment(Qt::AlignCenter);
    preambleRow->addWidget(spIdleBit);
    preambleRow->addWidget(bits);
    column->addWidget(preamble);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *simple = new QVBoxLayout(gbSimpleTrig);
    ckFrameStart = new QCheckBox(tr("Start of frame"), gbSimpleTrig);
    ckFrameStart->setObjectName(QStringLiteral("ckFrameStart"));
    ckFrameStop = new QCheckBox(tr("Stop of frame"), gbSimpleTrig);
    ckFrameStop->setObjectName(QStringLiteral("ckFrameStop"));
    ckTAErr = new QCheckBox(tr("TA Error"), gbSimpleTrig);
    ckTAErr->setObjectName(QStringLiteral("ckTAErr"));
    for (QCheckBox *box : {ckFrameStart, ckFrameStop, ckTAErr})
        simple->addWidget(box);
    column->addWidget(gbSimpleTrig);

    EndFamilyForm(frame);
}

bool MDIO_Trigger::ExchangeSettings(bool toRecord)
{
    MDIO_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(0, m_pMdc->value());
        family->SetSignalChannel(1, m_pMdio->value());
        // Bits 4-7 do not belong to any widget, so they are kept while the low four are rebuilt
        // from the form.
        uint8_t options = uint8_t(family->m_u8Options & 0xF0);
        if (ckFrameStart->isChecked())
            options |= opt::kStartFrame;
        if (ckFrameStop->isChecked())
            options |= opt::kStopFrame;
        if (ckTAErr->isChecked())
            options |= opt::kTaError;
        if (cbClockEdge->currentIndex() & 1)
            options |= opt::kFallingEdge;
        family->m_u8Options = options;
        // Stored as bits minus one: 32 in the box becomes 31.
        family->m_u8Preamble = uint8_t(spIdleBit->value() - 1);
        // Has to follow the assignments above, since it takes the settings from the family object.
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Decoding must come before the rest, because the widgets below are filled from the members it
    // sets.
    family->EncodeProtocol(false);
    for (int n = 0; n < kEventObjectCount; ++n)
        family->GetObject(n)->UpdateEditor();
    ExchangeClauses(false);
    m_pMdc->setValue(family->GetSignalChannel(0));
    m_pMdio->setValue(family->GetSignalChannel(1));
    ckFrameStart->setChecked(family->m_u8Options & opt::kStartFrame);
    ckFrameStop->setChecked(family->m_u8Options & opt::kStopFrame);
    ckTAErr->setChecked(family->m_u8Options & opt::kTaError);
    spIdleBit->setValue(family->m_u8Preamble + 1);
    cbClockEdge->setCurrentIndex((family->m_u8Options & opt::kFallingEdge) ? 1 : 0);
    return true;
}

// Puts the defaults into the widgets and resets the clauses. The preamble of 32 bits corresponds
// to the clause structure's initial m_u8Preamble of 31.
void MDIO_Trigger::ApplyDefaults()
{
    m_pMdc->setValue(0);
    m_pMdio->setValue(1);
    spIdleBit->setValue(32);
    cbClockEdge->setCurrentIndex(0);
    for (QCheckBox *box : {ckFrameStart, ckFrameStop, ckTAErr})
        box->setChecked(false);
    ResetClauses();
}

QList<int> MDIO_Trigger::GetUsedChannels()
{
    return FamilyChannels(MdioFamily());
}

std::unique_ptr<uint8_t[]> MDIO_Trigger::BuildFwBlock()
{
    // The dialog's record is preferred, and the working record stands in when that pointer is
    // null.
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    // The header bytes as every family's; the program, options and entries from PackMDIOBlock.
    auto block = kit::BuildFwBlock(MdioFamily(), source, mode);
    // The first 48 bytes are the header, and the 212 - 48 = 164 left are exactly what
    // PackMDIOBlock requires. A larger header or smaller block would make it return 0 and write
    // nothing.
    PackMDIOBlock(source, block.get() + 48, kFwBlockSize - 48);
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = kit::TrigChannelList(MdioFamily(), source);
    return block;
}

// Gives start of frame on MDC 0 and MDIO 1. The unnamed flag has no influence, so the channels are
// set to these values in every case, and a null target is ignored.
void MDIO_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    ClearWithMark(*target);
    kit::RecordView view(*target);
    // Bit 6 of the options byte is the start-of-frame trigger, set after the clearing so that it
    // survives.
    view.SetBit(kOptionsOffset, 6, true);
    view.SetI32(kMdcOffset, 0);
    view.SetI32(kMdioOffset, 1);
}

// The array parameter is really a pointer, so it may be null, which selects channels 0 and 1.
// Otherwise two elements are read and must exist.
void MDIO_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const uint16_t channels[2])
{
    if (!target)
        return;
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetBit(kOptionsOffset, 6, true);
    view.SetI32(kMdcOffset, channels ? channels[0] : 0);
    view.SetI32(kMdioOffset, channels ? channels[1] : 1);
    target->encodeSampleRate = kDefaultRecordRate;
}
