#include "sim/analyser/SimCapture.h"

#include "sim/analyser/SimStackPort.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sim {

namespace {

constexpr uint32_t kBlockTag = 0x17629496u;
constexpr uint32_t kStatusTag = 0x96946217u;
constexpr uint32_t kRegWriteTag = 0x57421206u;
constexpr uint32_t kReadRequestTag = 0x57423275u;
constexpr uint32_t kCommandPacketTag = 0x29993275u;

uint32_t u32(const uint8_t *p, size_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

void put32(std::deque<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The parameter block's header as the run time builds it for the family; a protocol engine's
// configuration follows it in the same command.
size_t protocolHeaderBytes(int family)
{
    switch (family) {
    case 1: case 2: case 6: return 340;
    case 0: case 5: case 8: return 108;
    default: return 172;
    }
}

// What the device answers a status request with in protocol mode: the trigger information, its
// marker in the first eight words, the memory's write position at 44 and read position at 46
// (units of 64 bytes, wrapping at 65536) and no flags at 48 (memory not full, not halted).
void queueProtocolStatus(std::deque<uint8_t> &out, uint64_t deliveredBytes)
{
    uint8_t block[1024] = {};
    for (int i = 0; i < 8; ++i)
        std::memcpy(block + 4 * i, &kStatusTag, 4);
    const uint16_t position = static_cast<uint16_t>(deliveredBytes / 64);
    std::memcpy(block + 44, &position, 2);
    std::memcpy(block + 46, &position, 2);
    out.insert(out.end(), block, block + sizeof block);
}

// The tests read what the instrument was sent; a program polling it for hours must not grow it
// without bound: past `limit` entries the older half goes.
template <class T>
void keepRecent(std::vector<T> &log, T entry, size_t limit)
{
    if (log.size() >= limit)
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(limit / 2));
    log.push_back(std::move(entry));
}

} // namespace

// The protocol engine on (bit 6 of byte 47 clear: a logic capture sets it) with the engine's
// configuration behind the family's header.
bool SimCapture::carriesProtocolEngine(const uint8_t *data, size_t length) const
{
    const size_t header = protocolHeaderBytes(config_.family);
    return protocolStream_ && length > std::max<size_t>(header, 139) && !(data[47] & 0x40) &&
           std::any_of(data + header, data + length, [](uint8_t b) { return b != 0; });
}

// ... and the run streamed to the PC (bit 15 of the 16-bit word at 138).
bool SimCapture::carriesProtocolConfig(const uint8_t *data, size_t length) const
{
    return carriesProtocolEngine(data, length) && (data[139] & 0x80);
}

// A protocol capture into the device memory, run the logic analyser's way (a run command that
// asks for the status, not the stream's run): the engine's words fill the memory from the run
// on, up to the capture length within the model's memory. Through the memory as a ring (the
// stream bit set, nothing read by the PC) the forced trigger (bit 7 of the mode) ends it with
// what it holds. A mode without bit 1 reads the memory out.
void SimCapture::memoryCaptureRun(uint16_t mode, std::deque<uint8_t> &out)
{
    if (!memoryCapture_)
        startMemoryCapture();
    // Until the memory is read out only status answers wait here: a status nobody read (the
    // run's own) gives way to the next request, as the firmware answers each request afresh.
    if (!delivered_)
        out.clear();
    if ((mode & 0x80) && protocolMode_)
        haltMemoryCapture();
    if (mode & 2) {
        queueMemoryCaptureStatus(out);
        ++memoryPolls_;
    } else if (!(mode & 1)) {
        fillProtocolMemory();
        queueMemory(out);
    }
}

void SimCapture::startMemoryCapture()
{
    memoryCapture_ = true;
    memoryHalted_ = false;
    memoryHaltedBytes_ = 0;
    memoryStartMs_ = jxusb::nowMs();
    memoryPolls_ = 0;
    memory_.clear();
    totalBytes_ = 0;
    delivered_ = false;
    infoAnswers = 0;
    triggerOutput_.pulse();
}

int64_t SimCapture::memoryCapacity() const
{
    // A ring streamed through the memory (bit 15 of the word at 138) has the whole memory; else
    // the capture length of the block (16-byte units at 148, the layout of families 3, 4, 7, 9).
    const std::vector<uint8_t> &b = parameterBlock;
    const bool counted = !protocolMode_ && b.size() >= 152 && config_.family != 1 && config_.family != 2 &&
                         config_.family != 6;
    const int64_t fromBlock = counted ? static_cast<int64_t>(u32(b.data(), 148)) * 16 : 0;
    int64_t capacity = fromBlock > 0 ? fromBlock : deviceMemoryBytes_;
    if (deviceMemoryBytes_ > 0)
        capacity = std::min(capacity, deviceMemoryBytes_);
    return capacity & ~int64_t{63};
}

int64_t SimCapture::memoryCaptured() const
{
    if (!memoryCapture_)
        return 0;
    if (memoryHalted_)
        return memoryHaltedBytes_;
    // Time on the USB layer's clock, and each status answer as 1/16 ms more (a test's clock stands
    // while the program polls).
    const int64_t sixteenths = (static_cast<int64_t>(jxusb::nowMs() - memoryStartMs_) + 1) * 16 + memoryPolls_;
    return std::min(memoryCapacity(), sixteenths * (kMemoryFillBytesPerMs / 16)) & ~int64_t{63};
}

void SimCapture::haltMemoryCapture()
{
    if (!memoryCapture_ || memoryHalted_)
        return;
    memoryHaltedBytes_ = memoryCaptured();
    memoryHalted_ = true;
}

// The information block of a memory capture: the amount captured (64-byte units) at 40, the
// memory's write position at 44 in 1/65536 of the model's memory and the read position at 46
// (nothing read yet), bit 0 of 48 once the capture is complete; at 56 armed (bit 16) and, from
// the run on, triggered (bit 18: the simulated bus meets the trigger at once).
void SimCapture::queueMemoryCaptureStatus(std::deque<uint8_t> &out) const
{
    uint8_t block[1024] = {};
    auto put = [&](size_t at, uint32_t v) { std::memcpy(block + at, &v, 4); };
    for (int i = 0; i < 8; ++i)
        put(4 * static_cast<size_t>(i), kStatusTag);
    const int64_t bytes = memoryCaptured();
    put(40, static_cast<uint32_t>(bytes / 64));
    const int64_t unit = std::max<int64_t>(1, deviceMemoryBytes_ / 65536);
    const uint16_t written = static_cast<uint16_t>(std::min<int64_t>(bytes / unit, 65535));
    std::memcpy(block + 44, &written, 2);
    block[48] = memoryComplete() ? 1 : 0;
    put(56, 1u << 16 | 1u << 18);
    put(88, checkWord_ | 0x20u);
    std::memcpy(block + 512, block, 512);
    out.insert(out.end(), block, block + sizeof block);
}

// What the memory holds when the PC reads it: the engine's words of the capture.
void SimCapture::fillProtocolMemory()
{
    if (!memory_.empty() || delivered_)
        return;
    const int64_t bytes = memoryCaptured();
    const Pattern &word = runWords(false);
    memory_.resize(static_cast<size_t>(bytes));
    for (int64_t i = 0; i * 4 < bytes; ++i) {
        const uint32_t v = word(i);
        std::memcpy(memory_.data() + 4 * i, &v, 4);
    }
    totalBytes_ = bytes;
}

uint64_t SimCapture::protocolAvailableWords() const
{
    const uint64_t elapsed = jxusb::nowMs() - protocolStartMs_;
    return (elapsed / kProtocolChunkMs + 1) * (kProtocolChunkBytes / 4);
}

size_t SimCapture::streamProtocol(std::deque<uint8_t> &out, size_t maxBytes)
{
    if (!protocolRunning_ || protocolSilent_)
        return 0;
    const uint64_t available = protocolAvailableWords();
    const uint64_t words = std::min<uint64_t>(available - protocolWords_, maxBytes / 4);
    const Pattern &word = runWords(true);
    for (uint64_t i = 0; i < words; ++i)
        put32(out, word(static_cast<int64_t>(protocolWords_ + i)));
    protocolWords_ += words;
    return static_cast<size_t>(words * 4);
}

// The words of a protocol run: the engine's for its configuration, else the patterns set (the
// levels pattern for a stream that records the lines' levels).
const SimCapture::Pattern &SimCapture::runWords(bool stream) const
{
    if (enginePattern_)
        return enginePattern_;
    if (stream && protocolLevels_ && protocolLevelsPattern_)
        return protocolLevelsPattern_;
    return protocolPattern_ ? protocolPattern_ : pattern_;
}

void SimCapture::configureEngine(const uint8_t *data, size_t length)
{
    enginePattern_ = nullptr;
    const size_t header = protocolHeaderBytes(config_.family);
    if (!protocolEngineOf_ || !protocolEngine_ || length <= header || length < 46)
        return;
    ProtocolSetup setup;
    setup.config = data + header;
    setup.length = length - header;
    // Bytes 40-45: the divider (the undivided clock all ones).
    const uint64_t divider = u32(data, 40) | uint64_t(data[44] | data[45] << 8) << 32;
    setup.clockUnits = divider == 0xFFFFFFFFFFFFull ? 1 : std::min<uint64_t>(divider, uint64_t{1} << 31) + 2;
    setup.levels = protocolLevels_;
    enginePattern_ = protocolEngineOf_(setup);
}

uint64_t SimCapture::protocolWaitMs() const
{
    if (protocolRunning_ && protocolSilent_)
        return kProtocolChunkMs;
    if (!protocolRunning_ || protocolAvailableWords() > protocolWords_)
        return 0;
    const uint64_t elapsed = jxusb::nowMs() - protocolStartMs_;
    return kProtocolChunkMs - elapsed % kProtocolChunkMs;
}

// A run command in protocol mode: a status request, or the run, which starts the stream (a run
// while it streams, as after each status request or the forced trigger of a stop, goes on).
void SimCapture::protocolRun(uint16_t mode, std::deque<uint8_t> &out)
{
    if (mode & 2) {
        // Behind what was captured before the request (a bounded part of a long unread stretch).
        streamProtocol(out, size_t{1} << 20);
        queueProtocolStatus(out, protocolWords_ * 4);
        return;
    }
    if (mode & 1)
        return;
    armed = true;
    if (!protocolRunning_) {
        protocolRunning_ = true;
        protocolStartMs_ = jxusb::nowMs();
        protocolWords_ = 0;
        triggerOutput_.pulse();
    }
}

void SimCapture::setStatusWord(int index, uint32_t value)
{
    if (index >= 0 && index < 32)
        statusWords_[index] = value;
}

// Capture length and trigger position from what the instrument was given: the pre/post counts of
// the parameter block (in count units), or register 7 of the register-driven instruments.
bool SimCapture::transitional() const
{
    // Byte 46 bit 4: the logic-analyser mode is off, the firmware stores transitions.
    return parameterBlock.size() > 46 && (parameterBlock[46] & 0x10);
}

// Transitional storage: trace words (layout A) of the pattern's changes, the trigger mark on
// the word of the trigger sample, as many as the memory holds, about preBytes of them before it.
void SimCapture::fillTrace(int64_t preBytes, int64_t totalBytes)
{
    totalBytes_ = totalBytes & ~int64_t{3};
    memory_.assign(static_cast<size_t>(totalBytes_), 0);
    const int64_t step = patternStep_;
    const int64_t words = totalBytes_ / 4;
    int64_t s = -(preBytes / 4) * step;
    int64_t since = 0;   // periods since the last word
    bool first = true;
    uint32_t last = 0;
    int64_t w = 0;
    auto put = [&](uint32_t word) { std::memcpy(memory_.data() + 4 * w++, &word, 4); };
    while (w < words) {
        const uint32_t v = pattern_(s) & 0xFFFFFFu;
        const bool trigger = s == 0;
        if (first || v != last || trigger) {
            while (since > 31 && w < words) {
                const int64_t gap = std::min<int64_t>(since - 31, 0xFFFFFF);
                put(0x80000000u | static_cast<uint32_t>(gap));
                since -= gap;
            }
            if (w == words)
                break;
            put((trigger ? 0x40000000u : 0u) | static_cast<uint32_t>(first ? 0 : since) << 24 | v);
            last = v;
            first = false;
            since = 0;
        }
        since += step;
        s += step;
    }
    capturedSamples = s + (preBytes / 4) * step;
    preTriggerSamples = (preBytes / 4) * step;
    delivered_ = false;
}

void SimCapture::fillMemory(bool registerArm)
{
    int64_t pre = 0, total = 0;
    const std::vector<uint8_t> &b = parameterBlock;
    if (config_.family == 4 || config_.family == 9) {
        pre = static_cast<int64_t>(registers[7] & 0xFFFF) * 0x8000;
        total = pre + static_cast<int64_t>(registers[7] >> 16) * 0x8000;
    } else if (config_.family == 1 || config_.family == 2 || config_.family == 6) {
        if (b.size() >= 320) {
            const uint32_t p = u32(b.data(), 308);
            pre = p ? (static_cast<int64_t>(p) + 1) * 64 : 0;
            total = static_cast<int64_t>(u32(b.data(), 316)) * 64;
        }
    } else if (config_.family == 3 || config_.family == 7) {
        if (b.size() >= 152) {
            const uint32_t p = u32(b.data(), 140);
            pre = p ? (static_cast<int64_t>(p) + 1) * 16 : 0;
            total = static_cast<int64_t>(u32(b.data(), 148)) * 16;
        }
    } else {
        total = 65536;
    }
    infoAnswers = 0;
    statusAnswers = 0;
    if (registerArm && registerRunsStreamed_) {
        memory_.clear();
        totalBytes_ = 0;
        delivered_ = true;
        return;
    }
    if (!image_.empty()) {
        memory_ = image_;
        totalBytes_ = static_cast<int64_t>(memory_.size());
        preTriggerSamples = pre;
        capturedSamples = total;
        delivered_ = false;
        return;
    }
    if (config_.packedBits != 0 && transitional()) {
        fillTrace(pre, total);
        return;
    }
    if (config_.packedBits != 0) {
        // The counts are 16-byte units here, as the firmware's write address.
        const int bits = packedBits();
        totalBytes_ = total;
        preTriggerSamples = pre * 8 / bits + info_.triggerOffset;
        capturedSamples = total * 8 / bits;
        memory_.assign(static_cast<size_t>(total), 0);
        const int64_t perWord = 32 / bits;
        for (int64_t w = 0; w * 4 < total; ++w) {
            const uint32_t v = packedWord(w * perWord, bits);
            std::memcpy(memory_.data() + w * 4, &v, 4);
        }
        delivered_ = false;
        return;
    }
    preTriggerSamples = pre;
    capturedSamples = total;
    totalBytes_ = total * config_.sampleBytes;
    memory_.assign(static_cast<size_t>(total) * static_cast<size_t>(config_.sampleBytes), 0);
    for (int64_t i = 0; i < total; ++i) {
        const uint32_t v = pattern_(i - pre);
        std::memcpy(memory_.data() + i * config_.sampleBytes, &v, static_cast<size_t>(config_.sampleBytes));
    }
    delivered_ = false;
}

int SimCapture::packedBits() const
{
    if (config_.packedBits > 0)
        return config_.packedBits;
    const std::vector<uint8_t> &b = parameterBlock;
    const int n = b.size() > 137 ? b[137] & 7 : 7;
    const uint32_t channels = b.size() >= 52 ? u32(b.data(), 48) & 0xFFFF : 0xFFFF;
    // The divider's all-ones: the undivided clock, with the samples the loaded image takes.
    const bool fast = b.size() >= 46 && u32(b.data(), 40) == 0xFFFFFFFFu && (b[44] & b[45]) == 0xFF;
    const int k = fast ? std::max(1, config_.fastClockSamples) : 1;
    if (k > 2) {
        const int wordBits = __builtin_popcount(channels) * k > 32 ? 64 : 32;
        return std::clamp(std::min(wordBits / k, 16), 1, 32);
    }
    return (channels & 0xFF00) || n >= 3 ? 16 : 8;
}

uint32_t SimCapture::packedWord(int64_t firstSample, int bits) const
{
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    uint32_t word = 0;
    for (int j = 0; j < 32 / bits; ++j) {
        const uint32_t v = pattern_(firstSample + j - preTriggerSamples) & mask;
        word |= bits >= 32 ? v : v << (32 - bits * (j + 1));
    }
    return word;
}

void SimCapture::overlayAnalogStatus(uint32_t *status)
{
    const int n = analog_.unfinishedPolls;
    const bool finished = armed && statusAnswers >= n;
    const bool triggered = armed && statusAnswers >= n / 2;
    const uint32_t written =
        finished ? analog_.blocks : armed ? analog_.blocks * static_cast<uint32_t>(statusAnswers + 1) / (n + 1) : 0;
    status[5] = 0x1000040u; // the converters are ready
    if (analog_.series) {
        // Byte 8: bits 0-18 finished, bit 29 triggered, bit 30 armed; bytes 20 and 24: what is
        // still to be written before and after the trigger, in bytes.
        status[2] = finished ? 1u : triggered ? 1u << 29 : armed ? 1u << 30 : 0u;
        status[5] = finished ? 0xFFFFFFF0u : 0;
        status[6] = finished ? 0 : (analog_.blocks - written) * 32768u;
    } else {
        // Byte 12: bit 15 finished, bit 31 triggered; the 32 KiB blocks still to be written in
        // bits 16-30 before the trigger, in bits 0-14 after it.
        const uint32_t left = (analog_.blocks - written) & 0x7FFF;
        status[3] = finished ? 0x8000u : triggered ? (0x80000000u | left) : left << 16;
    }
    if (armed)
        ++statusAnswers;
}

void SimCapture::queueMemory(std::deque<uint8_t> &out)
{
    if (delivered_)
        return;
    out.insert(out.end(), memory_.begin(), memory_.end());
    delivered_ = true;
}

// A status answer nobody read (the run command's own) gives way to the next request, as the
// firmware answers each request afresh.
void SimCapture::dropUnreadInfoBlock(std::deque<uint8_t> &out)
{
    if (out.size() != 1024 || delivered_)
        return;
    uint32_t tag = 0;
    for (int i = 0; i < 4; ++i)
        tag |= static_cast<uint32_t>(out[static_cast<size_t>(i)]) << (8 * i);
    if (tag != kStatusTag)
        return;
    out.clear();
    if (infoAnswers > 0)
        --infoAnswers;
}

void SimCapture::queueInfoBlock(std::deque<uint8_t> &out)
{
    uint8_t block[1024] = {};
    auto put = [&](size_t at, uint32_t v) { std::memcpy(block + at, &v, 4); };
    for (int i = 0; i < 8; ++i)
        put(4 * static_cast<size_t>(i), kStatusTag);
    const int n = info_.unfinishedPolls;
    const bool finished = infoAnswers >= n;
    const int64_t units = totalBytes_ / 16;
    put(40, static_cast<uint32_t>(finished ? units : units * (infoAnswers + 1) / (n + 1)));
    block[48] = finished ? 1 : 0;
    // Armed (bit 16, byte 58 bit 0) from the run on; triggered (bit 18) from half-way.
    const bool triggered = finished || infoAnswers >= n / 2;
    put(56, info_.triggerByte | static_cast<uint32_t>(info_.triggerOffset) << 8 | 1u << 16
                | (triggered ? 1u << 18 : 0u));
    put(88, checkWord_ | (info_.memoryGood ? 0x20u : 0u));
    std::memcpy(block + 512, block, 512);
    out.insert(out.end(), block, block + sizeof block);
    ++infoAnswers;
}

void SimCapture::queueStatusBlock(std::deque<uint8_t> &out)
{
    if (infoBlock_) {
        queueInfoBlock(out);
        return;
    }
    std::deque<uint8_t> block;
    put32(block, kStatusTag);
    block.resize(1024, 0);
    // Status word at 48: memory full (the capture is complete); word at 56: triggered.
    block[48] = 1;
    block[56 + 2] = 0x04;
    for (int i = 0; i < 4; ++i)
        block[88 + static_cast<size_t>(i)] = static_cast<uint8_t>(checkWord_ >> (8 * i));
    out.insert(out.end(), block.begin(), block.end());
}

void SimCapture::arm(bool registerArm)
{
    armed = true;
    fillMemory(registerArm);
    triggerOutput_.pulse();
}

bool SimCapture::take(const uint8_t *d, size_t n, std::deque<uint8_t> &out)
{
    if (n == 32 && u32(d, 0) == kRegWriteTag) {
        const uint32_t reg = u32(d, 4) - 0x10000u;
        if (reg < 32) {
            const bool wasArmed = (registers[0] >> 7) & 1;
            registers[reg] = u32(d, 8);
            registerWrites.emplace_back(reg, registers[reg]);
            if (stackPort)
                stackPort->registerWritten(reg, registers[reg]);
            if (reg == 0 && !wasArmed && ((registers[0] >> 7) & 1)) {
                arm(true);
            }
        }
        return true;
    }
    if (n == 1224 && u32(d, 0) == kRegWriteTag) {
        configWrites.emplace_back(d, d + n);
        return true;
    }
    if (n == 32 && u32(d, 20) == kReadRequestTag) {
        const uint32_t area = u32(d, 24), words = u32(d, 28);
        keepRecent(readRequests, std::make_pair(area, words), 65536);
        if (area == 0) {
            uint32_t status[32];
            std::memcpy(status, statusWords_, sizeof status);
            if (stackPort)
                stackPort->overlayStatus(status);
            // Cabled devices report their connectors in the same words while no capture runs.
            if (analogStatus_ && (armed || !stackPort))
                overlayAnalogStatus(status);
            for (uint32_t i = 0; i < words; ++i)
                put32(out, i < 32 ? status[i] : 0);
        } else if (area == 0x30000u && !armed && !histogram_.empty()) {
            const size_t half = (histogramReads_++ % 2 == 0) ? 8192 : 0;
            for (uint32_t i = 0; i < words; ++i)
                put32(out, i < 8192 ? histogram_[half + i] : 0);
        } else if ((area == 0x30000u && armed) || area == 0x10001u) {
            queueMemory(out);
        } else {
            for (uint32_t i = 0; i < words; ++i)
                put32(out, 0);
        }
        return true;
    }
    if (n == 32 && u32(d, 0) == kCommandPacketTag) {
        const uint32_t command = u32(d, 4);
        commandPackets.push_back(command);
        if (config_.stacked && command == 4) {
            arm();
        } else if (config_.stacked && command == 8) {
            armed = false;
        }
        return true;
    }
    if (n < 24 || u32(d, 16) != kBlockTag)
        return false;
    std::vector<uint8_t> block(d, d + std::min<size_t>(n, 1024));
    switch (d[20]) {
    case 1:
        parameterBlock = block;
        protocolMode_ = carriesProtocolConfig(d, n);
        protocolEngine_ = carriesProtocolEngine(d, n);
        protocolLevels_ = protocolMode_ && (d[46] & 0x20);
        configureEngine(block.data(), block.size());
        break;
    case 6:
        triggerBlock = block;
        break;
    case 3: {
        keepRecent(runBlocks, block, 1024);
        const uint16_t mode = static_cast<uint16_t>(d[21] | d[22] << 8);
        if (memoryCapture_ || (protocolEngine_ && (mode & 2) && !protocolRunning_)) {
            memoryCaptureRun(mode, out);
            break;
        }
        if (protocolMode_) {
            protocolRun(mode, out);
            break;
        }
        if (infoBlock_)
            dropUnreadInfoBlock(out);
        if (!armed) {
            arm();
        }
        if (mode & 2)
            queueStatusBlock(out);
        else if (!(mode & 1))
            queueMemory(out);
        break;
    }
    case 5:
        armed = false;
        protocolRunning_ = false;
        memoryCapture_ = false;
        out.clear();
        break;
    default:
        break;
    }
    return true;
}

} // namespace sim
