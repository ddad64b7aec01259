// A simulated oscilloscope on the shared controller: 0x5E17/0x0500 (or its boot-loader twin),
// with its identity record in the store, command blocks (USB_CMD_BLOCK) taken from bulk OUT, and
// the first-protocol FPGA stream checked as the configuration engine reads it.
#pragma once

#include "common/controller/ControllerProtocol.h"
#include "common/controller/IdentityRecord.h"
#include "sim/controller/SimController.h"

#include <string>
#include <vector>

namespace sim {

class SimScope : public SimController
{
public:
    struct Options
    {
        SimController::Config controller;
        uint32_t modelId = 502;
        std::string serial = "ZS-0001";
        bool identityReadable = true;   // false: the store holds no identity record
    };

    explicit SimScope(const Options &options);

    struct Command
    {
        uint32_t command;
        uint32_t parameter;
    };
    std::vector<Command> commands() const;
    // The image that the last configuration stream carried, and whether the stream was well formed:
    // a marker (bit 16) after every 255th word on USB 3 (127th on USB 2), fill bytes 0x01.
    std::vector<uint8_t> configuredImage() const;
    bool streamWellFormed() const;
    int configurations() const;
    uint32_t identityOffset() const { return 1024; }

    // The plain identity record (both copies sealed) as the maker writes it; written on its own
    // so that tests compare two implementations.
    static std::vector<uint8_t> identityBytes(uint32_t modelId, const std::string &serial);

protected:
    int onBulkOut(const uint8_t *data, size_t length) override;
    void onConfigurationStart() override;
    bool onConfigurationEnd() override;

private:
    std::vector<Command> commands_;
    std::vector<uint8_t> stream_;
    std::vector<uint8_t> image_;
    bool wellFormed_ = false;
    int configurations_ = 0;
};

} // namespace sim
