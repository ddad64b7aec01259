/*
 * Supplies the behaviour that clause trigger dialogs share, so that a family mostly provides its
 * form, clause structure and descriptor. A family builds its form and sets its clause first, then
 * calls FinishConstruction, which connects the slots and loads the settings or the defaults.
 * Firmware block and channel list both come from the descriptor and from SourceRecord, so they
 * describe the same record. OK checks the settings, rebuilds the record and closes the dialog.
 */
#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include <QBoxLayout>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace jx::triggers::kit {

// 16 channels give 15; a count of 0 or less gives 0, which keeps the spin box range valid.
int LastChannel(int channelCount)
{
    return std::max(0, channelCount - 1);
}

ProtocolTriggerDialog::ProtocolTriggerDialog(LPTRIG callerRecord, QWidget *parent, ClauseDialogLayout layout,
                                             int scopeExtraWidth, const ChannelPickerFactory &pickers)
    : VirtualClauseTrig_UI(callerRecord, parent, layout, layout == ClauseDialogLayout::Scope ? scopeExtraWidth : 0)
    , m_pickers(pickers)
{
}

ProtocolTriggerDialog::~ProtocolTriggerDialog() = default;

// Only the address is kept, so the descriptor must outlive the dialog; a static one does.
void ProtocolTriggerDialog::SetFamilyDescriptor(const FamilyDescriptor &family, bool zerosWithoutRecord)
{
    m_family = &family;
    m_fZerosWithoutRecord = zerosWithoutRecord;
}

// Takes a temporary descriptor into m_ownFamily, so that the pointer kept by the other overload
// stays valid. A second call destroys the descriptor owned before.
void ProtocolTriggerDialog::SetFamilyDescriptor(FamilyDescriptor &&family, bool zerosWithoutRecord)
{
    m_ownFamily = std::make_unique<FamilyDescriptor>(std::move(family));
    SetFamilyDescriptor(*m_ownFamily, zerosWithoutRecord);
}

QList<int> ProtocolTriggerDialog::GetUsedChannels()
{
    return m_family ? FamilyChannels(*m_family) : VirtualClauseTrig_UI::GetUsedChannels();
}

// Without a descriptor the block is all zeros, at the size GetFwBlockSize reports.
std::unique_ptr<uint8_t[]> ProtocolTriggerDialog::BuildFwBlock()
{
    return m_family ? BuildFamilyFwBlock(*m_family, m_fZerosWithoutRecord) : EmptyFwBlock(GetFwBlockSize());
}

void ProtocolTriggerDialog::SetFamilyClause(std::unique_ptr<cClauseTrig_Virtual> structure)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetClause(std::move(structure));
}

// Needs the group box and OK button that EndFamilyForm stores, and a clause whose object 0 has an
// editor, because that editor's size hint is passed on for the placement.
void ProtocolTriggerDialog::PlaceFamilyDiagram(int conditionCount)
{
    PlaceDiagramInBox(*this, gbClauseTrig, conditionCount, clause->GetObject(0)->Editor()->sizeHint());
    SetOkButton(clause.get(), bnOK);
}

void ProtocolTriggerDialog::EndFamilyForm(const ClauseFormFrame &frame)
{
    const ClauseFormEnd end = EndClauseForm(this, *metaObject(), frame);
    gbClauseTrig = end.gbClauseTrig;
    bnDefault = end.buttons.bnDefault;
    bnOK = end.buttons.bnOK;
    bnCancel = end.buttons.bnCancel;
}

// Channels are numbered from 0, so the range ends at one less than the count.
QSpinBox *ProtocolTriggerDialog::CreateChannelBox(QWidget *parent, int channelCount)
{
    QSpinBox *box = MakeChannelPicker(m_pickers, parent);
    box->setFont(QFont(QStringLiteral("Arial"), 9));
    box->setRange(0, LastChannel(channelCount));
    return box;
}

// Row i gets the caller's name widget in column 0 and a new box in column 1; the box is also
// stored through row.box.
void ProtocolTriggerDialog::AddSignalRows(QGridLayout *grid, QWidget *group, int channelCount,
                                          std::initializer_list<SignalRow> rows)
{
    int at = 0;
    for (const SignalRow &row : rows) {
        *row.box = CreateChannelBox(group, channelCount);
        (*row.box)->setObjectName(QLatin1String(row.boxName));
        grid->addWidget(row.name, at, 0);
        grid->addWidget(*row.box, at, 1);
        ++at;
    }
}

// Puts a new picker into each row in place of the form's own spin box, which is hidden but not
// deleted, so members pointing at it stay valid. The returned list follows the order of rows.
QList<QSpinBox *> ProtocolTriggerDialog::ReplaceChannelBoxes(QWidget *group, int channelCount,
                                                              std::initializer_list<ChannelRow> rows,
                                                              std::initializer_list<QWidget *> hidden)
{
    QList<QSpinBox *> boxes;
    for (size_t i = 0; i < rows.size(); ++i)
        boxes.append(CreateChannelBox(group, channelCount));
    // The hidden form boxes get the same range, so they can hold any channel the pickers can.
    for (const ChannelRow &row : rows)
        row.form->setRange(0, LastChannel(channelCount));
    for (QWidget *widget : hidden)
        widget->hide();
    int at = 0;
    for (const ChannelRow &row : rows) {
        row.form->hide();
        row.row->addWidget(boxes[at++]);
    }
    return boxes;
}

// A box's position in the list is its signal number, so the order must match the clause's signals.
// When loading, setValue limits a channel to the box's range: 40 shows as 31 in a box for 32
// channels.
void ProtocolTriggerDialog::ExchangeSignalBoxes(std::initializer_list<QSpinBox *> boxes, bool toRecord)
{
    int signal = 0;
    for (QSpinBox *box : boxes) {
        if (toRecord)
            clause->SetSignalChannel(signal, box->value());
        else
            box->setValue(clause->GetSignalChannel(signal));
        ++signal;
    }
}

// The boxes come last because they show the channels that clause holds at that moment.
void ProtocolTriggerDialog::DecodeFamilySettings(std::initializer_list<QSpinBox *> boxes)
{
    clause->EncodeProtocol(false);
    ExchangeClauses(false);
    ExchangeSignalBoxes(boxes, false);
}

// The caller's record takes precedence; without one, the working record must exist, as it is
// dereferenced unchecked.
const ClauseTrigRecord &ProtocolTriggerDialog::SourceRecord()
{
    return record ? *record : *WorkingRecord();
}

QList<int> ProtocolTriggerDialog::FamilyChannels(const FamilyDescriptor &family)
{
    return TrigChannelList(family, SourceRecord());
}

std::unique_ptr<uint8_t[]> ProtocolTriggerDialog::BuildFamilyFwBlock(const FamilyDescriptor &family,
                                                                     bool zerosWithoutRecord)
{
    if (!record && zerosWithoutRecord)
        return EmptyFwBlock(family.blockSize);
    const ClauseTrigRecord &source = SourceRecord();
    // The kit qualifier is needed because the member function BuildFwBlock hides the free function
    // of that name.
    auto block = kit::BuildFwBlock(family, source, mode);
    // In the Scope layout usedChannels keeps its earlier value.
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = TrigChannelList(family, source);
    return block;
}

// Must run after the widgets exist and have their names, or the slots are not connected. The
// settings are loaded before initialised is asked; an empty function or a false answer replaces
// them with the defaults.
void ProtocolTriggerDialog::FinishConstruction(const std::function<bool()> &initialised)
{
    QMetaObject::connectSlotsByName(this);
    ExchangeSettings(false);
    if (!initialised || !initialised())
        ApplyDefaults();
}

void ProtocolTriggerDialog::on_bnDefault_clicked()
{
    ApplyDefaults();
}

void ProtocolTriggerDialog::on_bnOK_clicked()
{
    // A refusal leaves the dialog open and the record as it was before RebuildRecord.
    if (!AcceptSettings())
        return;
    // The record is rebuilt before accept, so it is ready when the caller sees the dialog close.
    RebuildRecord();
    accept();
}

void ProtocolTriggerDialog::on_bnCancel_clicked()
{
    reject();
}

void ProtocolTriggerDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

bool ProtocolTriggerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Events can arrive before EndFamilyForm has stored the group box. The base class gets the
    // event in either case, and its answer is the one returned.
    if (gbClauseTrig)
        FollowDiagramResize(*this, gbClauseTrig, watched, event);
    return VirtualClauseTrig_UI::eventFilter(watched, event);
}

} // namespace jx::triggers::kit
