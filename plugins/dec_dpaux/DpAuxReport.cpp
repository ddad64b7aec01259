// The AUX plug-in's report: a line per request and reply (DP_Aux), per event (HPD) or per level
// change (PWR). In DP_Aux mode the bytes of native transactions are explained as DPCD registers,
// sideband messages are taken apart, and an EDID read over I2C-over-AUX is collected, printed
// and interpreted.
#include "plugins/dec_dpaux/DpAuxSettings.h"
#include "plugins/dec_dpaux/DpAuxSideband.h"
#include "plugins/dec_dpaux/DpAuxTexts.h"
#include "plugins/dec_dpaux/VoDPAuxCh.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include "common/displayport/DdcInterpreter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The order matches the fallback titles in startReport and the colour pairs in writeAuxReport, and
// the first five values also index its pending texts. A new column has to be added in all of
// these.
enum Column { kColSync, kColCommand, kColAddress, kColLength, kColData, kColDescription, kColRate, kColError };
constexpr int kPairCount = 15;
// Room for one 128-byte block and 16 bytes more.
constexpr size_t kEdidBuffer = 144;
constexpr size_t kSidebandBuffer = 64;
const uint8_t kEdidHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

void startReport(ReportWriter &w, const _PLUGINCFG *cfg)
{
    int column = 0;
    for (const std::string &title : DpAux::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    if (column == 0) // layout 0 reports the DP_Aux columns
        for (const char *title : {"SYNC", "Command", "Address(h)", "Len", "Data(h)", "Description", "Data rate", "Error"})
            w.SetColumnName(column++, title);
    for (int p = 0; p < kPairCount; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(p), CColorPicker::GetColor(p));
    w.WriteHeader();
}

std::string reportValue(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    char t[96];
    FormatValueReport(cfg->dwFlags, value, cfg->dwRadix, bits, t, sizeof t);
    return t;
}

// One EDID buffer of the report: bytes gathered until a block after its header is whole.
struct EdidBuffer {
    // Once header is true, these bytes begin with kEdidHeader; both ways of cutting the front in
    // Ready keep that so.
    std::vector<uint8_t> bytes;
    bool header = false;

    void Add(uint8_t b)
    {
        // A full buffer drops new bytes until Ready or Clear makes room.
        if (bytes.size() < kEdidBuffer)
            bytes.push_back(b);
    }
    // Drops what comes before the header; true when 128 bytes after it are here.
    bool Ready()
    {
        // The header may lie at any offset. With two stray bytes before it, the search stops at 2
        // and those two are erased, which puts the header at the front.
        if (!header && bytes.size() >= 8) {
            size_t at = 0;
            for (; at + 8 <= bytes.size(); ++at)
                if (std::equal(kEdidHeader, kEdidHeader + 8, bytes.begin() + long(at)))
                    break;
            if (at + 8 <= bytes.size()) {
                bytes.erase(bytes.begin(), bytes.begin() + long(at));
                header = true;
            } else {
                // The last seven bytes may be the start of a header that the next read completes,
                // so they stay; anything earlier has been ruled out by the search.
                bytes.erase(bytes.begin(), bytes.end() - 7);
            }
        }
        if (header && bytes.size() >= 128) {
            // A second header further on starts the block afresh.
            for (size_t at = 8; at + 8 <= bytes.size(); ++at)
                if (std::equal(kEdidHeader, kEdidHeader + 8, bytes.begin() + long(at))) {
                    // With 140 bytes held and a second header at 100, 40 bytes remain. That is why
                    // the size is tested again below: the block then waits for 88 bytes more.
                    bytes.erase(bytes.begin(), bytes.begin() + long(at));
                    break;
                }
        }
        return header && bytes.size() >= 128;
    }
    void Clear()
    {
        bytes.clear();
        header = false;
    }
};

} // namespace

void VoDPAuxCh::BuildReport(_PLUGINCFG *cfg)
{
    if (Positions().Count() == 0)
        return;
    // AuxReport is asked before the mode, so its answer comes first; a mode that matches no branch
    // writes nothing.
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (DpAux::AuxReport(cfg))
            writeAuxReport(w, cfg);
        else if (DpAux::ModeOf(cfg) == DpAux::kModeHpd)
            writeHpdReport(w, cfg);
        else if (DpAux::ModeOf(cfg) == DpAux::kModePwr)
            writePowerReport(w, cfg);
    });
}

void VoDPAuxCh::writePowerReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    startReport(w, cfg);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t i) {
        const uint32_t code = Codes().Get(i);
        // The top four bits are 15 for on and 14 for off; other records give no line.
        if ((code >> 28) != 15 && (code >> 28) != 14)
            return true;
        const bool on = (code >> 28) == 15;
        w.ClearColumns();
        w.SetClock(Positions().Get(i));
        w.SetColumnColor(0, on ? 11 : 6);
        w.SetColumnText(0, on ? "Power On" : "Power Off");
        w.FlushLine();
        return true;
    });
}

void VoDPAuxCh::writeHpdReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    startReport(w, cfg);
    const double rate = cfg->u64SampleRate ? double(cfg->u64SampleRate) : 1.0;
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t i) {
        const uint32_t code = Codes().Get(i);
        const uint32_t top = code >> 28;
        // Past this test the top four bits can only be 13, 14 or 15, so the else branch below is
        // the IRQ pulse.
        if (top < 13)
            return true;
        w.ClearColumns();
        w.SetClock(Positions().Get(i));
        if (top == 13 || top == 14) {
            w.SetColumnColor(0, top == 13 ? 11 : 6);
            w.SetColumnColor(1, 7);
            w.SetColumnText(0, top == 13 ? "Hot Plug/Replug Event" : "Hot Unplug Event");
        } else {
            // The width is in samples, and its size picks the unit: 5,000 samples at 10 MHz print
            // as "500.000 us".
            const uint32_t width = code & 0x0FFFFFFF;
            char t[64];
            if (width >= 1000000000u)
                std::snprintf(t, sizeof t, "%3.3f s", width / rate);
            else if (width >= 1000000u)
                std::snprintf(t, sizeof t, "%3.3f ms", width * 1000.0 / rate);
            else if (width >= 1000u)
                std::snprintf(t, sizeof t, "%3.3f us", width * 1e6 / rate);
            else
                std::snprintf(t, sizeof t, "%3.3f ns", width * 1e9 / rate);
            w.SetColumnColor(0, 5);
            w.SetColumnColor(1, 5);
            w.SetColumnText(0, "HPD IRQ Event");
            w.SetColumnText(1, t);
        }
        w.FlushLine();
        return true;
    });
}

// Walks the records once and gathers the fields of a request or reply in pending until its stop
// record writes the line, followed by any DPCD, sideband or EDID lines. A read's address comes
// with the request and its bytes with the reply, so address and the direction flags have to
// outlive a line, and the sideband and EDID buffers have to outlive whole transactions.
void VoDPAuxCh::writeAuxReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    startReport(w, cfg);
    const bool dpcd = (DpAux::Options(cfg) & DpAux::kShowDpcd) != 0;
    const bool edid = (DpAux::Options(cfg) & DpAux::kShowEdid) != 0;
    const int basePairs[8] = {0, 2, 3, 4, 4, 7, 7, 7};
    auto lineColours = [&] {
        for (int c = 0; c < 8; ++c)
            w.SetColumnColor(c, basePairs[c]);
    };
    lineColours();

    // The pending line and the current transaction.
    std::string pending[5];
    int syncPair = 0;
    std::string rateText;
    int64_t clock = 0;
    // Kept after the request's line so that the bytes of a read reply can be placed, and set to 0
    // once they have been explained.
    uint32_t address = 0;
    std::vector<uint8_t> data;
    bool native = true, request = true, write = true, i2c = false;
    double lastPeriod[2] = {0, 0}; // Tx, Rx
    std::vector<uint8_t> sideband;
    DpAux::SidebandBody sidebandBody; // a reply body that goes on in the next buffered part
    EdidBuffer edidRead, edidWrite;
    cAddrDPCD::Walk walk;

    // Fills the line without flushing it, so that the stop record can still add the data rate and
    // the error.
    auto putPending = [&] {
        w.ClearColumns();
        lineColours();
        w.SetClock(clock);
        w.SetColumnColor(kColSync, syncPair);
        for (int c = 0; c < 5; ++c)
            if (!pending[c].empty())
                w.SetColumnText(c, pending[c].c_str());
    };
    // Lines of two columns under the transaction: the name in column 4, the value in 5.
    auto twoColumns = [&](const DpAux::SidebandLines &lines, int pair) {
        // A negative pair goes to the name column as it is, while the description then takes pair
        // 7.
        for (const auto &line : lines) {
            w.ClearColumns();
            w.SetClock(clock);
            w.SetColumnColor(kColData, pair);
            w.SetColumnColor(kColDescription, pair < 0 ? 7 : pair);
            w.SetColumnText(kColData, line.first.c_str());
            w.SetColumnText(kColDescription, line.second.c_str());
            w.FlushLine();
        }
        lineColours();
    };
    auto printSidebandReply = [&] {
        twoColumns(DpAux::SidebandReply(sideband, sidebandBody), 1);
        sideband.clear();
    };
    auto edidCapture = [&] {
        // The write buffer goes first once it is long enough to hold a header. If its search finds
        // none, Ready cuts it to seven bytes, so the read buffer gets its turn at the next call.
        EdidBuffer &b = edidWrite.bytes.size() >= 8 ? edidWrite : edidRead;
        if (!b.Ready())
            return;
        w.ClearColumns();
        w.SetClock(clock);
        w.SetColumnColor(kColDescription, 7);
        // Eight rows of 16 bytes print the 128-byte block; row 3 starts at byte 48.
        for (int line = 0; line < 8; ++line) {
            std::string hex;
            char t[8];
            for (int k = 0; k < 16; ++k) {
                std::snprintf(t, sizeof t, k ? " %02X" : "%02X", b.bytes[size_t(line * 16 + k)]);
                hex += t;
            }
            w.ClearColumns();
            w.SetColumnText(kColDescription, hex.c_str());
            w.FlushLine();
        }
        for (const jx::edid::DdcRow &row : jx::edid::InterpretEdidBlock(b.bytes.data(), clock)) {
            using R = jx::edid::DdcRow;
            w.ClearColumns();
            w.SetColumnColor(kColSync, row.faulty[R::kAddress] ? 6 : 0);
            w.SetColumnColor(kColDescription, row.faulty[R::kValue] ? 8 : 5);
            w.SetColumnText(kColSync, row.text[R::kAddress].c_str());
            w.SetColumnText(kColAddress, row.text[R::kAccess].c_str());
            w.SetColumnText(kColData, row.text[R::kName].c_str());
            w.SetColumnText(kColDescription, row.text[R::kValue].c_str());
            w.FlushLine();
        }
        lineColours();
        // This also drops bytes past the 128 printed, and the next block again has to be found by
        // a header of its own.
        b.Clear();
    };

    ProgressGate progress = ProgressGate::Records(cfg, Positions().Count(), 750);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Positions().Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const uint32_t kind = code & 0xF;
        const uint32_t value = code >> 12;
        const bool isRequest = (code & kAuxRequestBit) != 0;
        const bool flag = (code & kAuxI2cBit) != 0;
        switch (kind) {
        case kAuxSync:
            clock = Positions().Get(i);
            syncPair = isRequest ? 0 : 1;
            pending[kColSync] = value == 2 ? "AUX_PHY_WAKE Signal"
                                : value == 1 ? "AUX_PHY_WAKE_ACK Signal"
                                : isRequest  ? "Request"
                                             : "Reply";
            request = isRequest;
            if (isRequest)
                data.clear();
            break;
        case kAuxSyncEnd: {
            // The value holds whole samples above its low four bits and tenths of a sample in
            // them: 0x64 is 6.4 samples, which at 10 MHz prints as 1.56 MHz.
            const double period = double(value >> 4) + double(value & 0xF) / 10.0;
            double &last = lastPeriod[isRequest ? 0 : 1];
            // The rate is shown for the first period in each direction and then when it moves by
            // about a tenth. After 100 samples, 95 shows nothing but 90 does, as 100 / 90 is above
            // 1.1. The stored period changes only when a rate is shown, so a slow drift is still
            // noticed; a period of 0 is passed over before it can divide.
            if (period != 0 && (last == 0 || last / period > 1.1 || last / period < 0.9)) {
                const double f = double(cfg->u64SampleRate) / period;
                const char *dir = isRequest ? "Tx" : "Rx";
                char t[64];
                if (f >= 1e9)
                    std::snprintf(t, sizeof t, "%s: %3.2f GHz", dir, f / 1e9);
                else if (f >= 1e6)
                    std::snprintf(t, sizeof t, "%s: %3.2f MHz", dir, f / 1e6);
                else if (f >= 1000)
                    std::snprintf(t, sizeof t, "%s: %3.2f KHz", dir, f / 1000);
                else
                    std::snprintf(t, sizeof t, "%s: %3.2f Hz", dir, f);
                rateText = t;
                last = period;
            }
            break;
        }
        case kAuxCommand: {
            const char *name;
            uint32_t command = value & 0xF;
            // The two reply branches leave write alone, because a reply does not say which way the
            // data goes: it keeps what the request's command set.
            if (!isRequest && flag) {
                name = DpAux::I2cReplyName(command);
                i2c = true;
                native = false;
            } else if (!isRequest) {
                name = DpAux::NativeReplyName(command);
                native = true;
                i2c = false;
            } else if (flag) {
                command = (value >> 4) & 0xF;
                name = DpAux::I2cRequestName(command);
                write = !DpAux::IsI2cRead(command);
                i2c = true;
                native = false;
            } else {
                name = DpAux::NativeRequestName(command);
                // An even native command is a write and an odd one a read: 8 writes, 9 reads.
                write = (command & 1) == 0;
                native = true;
                i2c = false;
            }
            request = isRequest;
            pending[kColCommand] = std::string(name) + " (" + reportValue(cfg, command, 4) + ")";
            // Starts each half with no bytes, so that a reply's data is not mixed with its
            // request's.
            data.clear();
            break;
        }
        case kAuxAddress:
            address = value & 0xFFFFF;
            pending[kColAddress] = reportValue(cfg, address, 20);
            break;
        case kAuxLength:
            pending[kColLength] = std::to_string((value & 0xFF) + 1);
            break;
        case kAuxStop: {
            // True for the half that carries the register bytes: a write's request (both flags
            // true) or a read's reply (both false). A byte in the reply to a write is thus not
            // taken for register content.
            const bool dataHalf = native && !data.empty() && (request == write);
            // A sideband reply is read in several pieces, and native data at an address outside
            // its range shows that it is over. It has to be printed before putPending, since its
            // lines clear the columns.
            if (dataHalf && dpcd && !sideband.empty() && (address < 0x1400 || address > 0x14FF))
                printSidebandReply();
            putPending();
            if (!rateText.empty())
                w.SetColumnText(kColRate, rateText.c_str());
            if (value != 0)
                w.SetColumnText(kColError, "Error");
            w.FlushLine();
            if (dataHalf && dpcd) {
                // These bytes are only gathered here, up to kSidebandBuffer, and printed when the
                // reading moves on to another address.
                if (address >= 0x1400 && address <= 0x14FF) {
                    for (uint8_t b : data)
                        if (sideband.size() < kSidebandBuffer)
                            sideband.push_back(b);
                } else if (address == 0x1000) {
                    // Unlike a reply, a request is explained from this one transaction alone, and
                    // only when it starts exactly at 0x1000.
                    twoColumns(DpAux::SidebandRequest(data), -1);
                } else {
                    // Each byte has its own register: the third byte of an access at 0x100 is
                    // explained as 0x102.
                    for (size_t k = 0; k < data.size(); ++k) {
                        DescribeByte(w, walk, address + uint32_t(k), data[k]);
                        lineColours();
                    }
                }
                address = 0;
            } else if (edid && i2c) {
                // I2C transactions arrive here even with the DPCD lines on, because native is
                // false for them and so dataHalf is too.
                edidCapture();
            }
            // Only the texts of the line are emptied; address, write and the buffers stay for the
            // reply.
            for (std::string &p : pending)
                p.clear();
            rateText.clear();
            break;
        }
        default:
            if ((kind) == kAuxData) {
                const uint32_t n = (code >> 4) & 0xFF;
                const uint8_t byte = uint8_t(value & 0xFF);
                // Byte n ends up as the last one: the first resize makes room and fills skipped
                // places with 0, the second cuts off what an earlier, longer run left. Index 3
                // after two bytes gives four, the third of them 0. The index has eight bits, so
                // data never passes 256 bytes.
                if (data.size() < 256) {
                    data.resize(n + 1 > data.size() ? n + 1 : data.size());
                    data[n] = byte;
                    data.resize(n + 1);
                }
                // Limits the width of the column, not the data kept. With two-digit bytes, 16 take
                // 47 characters, so a 17th is still added; that makes 50, and later ones are left
                // out.
                if (pending[kColData].size() <= 49) {
                    if (!pending[kColData].empty())
                        pending[kColData] += ' ';
                    pending[kColData] += reportValue(cfg, byte, 8);
                }
                // Read replies and write requests go to separate buffers, so bytes sent to the
                // display cannot break up a block being read from it.
                if (edid && i2c) {
                    if (!request && !write)
                        edidRead.Add(byte);
                    else if (request && write)
                        edidWrite.Add(byte);
                }
            }
            break;
        }
        return true;
    });
}
