#pragma once
// The Modbus trigger dialog (TrigType 33; trigger id 4112 in the oscilloscope program): the Tx
// and Rx channels and idle level, bit rate, data bits, parity, ASCII or RTU mode, four simple
// frame and parity triggers, and a clause program of up to four Modbus character-run
// conditions. It edits a working copy: OK stores it into the caller's record, Cancel leaves that
// record untouched. BuildFwBlock gives the 416-byte block of the UART family's layout.
//
// The editors read their characters at the mode's width (7 bits in ASCII, 8 in RTU) on OK; a
// stored record is shown at its data-bits code + 4, the width the record's characters were
// stored at.

#include "core/triggers/protocol/uart/UART_LineTrigger.h"

class ModBus_ClauseStruct;

class ModBus_Trigger : public UART_LineTrigger
{
    Q_OBJECT

public:
    // reserved is not used; uartPortAvailable false (every caller) leaves the LA port only.
    ModBus_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, bool uartPortAvailable,
                   QWidget *parent = nullptr, ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    // Without the UART port, as both programs create it.
    ModBus_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                   ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~ModBus_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    QList<int> GetUsedChannels() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool uartPort) override;
    // The timing is only recomputed when the record is encoded and by the record makers.
    void UpdateTiming() override {}
    bool IsPortMapping() override;
    // The default needs the protocol analyser's parameter block: see modbus::MakeDefaultRecord.
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}

    ModBus_ClauseStruct *ClauseStruct() const;

    QRadioButton *raLaPort = nullptr;
    QComboBox *cbDataBits = nullptr;
    QComboBox *cbParity = nullptr;
    QComboBox *cbMode = nullptr;

public slots:
    void on_raLaPort_clicked();
    void on_cbMode_currentIndexChanged(int index);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    uint32_t BitRateFromText() const;
};
