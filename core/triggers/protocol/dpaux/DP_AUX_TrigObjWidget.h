#pragma once
// The editor of one DisplayPort AUX match condition: request or reply, the request command
// (native or I2C-over-AUX) or the reply kind, for native requests the DPCD address (by register
// name, or typed) and the length, and up to sixteen data bytes of two hex digits each, X for a
// digit of any value. It turns them into the condition's compare count, 20 value bytes and 20
// mask bytes and back. Created hidden and without a parent by its condition, which owns it.
//
// Refilling a list selects its first entry and runs its handler, so one choice runs a cascade
// through the handlers.

#include <QWidget>

#include <cstdint>

class DP_AUX_TrigObj;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

class DP_AUX_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShownEntries = 16;
    static constexpr int kEntries = 20;   // 16 to 19 serve the raw mode only

    explicit DP_AUX_TrigObjWidget(DP_AUX_TrigObj *condition, QWidget *parent = nullptr);

    void StoreToObject();
    void LoadFromObject();
    // "Request", "Any CMD", the data grid off.
    void ResetFields();

    // Hex digits, x and X kept, at most n, upper case.
    static QString CleanHexText(const QString &text, int n);
    // "5A" 0x5A, "5" 0x50, "X5" 0x05; empty 0.
    static uint8_t ReadDataByte(const QString &text);
    // Empty 0xFF; an X digit is not compared ("XX" 0x00, "X5" 0x0F, "5X" 0xF0).
    static uint8_t DataMask(const QString &text);
    // What an entry shows for a stored byte and its mask.
    static QString EntryText(uint8_t value, uint8_t mask);

    void SetDataGridEnabled(bool on);
    QLineEdit *DataEdit(int k) const { return k >= 0 && k < kEntries ? m_pData[k] : nullptr; }
    // The index of "Customize" in cbAddr (the listed registers and the any entry before it).
    int CustomizeIndex() const { return m_iAddrCount; }

    QComboBox *cbTxRx = nullptr;
    QComboBox *cbCmd = nullptr;
    QLabel *lbAddrB = nullptr;
    QComboBox *cbAddr = nullptr;
    QLineEdit *editAddr = nullptr;
    QLabel *lbLenB = nullptr;
    QComboBox *cbLen = nullptr;
    QLabel *lbDataB = nullptr;
    QComboBox *cbDataSize = nullptr;
    QLabel *lbDSize = nullptr;
    QFrame *line = nullptr;
    QWidget *dataGrid = nullptr;     // holds gridLayout_3
    QCheckBox *cbCustome = nullptr;
    QLabel *lbCmd = nullptr;
    QLineEdit *editCmd = nullptr;
    QLabel *lbAddr = nullptr;
    QLabel *lbLen = nullptr;
    QLineEdit *editLen = nullptr;

public slots:
    void on_cbTxRx_currentIndexChanged(int index);
    void on_cbCmd_currentIndexChanged(int position);
    void on_cbAddr_currentIndexChanged(int position);
    void on_cbLen_currentIndexChanged(int position);
    void on_cbDataSize_currentIndexChanged(int n);
    void on_cbCustome_clicked(bool checked);
    void on_edit_textChanged(const QString &text);

private:
    void BuildForm();
    bool IsReply() const;
    void FillCommands();
    void FillLengths();
    void FillDataSizes(int last);
    void FillAddresses();
    void SetShownEntriesAny();
    void EnableEntriesBelow(int n);
    void HideHiddenControls();

    DP_AUX_TrigObj *m_pCondition;
    QLineEdit *m_pData[kEntries] = {};
    int m_iAddrCount = 0;
};
