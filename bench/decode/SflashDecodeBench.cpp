// The serial-flash plug-in at 100 MS/s with a 10 MHz clock: READ frames of 256 bytes on one lane
// (beside sigrok-cli's spiflash decoder over spi) and Quad I/O reads (0xEB) of 256 bytes on four
// lanes, frame after frame.
#include "bench/decode/DecodeBench.h"

#include <cstdint>

namespace {

constexpr uint64_t kRate = 100000000;
constexpr int64_t kHalf = 5;

// Channels: 0 CS#, 1 SCLK, 2-5 SIO0-SIO3. The host's bits are put on their lanes as a clock cell
// starts (falling edge) and the flash's likewise, both read at the rising edge.
class FlashBus
{
public:
    void Select() { set(0x01, false); hold(kHalf); }
    void Deselect()
    {
        hold(kHalf);
        set(0x01, true);
        hold(4 * kHalf);
    }
    void Byte(uint8_t byte, int lanes, bool fromFlash)
    {
        const int first = lanes == 1 && fromFlash ? 3 : 2;
        for (int shift = 8 - lanes; shift >= 0; shift -= lanes) {
            uint8_t lanesWord = m_word & ~uint8_t(0x3C);
            for (int l = 0; l < lanes; ++l)
                if ((byte >> (shift + l)) & 1)
                    lanesWord |= uint8_t(1 << (first + l));
            m_word = lanesWord;
            append();
            hold(kHalf);
            set(0x02, true);
            hold(kHalf);
            set(0x02, false);
        }
    }
    int64_t Now() const { return m_now; }
    Capture Finish()
    {
        m_capture.Finish(kBenchSamples - 1);
        return std::move(m_capture);
    }

private:
    void set(uint8_t mask, bool on)
    {
        m_word = on ? uint8_t(m_word | mask) : uint8_t(m_word & ~mask);
        append();
    }
    void append()
    {
        uint8_t word[16] = {m_word};
        m_capture.Append(m_now, word);
    }
    void hold(int64_t n) { m_now += n; }

    Capture m_capture;
    uint8_t m_word = 0x01;
    int64_t m_now = 0;
};

Capture reads(bool quad)
{
    FlashBus bus;
    bus.Select();
    bus.Deselect();
    uint8_t value = 0;
    uint32_t address = 0;
    while (bus.Now() < kBenchSamples - 20000) {
        bus.Select();
        bus.Byte(quad ? 0xEB : 0x03, 1, false);
        for (int k = 2; k >= 0; --k)
            bus.Byte(uint8_t(address >> (8 * k)), quad ? 4 : 1, false);
        if (quad) {
            bus.Byte(0x00, 4, false); // mode byte
            bus.Byte(0x00, 4, false); // four dummy clocks
            bus.Byte(0x00, 4, false);
        }
        for (int i = 0; i < 256; ++i)
            bus.Byte(value++, quad ? 4 : 1, true);
        bus.Deselect();
        address += 256;
    }
    return bus.Finish();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "spi:cs=0:clk=1:mosi=2:miso=3,spiflash", "-A", "spiflash"};

const bool registered =
    RegisterDecodeCase({"dec_sflash", "x1-dense", kRate, 0x0F, [] { return reads(false); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_sflash", "x4-dense", kRate, 0x3F, [] { return reads(true); }, configure, {}});

} // namespace
