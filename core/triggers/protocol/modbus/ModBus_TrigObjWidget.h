#pragma once
// The editor of one Modbus condition: Tx or Rx, skipping characters after a break, and up to
// sixteen characters, typed as text in ASCII mode or as bit patterns of the line's character
// width in RTU mode (the dialog's mode picks the view for all eight editors). Created hidden and
// without a parent by its condition, which owns it.

#include <QWidget>

#include <memory>

class ModBus_TrigObj;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class ModBus_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEntries = 16;

    explicit ModBus_TrigObjWidget(ModBus_TrigObj *condition, QWidget *parent = nullptr);
    ~ModBus_TrigObjWidget() override;

    // The entries into the condition / the condition into the entries.
    void ReadFields();
    void WriteFields();
    // Every hex entry don't care at the current width, data size 8, Tx, no skipping; the text
    // entry keeps its text.
    void ResetFields();
    // The view's groups, the enabled entries and shown rows, then every entry re-checked.
    void UpdateView();
    void SetHexView(bool hex);
    bool HexView() const { return m_fHexView; }
    int DataWidth() const { return m_iDataWidth; }

    QRadioButton *raRx = nullptr;
    QRadioButton *raTx = nullptr;
    QCheckBox *cbByPass = nullptr;
    QSpinBox *spBypass = nullptr;
    QLabel *lbBypass = nullptr;
    QGroupBox *gbDataAscii = nullptr;
    QLineEdit *edDataASCII = nullptr;
    QGroupBox *gbDataHex = nullptr;
    QComboBox *cbDataSize = nullptr;
    QFrame *frData[4] = {};
    QLineEdit *edData[kEntries] = {};

public slots:
    void setDataWidth(int iDataWidth);
    void on_cbDataSize_currentIndexChanged(int index);
    void on_cbByPass_clicked();

private:
    void BuildForm();
    void CollectEntries();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    ModBus_TrigObj *m_pCondition;
    QList<QLineEdit *> m_Entries;
    int m_iDataWidth = 8;
    bool m_fHexView = false;
};
