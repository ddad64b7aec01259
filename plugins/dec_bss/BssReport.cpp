// The BSS report: the chip table's routine writes one line per frame (direction, address,
// read/write, register, data), with the detail report a line per field of the register's text,
// and a line for each broken byte and unknown cell.
#include "plugins/dec_bss/BSSAnalysis.h"

#include "plugins/dec_bss/BssRegisterTexts.h"
#include "plugins/dec_bss/BssSettings.h"

#include "common/plugin/HostStreams.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <string>
#include <vector>

using namespace Bss;

namespace {

constexpr int kColumns = 6;
constexpr int kColDir = 0, kColAddress = 1, kColReadWrite = 2, kColRegister = 3, kColData = 4, kColInfo = 5;
constexpr int kPairAck = 6, kPairError = 7, kPairPlain = 8;
const char *const kColumnNames[kColumns] = {"DIR", "Address", "Read/Write", "Register", "Data(h)", "Information"};

std::string hex(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    char text[64];
    FormatValueDefault(cfg->dwFlags, value, 0, bits, text, sizeof text);
    return text;
}

// The texts a report repeats, made once a report: the 4-bit and 8-bit values' hex texts, and
// the detail lines of each register, direction and data byte. What the texts carry from frame to
// frame takes part: register 0's lines are kept for each time scale, and the time scale that
// register 4 sets and the DF monitor bound that a read of register 2 sets are kept with their
// lines and set again when the lines are taken; a write of register 2, whose text shows the last
// bound read, is made at every frame.
class ReportTexts
{
public:
    explicit ReportTexts(const _PLUGINCFG *cfg) : m_cfg(cfg), m_lines(8 * 2 * 2 * 256) {}

    const std::string &Hex4(uint32_t v) { return cached(m_hex4, m_haveHex4, v & 0xF, 4); }
    const std::string &Hex8(uint32_t v) { return cached(m_hex8, m_haveHex8, v & 0xFF, 8); }
    static bool Cacheable(int reg, int readWrite)
    {
        return reg >= 0 && reg < 8 && (readWrite == 0 || readWrite == 1) && !(reg == 2 && readWrite == 1);
    }
    // The lines of a cacheable register's text (empty when RegisterText refuses it).
    const std::vector<std::string> &Lines(RegisterTextState &state, int reg, int readWrite, uint8_t v)
    {
        const int scale = reg == 0 && state.timeScale ? 1 : 0;
        Entry &e = m_lines[size_t(((reg * 2 + readWrite) * 2 + scale) * 256 + v)];
        if (!e.made) {
            e.made = true;
            std::string text;
            if (RegisterText(state, reg, readWrite, v, text))
                Split(text, e.lines);
            e.timeScale = state.timeScale;
            e.dfMonitor = state.dfMonitor;
        } else if (reg == 4) {
            state.timeScale = e.timeScale;
        } else if (reg == 2) {
            state.dfMonitor = e.dfMonitor;
        }
        return e.lines;
    }
    static void Split(const std::string &text, std::vector<std::string> &lines)
    {
        size_t from = 0;
        for (size_t lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1)
            lines.push_back(text.substr(from, lf - from));
    }

private:
    struct Entry {
        bool made = false;
        std::vector<std::string> lines;
        // What the register's text left for the frames after it.
        bool timeScale = false;
        float dfMonitor = 0.0f;
    };
    template <size_t N>
    const std::string &cached(std::string (&texts)[N], bool (&have)[N], uint32_t v, int bits)
    {
        if (!have[v]) {
            texts[v] = hex(m_cfg, v, bits);
            have[v] = true;
        }
        return texts[v];
    }

    const _PLUGINCFG *m_cfg;
    std::string m_hex4[16], m_hex8[256];
    bool m_haveHex4[16] = {}, m_haveHex8[256] = {};
    std::vector<Entry> m_lines;
};

} // namespace

void BSSAnalysis::WriteReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (!cfg || (cfg->dwFlags & kCfgNoReport))
        return;
    const Range range = DecodeRange(cfg);
    CloseReport();
    ReportWriter w;
    if (w.Open(cfg, Positions().Count(), false)) {
        // The chip table has one chip; an index without a routine writes nothing.
        if (ChipIndex(cfg) == 0)
            WriteL9910Report(w, range.start, range.end);
    }
    KeepReport(w.Finish());
}

void BSSAnalysis::WriteL9910Report(ReportWriter &w, int64_t rangeStart, int64_t rangeEnd)
{
    _PLUGINCFG *cfg = m_cfg;
    for (int k = 0; k < kColourFields; ++k) {
        const int index = ColourField(cfg, k);
        w.SetColorPair(k, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairAck, CColorPicker::GetTextColor(11), CColorPicker::GetColor(11));
    w.SetColorPair(kPairError, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, kColumnNames[c]);
    w.WriteHeader();
    w.SetColumnsColor(0, kColumns, kPairPlain);

    // An outside host that cannot be read back gets the header only.
    if (m_streams && !m_streams->pfnGet)
        return;

    RegisterTextState texts;
    texts.timeScale = StartTimeScale(cfg);
    int readWrite = 0, reg = 0;
    uint32_t last = 0; // no kind yet
    const bool detail = DetailReport(cfg);
    const int64_t span = rangeEnd - rangeStart;
    auto plainLine = [&] {
        w.FlushLine();
        w.SetColumnsColor(0, kColumns, kPairPlain);
    };
    std::string text;
    std::vector<std::string> lines;
    ReportTexts made(cfg);
    ReportWalk::ForEachRecord(
        cfg, 1, [&] { return Positions().Count(); },
        [&](int64_t i) {
            if (span <= 0)
                return false;
            const int64_t position = Positions().Get(i);
            const int64_t progress = 500 + (position - rangeStart) * 500 / span;
            if (progress > PluginLoadProgress(cfg) && progress <= 1000)
                PluginStoreProgress(cfg, int32_t(progress));
            const uint32_t code = Codes().Get(i);
            switch (KindOf(code)) {
            case kDirection:
                w.SetClock(position);
                w.SetColumnColor(kColDir, 0);
                w.SetColumnText(kColDir, code & 1 ? "Slave" : "Master");
                last = kDirection;
                break;
            case kAddress:
                w.SetColumnColor(kColAddress, 1);
                w.SetColumnText(kColAddress, made.Hex4(code).c_str());
                last = kAddress;
                break;
            case kRead:
                w.SetColumnColor(kColReadWrite, 3);
                w.SetColumnText(kColReadWrite, "Read");
                readWrite = 0;
                last = kRead;
                break;
            case kWrite:
                w.SetColumnColor(kColReadWrite, 4);
                w.SetColumnText(kColReadWrite, "Write");
                readWrite = 1;
                last = kWrite;
                break;
            case kRegister:
            case kInvalidWrite:
                reg = int(code & 0xF);
                w.SetColumnColor(kColRegister, KindOf(code) == kRegister ? 2 : kPairError);
                w.SetColumnText(kColRegister, made.Hex4(code).c_str());
                last = kRegister;
                break;
            case kData:
                w.SetColumnColor(kColData, 5);
                w.SetColumnText(kColData, made.Hex8(code).c_str());
                if (detail) {
                    const uint8_t v = uint8_t(code & 0xFF);
                    const std::vector<std::string> *shown = &lines;
                    if (ReportTexts::Cacheable(reg, readWrite)) {
                        shown = &made.Lines(texts, reg, readWrite, v);
                    } else {
                        lines.clear();
                        if (RegisterText(texts, reg, readWrite, v, text))
                            ReportTexts::Split(text, lines);
                    }
                    for (const std::string &line : *shown) {
                        w.SetColumnColor(kColInfo, 5);
                        w.SetColumnText(kColInfo, line.c_str());
                        w.FlushLine();
                    }
                } else {
                    plainLine();
                }
                last = kData;
                break;
            case kUncompleteByte:
                w.SetColumnColor(kColInfo, kPairError);
                w.SetColumnText(kColInfo, ("Uncomplete Byte: " + hex(cfg, code & 0xFF, 8)).c_str());
                plainLine();
                last = kUncompleteByte;
                break;
            case kUnknown:
                if (last != kData)
                    w.FlushLine();
                w.SetClock(position);
                w.SetColumnColor(kColInfo, kPairError);
                w.SetColumnText(kColInfo, "Unknown");
                plainLine();
                break;
            default: // parity, acknowledge, idle
                break;
            }
            return true;
        });
    if (last != kData) {
        w.SetColumnColor(kColInfo, kPairError);
        w.SetColumnText(kColInfo, "Uncomplete Frame");
        plainLine();
    }
}
