#pragma once
// The UART trigger dialog (TrigType 15; trigger id 4126 in the oscilloscope program): the Tx and
// Rx channels and idle level, baud rate, data bits, parity and stop bits, five simple frame and
// error triggers, and a clause program of up to four UART data conditions. It edits a working
// copy: OK stores it into the caller's record, Cancel leaves that record untouched.
// BuildFwBlock gives the 416-byte firmware block of the stored record.
//
// A baud rate whose samples per bit would not fit the record's 21 bits at the record's sample
// rate is marked red on the baud box and keeps OK disabled.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names Tx and Rx and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <QSpinBox>

class UART_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;

class UART_Trigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 416;
    static constexpr int kChMapBegin = 14;

    // reserved is not used; uartPortAvailable false (every caller) leaves the LA port only.
    UART_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, bool uartPortAvailable,
                 QWidget *parent = nullptr, ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    UART_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~UART_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    void SetWidgetMode(bool mode) override;
    QList<int> GetUsedChannels() override;
    int GetFwBlockSize() override { return kFwBlockSize; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool mapped) override;
    void UpdateTiming() override;
    // The bit timing of the record for its sample rate and baud rate (0 counting as 1).
    static void UpdateTiming(jx::triggers::ClauseTrigRecord *target);
    bool IsPortMapping() override;
    QStringList GetMappingNames() override { return {QStringLiteral("Tx"), QStringLiteral("Rx")}; }
    int GetChMapBegin() override { return kChMapBegin; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The protocol analyser's default: Tx channels[0], Rx channels[1], the baud rate, the port,
    // and the line settings of the UART module's parameter block. A missing or short block
    // leaves the record alone.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels, int32_t baud,
                                  bool mapped, const uint8_t *params, int32_t paramLength);

    UART_ClauseStruct *ClauseStruct() const;
    QSpinBox *TxBox() const { return m_pTx; }
    QSpinBox *RxBox() const { return m_pRx; }
    int DataWidth() const { return m_iDataWidth; }
    // The samples per bit of the baud text do not fit 21 bits.
    bool BaudTooSlow() const;
    // The idle-level choice and the Tx and Rx labels and boxes enabled (the Modbus form too).
    void EnableChannelRows();

    QGroupBox *groupBox_3 = nullptr;
    QRadioButton *raUART_Port = nullptr;
    QRadioButton *raLaPort_3 = nullptr;
    QComboBox *cbChInput = nullptr;
    QLabel *lbTx = nullptr;
    QSpinBox *spTx = nullptr;
    QLabel *lbRx = nullptr;
    QSpinBox *spRx = nullptr;
    QComboBox *cbDataRate = nullptr;
    QComboBox *cbDataBit = nullptr;
    QComboBox *cbStopBit = nullptr;
    QComboBox *cbParity = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartFrame = nullptr;
    QCheckBox *ckEndFrame = nullptr;
    QCheckBox *ckBreakFrame = nullptr;
    QCheckBox *ckParityError = nullptr;
    QCheckBox *ckStopBitError = nullptr;

signals:
    void setDataWidth(int iDataWidth);

public slots:
    void on_cbDataBit_currentIndexChanged(int index);
    void on_raUART_Port_clicked();
    void on_raLaPort_3_clicked();
    void on_cbParity_currentIndexChanged(int index);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void MarkBaud();
    uint32_t BaudFromText() const;

    QHBoxLayout *m_pTxRow = nullptr;
    QHBoxLayout *m_pRxRow = nullptr;
    QSpinBox *m_pTx = nullptr;
    QSpinBox *m_pRx = nullptr;
    int m_iChannelCount;
    int m_iDataWidth = 8;
    bool m_fUartPortAvailable;
    int m_iLastParity = 0;
    bool m_fBaudMarked = false;
};
