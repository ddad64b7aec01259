#pragma once
// The editor of one LPC cycle condition: the cycle type, then one row per field of that cycle
// in bus order with its LCLK count and an entry or a choice for its value (SIZE, MSIZE and
// CHANNEL as choices, the data as four byte entries), the address comparison (=, !=, >, <=)
// at the address row, and the data offset. Created hidden and without a parent by its
// condition, which owns it.

#include "core/triggers/protocol/lpc/LPC_CycleLayout.h"

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class LPC_TrigObj;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;
class cEditValueChecker;
class cInputEdit;

class LPC_TrigObjWidget : public QWidget, public jx::triggers::timedentry::ConditionEditor
{
    Q_OBJECT

public:
    explicit LPC_TrigObjWidget(LPC_TrigObj *condition, QWidget *parent = nullptr);
    ~LPC_TrigObjWidget() override;

    void StoreCondition() override;
    void LoadCondition() override;
    void ResetCondition() override;

    void Relayout(bool relayout, bool resetContent);
    // Hex digits of the data the SIZE or MSIZE choice gives (item index, -1 the current one).
    int DataNibbles(int index) const;
    void PlaceDataBytes(int row, int clocks, bool move, bool reset);
    void ReadDataBytes(uint32_t &value, uint32_t &mask) const;
    void WriteDataBytes(uint32_t value, uint32_t mask);
    void UpdateCompareIcon();
    void UpdateOffsetText();
    // The comparison the button shows: "=", "!=", ">" or "<=".
    QString CompareText() const;

    QLabel *lbCycleType = nullptr;
    QComboBox *cbCycleType = nullptr;
    QWidget *gridWidget = nullptr;
    QGridLayout *glContent = nullptr;
    QLabel *lbClkNum = nullptr;
    QLabel *lbValue = nullptr;
    QLabel *lbName[jx::triggers::lpc::kLayoutRows] = {};
    QLabel *lbClkNumRow[jx::triggers::lpc::kLayoutRows] = {};
    cInputEdit *edRow[jx::triggers::lpc::kLayoutRows] = {};
    QWidget *m_pDataRow = nullptr;
    cInputEdit *edData[4] = {};
    QComboBox *cbMSize = nullptr;
    QComboBox *cbSize = nullptr;
    QComboBox *cbChannel = nullptr;
    QWidget *m_pCompareRow = nullptr;
    QLabel *lbCompare = nullptr;
    QToolButton *bnCompare = nullptr;
    QGroupBox *gbDataOfs = nullptr;
    QCheckBox *ckFixOfs = nullptr;
    QSlider *slDataOfs = nullptr;
    QLabel *lbDataOfs = nullptr;

public slots:
    void onSelectChange_ResetContent();
    void onSelectChange_KeepContent();
    void onClickedAddrRangeBtn();
    void on_slDataOfs_valueChanged(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    // The clocks of a row, a data row's following the data size, capped at 8.
    int RowClocks(const jx::triggers::lpc::CycleRow &row) const;
    QComboBox *ChoiceOf(jx::triggers::lpc::RowKind kind) const;
    void WatchEntries();
    void PaintGrid();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    LPC_TrigObj *m_pCondition;
    bool m_fInUse[3] = {};   // CHANNEL, SIZE, MSIZE
    int m_iUsedRows = 0;
    int m_iAddressRow = -1;
};
