#pragma once
// The firmware configuration block of a clause-based protocol module: the parameter set owns one
// holder with its trigger type, and BuildClauseFwBlock rebuilds the block into it before every
// capture.

#include <cstdint>
#include <memory>

class ClauseFwBlockHolder
{
public:
    explicit ClauseFwBlockHolder(int32_t trigType) : TrigType(trigType) {}

    const int32_t TrigType;   // 9 I2C, 22 eSPI, 28 SMBus/PMBus, 32 I3C, 52 LTPI ...
    const uint8_t *Block() const { return m_block.get(); }
    int Length() const { return m_iLength; }

private:
    friend int BuildClauseFwBlock(ClauseFwBlockHolder &, uint8_t *, int, const uint8_t *, int, const void *,
                                  const void *, int, bool, const void *);
    std::unique_ptr<uint8_t[]> m_block;
    int m_iLength = 0;
};

// Builds the holder's block (channel map of channelCount signals, parameters, count condition
// entries, the low-bank flag, and the extra header data or null) and copies it into out; the
// block length, or 0 with nothing copied when out (outSize bytes) cannot hold it or the trigger
// type has no block.
int BuildClauseFwBlock(ClauseFwBlockHolder &holder, uint8_t *out, int outSize, const uint8_t *channels,
                       int channelCount, const void *params, const void *conditions, int count, bool lowBank,
                       const void *extraHeader = nullptr);
