/*
 * Assembles one command block, with optional caller data behind its head, and delivers it. A
 * command 1 without data is built inside the parameter object and copied out, a command 6 outside
 * kFamilyZuv gets a fixed 88 bytes, and the rest are built in a zeroed buffer. A stacked device in
 * LA mode then receives the block inside a configuration write; other devices get it as plain
 * transfers.
 */
#include "libs/acqlink/capture/CommandDelivery.h"

#include "libs/acqlink/capture/BlockBuilders.h"
#include "libs/acqlink/device/PA_VModle.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace acqlink {

bool deliverCommand(PA_VModle &dev, int32_t command, const void *data, int32_t length, int32_t h)
{
    if (!dev.param || h <= 0)
        return false;
    std::vector<uint8_t> block;
    const int32_t callerLength = data && length > 0 ? length : 0;
    if (command == 1 && callerLength == 0) {
        if (!buildBlock(dev, 1, nullptr, 0))
            return false;
        const int32_t n = std::min(h, dev.param->BlockSize());
        // The block is cut or zero-padded to h bytes: with h at 512, a 340-byte block is followed
        // by 172 zeros.
        block.assign(dev.param->Block(), dev.param->Block() + n);
        block.resize(static_cast<size_t>(h), 0);
    } else if (command == 6 && dev.family != kFamilyZuv) {
        block.assign(88, 0);
        if (!buildBlock(dev, 6, block.data(), block.size()))
            return false;
    } else {
        // Rounds head plus data up to whole 1024-byte units: 24 + 2024 stays 2048, while 24 + 2025
        // becomes 3072.
        const size_t size = (static_cast<size_t>(h) + static_cast<size_t>(callerLength) + 1023) / 1024 * 1024;
        block.assign(size, 0);
        if (!buildBlock(dev, command, block.data(), block.size()))
            return false;
        // Copied after the build, so caller data replaces whatever the builder wrote from byte h
        // on.
        if (callerLength)
            std::memcpy(block.data() + h, data, static_cast<size_t>(callerLength));
    }
    if (dev.isStacked() && dev.isLaMode()) {
        // Kept because packetRun sends this image again; clearing it first leaves no tail of a
        // longer earlier command.
        std::memset(dev.lastCommandImage, 0, sizeof dev.lastCommandImage);
        std::memcpy(dev.lastCommandImage, block.data(), std::min<size_t>(block.size(), 1024));
        return dev.ConfigWrite(block.data(), block.size());
    }
    bool ok = true;
    if (block.size() > 1024) {
        // The instruments take a long block after a lead of zeros that fills their input FIFO.
        std::vector<uint8_t> zeros(block.size() - 1024, 0);
        // A failed lead does not stop the block from being sent, but it makes the result false.
        ok = dev.writeToDevice(zeros.data(), static_cast<int32_t>(zeros.size()));
        jxusb::sleepMs(10);
    }
    return dev.writeToDevice(block.data(), static_cast<int32_t>(block.size())) && ok;
}

} // namespace acqlink
