/*
 * Builds the bits of AUX requests and replies and draws them on a line as marks and spaces. The
 * builders pack the fields in sending order into an AuxBits, which Transaction() turns into
 * levels: preamble, a long high-low pair, each bit as two opposite halves, then the closing pair.
 * All drawing is appended to one pulse train, so the order of calls is the order on the line.
 */
#include "plugins/dec_dpaux/tests/DpAuxSignal.h"

AuxBits NativeRequest(uint32_t command, uint32_t address, uint32_t count, const std::vector<uint8_t> &data)
{
    AuxBits b;
    // The length field is the count minus one, so count has to be at least 1; a count of 16 is
    // sent as 15.
    b.Add(command, 4).Add(address, 20).Add(count - 1, 8);
    for (uint8_t d : data)
        b.Add(d, 8);
    return b;
}

AuxBits I2cRequest(uint32_t command, uint32_t address, int length, const std::vector<uint8_t> &data)
{
    AuxBits b;
    b.Add(command, 4).Add(address, 20);
    // A negative length ends the request after the address, and any data passed with it is left
    // out.
    if (length >= 0) {
        b.Add(uint32_t(length), 8);
        for (uint8_t d : data)
            b.Add(d, 8);
    }
    return b;
}

AuxBits Reply(uint32_t command, const std::vector<uint8_t> &data)
{
    AuxBits b;
    b.Add(command, 4).Add(0, 4);
    for (uint8_t d : data)
        b.Add(d, 8);
    return b;
}

void AuxLine::half(bool level, int count)
{
    if (level)
        m_train.Mark(m_half * uint64_t(count));
    else
        m_train.Space(m_half * uint64_t(count));
}

AuxLine &AuxLine::Silence(uint64_t ns)
{
    m_train.Space(ns);
    return *this;
}

AuxLine &AuxLine::Transaction(const AuxBits &bits, int preambleZeros, bool stop)
{
    for (int i = 0; i < preambleZeros; ++i) {
        half(false);
        half(true);
    }
    half(true, 4);
    half(false, 4);
    // A 1 is high then low and a 0 is low then high, so the preamble above is a run of zeros.
    for (bool b : bits.bits) {
        half(b);
        half(!b);
    }
    if (stop) {
        half(true, 4);
        half(false, 4);
    }
    return *this;
}

AuxLine &AuxLine::PhyWake()
{
    for (int i = 0; i < 16; ++i) {
        half(false);
        half(true);
    }
    // The last preamble half is high and makes the pattern's first pulse of 2 with one more.
    half(true);
    half(false, 4);
    half(true, 2);
    half(false, 4);
    half(true, 2);
    return *this;
}
