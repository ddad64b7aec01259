#include "sim/scope/SimScope.h"

#include "platform/usb/UsbClock.h"

#include <cstring>

namespace sim {

namespace {
uint8_t mirror(uint8_t b)
{
    uint8_t m = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i))
            m = static_cast<uint8_t>(m | 0x80 >> i);
    return m;
}

// The maker's seal: the copy's sixteen little-endian words add up to 0x55AA.
void seal(uint8_t *copy)
{
    copy[0] = 0x20;
    copy[1] = 0x11;
    copy[2] = copy[3] = 0;
    unsigned sum = 0;
    for (int i = 0; i < 32; i += 2)
        sum += copy[i] | copy[i + 1] << 8;
    const uint16_t check = static_cast<uint16_t>(0x55AAu - sum);
    copy[2] = static_cast<uint8_t>(check);
    copy[3] = static_cast<uint8_t>(check >> 8);
}

void putU32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr uint32_t kRegisterWriteTag = 0x57421206u;
constexpr uint32_t kRegisterReadTag = 0x57423275u;
// The acquisition memory: 4 Gbit, the most one block can hold (four lanes of 128 MS).
constexpr uint64_t kMemoryBytes = (uint64_t(1) << 32) >> 3;
constexpr size_t kExtraBlockAt = 364;
constexpr uint32_t kDataReadWord = 0x00010001u;
constexpr uint32_t kDataReady = 1u;       // any non-zero count in bits 0-18
constexpr uint32_t kStateWaiting = 1u << 30;

// The images of the pack carry a header after the sync word AA 99 55 66: a big-endian uid and a
// 16-byte name. Anything else is an image this scope does not know.
std::string imageName(const std::vector<uint8_t> &image)
{
    static const uint8_t kSync[4] = {0xAA, 0x99, 0x55, 0x66};
    for (size_t i = 0; i + 24 <= image.size() && i < 64; ++i)
        if (std::memcmp(&image[i], kSync, 4) == 0) {
            const char *name = reinterpret_cast<const char *>(&image[i + 8]);
            return std::string(name, strnlen(name, 16));
        }
    return {};
}
} // namespace

constexpr uint32_t SimScope::kCalibrationSlots[3];

void SimScope::takeRegisterWrite(const uint8_t *data, size_t length)
{
    uint32_t header;
    std::memcpy(&header, data + 4, 4);
    const uint32_t first = header & 0xFFFFu;
    const uint32_t count = header >> 16;
    const size_t available = (length - 8) / 4;
    RegisterWrite w{first, std::vector<uint32_t>(std::min<size_t>(count, available))};
    std::memcpy(w.words.data(), data + 8, w.words.size() * 4);
    if (registers_.size() < first + w.words.size())
        registers_.resize(first + w.words.size(), 0);
    std::copy(w.words.begin(), w.words.end(), registers_.begin() + first);
    if (first == 0 && w.words.size() * 4 > kExtraBlockAt) {
        const auto *bytes = reinterpret_cast<const uint8_t *>(w.words.data());
        extraBlock_.assign(bytes + kExtraBlockAt, bytes + w.words.size() * 4);
    }
    registerWrites_.push_back(std::move(w));
    // The link check: the enable (register 0 = 1) after the two codes starts sending them.
    if (options_.cabling && linkCheckImage() && first == 0 && registers_.size() > 2 && registers_[0] == 1) {
        options_.cabling->setSending(options_.serial, registers_[1], registers_[2]);
        options_.cabling->recordValue(options_.serial, int64_t(registers_[1]) - 0x41424344LL);
    }
}

bool SimScope::linkCheckImage() const
{
    return loadedName_ == "ZD5T_ChkStack";
}

std::vector<uint32_t> SimScope::statusBlock() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<uint32_t> s(32, 0);
    s[0] = options_.dieTemperatureCode & 0xFFFu;
    if (options_.logicProbe)
        s[0] |= 3u << 12;
    if (options_.fpgaReady && !loadedName_.empty() && command1Seen_)
        s[0] |= 1u << 14;
    s[2] = register2_;
    s[3] = (uint32_t(board_ * 16.0) & 0x1FFFu) << 3;
    s[7] = options_.pendingCount;
    if (rollImage() && running_) {
        s[7] = uint32_t((streamAvailable() - streamSent_) / 4);
        if (streamSent_ >= memoryBytes())
            s[2] |= 1u << 28;   // the stream has ended
    } else if (segmentedImage()) {
        s[7] = uint32_t(segmentsReady_);
    }
    PackStatisticsUnit(statistics_, &s[8]);
    return s;
}

void SimScope::answerRegisterRead(uint32_t first, uint32_t count)
{
    ++registerReads_;
    if (!answerReads_ || count > 0x10000)
        return;
    takeExternalTrigger();
    std::vector<uint32_t> words(count, 0);
    std::vector<uint32_t> status = statusBlock();
    if (options_.cabling && linkCheckImage()) {
        const std::vector<uint32_t> link = options_.cabling->statusOf(options_.serial);
        std::copy(link.begin(), link.end(), status.begin());
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t n = first + i;
        words[i] = n < 32 ? status[n] : (n < registers_.size() ? registers_[n] : 0);
    }
    // A follower seen waiting for the stack's trigger: its master, armed once it sees that, takes
    // the simulated inputs at once and the stack's trigger reaches the follower.
    if (stackTriggerPending_ && first <= 2 && first + count > 2) {
        stackTriggerPending_ = false;
        trigger();
    }
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bulkInQueue_.append(bytes);
}

void SimScope::takeCommand(uint32_t command)
{
    switch (command) {
    case 1: command1Seen_ = true; break;
    case 4:
        running_ = true;
        if (rollImage()) {
            // Streaming: samples pile up from now at the image's rate.
            streamStartMs_ = jxusb::nowMs();
            streamSent_ = 0;
            register2_ = 0;
            break;
        }
        if (segmentedImage()) {
            segmentsReady_ = waitsForTrigger() ? 0 : options_.segments;
            register2_ = waitsForTrigger() ? kStateWaiting : 0;
            break;
        }
        register2_ = waitsForTrigger() || followsStack() ? kStateWaiting : kDataReady;
        stackTriggerPending_ = register2_ == kStateWaiting && !waitsForTrigger();
        if (register2_ == kDataReady)
            dataReady();
        break;
    case 8:
        // A captured block stays to be read; a wait for the trigger ends.
        running_ = false;
        stackTriggerPending_ = false;
        if (register2_ != kDataReady)
            register2_ = 0;
        break;
    case 16: trigger(); break;
    default: break;
    }
}

void SimScope::trigger()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (register2_ != kStateWaiting)
        return;
    if (segmentedImage()) {
        ++segmentsReady_;
        return;
    }
    register2_ = kDataReady;
    dataReady();
}

void SimScope::setTrailerFlip(uint32_t flip)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    options_.trailerFlip = flip;
}

int SimScope::blocksSent() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return blocksSent_;
}

// One acquisition block (see makeBlock); the instrument re-arms itself after a block is read, and
// only a stop ends the acquisitions.
void SimScope::answerDataRead(uint32_t words)
{
    if (uint64_t(words) * 4 > kMemoryBytes || !answerData_)
        return;
    if (rollImage()) {
        answerStreamRead(size_t(words) * 4);
        return;
    }
    if (segmentedImage()) {
        answerSegmentRead(size_t(words) * 4);
        return;
    }
    if (block_.size() != size_t(words) * 4)
        makeBlock(size_t(words) * 4);
    const size_t at = bulkInQueue_.size();
    bulkInQueue_.append(block_);
    // A disagreeing trailer is the transfer's fault, not the acquisition's.
    if (block_.size() >= 16)
        for (int i = 0; i < 4; ++i)
            bulkInQueue_[at + block_.size() - 8 + size_t(i)] ^= uint8_t(options_.trailerFlip >> (8 * i));
    register2_ = !running_ ? 0 : waitsForTrigger() || followsStack() ? kStateWaiting : kDataReady;
    stackTriggerPending_ = register2_ == kStateWaiting && !waitsForTrigger();
    ++blocksSent_;
    if (register2_ == kDataReady)
        dataReady();
}

std::string SimScope::loadedImageName() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return loadedName_;
}

std::vector<SimScope::RegisterWrite> SimScope::registerWrites() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return registerWrites_;
}

std::vector<uint8_t> SimScope::extraBlock() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return extraBlock_;
}

uint32_t SimScope::registerValue(uint32_t n) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return n < registers_.size() ? registers_[n] : 0;
}

void SimScope::setFpgaReady(bool ready)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    options_.fpgaReady = ready;
}

// A follower of a cabled stack (control bit 4 on a bench whose scopes are cabled) takes its
// trigger from its master: started, it waits (state 1) until the stack's trigger comes.
bool SimScope::followsStack() const
{
    return options_.cabling && ((registerValue(0) >> 4) & 1u);
}

bool SimScope::waitsForTrigger() const
{
    if (options_.waitForTrigger)
        return true;
    // A scope told to wait for its trigger on the external input waits until an edge comes
    // through the cable on that input (none without one; see takeExternalTrigger), it is forced,
    // or it is stopped.
    return waitsOnExternalInput();
}

// Told to wait for its trigger (normal or single, control bit 10) on the external input. The
// video trigger names the same source field value, with its own word's enable bit; a stack's
// follower (control bit 4) takes its trigger from the stack and captures with its master.
bool SimScope::waitsOnExternalInput() const
{
    const uint32_t control = registerValue(0);
    const bool waitsForTrigger = (control >> 10) & 1u;
    const bool follower = (control >> 4) & 1u;
    const bool external = (registerValue(8) & 7u) == 4 && !(registerValue(6) & 1u);
    return waitsForTrigger && external && !follower;
}

// The input latches its edges: an edge not yet taken by an acquisition waiting on the input is
// kept for the next one, and a trigger takes every edge that came before it. The other program's
// run may trigger while this scope is still being started (the oscilloscope program reports
// itself running as soon as it is told to run, before its acquisition thread has started the
// instrument, and an acquisition already under way may still be read out), so an edge is never
// lost to that order.
void SimScope::takeExternalEdges()
{
    externalEdgesTaken_ = options_.externalTrigger.edges();
}

void SimScope::takeExternalTrigger()
{
    if (register2_ == kStateWaiting && options_.externalTrigger.connected() && waitsOnExternalInput()
        && options_.externalTrigger.edges() > externalEdgesTaken_) {
        trigger();
        takeExternalEdges();
    }
}

void SimScope::setWaitForTrigger(bool wait)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    options_.waitForTrigger = wait;
}

int SimScope::registerReads() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return registerReads_;
}

void SimScope::setRegisterReadsAnswer(bool answer)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    answerReads_ = answer;
}

std::vector<uint8_t> SimScope::identityBytes(uint32_t modelId, const std::string &serial)
{
    std::vector<uint8_t> r(256, 0);
    putU32(&r[0], 0x8A9F13EBu);
    putU32(&r[8], 0x11111111u);    // the 16-byte block: two calibration words and the marks
    putU32(&r[12], 0x22220000u);
    putU32(&r[16], 0x22222222u);
    putU32(&r[20], 0x22222222u);
    putU32(&r[24], modelId);
    std::memcpy(&r[28], serial.data(), std::min<size_t>(serial.size(), 31));
    for (size_t c = 124; c < 188; c += 32) {
        std::memcpy(&r[c + 4], &r[8], 8);
        putU32(&r[c + 12], modelId);
        std::memcpy(&r[c + 16], serial.data(), std::min<size_t>(serial.size(), 16));
        seal(&r[c]);
    }
    return r;
}

SimScope::SimScope(const Options &options)
    : SimController(options.controller), options_(options), benchStartMs_(jxusb::nowMs()),
      board_(options.boardTemperature16 / 16.0)
{
    if (options.identityReadable)
        writeStore(identityOffset(), identityBytes(options.modelId, options.serial));
    if (options.factoryCalibration)
        for (int k = 0; k < 3; ++k)
            writeStore(kCalibrationSlots[k], FactoryCalibrationSlot(k, options.calibration));
    takeExternalEdges();
}

// The probe's bridge: 0xC5 reads its status (bytes 3 and 4 zero: it answered), 0xC1 carries a
// transfer's header (A5 73, channel, address), then 0xBE reads and 0xBF writes at that address.
int SimScope::controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!data || (request != 0xC5 && request != 0xBE))
        return SimController::controlIn(request, value, index, data, length);
    std::memset(data, 0, length);
    if (request == 0xC5) {
        if (!options_.logicProbe && length > 3)
            data[3] = 1;
        return length;
    }
    if (!options_.logicProbe)
        return -1;
    // A probe without a calibration block answers zeros (an empty vector has no storage to copy).
    auto answer = [&](const void *from, size_t size) {
        if (size > 0)
            std::memcpy(data, from, std::min<size_t>(length, size));
    };
    if (bridgeAddress_ == 0x50)
        answer(options_.probeIdentity.data(), options_.probeIdentity.size());
    else if (bridgeAddress_ == 0x51)
        answer(options_.probeCalibration.data(), options_.probeCalibration.size());
    return length;
}

int SimScope::controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length)
{
    // The controller's own requests run without this lock held: its start-up download replugs
    // the device, which takes the registry's lock (the registry takes ours while listing).
    if (data) {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (request == 0xC1 && length == 8 && data[0] == 0xA5 && data[1] == 0x73) {
            bridgeAddress_ = data[3];
            return length;
        }
        if (request == 0xBF && options_.logicProbe) {
            if (bridgeAddress_ == 32 && length >= 3)
                thresholdWrites_.push_back({data[0], uint16_t(data[1] << 8 | data[2])});
            return length;
        }
    }
    return SimController::controlOut(request, value, index, data, length);
}

std::vector<SimScope::ThresholdWrite> SimScope::thresholdWrites() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return thresholdWrites_;
}

std::vector<SimScope::Command> SimScope::commands() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return commands_;
}

std::vector<uint8_t> SimScope::configuredImage() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return image_;
}

bool SimScope::streamWellFormed() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return wellFormed_;
}

int SimScope::configurations() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return configurations_;
}

int SimScope::onBulkOut(const uint8_t *data, size_t length)
{
    if (configuring_) {
        stream_.insert(stream_.end(), data, data + length);
        return static_cast<int>(length);
    }
    uint32_t tag = 0;
    if (length >= 8)
        std::memcpy(&tag, data, 4);
    if (tag == kRegisterWriteTag) {
        takeRegisterWrite(data, length);
    } else if (length == sizeof(USB_CMD_BLOCK)) {
        USB_CMD_BLOCK b;
        std::memcpy(&b, data, sizeof b);
        uint32_t words[8];
        std::memcpy(words, data, sizeof words);
        if (takeMemoryTestCommand(words)) {
        } else if (b.tag == USBPORT_CMD_TAG) {
            commands_.push_back({b.command, b.parameter});
            takeCommand(b.command);
        } else if (words[5] == kRegisterReadTag && words[6] == kDataReadWord) {
            answerDataRead(words[7]);
        } else if (words[5] == kRegisterReadTag) {
            answerRegisterRead(words[6], words[7]);
        }
    }
    return static_cast<int>(length);
}

void SimScope::onConfigurationStart()
{
    stream_.clear();
}

bool SimScope::onConfigurationEnd()
{
    if (stream_.empty())
        return false;
    const size_t every = config_.speed == jxusb::Speed::Super ? 255 : 127;
    std::vector<uint8_t> image;
    bool ok = stream_.size() % 1024 == 0;
    size_t sinceMarker = 0;
    uint32_t previous = 0;
    size_t i = 0;
    for (; ok && i + 4 <= stream_.size(); i += 4) {
        const uint32_t w = stream_[i] | stream_[i + 1] << 8 | stream_[i + 2] << 16 | static_cast<uint32_t>(stream_[i + 3]) << 24;
        if (sinceMarker == every) {
            ok = w == (previous | 0x10000u);
            sinceMarker = 0;
            continue;
        }
        if (w >> 17)
            break;   // the fill
        if (w & 0x10000u) {
            ok = false;
            break;
        }
        image.push_back(mirror(static_cast<uint8_t>(w >> 8)));
        image.push_back(mirror(static_cast<uint8_t>(w)));
        previous = w;
        ++sinceMarker;
    }
    for (; ok && i < stream_.size(); ++i)
        ok = stream_[i] == 0x01;
    wellFormed_ = ok;
    image_ = std::move(image);
    // A new configuration starts the FPGA afresh: it waits for command 1 again.
    const bool wasChecking = linkCheckImage();
    loadedName_ = ok ? imageName(image_) : std::string();
    command1Seen_ = false;
    if (options_.cabling && wasChecking && !linkCheckImage()) {
        options_.cabling->stopSending(options_.serial);
        options_.cabling->recordValue(options_.serial, -1);
    }
    if (ok)
        ++configurations_;
    return ok;
}

} // namespace sim
