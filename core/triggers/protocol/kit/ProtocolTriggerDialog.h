#pragma once
// The skeleton every protocol trigger dialog of the kit's families shares, on the clause dialog
// base: channel boxes from the program's factory, the Default / OK / Cancel slots (OK rebuilds
// the record and accepts, Cancel leaves the caller's record untouched), the state diagram's
// paint and resize handling, and the one decode at construction with the family's defaults
// when the record held none of its settings.
//
// A family constructs this base with its record, parent, layout and picker factory; builds its
// form (keeping gbClauseTrig and the buttons here); sets its clause structure; places the
// diagram; and ends its constructor with FinishConstruction.

#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <functional>
#include <initializer_list>
#include <memory>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace jx::triggers::kit {

struct FamilyDescriptor;

// A signal's row of a coded form's channel grid: the widget naming it (a label or a check box
// the family made), where the channel box made for it is kept, and the box's object name.
struct SignalRow
{
    QWidget *name;
    QSpinBox **box;
    const char *boxName;
};

// A coded form's channel spin box and the row that holds it.
struct ChannelRow
{
    QSpinBox *form;
    QBoxLayout *row;
};

class ProtocolTriggerDialog : public VirtualClauseTrig_UI
{
    Q_OBJECT

public:
    ProtocolTriggerDialog(LPTRIG callerRecord, QWidget *parent, ClauseDialogLayout layout, int scopeExtraWidth,
                          const ChannelPickerFactory &pickers);
    ~ProtocolTriggerDialog() override;

    // By the family's descriptor when it gave one: the listed channels of the caller's record
    // (else the working copy), and that record's block (usedChannels as the channels in the
    // analyser's layout).
    QList<int> GetUsedChannels() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;

    QGroupBox *gbClauseTrig = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();

protected:
    // The family's "Default" button.
    virtual void ApplyDefaults() = 0;
    // Asked by OK before the record is rebuilt: false keeps the dialog open (the family has told
    // the user why).
    virtual bool AcceptSettings() { return true; }
    // The family's block layout, which GetUsedChannels and BuildFwBlock then follow; zeros
    // without a caller's record for the families that build none from the working copy.
    void SetFamilyDescriptor(const FamilyDescriptor &family, bool zerosWithoutRecord = false);
    // The same for a layout the dialog keeps for itself.
    void SetFamilyDescriptor(FamilyDescriptor &&family, bool zerosWithoutRecord = false);
    // The family's clause structure in place, and the dialog without a help button.
    void SetFamilyClause(std::unique_ptr<cClauseTrig_Virtual> structure);
    // The state diagram in the clause box for up to conditionCount conditions, sized for the
    // first condition's editor, and OK kept to a valid program.
    void PlaceFamilyDiagram(int conditionCount);
    // The coded form's frame closed (BeginClauseForm's), its "Clause Trigger" box and buttons
    // kept in gbClauseTrig, bnDefault, bnOK and bnCancel.
    void EndFamilyForm(const ClauseFormFrame &frame);
    // A channel box of the program's kind, in Arial 9, with the range 0 to channelCount - 1.
    QSpinBox *CreateChannelBox(QWidget *parent, int channelCount);
    // The signals' rows in the group's grid, one a row: the name at the left and a new channel
    // box of the program's kind at the right.
    void AddSignalRows(QGridLayout *grid, QWidget *group, int channelCount, std::initializer_list<SignalRow> rows);
    // Channel boxes of the program's kind (in group) in place of the form's spin boxes: each
    // form box takes the same range and hides with `hidden`, and the new box goes into its row.
    QList<QSpinBox *> ReplaceChannelBoxes(QWidget *group, int channelCount, std::initializer_list<ChannelRow> rows,
                                          std::initializer_list<QWidget *> hidden = {});
    // The boxes' channels into the clause structure's signals 0, 1, ... (toRecord), or the
    // boxes from them.
    void ExchangeSignalBoxes(std::initializer_list<QSpinBox *> boxes, bool toRecord);
    // Reading the record: the family structure decoded from it, the clauses into the diagram
    // and the structure's signals into the boxes.
    void DecodeFamilySettings(std::initializer_list<QSpinBox *> boxes);
    // The caller's record, else the working copy.
    const ClauseTrigRecord &SourceRecord();
    // The listed channels of the source record by the family's descriptor.
    QList<int> FamilyChannels(const FamilyDescriptor &family);
    // The source record's block by the family's descriptor (zeros when the family builds none
    // without a caller's record); in the analyser's layout usedChannels becomes its channels.
    std::unique_ptr<uint8_t[]> BuildFamilyFwBlock(const FamilyDescriptor &family, bool zerosWithoutRecord = false);
    // Slots by name, the record decoded once, and the defaults when initialised() says the
    // record held none of the family's settings.
    void FinishConstruction(const std::function<bool()> &initialised);

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const ChannelPickerFactory &m_pickers;
    const FamilyDescriptor *m_family = nullptr;
    std::unique_ptr<FamilyDescriptor> m_ownFamily;
    bool m_fZerosWithoutRecord = false;
};

// The channel range of a dialog: a count of 0 or less still gives channel 0.
int LastChannel(int channelCount);

} // namespace jx::triggers::kit
