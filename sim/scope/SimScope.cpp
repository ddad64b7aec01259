#include "sim/scope/SimScope.h"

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
} // namespace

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

SimScope::SimScope(const Options &options) : SimController(options.controller)
{
    if (options.identityReadable)
        writeStore(identityOffset(), identityBytes(options.modelId, options.serial));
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
    if (length == sizeof(USB_CMD_BLOCK)) {
        USB_CMD_BLOCK b;
        std::memcpy(&b, data, sizeof b);
        if (b.tag == USBPORT_CMD_TAG)
            commands_.push_back({b.command, b.parameter});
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
    if (ok)
        ++configurations_;
    return ok;
}

} // namespace sim
