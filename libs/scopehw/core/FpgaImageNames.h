// The FPGA image names the oscilloscope back end asks for: one rule for the back end and the
// build tool that writes every such image into the pack.
#pragma once

#include <string>
#include <vector>

namespace scopehw {

struct FpgaImageChoice
{
    int resolutionCode = 0;     // 0 = 8 bit, 1-4 = 12-16 bit
    bool logic = false;         // logic analyser on
    int protocolId = 0;         // trigger type id; 4097-4130 (low 13 bits) are protocol triggers
    bool roll = false;
    bool initial = false;       // the bring-up image in place of "Std"
    int stackPosition = 0;
    bool history = false;
    bool clockDebug = false;    // the logic analyser's clock-debug image
};

// "NR7Z8_Std.bin", "LP4W12_SPI.bin", "LP4W8R.bin", ...
std::string FpgaImageName(const FpgaImageChoice &choice);

// The image word of a protocol trigger id (low 13 bits 4097-4130), or null for other ids.
const char *ProtocolImageWord(int protocolId);

// The initial image's suffix (after "NR7Z8_" and the like).
extern const char kInitialImageSuffix[];

// Every name FpgaImageName can give, each once, in a fixed order (with ".bin").
std::vector<std::string> AllFpgaImageNames();

} // namespace scopehw
