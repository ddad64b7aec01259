#pragma once
// Base of every protocol module's parameter set: the header handling common to all modules
// (reset, taking over stored blocks of other sizes and layouts, copying out), the sample-rate
// rules of the protocol captures, and the byte writer the modules build firmware blocks with.

#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <cstdint>
#include <memory>

class ClauseFwBlockHolder;
class QObject;

class cProtocolParam
{
public:
    // block: the module's parameter block of blockSize bytes, kept inside the module's object.
    cProtocolParam(uint8_t *block, int blockSize);
    virtual ~cProtocolParam();
    cProtocolParam(const cProtocolParam &) = delete;
    cProtocolParam &operator=(const cProtocolParam &) = delete;

    // Takes over a stored block (see LoadParam in the source); false for null or a stored block
    // that is larger than the module's or malformed, and nothing is changed then.
    virtual bool LoadParam(const uint8_t *stored);
    // A short summary of the settings, at most size bytes with its terminator.
    virtual bool GetSummary(char *buffer, int size) = 0;
    // The hardware configuration block (at most size bytes) and the three-letter protocol tag
    // (4 bytes with its terminator); the block length, or 0 when the buffer is too short.
    virtual int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) = 0;
    virtual bool AttachChart(QObject *chart);

    // Writes the header defaults; full: zero the whole block first (the protocol id stays).
    static void ResetHeader(uint8_t *block, int size, bool full);

    // Copies the block out, at most n bytes; the count copied.
    int SaveParam(uint8_t *buffer, int n) const;

    uint8_t *Block() { return m_pBlock; }
    const uint8_t *Block() const { return m_pBlock; }
    int BlockSize() const { return m_iBlockSize; }

    uint64_t SampleRate() const;
    uint32_t BitRate() const;
    void SetBitRate(uint32_t bitRate);
    // Stores the capture rate the analyser runs at for a wanted rate: at most 2.4 GHz, raised to
    // the next allowed rate, rates below 10 kHz as given.
    void SetSampleRate(uint64_t rate);
    static uint64_t SampleRateForBitRate(uint32_t bitRate);
    // Whole samples per bit at the stored rates (0 without a bit rate or a sample rate).
    uint64_t SamplesPerBit() const;

    // With a buffer the writer starts at its position 0; then the byte goes to the current
    // position, which advances. Without any buffer given yet nothing is written.
    void PutByte(uint8_t value, uint8_t *newBuffer = nullptr);
    int WriterPosition() const { return m_iWritePos; }
    // The byte followed by a zero byte.
    static bool WriteSummaryByte(char *buffer, uint8_t value);

    // The module's firmware block holder, for modules that build their block from clauses.
    ClauseFwBlockHolder *FwBlockHolder() { return m_pHolder.get(); }
    void SetFwBlockHolder(std::unique_ptr<ClauseFwBlockHolder> holder);

private:
    std::unique_ptr<ClauseFwBlockHolder> m_pHolder;
    int m_iWritePos = 0;
    uint8_t *m_pWriteBuffer = nullptr;
    uint8_t *m_pBlock;
    int m_iBlockSize;
};
