#pragma once
// The editor of one serial-flash transaction condition: the line mode of the command, address
// and data phases (for an octal command a mirror byte and DTR), the command byte or the two it
// must differ from, the address width and address, dummy cycles, the data direction, a fixed
// offset and four data bytes, each phase equal or not equal. It keeps its own state and hands it
// to its condition on SaveToObject. Created hidden and without a parent by its condition.

#include <QWidget>

#include <memory>

class SFlash_TrigObj;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class cEditValueChecker;

class SFlash_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SFlash_TrigObjWidget(SFlash_TrigObj *owner, QWidget *parent = nullptr);
    ~SFlash_TrigObjWidget() override;

    void SaveToObject();
    void LoadFromObject();
    // A single-line command on any byte, no address and no data.
    void ClearFields();

    QComboBox *cbCmdMode = nullptr;
    QComboBox *cbDDRMode = nullptr;
    QLabel *lbCmdMode = nullptr;
    QLabel *lbCmdCycle = nullptr;
    QCheckBox *ckCompCmd = nullptr;
    QWidget *wdCommand = nullptr;
    QLabel *lbCommand = nullptr;
    QToolButton *tbCmdEqual = nullptr;
    QLineEdit *edCmdA = nullptr;
    QLabel *lbCmdAnd = nullptr;
    QLineEdit *edCmdB = nullptr;
    QComboBox *cbAddrMode = nullptr;
    QToolButton *tbAddr8 = nullptr;
    QToolButton *tbAddr16 = nullptr;
    QToolButton *tbAddr24 = nullptr;
    QToolButton *tbAddr32 = nullptr;
    QLabel *lbAddrMode = nullptr;
    QLabel *lbAddrCycle = nullptr;
    QWidget *wdAddress = nullptr;
    QLabel *lbAddress = nullptr;
    QToolButton *tbAddrEqual = nullptr;
    QLineEdit *edAddr = nullptr;
    QLabel *lbDummyCycle = nullptr;
    QSpinBox *spDummyCycle = nullptr;
    QLabel *lbDummyCycleNum = nullptr;
    QComboBox *cbDataMode = nullptr;
    QLabel *lbDataCycle = nullptr;
    QLabel *lbDataMode = nullptr;
    QRadioButton *raDataIn = nullptr;
    QRadioButton *raDataOut = nullptr;
    QWidget *wdData = nullptr;
    QLabel *lbData = nullptr;
    QCheckBox *ckDataOfs = nullptr;
    QSpinBox *spDataOfs = nullptr;
    QLabel *lbDataOfs = nullptr;
    QToolButton *tbDataEqual = nullptr;
    QLineEdit *edData[4] = {};
    QLabel *lbDataN[4] = {};

    // The editor's own state.
    int m_iCmdMode = 1;
    int m_iAddrMode = 0;
    int m_iDataMode = 0;
    int m_iDataOut = 1;
    int m_iAddrWidth = 24;
    uint8_t m_u8FixedOffset = 0;
    int m_iDataOffset = 0;
    uint8_t m_u8CmdNotEqual = 0;
    uint8_t m_u8AddrNotEqual = 0;
    uint8_t m_u8DataNotEqual = 0;

public slots:
    void onUpdateUI();
    void onCmdLineModeChanged(int index);
    void onAddrLineModeChanged(int index);
    void onDataLineModeChanged(int index);
    void onCmdCompChanged(bool fCheck);
    void onAddrBitModeChanged();
    void onEqualStateChanged();
    void onDataDirChanged();
    void onDataDDRChanged(int iSel);
    void on_ckDataOfs_clicked();
    void on_spDataOfs_valueChanged(int);

private:
    void BuildForm();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    SFlash_TrigObj *m_pOwner;
};
