#pragma once
// The editor of one eSPI packet condition: the command op-code type and response type (with a
// cycle type where the packet carries one), the data direction and offset, and one small
// pattern entry per byte piece of every packet field, in wire order, command on the left and
// response on the right. The field layouts come from the packet field tables. Created hidden
// and without a parent by its condition, which owns it.

#include "core/triggers/protocol/espi/eSPI_FieldTables.h"

#include <QWidget>

#include <memory>
#include <vector>

class eSPI_TrigObj;
class cEditValueChecker;
class cInputEdit;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;

class eSPI_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit eSPI_TrigObjWidget(eSPI_TrigObj *condition, QWidget *parent = nullptr);
    ~eSPI_TrigObjWidget() override;

    // The controls into the condition (and the condition enabled).
    void Apply();
    // The condition into the controls; rebuild lays the field entries out again.
    void Update(bool rebuild);
    // A fresh condition: any command, any response, command data, Any Ofs at offset 0.
    void Reset();

    enum Side : int
    {
        kCommand = 0,
        kResponse = 1,
    };
    int PieceCount(int side) const { return int(m_Sides[side].edits.size()); }
    cInputEdit *Entry(int side, int piece) const { return m_Sides[side].edits[size_t(piece)]; }
    QLabel *Label(int side, int piece) const { return m_Sides[side].labels[size_t(piece)]; }
    const jx::triggers::espi::FieldPiece &Piece(int side, int piece) const
    {
        return m_Sides[side].pieces[size_t(piece)];
    }
    QComboBox *CycleCombo(int side) const { return m_Sides[side].cycle; }
    // Label background of a field: by kind, a repeated data field one colour on.
    static QColor FieldColour(const jx::triggers::espi::FieldDesc &field);

    QLabel *lbOPCode = nullptr;
    QComboBox *cbOpCodeType = nullptr;
    QLabel *lbResponse = nullptr;
    QComboBox *cbRespType = nullptr;
    QLabel *lbDataDir = nullptr;
    QRadioButton *raDataCmd = nullptr;
    QRadioButton *raDataResp = nullptr;
    QLabel *lbDataOfs = nullptr;
    QCheckBox *ckDataAnyOfs = nullptr;
    QSlider *slDataOfs = nullptr;
    QLabel *lbDataOfsValue = nullptr;
    QScrollArea *saCmdData = nullptr;
    QScrollArea *saRespData = nullptr;
    QVBoxLayout *vlCmdPtn = nullptr;
    QVBoxLayout *vlRespPtn = nullptr;

public slots:
    void OnSelchangeOpCodetype();
    void OnSelchangeCMDCyctype();
    void OnSelchangeResponse();
    void OnSelchangeRESPCyctype();
    void on_EditKillFocus();
    void on_ckDataAnyOfs_clicked();
    void on_slDataOfs_valueChanged(int value);
    void on_raDataCmd_clicked();
    void on_raDataResp_clicked();

private:
    struct SideParts
    {
        const jx::triggers::espi::FieldDesc *list = nullptr;
        std::vector<jx::triggers::espi::FieldPiece> pieces;
        std::vector<QLabel *> labels;
        std::vector<cInputEdit *> edits;
        std::vector<QHBoxLayout *> rows;
        std::unique_ptr<cEditValueChecker> checker;
        QVBoxLayout *pattern = nullptr;
        QComboBox *cycle = nullptr;
    };

    void BuildForm();
    const jx::triggers::espi::FieldDesc *SideFields(int side) const;
    void RefillCycles(bool command, bool response);
    void Rebuild(int side);
    void TearDown(int side);
    void ApplyEnableRules();
    void UpdateLabelTexts();
    void RefreshDataOffset();
    void ShowSide(int side);
    void ApplySide(int side, bool &sawCode);

    eSPI_TrigObj *m_pCondition;
    SideParts m_Sides[2];
    int m_iOpCodeType = 0;
    int m_iRespType = 0;
    int m_iCmdCycle = 0;
    int m_iRespCycle = 0;
    int m_iCmdCyclesFilledFor = -1;
    int m_iDataOffset = 0;
    bool m_fAnyOfs = false;
    bool m_fRespDirection = false;
    bool m_fUpdating = false;
};
