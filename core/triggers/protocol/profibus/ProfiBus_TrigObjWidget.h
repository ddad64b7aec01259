#pragma once
// The editor of one PROFIBUS frame condition: the frame type by its start delimiter, then one
// label and one entry per byte of that frame type (header and data bytes editable, the frame's
// fixed bytes shown disabled), and the data offset with "Any Offset". Created hidden and without
// a parent by its condition, which owns it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <QWidget>

#include <memory>

class ProfiBus_TrigObj;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class cEditValueChecker;

class ProfiBus_TrigObjWidget : public QWidget, public jx::triggers::timedentry::ConditionEditor
{
    Q_OBJECT

public:
    static constexpr int kPairs = 18;

    explicit ProfiBus_TrigObjWidget(ProfiBus_TrigObj *condition, QWidget *parent = nullptr);
    ~ProfiBus_TrigObjWidget() override;

    void StoreCondition() override;
    void LoadCondition() override;
    // SD1, Any Offset, offset 0; the entries refilled only when the frame type changes.
    void ResetCondition() override;
    int ShownFrameType() const { return m_iShownType; }

    QComboBox *cbSDSel = nullptr;
    QLabel *lb[kPairs] = {};
    QLineEdit *ed[kPairs] = {};
    QCheckBox *ckAnyOfs = nullptr;
    QSpinBox *spOffset = nullptr;

public slots:
    void on_cbSDSel_currentIndexChanged(int index);
    void on_ckAnyOfs_clicked();
    void on_spOffset_valueChanged(int value);

private:
    void BuildForm();
    void ApplyFrameType(bool resetValues);
    void UpdateLabels();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    ProfiBus_TrigObj *m_pCondition;
    bool m_fUpdating = false;
    int m_iShownType = -1;
    int m_iHeaderFields = 0;
};
