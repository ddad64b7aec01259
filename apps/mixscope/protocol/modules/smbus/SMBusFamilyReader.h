#pragma once
// What the SMBus family's readers of the capture words (SMBus, and PMBus on top of it) share: the
// I2C capture word, the session's parameter set and statistics, the condition a word's event
// code leaves for the record and its text, the bytes of the transaction kept for its PEC, and the
// records added and counted in the statistics.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CAddressClasses.h"

#include <QString>

#include <cstdint>
#include <vector>

class cSMBusFamilyParam;
class cSMBusFamilyStat;
class PAProtocolSession;
struct PAReportRecord;

class cSMBusFamilyReader : public cPAFWData
{
public:
    ~cSMBusFamilyReader() override;

    I2CWordFields m_w;   // the current capture word

    int ColumnCount() const { return m_iColumns; }

protected:
    cSMBusFamilyReader(PAProtocolSession *session, int columnCount);

    cSMBusFamilyStat *Stat() const;
    bool PecOn() const;
    int32_t AddrMode() const;

    // The capture's set-up: the core's buffers for a capture of length bytes, the statistics'
    // record number, and an empty transaction.
    void PrepareFamilyCapture(int64_t length, bool trace);
    // The current word's event code kept as the record's condition, its text the first one of
    // the record: hardware stretching codes always, the others once count bytes have come with
    // PEC checking on.
    void KeepCondition(int count);
    // A byte of the frame into the statistics: the address byte, or a data byte.
    void CountByte(uint8_t byte, bool nak, bool address);
    // The record added to the list, counted, and its number given to the statistics.
    void FinishRecord(PAReportRecord &record);
    // The capture's end: the transaction's bytes released, the statistics' counters reset.
    void ReleaseCapture();

    QString m_condition;                  // the text of the condition kept for the record
    uint32_t m_uCondition = 0;            // its event code
    std::vector<uint8_t> m_transaction;   // every byte since the transaction's START, for the PEC

private:
    const cSMBusFamilyParam *Param() const;

    int m_iColumns;
};

// The text of a condition code (empty for codes without one).
QString SMBusFamilyConditionText(uint32_t code);
