#include "plugins/dec_qspi/ImageSettings.h"

#include "plugins/dec_qspi/SideFiles.h"

#include "plugins/framework/report/SaveWholeFile.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

namespace qspi {

namespace {

const char *const kOrders[6] = {"RGB", "RBG", "GRB", "GBR", "BRG", "BGR"};
const int kTriples[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

std::string valueOf(const std::string &text)
{
    const size_t colon = text.find(':');
    return colon == std::string::npos ? std::string() : text.substr(colon + 1);
}

bool has(const std::string &text, const char *key) { return text.find(key) != std::string::npos; }

void put16(std::vector<uint8_t> &b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t> &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

} // namespace

void ImageSettings::Parse(const std::string &text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (has(line, "##") || has(line, "//"))
            continue;
        if (has(line, "#OUTPUT_PATH:"))
            outputPath = valueOf(line);
        if (has(line, "#OUTPUT_NAME:"))
            outputName = valueOf(line);
        // From here on a matched key leaves only its value for the tests after it.
        if (has(line, "#VSYNC:")) {
            line = valueOf(line);
            vsync = uint32_t(std::strtoul(line.c_str(), nullptr, 16));
            syncPath = true;
        } else if (has(line, "#HSYNC:")) {
            line = valueOf(line);
            hsync = uint32_t(std::strtoul(line.c_str(), nullptr, 16));
            syncPath = true;
        } else if (has(line, "#CMD:")) {
            line = valueOf(line);
            if (commands.size() < size_t(kMaxImageCommands))
                commands.push_back(int32_t(std::strtol(line.c_str(), nullptr, 16)));
        }
        if (has(line, "#WIDTH:")) {
            line = valueOf(line);
            width = int32_t(std::strtol(line.c_str(), nullptr, 10));
        }
        if (has(line, "#HEIGHT:")) {
            line = valueOf(line);
            height = int32_t(std::strtol(line.c_str(), nullptr, 10));
        }
        if (has(line, "#ADDR_BYTE_COUNT:")) {
            line = valueOf(line);
            addressBytes = int32_t(std::strtol(line.c_str(), nullptr, 10));
        }
        bool formatKey = false;
        if (has(line, "#RGB888"))
            format = kRgb888, formatKey = true;
        if (has(line, "#RGB565"))
            format = kRgb565, formatKey = true;
        if (has(line, "#RGB666"))
            format = kRgb666, formatKey = true;
        if (formatKey)
            line = valueOf(line);
        if (has(line, "#RGB_ORDER:")) {
            const std::string v = valueOf(line);
            for (int i = 0; i < 6; ++i)
                if (v == kOrders[i]) {
                    order = i;
                    break;
                }
        }
    }
}

bool ImageSettings::SizeUsable() const
{
    return width >= 1 && width <= kMaxImageSide && height >= 1 && height <= kMaxImageSide;
}

size_t ImageSettings::BufferBytes() const
{
    if (!SizeUsable())
        return 0;
    return size_t(width + width % 4) * size_t(height) * 3;
}

std::string ImageSettingsPath() { return DataFolder() + "JxQSPI.txt"; }

const char *DefaultImageSettingsText() { return "#CMD:02\n#CMD:32\n#WIDTH:368\n#HEIGHT:448\n#RGB_ORDER:RBG\n"; }

void WriteDefaultImageSettings() { WriteSideFileIfMissing(ImageSettingsPath(), DefaultImageSettingsText()); }

bool LoadImageSettings(ImageSettings *settings)
{
    std::string text;
    if (!ReadSideFile(ImageSettingsPath(), &text))
        return false;
    *settings = ImageSettings();
    settings->outputPath = DataFolder();
    settings->Parse(text);
    return true;
}

std::string FramePath(const ImageSettings &s, int64_t frame)
{
    std::string path = s.outputPath;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + s.outputName + "_" + std::to_string(frame) + ".bmp";
}

std::vector<uint8_t> FrameBitmap(const ImageSettings &s, const uint8_t *image)
{
    const uint32_t w = s.SizeUsable() ? uint32_t(s.width) : 0;
    const uint32_t h = s.SizeUsable() ? uint32_t(s.height) : 0;
    const uint32_t pad = (4 - (3 * w) % 4) % 4;
    const uint32_t imageSize = (3 * w + pad) * h;
    std::vector<uint8_t> b;
    b.reserve(54 + size_t(imageSize));
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + imageSize);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, w);
    put32(b, uint32_t(-int32_t(h))); // rows from top to bottom
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, imageSize);
    put32(b, 2834);
    put32(b, 2834);
    put32(b, 0);
    put32(b, 0);
    const int *t = kTriples[s.order >= 0 && s.order < 6 ? s.order : 0];
    size_t in = 0;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t c[3];
            if (s.format == kRgb565) {
                const uint8_t i0 = image[in], i1 = image[in + 1];
                in += 2;
                c[0] = uint8_t(i0 & 0xF8);
                c[1] = uint8_t(((i1 >> 3) & 0x1C) + ((i0 & 7) << 5));
                c[2] = uint8_t((i1 & 0x1F) << 3);
                b.push_back(c[t[2]]);
                b.push_back(c[t[1]]);
                b.push_back(c[t[0]]);
            } else {
                const uint8_t mask = s.format == kRgb666 ? 0xFC : 0xFF;
                for (int j = 0; j < 3; ++j)
                    c[j] = uint8_t(image[in + size_t(j)] & mask);
                in += 3;
                b.push_back(c[t[0]]);
                b.push_back(c[t[1]]);
                b.push_back(c[t[2]]);
            }
        }
        b.insert(b.end(), pad, 0);
    }
    return b;
}

bool WriteFrame(const ImageSettings &s, const uint8_t *image, int64_t frame)
{
    const std::vector<uint8_t> bitmap = FrameBitmap(s, image);
    return SaveWholeFile(QFile::decodeName(FramePath(s, frame).c_str()),
                         QByteArray(reinterpret_cast<const char *>(bitmap.data()), int(bitmap.size())));
}

} // namespace qspi
