// The recorded SD-card sessions (sigrok-dumps/sdcard) as rows of one table: the SD-mode start-ups
// of a working and a failing card (i.MX6, 40 MHz sampling) decoded in Command analysis, each
// token (direction, index, argument, CRC7) against sigrok-cli's sdcard_sd, and the SPI-mode
// block reads (4 MHz sampling), each command (index, argument, CRC7) with its R1 against spi and
// sdcard_spi; the records of every row against its expected file.
#include "testing/recorded/RecordedRunner.h"
#include "testing/sigrok/SigrokCli.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr uint16_t kCommandAnalysis = 0x2009, kSpiAnalysis = 0x2041;
constexpr uint32_t kVersion4 = 1u << 22, kChipSelect = 1u << 28;

// CRC7 (x^7 + x^3 + 1) of a token's first five bytes, bit by bit.
int tokenCrc7(bool host, int index, uint32_t argument)
{
    const uint64_t bits = uint64_t((host ? 0x40u : 0u) | uint32_t(index)) << 32 | argument;
    unsigned crc = 0;
    for (int k = 39; k >= 0; --k) {
        const unsigned in = unsigned(bits >> k) & 1u;
        const unsigned top = (crc >> 6) & 1u;
        crc = (crc << 1) & 0x7F;
        if (top ^ in)
            crc ^= 0x09;
    }
    return int(crc);
}

QString tokenText(bool host, int index, uint32_t argument, int crc)
{
    return QString::asprintf("%s CMD%d %08X CRC %02X", host ? "host" : "card", index, argument, unsigned(crc));
}

// Command analysis: a command record (0xF kind) or a response record (0xE kind) with the index
// in its low byte, four argument bytes and the CRC record (CRC7 above the end bit). The 136-bit
// answers (first byte 0x3F) are left out: sigrok reads them as 48-bit tokens. Both sides keep
// the tokens whose CRC7 is right, before the first of ours whose CRC7 fails (`*noise`): there the
// card runs its bus faster than a 40 MHz recording can follow, and what either decoder reads from
// then on is noise (a few noise tokens pass their CRC7, and sigrok's decoder loses its way).
std::vector<CrossEvent> ourSdTokens(const std::vector<Record> &r, int64_t *noise)
{
    std::vector<CrossEvent> out;
    *noise = INT64_MAX;
    for (size_t i = 0; i + 5 < r.size(); ++i) {
        const uint32_t kind = r[i].first >> 28;
        if ((kind != 0xF && kind != 0xE) || (r[i].first & 0xFF) == 0x3F)
            continue;
        uint32_t a = 0;
        for (size_t k = 1; k <= 4; ++k)
            a = a << 8 | (r[i + k].first & 0xFF);
        const bool host = kind == 0xF;
        const int index = int(r[i].first & 0x3F), crc = int(r[i + 5].first & 0xFF) >> 1;
        if (crc != tokenCrc7(host, index, a)) {
            *noise = r[i].second;
            break;
        }
        out.push_back({tokenText(host, index, a, crc), r[i].second});
    }
    return out;
}

// sigrok's sdcard_sd: "Start bit", "Transmission: host|card", "Command: ... (n)", "Argument:
// 0x...", "CRC: 0x..." per token.
std::vector<CrossEvent> sigrokSdTokens(const SigrokResult &s, int64_t noise)
{
    std::vector<CrossEvent> out;
    const QRegularExpression cmdRe("^Command: .*\\((\\d+)\\)$"), argRe("^Argument: 0x([0-9a-fA-F]+)$"),
        crcRe("^CRC: 0x([0-9a-fA-F]+)$");
    int64_t start = 0;
    bool host = false, open = false;
    int index = -1;
    uint32_t argument = 0;
    for (const SigrokAnnotation &a : s.annotations) {
        QRegularExpressionMatch m;
        if (a.text == "Start bit") {
            start = a.start;
            open = true;
            index = -1;
        } else if (!open) {
            continue;
        } else if (a.text.startsWith("Transmission: ")) {
            host = a.text.endsWith("host");
        } else if ((m = cmdRe.match(a.text)).hasMatch()) {
            index = m.captured(1).toInt();
        } else if ((m = argRe.match(a.text)).hasMatch()) {
            argument = m.captured(1).toUInt(nullptr, 16);
        } else if ((m = crcRe.match(a.text)).hasMatch()) {
            const int crc = m.captured(1).toInt(nullptr, 16);
            if (index >= 0 && start < noise - 2 && crc == tokenCrc7(host, index, argument))
                out.push_back({tokenText(host, index, argument, crc), start});
            open = false;
        }
    }
    return out;
}

// SPI mode: each command (kind 0xE, byte 0) with its four argument bytes and CRC byte, and the
// first response byte after it (kind 0xD, byte 0).
struct SpiCommand {
    QString text;
    int r1 = -1;
    int64_t start = 0;
};

std::vector<SpiCommand> ourSpiCommands(const std::vector<Record> &r)
{
    std::vector<SpiCommand> out;
    for (size_t i = 0; i < r.size(); ++i) {
        const uint32_t code = r[i].first;
        if ((code >> 28) == 0xE && ((code >> 16) & 0xFF) == 0 && i + 5 < r.size()) {
            uint32_t a = 0;
            for (size_t k = 1; k <= 4; ++k)
                a = a << 8 | (r[i + k].first & 0xFF);
            out.push_back({QString::asprintf("CMD%d %08X CRC %02X", int(code & 0x3F), a, unsigned(r[i + 5].first & 0xFF) >> 1),
                           -1, r[i].second});
        } else if ((code >> 28) == 0xD && ((code >> 16) & 0xFF) == 0 && !out.empty() && out.back().r1 < 0) {
            out.back().r1 = int(code & 0xFF);
        }
    }
    return out;
}

// sigrok's sdcard_spi names a command once it has read it, and its R1 where it reads one.
std::vector<SpiCommand> sigrokSpiCommands(const SigrokResult &s, int64_t *lastEnd)
{
    std::vector<SpiCommand> out;
    const QRegularExpression cmdRe("^Command: A?CMD(\\d+)"), argRe("^Argument: 0x([0-9a-fA-F]+)"),
        crcRe("^CRC7: 0x([0-9a-fA-F]+)"), r1Re("^R1: 0x([0-9a-fA-F]+)");
    int index = -1, crc = 0;
    uint32_t argument = 0;
    int64_t start = 0;
    auto close = [&](int r1) {
        if (index >= 0)
            out.push_back({QString::asprintf("CMD%d %08X CRC %02X", index, argument, unsigned(crc)), r1, start});
        index = -1;
    };
    *lastEnd = 0;
    for (const SigrokAnnotation &a : s.annotations) {
        if (!a.decoder.startsWith("sdcard_spi"))
            continue;
        *lastEnd = std::max(*lastEnd, a.end);
        QRegularExpressionMatch m;
        if ((m = cmdRe.match(a.text)).hasMatch()) {
            close(-1);
            index = m.captured(1).toInt();
            argument = 0;
            crc = 0;
            start = a.start;
        } else if ((m = argRe.match(a.text)).hasMatch()) {
            argument = m.captured(1).toUInt(nullptr, 16);
        } else if ((m = crcRe.match(a.text)).hasMatch()) {
            crc = m.captured(1).toInt(nullptr, 16);
        } else if ((m = r1Re.match(a.text)).hasMatch()) {
            close(m.captured(1).toInt(nullptr, 16));
        }
    }
    close(-1);
    return out;
}

// The commands in order, each with the R1 answer wherever sigrok read one; a command that
// begins after sigrok's last annotation (the recording cuts its answer, so sigrok never names
// it) is left out.
CrossComparison spiComparison(const std::vector<Record> &records, const SigrokResult &s)
{
    int64_t lastEnd = 0;
    const std::vector<SpiCommand> theirs = sigrokSpiCommands(s, &lastEnd);
    std::vector<SpiCommand> ours = ourSpiCommands(records);
    while (!ours.empty() && ours.back().start >= lastEnd)
        ours.pop_back();
    CrossComparison c;
    c.what = "SPI-mode commands and R1 answers";
    for (size_t k = 0; k < ours.size(); ++k) {
        const bool answered = k < theirs.size() && theirs[k].r1 >= 0;
        c.ours.push_back({ours[k].text + (answered ? QString::asprintf(" R1 %02X", unsigned(ours[k].r1)) : QString()), 0});
    }
    for (const SpiCommand &t : theirs)
        c.theirs.push_back({t.text + (t.r1 >= 0 ? QString::asprintf(" R1 %02X", unsigned(t.r1)) : QString()), 0});
    return c;
}

std::vector<CrossComparison> sdCrossCheck(const RecordedRun &run)
{
    const bool spi = SigrokOption(run.row.sigrok, "mosi") != QString();
    const SigrokResult s = RunSigrokDecoder({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok),
                                            spi ? "sdcard_spi" : "sdcard_sd", 600000);
    EXPECT_TRUE(s.ok) << s.error.toStdString();
    if (spi)
        return {spiComparison(run.records, s)};
    // Both read the start bit on the same clock edge.
    int64_t noise = 0;
    std::vector<CrossEvent> ours = ourSdTokens(run.records, &noise);
    return {{"command and response tokens", std::move(ours), sigrokSdTokens(s, noise), 2}};
}

RecordedRow sdModeRow(const char *capture)
{
    return RecordedRow{capture,
                       {{0, "CLK"}, {1, "CMD"}},
                       {DecoderFlagsWord(kCommandAnalysis), SettingsWord(2, kVersion4)},
                       "sdcard_sd:cmd=CMD:clk=CLK",
                       ""};
}

const RecordedTable &sdioTable()
{
    static const RecordedTable table{
        "dec_sdio",
        JX_SOURCE_DIR "/plugins/dec_sdio/tests/recorded",
        {
            sdModeRow("sdcard/sd_mode/imx6_quad/working.sr"),
            sdModeRow("sdcard/sd_mode/imx6_quad/failing.sr"),
            RecordedRow{"sdcard/spi_mode/xmore_512mb/xmore_512mb_read_3blocks_A.sr",
                        {{0, "CS#"}, {1, "CLK"}, {2, "MOSI"}, {3, "MISO"}},
                        {DecoderFlagsWord(kSpiAnalysis), SettingsWord(2, kVersion4 | kChipSelect), SettingsWord(0, 0)},
                        "spi:cs=CS#:clk=CLK:mosi=MOSI:miso=MISO:cs_polarity=active-low:cpol=0:cpha=0,sdcard_spi",
                        ""},
        },
        sdCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Sdio, sdioTable());
