/*
 * Builds test traffic in two forms from one chain of calls. Each bus step appends a capture word
 * at once and is also remembered in m_steps, from which LogicTrace later draws the SCL and SDA
 * levels. Both forms thus describe the same bus, which lets a decoder of samples be compared with
 * the module.
 */
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"

#include "apps/mixscope/protocol/modules/i2c/I2CAddressClasses.h"

namespace i2ctest {

BusWords &BusWords::Word(uint32_t data)
{
    // The gap has five bits, so a periods value of 32 would be stored as 0.
    words.push_back((periods & 0x1F) << 24 | (data & 0xFFFFFF));
    return *this;
}

BusWords &BusWords::Start()
{
    m_steps.push_back({Op::Start, 0, false});
    return Word(I2CWord::kStart);
}
BusWords &BusWords::Restart()
{
    m_steps.push_back({Op::Restart, 0, false});
    return Word(I2CWord::kRestart);
}
BusWords &BusWords::Stop()
{
    m_steps.push_back({Op::Stop, 0, false});
    return Word(I2CWord::kStop);
}
BusWords &BusWords::Byte(uint8_t value, bool nack)
{
    m_steps.push_back({Op::Byte, value, nack});
    return Word(I2CWord::Byte(value, nack));
}
BusWords &BusWords::Event(uint32_t code) { return Word(I2CWord::Event(code)); }

BusWords &BusWords::Bytes(std::initializer_list<uint8_t> values)
{
    for (uint8_t v : values)
        Byte(v);
    return *this;
}

BusWords &BusWords::Frame(std::initializer_list<uint8_t> bytes)
{
    Start();
    Bytes(bytes);
    return Stop();
}

// With phase 4, a frame of one byte takes 8 + 16 + 108 + 12 + 8 = 152 samples.
std::vector<uint8_t> BusWords::LogicTrace(int phase) const
{
    std::vector<uint8_t> out;
    int scl = 1, sda = 1;
    const auto hold = [&](int n) { out.insert(out.end(), size_t(n), uint8_t(scl | sda << 1)); };
    // SDA changes only while SCL is low; a change during the high phase would read as START or
    // STOP.
    const auto bit = [&](int b) {
        sda = b;
        hold(phase);
        scl = 1;
        hold(phase);
        scl = 0;
        hold(phase);
    };
    hold(2 * phase);
    for (const Step &s : m_steps) {
        switch (s.op) {
        case Op::Start:
        case Op::Restart:
            // SDA released while SCL is low, then falls while SCL is high.
            sda = 1;
            hold(phase);
            scl = 1;
            hold(phase);
            sda = 0;
            hold(phase);
            scl = 0;
            hold(phase);
            break;
        case Op::Byte:
            for (int i = 7; i >= 0; --i)
                bit((s.value >> i) & 1);
            // The ninth bit is the acknowledge: SDA low for ACK, high for NACK.
            bit(s.nack ? 1 : 0);
            break;
        case Op::Stop:
            // SDA is pulled low first so that it can rise while SCL is high, which is the STOP
            // condition.
            sda = 0;
            hold(phase);
            scl = 1;
            hold(phase);
            sda = 1;
            hold(phase);
            break;
        }
    }
    hold(2 * phase);
    return out;
}

} // namespace i2ctest
