/*
 * Runs the SENT trigger dialog: it builds the form, exchanges the bus options with the clause
 * structure and produces the block for the device. StoreOptions reads the widgets into a
 * SENT_ClauseStruct and ShowOptions does the reverse, with combo box indices serving directly as
 * the stored codes, apart from the nibble count, which is one higher. A change of message format
 * is passed on to all conditions, whose editors then reset their patterns. Construction depends on
 * its order, because filling the boxes already triggers slots.
 */
#include "core/triggers/protocol/sent/SENT_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/sent/SENT_ClauseStruct.h"
#include "core/triggers/protocol/sent/SENT_TrigObj.h"
#include "core/triggers/protocol/sent/SENT_TrigObjWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::sent;

namespace {

constexpr int kSentConditions = 8;

const kit::FamilyDescriptor &SentFamily()
{
    // Built on first use and then shared by the channel query and the block builder, so both work
    // from the same record layout.
    static const kit::FamilyDescriptor family =
        kit::TimedEntryFamily(kFwBlockSize, {kChannelOffset}, {kTickOffset, 7}, kEntryOffset, kEntrySize);
    return family;
}

} // namespace

void SENT_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // The constructor hands the stored factory to its base class, so a factory set later has no
    // effect on a dialog that already exists.
    FamilyPickerFactory<SENT_Trigger>() = std::move(factory);
}

SENT_Trigger::SENT_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : EntryTriggerDialog(callerRecord, parent, layout, 0, FamilyPickerFactory<SENT_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    // Comes before the boxes are filled, since the format slot passes its index on to the
    // conditions of this clause structure.
    SetFamilyClause(std::make_unique<SENT_ClauseStruct>(callerRecord));
    // Needs gbChannel and the grid from BuildForm.
    m_pChannel = CreateChannelBox(gbChannel, m_iChannelCount);
    m_pChannelGrid->addWidget(m_pChannel, 0, 1);
    ckAUX->hide();
    PlaceFamilyDiagram(kSentConditions);
    // Slots by name before the boxes are filled: filling the empty version and format boxes
    // runs their slots.
    QMetaObject::connectSlotsByName(this);
    // Items are added in table order, so the combo index is the tick index stored in the record.
    for (int i = 0; i < kTickCount; ++i)
        cbTick->addItem(QStringLiteral("%1 us").arg(TickMicroseconds(i)));
    for (int n = 1; n <= 8; ++n)
        cbNumOfNubbles->addItem(QString::number(n));
    cbVerCRC->addItems({tr("Legacy"), tr("Recom")});
    // The layout changes the text alone; the second item has index 1 in both cases, and that index
    // is what gets stored.
    cbVerSENT->addItems({QStringLiteral("2008"),
                         Layout() == ClauseDialogLayout::Scope ? QStringLiteral("2010") : QStringLiteral("2010/2016")});
    cbPause->addItems({tr("OFF"), tr("ON")});
    cbMsgFormat->addItems({tr("Fast"), tr("Short"), tr("Enhanc.")});
    ExchangeSettings(false);
    // A clause structure that is still not initialised after the exchange has no settings to show,
    // so the dialog starts from the defaults.
    if (!ClauseStruct()->initialised)
        ApplyDefaults();
}

SENT_Trigger::~SENT_Trigger() = default;

void SENT_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SENT_Trigger"));
    QVBoxLayout *column = frame.column;

    gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    m_pChannelGrid = new QGridLayout(gbChannel);
    m_pChannelGrid->setObjectName(QStringLiteral("glChannel"));
    auto *label_2 = new QLabel(tr("SENT"), gbChannel);
    label_2->setObjectName(QStringLiteral("label_2"));
    m_pChannelGrid->addWidget(label_2, 0, 0);
    ckAUX = new QCheckBox(tr("AUX"), gbChannel);
    ckAUX->setObjectName(QStringLiteral("ckAUX"));
    m_pChannelGrid->addWidget(ckAUX, 1, 0);
    column->addWidget(gbChannel);

    auto *gbStartup = new QGroupBox(tr("Startup"), this);
    gbStartup->setObjectName(QStringLiteral("gbStartup"));
    auto *formLayout = new QFormLayout(gbStartup);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formLayout->setSpacing(0);
    // Each row holds the address of the member pointer, which lets one loop create, name and label
    // the boxes. The names matter: the slots of cbVerSENT and cbMsgFormat are connected through
    // them.
    const struct { QComboBox **box; const char *name; const char *label; } rows[] = {
        {&cbTick, "cbTick", QT_TR_NOOP("Clock Tick")},
        {&cbNumOfNubbles, "cbNumOfNubbles", QT_TR_NOOP("# of Nibbles")},
        {&cbVerSENT, "cbVerSENT", QT_TR_NOOP("Version")},
        {&cbPause, "cbPause", QT_TR_NOOP("SENT Pause")},
        {&cbVerCRC, "cbVerCRC", QT_TR_NOOP("CRC")},
        {&cbMsgFormat, "cbMsgFormat", QT_TR_NOOP("Message")},
    };
    for (const auto &r : rows) {
        *r.box = new QComboBox(gbStartup);
        (*r.box)->setObjectName(QString::fromLatin1(r.name));
        // QT_TR_NOOP merely marks the text for translation; the lookup happens here.
        formLayout->addRow(new QLabel(tr(r.label), gbStartup), *r.box);
    }
    column->addWidget(gbStartup);

    struct Check
    {
        QCheckBox **box;
        const char *name;
        const char *text;
    };
    auto addChecks = [&](QGroupBox *box, int spacing, std::initializer_list<Check> checks) {
        auto *layout = new QVBoxLayout(box);
        // A negative spacing leaves the layout's own default in place.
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
              {{&ckTrigFastStart, "ckTrigFastStart", QT_TR_NOOP("Start of Fast")},
               {&ckTrigShortStart, "ckTrigShortStart", QT_TR_NOOP("Start of Short")},
               {&ckTrigEnhancedStart, "ckTrigEnhancedStart", QT_TR_NOOP("Start of Enhanced")}});
    auto *gbErrorTrig = new QGroupBox(tr("Error Trigger"), this);
    gbErrorTrig->setObjectName(QStringLiteral("gbErrorTrig"));
    addChecks(gbErrorTrig, 0,
              {{&ckTrigSyncErr, "ckTrigSyncErr", QT_TR_NOOP("Sync Pulse Error")},
               {&ckTrigPauseErr, "ckTrigPauseErr", QT_TR_NOOP("Pulse Period Error")},
               {&ckTrigEnhancedCrcErr, "ckTrigEnhancedCrcErr", QT_TR_NOOP("Enhanc. CRC Error")},
               {&ckTrigShortCrcErr, "ckTrigShortCrcErr", QT_TR_NOOP("Short CRC Error")},
               {&ckTrigFastCrcErr, "ckTrigFastCrcErr", QT_TR_NOOP("Fast CRC Error")}});

    EndFamilyForm(frame);
}

QList<QCheckBox *> SENT_Trigger::TriggerBoxes() const
{
    // ApplyDefaults clears the boxes in this list, so a new trigger check box has to be added here
    // to be reset. ckAUX is not among them and is reset separately.
    return {ckTrigFastStart, ckTrigShortStart,     ckTrigEnhancedStart, ckTrigSyncErr,
            ckTrigPauseErr,  ckTrigEnhancedCrcErr, ckTrigShortCrcErr,   ckTrigFastCrcErr};
}

void SENT_Trigger::StoreOptions(SENT_ClauseStruct &family)
{
    // A box without a selection reports -1, which becomes the first tick.
    const int tick = ValidTickIndex(cbTick->currentIndex());
    family.tickSamples = TickSamples(tick, int64_t(WorkingRecord()->sampleRate));
    // Index 0 means one nibble, so index 5 stores 6. With no selection the result is 1.
    family.nibbleCount = uint8_t(std::max(0, cbNumOfNubbles->currentIndex()) + 1);
    family.msgFormat = uint8_t(std::max(0, cbMsgFormat->currentIndex()));
    family.crcRecommended = cbVerCRC->currentIndex() != 0;
    // Derived rather than chosen: set as soon as one of the three CRC error boxes is checked. The
    // clause structure clears it again for version 0 when it encodes.
    family.crcErrorTrig =
        ckTrigShortCrcErr->isChecked() || ckTrigFastCrcErr->isChecked() || ckTrigEnhancedCrcErr->isChecked();
    family.pauseOn = cbPause->currentIndex() != 0;
    family.trigStartEnhanced = ckTrigEnhancedStart->isChecked();
    family.trigStartShort = ckTrigShortStart->isChecked();
    family.trigStartFast = ckTrigFastStart->isChecked();
    family.trigSyncErr = ckTrigSyncErr->isChecked();
    family.trigPulsePeriodErr = ckTrigPauseErr->isChecked();
    family.trigFastCrcErr = ckTrigFastCrcErr->isChecked();
    family.trigShortCrcErr = ckTrigShortCrcErr->isChecked();
    family.trigEnhancedCrcErr = ckTrigEnhancedCrcErr->isChecked();
    family.sentVersion = uint8_t(std::max(0, cbVerSENT->currentIndex()));
    family.aux = ckAUX->isChecked();
    // The same index as the one behind tickSamples, so the two stored forms of the tick agree.
    // ShowOptions restores the box from the index, not from the samples.
    family.tickIndex = uint8_t(tick);
}

void SENT_Trigger::ShowOptions(SENT_ClauseStruct &family)
{
    // A stored tick index outside the table shows (and then saves) the first tick.
    cbTick->setCurrentIndex(ValidTickIndex(family.tickIndex));
    // Limits first, then converts to an index: a stored 0 shows one nibble and a stored 6 selects
    // index 5.
    cbNumOfNubbles->setCurrentIndex(std::clamp<int>(family.nibbleCount, 1, 8) - 1);
    {
        // The editors already show their conditions in the stored format.
        const QSignalBlocker quiet(cbMsgFormat);
        // Without the blocker the slot would call SetMsgFormat on the conditions, and their
        // editors would replace the loaded patterns with don't-care text. A stored 3 matches no
        // item and shows as Fast.
        cbMsgFormat->setCurrentIndex(family.msgFormat < 3 ? family.msgFormat : 0);
    }
    cbVerCRC->setCurrentIndex(family.crcRecommended ? 1 : 0);
    cbPause->setCurrentIndex(family.pauseOn ? 1 : 0);
    // Versions other than 1 show as the first item. A change of index also runs the slot that
    // enables or disables the CRC and pause boxes.
    cbVerSENT->setCurrentIndex(family.sentVersion == 1 ? 1 : 0);
    ckTrigFastStart->setChecked(family.trigStartFast);
    ckTrigShortStart->setChecked(family.trigStartShort);
    ckTrigEnhancedStart->setChecked(family.trigStartEnhanced);
    ckTrigSyncErr->setChecked(family.trigSyncErr);
    ckTrigPauseErr->setChecked(family.trigPulsePeriodErr);
    ckTrigEnhancedCrcErr->setChecked(family.trigEnhancedCrcErr);
    ckTrigShortCrcErr->setChecked(family.trigShortCrcErr);
    ckTrigFastCrcErr->setChecked(family.trigFastCrcErr);
    ckAUX->setChecked(family.aux);
}

QList<int> SENT_Trigger::GetUsedChannels()
{
    return FamilyChannels(SentFamily());
}

std::unique_ptr<uint8_t[]> SENT_Trigger::BuildFwBlock()
{
    // Prefers record when there is one, but the sample rate below still comes from the working
    // record.
    ClauseTrigRecord &target = record ? *record : *WorkingRecord();
    // The tick for the rate the dialog was opened with: a record saved at another rate is
    // brought up to date before it is sent.
    kit::RecordView(target).SetU32(
        kTickOffset, TickSamples(ValidTickIndex(cbTick->currentIndex()), int64_t(WorkingRecord()->sampleRate)));
    // Built after the tick has been written into target, so the block is made from the updated
    // value.
    auto block = kit::BuildFwBlock(SentFamily(), target, mode);
    // In the Scope layout usedChannels stays as it was.
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = kit::TrigChannelList(SentFamily(), target);
    return block;
}

void SENT_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    if (!target)
        return;
    // Clearing comes first, so that the values set below survive it.
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetU8(kAuxOffset, 0);
    view.SetU8(kVersionOffset, 1);
    // Falls back to channel 0 when no list is given or it is empty; entries after the first are
    // ignored, as the trigger has one data line.
    view.SetI32(kChannelOffset, channels && count >= 1 ? channels[0] : 0);
    target->captureFlags |= 1u;
}

void SENT_Trigger::ApplyDefaults()
{
    m_pChannel->setValue(0);
    ckAUX->setChecked(false);
    for (QCheckBox *box : TriggerBoxes())
        box->setChecked(false);
    // The defaults by index: 3 us tick, six nibbles, the newer version, recommended CRC, pause off
    // and Fast messages.
    cbTick->setCurrentIndex(0);
    cbNumOfNubbles->setCurrentIndex(5);
    cbVerSENT->setCurrentIndex(1);
    cbVerCRC->setCurrentIndex(1);
    cbPause->setCurrentIndex(0);
    cbMsgFormat->setCurrentIndex(0);
    // Last, so the conditions are reset after a possible format change has already altered their
    // editors.
    ResetClauses();
}

void SENT_Trigger::on_cbVerSENT_currentIndexChanged(int index)
{
    // Index 1 enables both boxes and index 0 disables them. A disabled box keeps its selection,
    // and StoreOptions still reads it; for version 0 the clause structure drops the pause setting
    // when encoding.
    const bool recent = (index & 1) != 0;
    if (cbVerCRC)
        cbVerCRC->setEnabled(recent);
    if (cbPause)
        cbPause->setEnabled(recent);
}

void SENT_Trigger::on_cbMsgFormat_currentIndexChanged(int index)
{
    // The slot can run without a clause structure, and then there are no conditions to inform.
    if (!clause)
        return;
    // All conditions share the dialog's format. Each call makes an attached editor switch halves
    // and drop patterns, so this should run for a real change of format and not while stored
    // settings are being shown. An index of -1 counts as Fast.
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetMsgFormat(std::max(0, index));
}
