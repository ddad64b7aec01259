#pragma once
// The editor of one PMBus match condition: the address (read/write and acknowledge choices and
// a 7-bit pattern), the command (acknowledge and a pick from the PMBus command list, with an
// optional extended command pattern and its acknowledge), and four data bytes with their
// acknowledges at any or a fixed offset. Created hidden and without a parent by its condition,
// which owns it.

#include "core/triggers/protocol/smbus/SMBus_ConditionEditor.h"

class PMBus_TrigObj;
class QCheckBox;

class PMBus_TrigObjWidget : public SMBus_ConditionEditor
{
    Q_OBJECT

public:
    explicit PMBus_TrigObjWidget(PMBus_TrigObj *condition, QWidget *parent = nullptr);
    ~PMBus_TrigObjWidget() override;

    // The entries into the condition, the condition into the entries, the entries cleared (the
    // offset choice and value stay).
    void ReadFields();
    void WriteFields();
    void ResetFields();
    void UpdateEnabling();

    QCheckBox *ckExtended = nullptr;
    QComboBox *cbExtCmdAck = nullptr;
    QLineEdit *leExtCmd = nullptr;

public slots:
    void on_ckExtended_clicked(bool checked);

protected:
    void OffsetChoiceChanged() override { UpdateEnabling(); }

private:
    void BuildForm();

    PMBus_TrigObj *m_pCondition;
};
