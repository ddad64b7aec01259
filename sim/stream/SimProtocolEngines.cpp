#include "sim/stream/SimProtocolEngines.h"

#include "sim/stream/SimBusTraffic.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

namespace sim {

namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
constexpr int64_t kStepUnits = 32;            // a step of the traffic (160 ns) in units of 5 ns
constexpr int kBusLines = 7;                  // channels 0-6 carry the traffic
constexpr uint32_t kGapWord = 0x80000000u;    // bit 31: periods without a record, in bits 0-23
constexpr uint64_t kMaxInlinePeriods = 0x1F;  // a record's own periods (bits 24-28)
constexpr uint64_t kMaxGapPeriods = 0xFFFFFF;

uint32_t Get16(const uint8_t *c, size_t at) { return uint32_t(c[at] | c[at + 1] << 8); }
uint32_t Get24(const uint8_t *c, size_t at) { return Get16(c, at) | uint32_t(c[at + 2]) << 16; }

// Whether every byte of the configuration but those listed is zero.
bool ZeroBut(const uint8_t *c, size_t length, std::initializer_list<size_t> used)
{
    for (size_t i = 0; i < length; ++i)
        if (c[i] && std::find(used.begin(), used.end(), i) == used.end())
            return false;
    return true;
}

// The traffic as an engine samples it: sample k of the run at 5 x units ns a sample from the
// step `first`; line i reads the channel of byte i of the configuration's channel map.
class SampledBus
{
public:
    SampledBus(uint64_t units, int64_t first, const uint8_t *channels, int count)
        : units_(std::max<uint64_t>(units, 1)), first_(first), count_(count)
    {
        for (int i = 0; i < count; ++i) {
            channels_[i] = channels[i];
            if (channels[i] < kBusLines)
                mask_ |= uint16_t(1u << channels[i]);
        }
    }

    int64_t stepOf(uint64_t k) const
    {
        return first_ + int64_t((unsigned __int128)k * units_ / uint64_t(kStepUnits));
    }
    // The first sample within or after a step.
    uint64_t sampleOf(int64_t step) const
    {
        if (step <= first_)
            return 0;
        return uint64_t(((unsigned __int128)(step - first_) * kStepUnits + units_ - 1) / units_);
    }
    // Bit i: line i at sample k (a channel without traffic idles high).
    unsigned levels(uint64_t k) const
    {
        const uint16_t lines = simBusLines(stepOf(k));
        unsigned out = 0;
        for (int i = 0; i < count_; ++i)
            if (channels_[i] >= kBusLines || (lines >> channels_[i] & 1))
                out |= 1u << i;
        return out;
    }
    // The first sample after k at which the lines read otherwise than at k; kNever when they
    // never change. A search that finds no change within a few periods (lines that change only
    // between the samples) ends at a sample that reads the same.
    uint64_t nextChange(uint64_t k) const
    {
        if (!mask_)
            return kNever;
        const unsigned now = levels(k);
        const int64_t from = stepOf(k);
        int64_t s = from;
        for (;;) {
            s = simBusNextChange(s, mask_);
            if (s == std::numeric_limits<int64_t>::max())
                return kNever;
            const uint64_t at = sampleOf(s);
            if (levels(at) != now || s - from > 4 * kSimBusPeriodSteps)
                return at;
            s = std::max(s, stepOf(at));
        }
    }

private:
    uint64_t units_;
    int64_t first_;
    int count_;
    uint8_t channels_[4] = {};
    uint16_t mask_ = 0;
};

// A protocol engine of the firmware: it looks at the lines where they change and where it asks
// to, and writes its data words.
class Engine
{
public:
    virtual ~Engine() = default;
    // The next sample the engine must look at whether the lines change or not.
    virtual uint64_t nextTimed() const { return kNever; }
    // The lines read `levels` at sample k (`before` where it looked last); the data words the
    // engine writes at k go to `out`.
    virtual void look(uint64_t k, unsigned levels, unsigned before, std::vector<uint32_t> &out) = 0;
};

// Lines SCL, SDA. START and STOP while SCL is high, a bit at each rising edge of SCL, the ninth
// the receiver's acknowledgement.
class I2CEngine final : public Engine
{
public:
    void look(uint64_t, unsigned lv, unsigned before, std::vector<uint32_t> &out) override
    {
        const unsigned scl = lv & 1, sda = lv >> 1 & 1, scl0 = before & 1, sda0 = before >> 1 & 1;
        if (scl && scl0 && sda != sda0) {
            if (!sda) {
                out.push_back(inFrame_ ? kRestart : kStart);
                inFrame_ = true;
            } else {
                out.push_back(kStop);
                inFrame_ = false;
            }
            bits_ = 0;
            value_ = 0;
            return;
        }
        if (!(scl && !scl0) || !inFrame_)
            return;
        if (bits_ < 8) {
            value_ = value_ << 1 | sda;
            ++bits_;
            return;
        }
        out.push_back(kByteValid | (value_ & 0xFF) << 1 | sda);
        bits_ = 0;
        value_ = 0;
    }

private:
    static constexpr uint32_t kStop = 1u << 9, kRestart = 1u << 10, kStart = 1u << 11, kByteValid = 1u << 12;
    bool inFrame_ = false;
    int bits_ = 0;
    uint32_t value_ = 0;
};

// Lines Tx, Rx, each its own receiver: a start bit's edge, then every bit sampled in its middle.
class UARTEngine final : public Engine
{
public:
    explicit UARTEngine(const uint8_t *c)
        : bit_(std::max<uint32_t>(Get24(c, 139), 1)), half_(std::min(Get24(c, 142), bit_ - 1)),
          dataBits_(std::clamp(c[145] + 4, 4, 16)), parity_(c[146] <= 4 ? c[146] : 0),
          stopHalves_(2 + (c[147] & 7)), invert_((c[138] & 0x80) != 0)
    {
    }

    uint64_t nextTimed() const override
    {
        uint64_t t = kNever;
        for (const Receiver &r : rx_)
            t = std::min(t, r.receiving ? r.next : r.idleAt);
        return t;
    }

    void look(uint64_t k, unsigned lv, unsigned before, std::vector<uint32_t> &out) override
    {
        for (int line = 0; line < 2; ++line) {
            Receiver &r = rx_[line];
            const unsigned level = (lv >> line & 1) ^ (invert_ ? 1u : 0u);
            const unsigned was = (before >> line & 1) ^ (invert_ ? 1u : 0u);
            sample(r, line, k, level, out);
            if (!r.receiving && was && !level) {
                r = Receiver{};
                r.receiving = true;
                r.start = k;
                r.next = k + half_;
            }
            sample(r, line, k, level, out);
            if (!r.receiving && r.idleAt == k) {
                out.push_back(kIdle | (line ? kRx : 0u));
                r.idleAt = kNever;
            }
        }
    }

private:
    static constexpr uint32_t kValid = 1u << 16, kIdle = 1u << 18, kRx = 1u << 21;

    struct Receiver
    {
        bool receiving = false;
        uint64_t start = 0;     // the start bit's edge
        uint64_t next = kNever; // the receiver's next sample
        int bit = 0;            // the bit sampled next: 0 the start bit, then data, parity, stop
        uint32_t value = 0;
        int ones = 0;
        int error = 0;          // 1 parity, 2 stop bit
        uint64_t idleAt = kNever;
    };

    int parityBits() const { return parity_ ? 1 : 0; }
    uint64_t frameSamples() const
    {
        return uint64_t(1 + dataBits_ + parityBits()) * bit_ + uint64_t(stopHalves_) * bit_ / 2;
    }

    // The samples of the receiver that fall at k.
    void sample(Receiver &r, int line, uint64_t k, unsigned level, std::vector<uint32_t> &out)
    {
        while (r.receiving && r.next == k) {
            const int stopAt = 1 + dataBits_ + parityBits();
            const int fullStops = stopHalves_ / 2;
            if (r.bit == 0 && level) {
                r.receiving = false;   // no start bit after all
                return;
            }
            if (r.bit >= 1 && r.bit <= dataBits_) {
                r.value |= level << (r.bit - 1);
                r.ones += int(level);
            } else if (parity_ && r.bit == stopAt - 1) {
                const bool good = parity_ == 1   ? (r.ones + int(level)) % 2 == 1
                                  : parity_ == 2 ? (r.ones + int(level)) % 2 == 0
                                  : parity_ == 3 ? level == 1
                                                 : level == 0;
                if (!good)
                    r.error = 1;
            } else if (r.bit >= stopAt && r.bit < stopAt + fullStops) {
                if (!level && !r.error)
                    r.error = 2;
            } else if (r.bit == stopAt + fullStops) {
                // The last stop bit ends: the character is written.
                out.push_back(kValid | (r.value & 0xFFFF) | uint32_t(r.error) << 19 | (line ? kRx : 0u));
                r.receiving = false;
                r.idleAt = k + frameSamples();
                return;
            }
            ++r.bit;
            r.next = r.bit == stopAt + fullStops ? r.start + frameSamples() : r.start + half_ + uint64_t(r.bit) * bit_;
        }
    }

    uint32_t bit_, half_;
    int dataBits_, parity_, stopHalves_;
    bool invert_;
    Receiver rx_[2];
};

// Lines CLK, CS, SDI, SDO. The chip select's edges frame the words; while it is active each
// sampling clock edge shifts a bit of both data lines in, first bit highest.
class SPIEngine final : public Engine
{
public:
    explicit SPIEngine(const uint8_t *c)
        : activeHigh_((c[137] & 0x80) != 0), falling_((c[137] & 0x40) != 0), bits_(std::clamp(c[142] & 0x3F, 1, 8))
    {
    }

    void look(uint64_t, unsigned lv, unsigned before, std::vector<uint32_t> &out) override
    {
        const bool active = ((lv >> 1 & 1) != 0) == activeHigh_;
        const bool wasActive = ((before >> 1 & 1) != 0) == activeHigh_;
        if (active != wasActive) {
            out.push_back(active ? kFrameStart : kFrameEnd);
            count_ = 0;
            sdi_ = sdo_ = 0;
            if (!active)
                return;
        }
        const unsigned clk = lv & 1, clk0 = before & 1;
        if (!active || clk == clk0 || (clk != 0) == falling_)
            return;
        sdi_ = sdi_ << 1 | (lv >> 2 & 1);
        sdo_ = sdo_ << 1 | (lv >> 3 & 1);
        if (++count_ < bits_)
            return;
        out.push_back(kData | (sdi_ & 0xFF) | (sdo_ & 0xFF) << 8);
        count_ = 0;
        sdi_ = sdo_ = 0;
    }

private:
    static constexpr uint32_t kFrameEnd = 1u << 16, kFrameStart = 1u << 17, kData = 1u << 18;
    bool activeHigh_, falling_;
    int bits_;
    int count_ = 0;
    uint32_t sdi_ = 0, sdo_ = 0;
};

// The CAN line (1 recessive). Hard synchronisation on the start of frame, then every bit
// sampled at the sample point, stuff bits removed up to the end of the CRC.
class CANEngine final : public Engine
{
public:
    explicit CANEngine(const uint8_t *c)
        : bit_(std::max<uint32_t>(Get16(c, 139), 1)), point_(std::min<uint64_t>(Get16(c, 141), bit_ - 1))
    {
    }

    uint64_t nextTimed() const override { return state_ == State::Idle ? kNever : next_; }

    void look(uint64_t k, unsigned lv, unsigned before, std::vector<uint32_t> &out) override
    {
        const unsigned level = lv & 1;
        if (state_ == State::Idle) {
            if ((before & 1) && !level) {
                state_ = State::Frame;
                sof_ = k;
                raw_ = 0;
                next_ = k + point_;
                bits_.clear();
                run_ = 0;
                last_ = 2;
                crcError_ = false;
                out.push_back(kStart);
            }
        }
        while (state_ != State::Idle && next_ == k) {
            take(level, out);
            ++raw_;
            if (state_ != State::Idle)
                next_ = state_ == State::Trailer ? next_ : sof_ + raw_ * bit_ + point_;
        }
    }

private:
    enum class State { Idle, Frame, Tail, Trailer };
    static constexpr uint32_t kEnd = 1u << 8, kStart = 1u << 9, kValid = 1u << 10;
    static uint32_t Error(uint32_t code) { return code << 11; }

    // The destuffed field bits from `at`, most significant first.
    uint32_t field(size_t at, int n) const
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 1 | bits_[at + size_t(i)];
        return v;
    }
    bool extended() const { return bits_.size() > 13 && bits_[13]; }
    size_t dataStart() const { return extended() ? 39 : 19; }
    int dataBytes() const
    {
        const bool remote = extended() ? bits_[32] : bits_[12];
        return remote ? 0 : int(std::min<uint32_t>(field(dataStart() - 4, 4), 8));
    }

    void take(unsigned level, std::vector<uint32_t> &out)
    {
        if (state_ == State::Trailer) {
            state_ = State::Idle;   // the end of frame and the intermission are over
            return;
        }
        if (raw_ == 0 && level) {
            out.push_back(kEnd);   // no start of frame after all
            state_ = State::Idle;
            return;
        }
        if (run_ == 5) {
            // A stuff bit: the opposite of the five before it (one may follow the CRC too).
            if (level == last_) {
                out.push_back(Error(1) | kEnd);
                trailer();
                return;
            }
            run_ = 1;
            last_ = level;
            return;
        }
        if (state_ == State::Tail) {
            tail(level, out);
            return;
        }
        run_ = level == last_ ? run_ + 1 : 1;
        last_ = level;
        bits_.push_back(uint8_t(level));
        fieldBits(out);
    }

    // The frame's bytes as their bits are in.
    void fieldBits(std::vector<uint32_t> &out)
    {
        const size_t n = bits_.size();
        auto byte = [&](uint32_t v, uint32_t extra = 0) { out.push_back(kValid | (v & 0xFF) | extra); };
        if (n == 6)
            byte(field(1, 5));                                    // identifier bits 10..6
        else if (n == 14)
            byte(field(6, 6) << 2 | bits_[12] << 1 | bits_[13]);  // bits 5..0, RTR (SRR), IDE
        if (n <= 14)
            return;
        if (extended()) {
            if (n == 22)
                byte(field(14, 8));                               // extended identifier bits 17..10
            else if (n == 30)
                byte(field(22, 8));                               // bits 9..2
            else if (n == 34)
                byte(field(27, 5) << 3 | bits_[32] << 2 | bits_[33]);   // bits 4..0, RTR, r1
        } else if (n == 15) {
            byte(bits_[14]);                                      // r0
        }
        const size_t data = dataStart();
        if (n < data)
            return;
        if (n == data)
            byte(field(data - 4, 4));                             // data length code
        const size_t crcAt = data + size_t(8 * dataBytes());
        if (n > data && n <= crcAt && (n - data) % 8 == 0)
            byte(field(n - 8, 8));
        if (n == crcAt + 15) {
            crc_ = field(crcAt, 15);
            crcError_ = crc_ != Crc15(crcAt);
            state_ = State::Tail;
            tailBit_ = 0;
        }
    }

    // Past the CRC: its delimiter and the acknowledge slot, no stuffing.
    void tail(unsigned level, std::vector<uint32_t> &out)
    {
        run_ = 0;
        if (tailBit_++ == 0) {
            const uint32_t f = crc_ << 1 | level;
            out.push_back(kValid | (f >> 8 & 0xFF) | (crcError_ ? Error(5) : 0u));
            out.push_back(kValid | (f & 0xFF));
            return;
        }
        out.push_back(kValid | (level ? 0u : 0x80u) | kEnd);
        trailer();
    }

    // The acknowledge delimiter, end of frame and intermission pass before the next frame.
    void trailer()
    {
        state_ = State::Trailer;
        next_ = sof_ + (raw_ + 1 + 1 + 7 + 3) * bit_;
    }

    uint32_t Crc15(size_t n) const
    {
        uint32_t crc = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t top = crc >> 14 & 1;
            crc = crc << 1 & 0x7FFF;
            if (top ^ bits_[i])
                crc ^= 0x4599;
        }
        return crc;
    }

    uint64_t bit_, point_;
    State state_ = State::Idle;
    uint64_t sof_ = 0, raw_ = 0, next_ = kNever;
    std::vector<uint8_t> bits_;
    int run_ = 0;
    unsigned last_ = 2;
    uint32_t crc_ = 0;
    bool crcError_ = false;
    int tailBit_ = 0;
};

struct EngineForm
{
    int lines;        // bytes of the channel map
    bool wide;        // records of a header word and a 32-bit data word
    int levelShift;   // where the lines' levels go when they are recorded
};

EngineForm FormOf(SimEngineKind kind)
{
    switch (kind) {
    case SimEngineKind::I2C: return {2, false, 17};
    case SimEngineKind::UART: return {2, true, 22};
    case SimEngineKind::SPI: return {4, true, 19};
    case SimEngineKind::CAN: return {1, true, 16};
    case SimEngineKind::None: break;
    }
    return {0, false, 0};
}

std::unique_ptr<Engine> MakeEngine(SimEngineKind kind, const uint8_t *c)
{
    switch (kind) {
    case SimEngineKind::I2C: return std::make_unique<I2CEngine>();
    case SimEngineKind::UART: return std::make_unique<UARTEngine>(c);
    case SimEngineKind::SPI: return std::make_unique<SPIEngine>(c);
    case SimEngineKind::CAN: return std::make_unique<CANEngine>(c);
    case SimEngineKind::None: break;
    }
    return nullptr;
}

// The run's stream: the engine's data words as trace records at their samples, gap words in
// between, at most `pace` periods each so that the bus time the stream carries keeps up with
// the simulated analyser's pace of words.
class EngineStream
{
public:
    EngineStream(SimEngineKind kind, std::vector<uint8_t> config, const SimCapture::ProtocolSetup &setup, int device)
        : kind_(kind), config_(std::move(config)), form_(FormOf(kind)), units_(std::max<uint64_t>(setup.clockUnits, 1)),
          levels_(setup.levels), first_(125 * int64_t(device))
    {
        const uint64_t samplesPerMs = 200000 / units_;
        const uint64_t recordBytes = form_.wide ? 8 : 4;
        const uint64_t recordsPerMs = SimCapture::kProtocolChunkBytes / SimCapture::kProtocolChunkMs / recordBytes;
        pace_ = std::clamp<uint64_t>(samplesPerMs / recordsPerMs, 1, kMaxGapPeriods);
        restart();
    }

    uint32_t word(int64_t i)
    {
        if (i < 0)
            return kGapWord;
        if (uint64_t(i) < index_)
            restart();
        while (index_ < uint64_t(i))
            next();
        return next();
    }

private:
    void restart()
    {
        engine_ = MakeEngine(kind_, config_.data());
        uint8_t channels[4] = {};
        std::copy(config_.begin() + 8, config_.begin() + 8 + form_.lines, channels);
        // CAN on the instrument's own CAN port (0x8000 at bytes 8-9) sees none of the channels.
        if (kind_ == SimEngineKind::CAN && Get16(config_.data(), 8) == 0x8000)
            channels[0] = 0xFF;
        bus_ = std::make_unique<SampledBus>(units_, first_, channels, form_.lines);
        pending_.clear();
        index_ = 0;
        written_ = 0;
        looked_ = 0;
        upcoming_ = kNever;
        before_ = bus_->levels(0);
        // With the levels recorded the lines' state at the start comes first.
        if (levels_)
            record(0, before_ << form_.levelShift);
    }

    uint32_t next()
    {
        while (pending_.empty())
            advance();
        const uint32_t w = pending_.front();
        pending_.pop_front();
        ++index_;
        return w;
    }

    // Writes at least one word: a gap on the way to the next sample to look at, or what the
    // engine writes there.
    void advance()
    {
        if (upcoming_ == kNever || upcoming_ <= looked_) {
            upcoming_ = std::min(bus_->nextChange(looked_), engine_->nextTimed());
            if (upcoming_ != kNever)
                upcoming_ = std::max(upcoming_, looked_ + 1);
        }
        if (upcoming_ == kNever || upcoming_ - written_ > std::max(pace_, kMaxInlinePeriods)) {
            gap(pace_);
            return;
        }
        const uint64_t k = upcoming_;
        const unsigned lv = bus_->levels(k);
        out_.clear();
        engine_->look(k, lv, before_, out_);
        if (levels_ && lv != before_ && out_.empty())
            out_.push_back(0);
        before_ = lv;
        looked_ = k;
        for (uint32_t data : out_)
            record(k, data | (levels_ ? lv << form_.levelShift : 0u));
        upcoming_ = kNever;
    }

    void gap(uint64_t periods)
    {
        pending_.push_back(kGapWord | uint32_t(periods));
        if (form_.wide)
            pending_.push_back(0);
        written_ += periods;
    }

    void record(uint64_t k, uint32_t data)
    {
        uint64_t delta = k - written_;
        while (delta > kMaxInlinePeriods) {
            const uint64_t n = std::min(delta, kMaxGapPeriods);
            gap(n);
            delta -= n;
        }
        if (form_.wide) {
            pending_.push_back(uint32_t(delta) << 24);
            pending_.push_back(data);
        } else {
            pending_.push_back(uint32_t(delta) << 24 | (data & 0xFFFFFF));
        }
        written_ = k;
    }

    SimEngineKind kind_;
    std::vector<uint8_t> config_;
    EngineForm form_;
    uint64_t units_;
    bool levels_;
    int64_t first_;
    uint64_t pace_ = 1;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SampledBus> bus_;
    std::deque<uint32_t> pending_;
    std::vector<uint32_t> out_;
    uint64_t index_ = 0;      // words handed out
    uint64_t written_ = 0;    // the sample the words written so far reach
    uint64_t looked_ = 0;     // the sample the engine looked at last
    uint64_t upcoming_ = kNever;
    unsigned before_ = 0;     // the lines there
};

} // namespace

SimEngineKind simEngineKind(const uint8_t *c, size_t length, uint64_t clockUnits)
{
    if (!c || length < 192)
        return SimEngineKind::None;
    // Byte 138 holds the polarity alone (LIN's engine, on the same bytes otherwise, uses it).
    if (c[185] == 0x20 && !(c[138] & 0x7F) &&
        ZeroBut(c, length, {8, 9, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 185}))
        return SimEngineKind::UART;
    if (c[191] == 0x08 && ZeroBut(c, length, {8, 9, 10, 11, 137, 138, 139, 140, 141, 142, 191}))
        return SimEngineKind::SPI;
    if (c[138] == 127 && c[137] && !(c[137] & (c[137] - 1)) &&
        ZeroBut(c, length, {8, 9, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147}))
        return SimEngineKind::CAN;
    // The I2C family's block: the channel map, an empty clause program and the parameter record,
    // of which only the clock-stretching checks (byte 3) and the timeout (bytes 4-6) are set; its
    // engine samples at 50 MHz at most (the MIPI two-wire engines, whose blocks can read the
    // same, at 200 MHz and above).
    const uint8_t checks = c[140];
    const bool consistent = !(checks & 0x07) && ((checks & 0x40) != 0) == ((checks & 0x10) != 0) &&
                            ((checks & 0x80) != 0) == ((checks & 0x28) != 0);
    if (consistent && clockUnits >= 4 && ZeroBut(c, length, {8, 9, 140, 141, 142, 143}))
        return SimEngineKind::I2C;
    return SimEngineKind::None;
}

SimCapture::Pattern simProtocolEngine(const SimCapture::ProtocolSetup &setup, int device)
{
    const SimEngineKind kind = simEngineKind(setup.config, setup.length, setup.clockUnits);
    if (kind == SimEngineKind::None)
        return nullptr;
    auto stream = std::make_shared<EngineStream>(
        kind, std::vector<uint8_t>(setup.config, setup.config + setup.length), setup, device);
    return [stream](int64_t i) { return stream->word(i); };
}

} // namespace sim
