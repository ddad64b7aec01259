/*
 * Lets the user edit a DALI trigger record in a dialog and packs a stored record into the
 * firmware's block. The constructor builds the widgets, attaches a DALI_ClauseStruct and loads its
 * settings into them. ExchangeSettings carries channel, data rate, option bits and clauses between
 * the widgets and that structure, in either direction, and OK marks the structure valid before the
 * record is rebuilt. BuildFwBlock and GetUsedChannels read record bytes rather than widgets, so
 * they see a change only once it has been stored.
 */
#include "core/triggers/dali/DALI_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/dali/DALI_ClauseStruct.h"
#include "core/triggers/dali/DALI_TrigObj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace jx::triggers;
using namespace jx::triggers::dali;

namespace {

constexpr int kAnalyserChMapBegin = 14;
const char kDefaultDataRate[] = "1200";

// Copied with memcpy because the channel sits at a byte offset in the record, where reading
// through an int32_t pointer could break alignment or aliasing rules.
int32_t ChannelOf(const ClauseTrigRecord &record)
{
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(record) + kChannelOffset, 4);
    return channel;
}

// The typed rate truncated toward zero; no number (or a negative one) gives 0, and the record's
// 32 bits hold at most 4294967295.
uint32_t DataRateOf(const QString &text)
{
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    // Written as !(rate > 0) so that NaN, for which the comparison is false, gives 0 as well.
    if (!ok || !(rate > 0))
        return 0;
    // Tested before the cast, since converting a double beyond the range of uint32_t is undefined;
    // infinity ends here too.
    if (rate >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(std::trunc(rate));
}

// The clearing has to come first, because the flag, the channel and the constants are then written
// into the same record.
void ClearWithDefaults(ClauseTrigRecord &record, int32_t channel)
{
    ClearWithMark(record);
    uint8_t *bytes = RecordBytes(record);
    bytes[kOptionsOffset] |= kRecordStartOfFrame;
    std::memcpy(bytes + kChannelOffset, &channel, 4);
    PutConstants(bytes);
}

} // namespace

DALI_Trigger::DALI_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : VirtualClauseTrig_UI(callerRecord, parent, layout)
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetClause(std::make_unique<DALI_ClauseStruct>(callerRecord));
    // Set before the settings are loaded: the spin box clamps, so with 16 channels a record
    // holding channel 20 shows 15.
    spCCCH->setRange(0, m_iChannelCount - 1);

    PlaceDiagramInBox(*this, gbClauseTrig, kEventObjectCount, ClauseStruct()->GetObject(0)->Editor()->sizeHint());
    SetOkButton(clause.get(), bnOK);

    // Finds slots such as on_bnOK_clicked by object name, so the buttons must exist and be named
    // by now.
    QMetaObject::connectSlotsByName(this);
    ExchangeSettings(false);
    if (!ClauseStruct()->m_fValid)
        on_bnDefault_clicked();
    // Hidden boxes still take part in ExchangeSettings, so option bits the user cannot see go from
    // the structure to the boxes and back.
    for (QCheckBox *hidden : {cbChkFrame, cbChkIdleB, cbChkIdleF, cbDaliLow, cbTrigData})
        hidden->hide();
    // The rate always opens at the usual 1200 bit/s, whatever the record holds.
    leDatRate->setText(QLatin1String(kDefaultDataRate));
}

DALI_Trigger::~DALI_Trigger() = default;

DALI_ClauseStruct *DALI_Trigger::ClauseStruct() const
{
    return static_cast<DALI_ClauseStruct *>(clause.get());
}

// The position in this list is the bit number in m_u16Options: cbTrigStart is bit 0, cbTrigEnd bit
// 1, cbChkIdleB bit 6. A new order would give stored records another meaning.
QList<QCheckBox *> DALI_Trigger::OptionBoxes() const
{
    return {cbTrigStart, cbTrigEnd, cbTrigData, cbDaliLow, cbChkFrame, cbChkIdleF, cbChkIdleB};
}

void DALI_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("DALI_Trigger"));
    QVBoxLayout *column = frame.column;
    resize(872, 621);

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *channel = new QHBoxLayout(groupBox_3);
    lbCH = new QLabel(tr("DALI"), groupBox_3);
    lbCH->setObjectName(QStringLiteral("lbCH"));
    spCCCH = new QSpinBox(groupBox_3);
    spCCCH->setObjectName(QStringLiteral("spCCCH"));
    channel->addWidget(lbCH);
    channel->addWidget(spCCCH);
    column->addWidget(groupBox_3);

    groupBox = new QGroupBox(tr("Data Rate"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *rate = new QHBoxLayout(groupBox);
    leDatRate = new QLineEdit(QLatin1String(kDefaultDataRate), groupBox);
    leDatRate->setObjectName(QStringLiteral("leDatRate"));
    leDatRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label = new QLabel(tr("bps"), groupBox);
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
        // A reference to the member pointer, so that the loop's assignment fills the dialog's own
        // field.
        QCheckBox *&box;
        const char *name;
        const char *text;
    } boxes[] = {
        {cbTrigStart, "cbTrigStart", QT_TR_NOOP("Start of frame")},
        {cbTrigEnd, "cbTrigEnd", QT_TR_NOOP("End of frame")},
        {cbTrigData, "cbTrigData", QT_TR_NOOP("Trig Data")},
        {cbDaliLow, "cbDaliLow", QT_TR_NOOP("DaliLow")},
        {cbChkFrame, "cbChkFrame", QT_TR_NOOP("Chk Frame")},
        {cbChkIdleF, "cbChkIdleF", QT_TR_NOOP("cbChkIdleF")},
        {cbChkIdleB, "cbChkIdleB", QT_TR_NOOP("cbChkIdleB")},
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

bool DALI_Trigger::eventFilter(QObject *watched, QEvent *event)
{
    FollowDiagramResize(*this, gbClauseTrig, watched, event);
    return VirtualClauseTrig_UI::eventFilter(watched, event);
}

void DALI_Trigger::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

bool DALI_Trigger::ExchangeSettings(bool toRecord)
{
    DALI_ClauseStruct *family = ClauseStruct();
    const QList<QCheckBox *> options = OptionBoxes();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(DALI_ClauseStruct::kSignalLine, spCCCH->value());
        family->m_u32DataRate = DataRateOf(leDatRate->text());
        // Start and end ticked give 1 | 2 = 3. The word is built up from 0, so bits above the
        // seven boxes are stored as 0.
        uint16_t word = 0;
        for (int bit = 0; bit < options.size(); ++bit)
            if (options[bit]->isChecked())
                word |= uint16_t(1u << bit);
        family->m_u16Options = word;
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Decoding comes first, because the clauses and widgets below are filled from the structure.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    spCCCH->setValue(family->GetSignalChannel(DALI_ClauseStruct::kSignalLine));
    leDatRate->setText(QString::number(family->m_u32DataRate));
    for (int bit = 0; bit < options.size(); ++bit)
        options[bit]->setChecked((family->m_u16Options >> bit) & 1u);
    return true;
}

QList<int> DALI_Trigger::GetUsedChannels()
{
    // The caller's record is preferred; without one the working record answers.
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    return {ChannelOf(source)};
}

std::unique_ptr<uint8_t[]> DALI_Trigger::BuildFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
    std::memset(block.get(), 0, kFwBlockSize);
    // Without a record the block goes back at full size and all zero.
    if (!record)
        return block;
    const uint8_t *bytes = RecordBytes(*record);
    const int32_t channel = ChannelOf(*record);
    // The widget mode moves the first bank: channels 0-3 are none there.
    block[kProtocolFwChannelMapOffset] = uint8_t(RemapTrigChannel(channel, mode, mode));
    // Three parts follow the header without gaps: the packed program, the option bytes and the
    // condition entries. The pointer moves on by the size of each, so the order of these copies is
    // the layout.
    uint8_t *out = block.get() + kProtocolFwHeaderSize;
    PackClauseRecord(&record->program, out);
    out += kPackedClauseProgramSize;
    std::memcpy(out, bytes + kConstantsOffset, kOptionBytes);
    out += kOptionBytes;
    std::memcpy(out, bytes + kEntryOffset, size_t(kEntrySize) * kEventObjectCount);
    // Keeps the channel as recorded, not the remapped one in the header; a Scope layout leaves the
    // list alone.
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = {channel};
    return block;
}

void DALI_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (target)
        ClearWithDefaults(*target, 0);
}

int DALI_Trigger::GetChMapBegin()
{
    return Layout() == ClauseDialogLayout::Scope ? -1 : kAnalyserChMapBegin;
}

void DALI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    // In the Scope layout the target is left exactly as it was.
    if (Layout() == ClauseDialogLayout::Scope)
        return;
    MakeDefaultRecord(target, nullptr);
}

void DALI_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels)
{
    // The sample rate stays 0: the caller writes it.
    if (target)
        ClearWithDefaults(*target, channels ? channels[0] : 0);
}

void DALI_Trigger::on_bnOK_clicked()
{
    // Set before the rebuild, because ExchangeSettings(true) passes this flag on with the stored
    // settings.
    ClauseStruct()->m_fValid = true;
    RebuildRecord();
    accept();
}

void DALI_Trigger::on_bnCancel_clicked()
{
    reject();
}

void DALI_Trigger::on_bnDefault_clicked()
{
    spCCCH->setValue(0);
    cbTrigStart->setChecked(false);
    cbTrigEnd->setChecked(false);
    leDatRate->setText(QLatin1String(kDefaultDataRate));
    ResetClauses();
}
