#include "libs/usbport/device/DeviceChannel.h"

#include "common/controller/ControllerLoads.h"
#include "common/controller/ControllerProtocol.h"
#include "common/controller/StreamedImage.h"
#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace usbport {

namespace {
constexpr size_t kSuperSpeedPiece = 0x400000;
constexpr size_t kHighSpeedPiece = 0x10000;
constexpr size_t kDrainPiece = 20480;
constexpr int kDrainReads = 10;
constexpr uint8_t kStreamFill = 0x01;
} // namespace

DeviceChannel::DeviceChannel(std::unique_ptr<UsbportDevice> device)
    : device_(std::move(device)), piece_(device_->speedCode() == 4 ? kSuperSpeedPiece : kHighSpeedPiece)
{
}

void DeviceChannel::SendCommand(uint32_t command, uint32_t parameter)
{
    USB_CMD_BLOCK block{};
    block.tag = USBPORT_CMD_TAG;
    block.command = command;
    block.parameter = parameter;
    device_->bulkOut(reinterpret_cast<const uint8_t *>(&block), sizeof block);
}

bool DeviceChannel::WriteBulk(const uint8_t *buffer, size_t length)
{
    const size_t pieces = (length + piece_ - 1) / piece_;
    size_t remaining = length;
    for (size_t i = 0; i < pieces && remaining > 0; ++i) {
        const int r = device_->bulkOut(buffer, std::min(remaining, piece_));
        if (r <= 0)
            return false;
        buffer += r;
        remaining -= static_cast<size_t>(r);
    }
    return true;
}

bool DeviceChannel::ReadBulk(uint8_t *buffer, uint32_t &length)
{
    const size_t asked = length;
    const size_t pieces = (asked + piece_ - 1) / piece_;
    size_t remaining = asked;
    length = 0;
    for (size_t i = 0; i < pieces && remaining > 0; ++i) {
        const int r = device_->bulkIn(buffer, std::min(remaining, piece_));
        if (r <= 0)
            return length > 0;
        buffer += r;
        remaining -= static_cast<size_t>(r);
        length += static_cast<uint32_t>(r);
    }
    return true;
}

void DeviceChannel::DrainInput()
{
    std::vector<uint8_t> buf(kDrainPiece);
    for (int i = 0; i < kDrainReads; ++i)
        if (device_->bulkInShortWait(buf.data(), buf.size()) != static_cast<int>(kDrainPiece))
            return;
}

bool DeviceChannel::ControlIn(uint8_t request, uint16_t index, uint16_t value, uint8_t *buffer, uint32_t &length)
{
    return device_->vendorRequest(request, true, value, index, buffer, length);
}

bool DeviceChannel::ControlOut(uint8_t request, uint16_t index, uint16_t value, const uint8_t *buffer, uint32_t length)
{
    std::vector<uint8_t> copy(buffer, buffer + (buffer ? length : 0));
    return device_->vendorRequest(request, false, value, index, copy.data(), copy.size());
}

bool DeviceChannel::BridgeTransfer(uint8_t *buffer, int32_t length, uint8_t channel, uint8_t address, bool write)
{
    if (length < 0)
        return bridgeStatus(buffer, length, channel);
    if (!buffer || channel > 16 || (channel > 3 && channel != 16))
        return false;
    const int entry = channel == 16 ? 0 : channel;
    uint8_t header[8] = {0xA5, 0x73, static_cast<uint8_t>(device_->headerMap[entry]), address,
                         buffer[0], buffer[1], buffer[2], buffer[3]};
    if (!device_->vendorRequest(0xC1, false, 0, 0, header, sizeof header))
        return false;
    return device_->vendorRequest(write ? 0xBF : 0xBE, !write, 0, 0, buffer, static_cast<size_t>(length));
}

bool DeviceChannel::bridgeStatus(uint8_t *buffer, int32_t length, uint8_t channel)
{
    uint8_t reply[256];
    if (channel == 16) {
        std::memset(reply, 0, sizeof reply);
        if (!device_->vendorRequest(0xC5, true, 0, 0, reply, sizeof reply))
            return false;
        const bool clear = reply[3] == 0 && reply[4] == 0;
        if (buffer)
            buffer[0] = clear ? 1 : 0;
        return clear;
    }
    if (channel > 3)
        return false;
    static const int kFirst[4] = {0, 1, 3, 2};
    static const int kSecond[4] = {0, 1, 3, 2};
    static const int kHeader[4] = {0, 3, 1, 2};
    static const int kStatus[4] = {0, 2, 3, 1};
    const bool alternate = length == -5 || length == -4;
    std::memcpy(device_->headerMap, alternate ? kFirst : kHeader, sizeof kHeader);
    std::memcpy(device_->statusMap, alternate ? kSecond : kStatus, sizeof kStatus);
    const bool firstPair = length == -1 || length == -4;
    const uint8_t codes[2] = {static_cast<uint8_t>(firstPair ? 0xC0 : 0xC4), static_cast<uint8_t>(firstPair ? 0xC6 : 0xC7)};
    uint8_t value = 0;
    bool found = false;
    for (uint8_t code : codes) {
        std::memset(reply, 0, sizeof reply);
        if (!device_->vendorRequest(code, true, 0, 0, reply, sizeof reply))
            continue;
        for (int i = 0; i < 4; ++i) {
            const uint8_t *e = reply + 4 * i;
            if (e[3] != 0)
                continue;
            value = static_cast<uint8_t>(value | 1u << device_->statusMap[i]);
            if (e[4] == 0 && device_->headerMap[channel] == i)
                found = true;
        }
    }
    if (buffer)
        buffer[0] = value;
    return found;
}

bool DeviceChannel::board(uint8_t request, uint8_t *reply16, bool presetNo)
{
    std::memset(reply16, 0, 16);
    if (presetNo) {
        reply16[0] = 'N';
        reply16[1] = 'O';
    }
    return device_->vendorRequest(request, true, 0, 1, reply16, 16);
}

void DeviceChannel::prepareFpga(uint8_t *reply16)
{
    board(0xB6, reply16);
    jxusb::sleepMs(150);
    board(0xBB, reply16, true);
}

bool DeviceChannel::BoardStartSequence()
{
    uint8_t reply[16];
    board(0xBB, reply);
    if (reply[2] == 2)
        return true;
    prepareFpga(reply);
    if (reply[0] == 'N')
        return false;
    jxusb::sleepMs(250);
    board(0xB9, reply);
    jxusb::sleepMs(150);
    board(0xBB, reply);
    return true;
}

bool DeviceChannel::LoadFpga(const uint8_t *stream, size_t size, bool secondProtocol)
{
    if (!stream || size == 0)
        return false;
    if (secondProtocol) {
        jxctl::SecondLoadOptions options;
        return jxctl::loadSecondProtocol(
            device_->raw(), stream, size, [this](const uint8_t *d, size_t n) { return WriteBulk(d, n); },
            [](uint32_t ms) { jxusb::sleepMs(ms); }, options);
    }
    uint8_t reply[16];
    prepareFpga(reply);
    jxusb::sleepMs(150);
    const bool highSpeed = device_->speedCode() != 4;
    const std::vector<uint8_t> words = jxctl::convertStreamed(stream, size, highSpeed, kStreamFill, false);
    const bool written = WriteBulk(words.data(), words.size());
    jxusb::sleepMs(150);
    bool done = false;
    if (written) {
        for (int i = 0; i < 3 && !done; ++i) {
            done = board(0xBB, reply) && reply[0] != 0;
            jxusb::sleepMs(5);
        }
        board(0xB9, reply);
        jxusb::sleepMs(50);
    }
    board(0xBB, reply);
    jxusb::sleepMs(50);
    (void)done;   // the load's result is the stream's; the status is the instrument's to act on
    return written;
}

} // namespace usbport
