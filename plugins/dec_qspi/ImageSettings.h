#pragma once
// Image restoration of the CMD+ADDR decoder: the settings file "JxQSPI.txt" (which also gives
// the address length), the image buffer the decoder fills and the 24-bit BMP of each frame.
//
// "JxQSPI.txt" holds one key a line: "#OUTPUT_PATH:", "#OUTPUT_NAME:", "#VSYNC:", "#HSYNC:"
// (hexadecimal words; either turns the sync path on), "#CMD:" (hexadecimal, up to 16 lines),
// "#WIDTH:", "#HEIGHT:", "#ADDR_BYTE_COUNT:" (decimal), "#RGB888" / "#RGB565" / "#RGB666", and
// "#RGB_ORDER:" (RGB, RBG, GRB, GBR, BRG, BGR). Lines with "##" or "//" are comments.

#include <cstdint>
#include <string>
#include <vector>

namespace qspi {

enum PixelFormat : int { kRgb888 = 0, kRgb565 = 1, kRgb666 = 2 };
constexpr int kMaxImageCommands = 16;
constexpr int32_t kMaxImageSide = 8192;

struct ImageSettings {
    std::string outputPath;          // the folder of the frame files (default: the data folder)
    std::string outputName = "JxQSPI";
    uint32_t vsync = 0, hsync = 0;
    bool syncPath = false;           // a "#VSYNC:" or "#HSYNC:" line was read
    std::vector<int32_t> commands;   // the image write commands, at most kMaxImageCommands
    int32_t width = 0, height = 0;
    int32_t addressBytes = 3;
    int format = kRgb888;
    int order = 0;                   // index into the six colour orders

    // Reads the file's text over the defaults already in place.
    void Parse(const std::string &text);
    // True when width and height are both 1 .. kMaxImageSide: only then are frames gathered.
    bool SizeUsable() const;
    // The image buffer's size, (W + W mod 4) x H x 3 bytes; 0 for a size that is not usable.
    size_t BufferBytes() const;
};

std::string ImageSettingsPath();
const char *DefaultImageSettingsText();
// Writes the default file when there is none yet.
void WriteDefaultImageSettings();
// Reads the file (defaults: the data folder as output folder); false when it cannot be opened.
bool LoadImageSettings(ImageSettings *settings);

// The frame file's name: "<folder>/<name>_<n>.bmp" (no second "/" after a folder ending in one).
std::string FramePath(const ImageSettings &s, int64_t frame);
// The whole BMP file of one frame from the image buffer (at least BufferBytes long).
std::vector<uint8_t> FrameBitmap(const ImageSettings &s, const uint8_t *image);
// Writes frame n; false when the file cannot be created or written.
bool WriteFrame(const ImageSettings &s, const uint8_t *image, int64_t frame);

} // namespace qspi
