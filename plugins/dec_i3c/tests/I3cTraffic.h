#pragma once
// A generator of MIPI I3C bus traffic on two capture channels (SCL, SDA) at a given number of
// samples per SCL half period: bus conditions, SDR headers and bytes with T-bits, legacy I2C
// bytes with ACK, ENTDAA rounds, HDR-DDR words with their parity and CRC-5, HDR-Ternary symbols,
// and the HDR Restart, HDR Exit and Target Reset patterns. Each element notes where the decoder
// must place it.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class I3cBus
{
public:
    // half: samples per SCL half period.
    I3cBus(int scl = 0, int sda = 1, int64_t half = 4);

    int64_t Now() const { return m_t; }
    void Idle(int64_t samples);
    // START from an idle bus; its position (the SDA fall).
    int64_t Start();
    // Repeated START after a unit (SCL low); the SDA fall.
    int64_t Restart();
    // STOP after a unit: its SCL rise (the STOP record) and the SDA rise (the idle record).
    std::pair<int64_t, int64_t> Stop();
    // One SDR bit (SCL low on entry and on return): the rising edge.
    int64_t Bit(int b);
    // 9 bits, first bit most significant: the first bit's rising edge.
    int64_t Unit(uint32_t nine, int64_t *ninth = nullptr);
    // An address header: address, RnW, ACK (0) or NACK (1). Positions of bits 1, 8 and 9.
    struct Header {
        int64_t first, rnw, ninth;
    };
    Header Address(int address, int rnw, int ack = 0);
    // A byte with its T-bit (odd parity unless bad); first-bit position.
    int64_t Byte(int byte, bool badParity = false, int64_t *ninth = nullptr);
    // A read byte with its T-bit as given.
    int64_t ReadByte(int byte, int tbit, int64_t *ninth = nullptr);
    // A legacy I2C byte with its ACK bit.
    int64_t I2cByte(int byte, int ack = 0);
    // ENTDAA fields after the 7E/R header: PID, BCR, DCR, address + parity (bad parity when
    // asked), the target's ACK.
    void DaaTarget(uint64_t pid, int bcr, int dcr, int address, bool badParity, int64_t *pidAt = nullptr);

    // HDR-DDR: the bus is in HDR (SCL low, after the ENTHDR0 T-bit's falling edge). A bit per
    // SCL edge.
    int64_t DdrBit(int b);
    // A preamble and an 18-bit word (payload with parity bits computed unless bad).
    int64_t DdrWord(int preamble, uint32_t payload, bool badParity = false);
    // A preamble and a CRC word over the given CRC-5 (10 bits: token 0xC, crc, 1).
    int64_t DdrCrcWord(int preamble, uint32_t crc5);
    static uint32_t DdrParity(uint32_t payload);
    static uint32_t Crc5(uint32_t crc, uint32_t payload);

    // HDR-Ternary symbols: 0 both lines toggle, 1 SCL, 2 SDA, each `gap` samples after the last.
    int64_t Symbol(int symbol, int64_t gap);
    // Two transitions `apart` samples apart (SCL first, then SDA).
    void SplitTransitions(int64_t apart, int64_t gap);
    // The 12 symbols of an 18-bit value (the decoder's pairs), first symbol first; its position.
    int64_t TernaryWord(uint32_t value18, int64_t gap);

    // Patterns (SCL low on entry): the first SDA fall.
    int64_t HdrRestart();
    int64_t HdrExit(); // followed by the STOP's SDA rise
    int64_t TargetReset();
    // An SDA burst of n transitions with SCL low, then SCL rising; the first fall.
    int64_t SdaBurst(int transitions);

    void SetScl(int level);
    void SetSda(int level);
    int Sda() const { return m_sda; }
    int Scl() const { return m_scl; }

    Capture Build(int64_t tail = 64) const;
    // One byte per sample, SCL and SDA at their channel bits (for sigrok-cli and Python).
    QByteArray Raw(int64_t tail = 64) const;

private:
    void advance(int64_t samples) { m_t += samples; }

    int m_sclChannel, m_sdaChannel;
    int64_t m_half;
    int64_t m_t = 16;
    int m_scl = 1, m_sda = 1;
    std::vector<LevelChange> m_changes;
};
