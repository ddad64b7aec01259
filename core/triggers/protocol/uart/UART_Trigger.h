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

#include "core/triggers/protocol/uart/UART_LineTrigger.h"

class UART_ClauseStruct;

class UART_Trigger : public UART_LineTrigger
{
    Q_OBJECT

public:
    // reserved is not used; uartPortAvailable false (every caller) leaves the LA port only.
    UART_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, bool uartPortAvailable,
                 QWidget *parent = nullptr, ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    UART_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~UART_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    void SetWidgetMode(bool mode) override;
    QList<int> GetUsedChannels() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool mapped) override;
    void UpdateTiming() override;
    // The bit timing of the record for its sample rate and baud rate (0 counting as 1).
    static void UpdateTiming(jx::triggers::ClauseTrigRecord *target);
    bool IsPortMapping() override;
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The protocol analyser's default: Tx channels[0], Rx channels[1], the baud rate, the port,
    // and the line settings of the UART module's parameter block. A missing or short block
    // leaves the record alone.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels, int32_t baud,
                                  bool mapped, const uint8_t *params, int32_t paramLength);

    UART_ClauseStruct *ClauseStruct() const;
    // The samples per bit of the baud text do not fit 21 bits.
    bool BaudTooSlow() const;

    QRadioButton *raLaPort_3 = nullptr;
    QComboBox *cbDataBit = nullptr;
    QComboBox *cbStopBit = nullptr;
    QComboBox *cbParity = nullptr;
    QCheckBox *ckStopBitError = nullptr;

public slots:
    void on_cbDataBit_currentIndexChanged(int index);
    void on_raLaPort_3_clicked();
    void on_cbParity_currentIndexChanged(int index);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void MarkBaud();
    uint32_t BaudFromText() const;

    int m_iLastParity = 0;
    bool m_fBaudMarked = false;
};
