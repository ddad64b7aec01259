// The eSPI report: a line per transaction phase (command, then response), continuation lines for
// data beyond eight bytes, the detail lines of each transaction, and the CRC summary; or the raw
// bytes, eight a line.
#include "plugins/dec_espi/EspiDecoder.h"
#include "plugins/dec_espi/EspiDetails.h"
#include "plugins/dec_espi/EspiFilter.h"
#include "plugins/dec_espi/EspiSettings.h"
#include "plugins/dec_espi/EspiTables.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/FormatValue64.h"
#include "plugins/framework/notice/PluginNotice.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace Espi;

namespace {

// The eight data cells take columns 5 to 12, which is why a line breaks after eight bytes: a ninth
// would land in the ASCII column.
enum Column {
    kColOpcode = 0, kColCycle = 1, kColTag = 2, kColLength = 3, kColAddress = 4, kColData = 5, kColAscii = 13,
    kColStatus = 14, kColCrc = 15, kColMemo = 16, kColumnCount = 17
};
// The first eight pairs double as the position of their four bits in the packed colour setting, so
// their order cannot change on its own. The last four have fixed colours.
enum Pair {
    kPairOpcode = 0, kPairCycle, kPairTag, kPairLength, kPairAddress, kPairData, kPairResponse, kPairStatus,
    kPairPlain = 8, kPairWarning = 9, kPairCrc = 10, kPairError = 11
};

// Writes one report from the decoder's records, either decoded (Normal) or as bytes (Raw). The
// line being built, the values gathered for the detail lines and the last status live in members,
// because a transaction spans many records. A line is written out when the next one starts, so the
// end of a walk must flush what is left.
class ReportPass
{
public:
    ReportPass(EspiDecoder &d, _PLUGINCFG *cfg, ReportWriter &w) : m_d(d), m_cfg(cfg), m_w(w)
    {
        const uint32_t a = WordA(cfg), b = WordB(cfg);
        m_reduced = a & kReducedReport;
        m_statusBits = a & kShowStatusBits;
        m_config = a & kShowConfigDetail;
        m_alert = a & kAlert;
        m_wires = b & kShowVWireDetail;
        m_ecKbc = b & kShowEcKbc;
        m_oob = b & kShowOobDetail;
        m_rpmc = cfg->wDecoderFlags & kShowRpmcDetail;
        m_radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    }

    void Normal();
    void Raw();
    // Sets up the filter of the pass (a file that cannot be read turns it off, with a notice).
    void SetUpFilter();
    // Filtering: the end of the transaction that starts at `r` (its response CRC, or the last
    // record), and whether it is shown. False when the records ran out.
    bool Scan(int64_t r, int64_t *end, bool *shown);

private:
    // A record takes two entries in both stores: code and value in one, its position at the even
    // entry of the other. Ten positions are five records.
    int64_t records() { return m_d.Positions().Count() / 2; }
    uint32_t code(int64_t r) { return m_d.Codes().Get(2 * r); }
    uint32_t value(int64_t r) { return m_d.Codes().Get(2 * r + 1); }
    int64_t position(int64_t r) { return m_d.Positions().Get(2 * r); }
    bool hasRecord(int64_t r) { return r < records(); }
    // Past the end this gives a kind no record has, so loops that look ahead stop there without a
    // bounds check of their own.
    uint32_t kindAt(int64_t r) { return hasRecord(r) ? KindOf(code(r)) : 0xFFFFFFFF; }

    std::string text(uint64_t v, int bits)
    {
        char t[80];
        FormatValueDefault64(m_cfg->dwFlags, uint32_t(v), uint32_t(v >> 32), m_radix, bits, t, sizeof t);
        return t;
    }
    void cell(int column, const std::string &t, int pair)
    {
        m_w.SetColumnText(column, t.c_str());
        m_w.SetColumnColor(column, pair);
    }
    // Called after each flush, so that a colour set by cell() lasts for one line.
    void plainColumns()
    {
        for (int c = 0; c < kColumnCount; ++c)
            m_w.SetColumnColor(c, kPairPlain);
    }
    void flush()
    {
        m_w.FlushLine();
        plainColumns();
    }
    // The order matters: the finished line goes out first, then its details, which still need the
    // old clock and the old transaction state, and only then is that state cleared and the new
    // time set.
    void newLine(int64_t at)
    {
        flush();
        writeDetails();
        clearTransaction();
        m_clock = at;
        m_w.SetClock(at);
    }
    // m_lastStatus is left alone on purpose of the opcode check, which compares a new command with
    // the status of an earlier transaction.
    void clearTransaction()
    {
        m_lineBytes = 0;
        m_continuation = 0;
        m_ascii.clear();
        m_ec.valid = false;
        m_hadStatus = false;
        m_configOpen = false;
        m_addressKnown = false;
        m_lastKind = 0xFFFFFFFF;
    }
    void writeDetails();
    void dataByte(int64_t r, uint32_t kind, uint32_t v);
    void wireByte(int64_t r, uint32_t kind, uint32_t v);
    void crcSummary();
    std::string timeText(int64_t at);

    EspiDecoder &m_d;
    _PLUGINCFG *m_cfg;
    ReportWriter &m_w;
    bool m_reduced = false, m_statusBits = false, m_config = false, m_alert = false, m_wires = false, m_ecKbc = false,
         m_oob = false, m_rpmc = false;
    uint32_t m_radix = kRadixHex;

    // Start of the current phase; the detail lines written later are stamped with it.
    int64_t m_clock = 0;
    int m_lineBytes = 0;      // data cells of the line
    int m_continuation = 0;   // continuation lines of the transaction
    std::string m_ascii;
    bool m_addressKnown = false;
    uint64_t m_address = 0;
    int m_addressBits = 0;
    uint32_t m_lastStatus = 0xFFFF; // every bit counts as set before the first status
    bool m_hadStatus = false;
    EcKbcRecord m_ec;
    // True from a configuration opcode until writeDetails consumes it; meanwhile address and data
    // bytes are gathered below.
    bool m_configOpen = false;
    uint32_t m_configAddress = 0;
    uint32_t m_configData = 0;
    int m_configBytes = 0;
    // Null for an unknown opcode. It stays set through the response, whose handling depends on the
    // command's flags.
    const OpcodeEntry *m_op = nullptr;
    // Wait-state responses seen in a row, the first included; 0 when the last response was
    // something else.
    int m_waits = 0;
    uint32_t m_lastKind = 0xFFFFFFFF;
    DetailState m_details;
    int m_mismatches = 0;
    int64_t m_mismatchAt[3] = {};
    // 0 is off, 1 and 2 use the four quick items (2 hides the matches), and from 3 on a filter
    // file is used.
    int m_filterMode = 0;
    std::vector<EspiFilterItem> m_filter;
    int m_quick[4] = {};
};

void ReportPass::SetUpFilter()
{
    m_filterMode = FilterMode(m_cfg->wDecoderFlags);
    const uint32_t a = WordA(m_cfg);
    for (int i = 0; i < 4; ++i)
        m_quick[i] = int(kQuickItemFields[i].From(a));
    // The lower modes need no file. Above them the file number is the mode less 3, so mode 3 asks
    // for file 0.
    if (m_filterMode < 3)
        return;
    std::string path;
    if (!FilterFilePath(m_filterMode - 3, true, &path) || !LoadFilterFile(path, &m_filter)) {
        PluginNotice::Post(QStringLiteral("eSPI"), QStringLiteral("Address Filter Loading Fail!, Filter Function Disabled!"));
        m_filterMode = 0;
    }
}

// Reads ahead without writing anything and collects what the filter compares: opcode, cycle type,
// response and first address. Later records of a kind replace earlier ones, so after wait states
// the final response counts.
bool ReportPass::Scan(int64_t r, int64_t *end, bool *shown)
{
    FilterView view;
    uint32_t group = 0;
    const int64_t n = records() - 1; // the closing record is no part of a transaction
    int64_t q = r;
    for (; q < n; ++q) {
        const uint32_t c = code(q), k = KindOf(c), v = value(q);
        if (k == kKindOpcode) {
            view.op = FindOpcode(uint8_t(v), &group);
        } else if (k == kKindCycleType || k == 8) {
            view.cycle = FindCycleType(uint8_t(v), GroupOf(c));
        } else if (k == kKindResponse) {
            view.response = FindResponse(uint8_t(v));
        } else if ((k == kKindAddress || k == kKindAddress32) && view.addressBits == 0) {
            while (q < n && (kindAt(q) == kKindAddress || kindAt(q) == kKindAddress32) && view.addressBits < 64) {
                view.address = view.address << 8 | (value(q) & 0xFF);
                view.addressBits += 8;
                ++q;
            }
            // The inner loop stops on the record after the address; stepping back lets the outer
            // increment land on it instead of passing it.
            --q;
        } else if (k == kKindRespCrc) {
            break;
        }
    }
    if (q >= n)
        return false;
    *end = q;
    bool match = false;
    if (m_filterMode <= 2) {
        for (int item : m_quick)
            match = match || ItemStandsFor(item, view);
        *shown = m_filterMode == 2 ? !match : match;
    } else {
        // One matching record is enough, and the first record's show flag decides for the whole
        // list. An empty list matches nothing and shows everything.
        for (const EspiFilterItem &record : m_filter)
            match = match || RecordMatches(record, view);
        *shown = (!m_filter.empty() && m_filter[0].show) ? match : !match;
    }
    return true;
}

// Collects the detail blocks that are switched on and prints them side by side: row i of every
// block shares one line, so blocks of 3 and 5 rows take 5 lines. The gathered values are used up
// even when their option is off, which keeps them from appearing under a later transaction. The
// status flag is the exception and lasts until clearTransaction.
void ReportPass::writeDetails()
{
    std::vector<DetailLines> sources;
    if (m_statusBits && m_hadStatus)
        sources.push_back(StatusLines(m_lastStatus));
    if (m_config && m_configOpen)
        sources.push_back(ConfigurationLines(m_configAddress, m_configData));
    m_configOpen = false;
    if (m_wires && m_details.wireValid && m_details.wireHasData)
        sources.push_back(VirtualWireLines(m_details.wireIndex, m_details.wireData));
    m_details.wireValid = m_details.wireHasData = false;
    if (m_ecKbc && m_ec.valid)
        sources.push_back(EcKbcLines(m_ec));
    m_ec.valid = false;
    if (m_oob && !m_details.oob.empty())
        sources.push_back(OobLines(m_details.oob, m_details.oobPut));
    m_details.oob.clear();
    m_details.oobCollect = false;
    if (m_rpmc)
        sources.push_back(RpmcLines(m_details));
    else
        m_details.rpmc.clear();
    size_t lines = 0;
    for (const DetailLines &s : sources)
        lines = std::max(lines, s.size());
    for (size_t i = 0; i < lines; ++i) {
        m_w.SetClock(m_clock);
        for (const DetailLines &s : sources)
            if (i < s.size())
                for (const DetailCell &c : s[i])
                    cell(c.column, c.text, c.pair);
        flush();
    }
}

// Puts one byte in the next data cell, opening a continuation line when eight are filled, and
// passes it on to the detail collectors.
void ReportPass::dataByte(int64_t r, uint32_t kind, uint32_t v)
{
    // Unrecognised bytes get a line of their own, unless they follow other unrecognised bytes or
    // no record of the transaction came before.
    const bool unknownStarts = kind == kKindUnknown && m_lastKind != kKindUnknown && m_lastKind != 0xFFFFFFFF;
    if (m_lineBytes == 8 || unknownStarts) {
        // Reduced: no continuation lines, and nothing past the eighth byte.
        if (m_reduced && m_lineBytes == 8)
            return;
        if (!m_reduced) {
            flush();
            ++m_continuation;
            m_lineBytes = 0;
            m_ascii.clear();
            m_w.SetClock(position(r));
            // Continuation lines show the address of their first byte: from 100h, the second one
            // shows 110h.
            if (m_addressKnown)
                cell(kColAddress, text(m_address + 8 * uint64_t(m_continuation), m_addressBits), kPairAddress);
        }
    }
    cell(kColData + m_lineBytes, text(v & 0xFF, 8), kind == kKindUnknown ? kPairError : kPairData);
    const char ch = (v >= 0x20 && v <= 0x7E) ? char(v) : '.';
    m_ascii += ch;
    cell(kColAscii, m_ascii, kPairPlain);
    ++m_lineBytes;
    m_ec.value = v & 0xFF;
    OnDataByte(m_details, uint8_t(v));
    // Register data arrives low byte first: 0F, 00, 00, 80 gives 8000000Fh. Stopping at four bytes
    // keeps the shift within 32 bits.
    if (m_configOpen && kind != kKindUnknown && m_configBytes < 4)
        m_configData |= (v & 0xFF) << (8 * m_configBytes++);
}

// An index or its data takes four cells: a letter, "=", the value and a gap. A line thus holds two
// groups, normally "I = 05" followed by "D = 11".
void ReportPass::wireByte(int64_t r, uint32_t kind, uint32_t v)
{
    const bool index = kind == kKindWireIndexCmd || kind == kKindWireIndexResp;
    const bool command = kind == kKindWireIndexCmd || kind == kKindWireDataCmd;
    if (index) {
        // There is room for one index and data pair, so a complete pair must be written out before
        // the new index replaces it.
        if (m_wires && m_details.wireValid && m_details.wireHasData)
            writeDetails();
        m_details.wireValid = true;
        m_details.wireHasData = false;
        m_details.wireIndex = uint8_t(v);
        if (m_lineBytes >= 8) {
            if (m_reduced)
                return;
            flush();
            ++m_continuation;
            m_lineBytes = 0;
            m_w.SetClock(position(r));
        }
    } else {
        m_details.wireData = uint8_t(v);
        // Data counts for the details only when an index came before it.
        m_details.wireHasData = m_details.wireValid;
        // Data does not open a line itself; its index has already done so, or was left out of a
        // reduced report.
        if (m_lineBytes >= 8)
            return;
    }
    const int n = m_lineBytes;
    const int marks = command ? kPairOpcode : kPairResponse;
    cell(kColData + n, index ? "I" : "D", marks);
    cell(kColData + n + 1, "=", marks);
    cell(kColData + n + 2, text(v & 0xFF, 8), kPairData);
    if (index)
        cell(kColAscii, std::string(1, (v >= 0x20 && v <= 0x7E) ? char(v) : '.'), kPairPlain);
    m_lineBytes += 4;
}

// Gives the distance from the trigger, split in groups of three digits: 1234567 ps becomes "1us
// 234ns 567ps ". Without a sample rate the text is empty, which crcSummary takes as no time.
std::string ReportPass::timeText(int64_t at)
{
    const uint64_t rate = m_cfg->u64SampleRate;
    if (rate == 0)
        return "";
    // Whole picoseconds per sample, 10000 at 100 MHz. Capping the rate at 10^12 keeps the quotient
    // from becoming 0.
    const int64_t picos = int64_t(1000000000000ll / int64_t(rate > 1000000000000ull ? 1000000000000ull : rate));
    const int64_t diff = at - m_cfg->i64TriggerTs;
    if (diff == 0)
        return "0s";
    // The product can exceed 64 bits on long captures, and negating in 128 bits also covers the
    // smallest 64-bit difference.
    const unsigned __int128 ps = (unsigned __int128)(diff < 0 ? -(__int128)diff : diff) * uint64_t(picos);
    std::string digits;
    for (unsigned __int128 v = ps; v; v /= 10)
        digits.insert(digits.begin(), char('0' + int(v % 10)));
    static const char *const kUnits[] = {"ps ", "ns ", "us ", "ms ", "s "};
    std::string out = diff < 0 ? "-" : "";
    const size_t groups = (digits.size() + 2) / 3;
    size_t from = 0;
    for (size_t g = 0; g < groups; ++g) {
        // The first group takes the digits left over, one to three: seven digits make groups of 1,
        // 3 and 3.
        const size_t len = g == 0 ? digits.size() - 3 * (groups - 1) : 3;
        const size_t fromRight = groups - 1 - g;
        out += digits.substr(from, len);
        // Groups above the seconds are thousands, joined by commas, as in 1,234s.
        out += fromRight < 5 ? kUnits[fromRight] : ",";
        from += len;
    }
    return out;
}

void ReportPass::crcSummary()
{
    if (m_mismatches == 0 || (m_cfg->wDecoderFlags & kCrcPopupOff))
        return;
    std::string message = FormatText("%d CRC mismatch(es) found in decode report:\n", m_mismatches);
    bool anyTime = false;
    // Three positions are kept, so the loop stops there however high the count is.
    for (int i = 0; i < std::min(m_mismatches, 3); ++i) {
        const std::string t = timeText(m_mismatchAt[i]);
        if (t.empty())
            continue;
        anyTime = true;
        message += "\tTime: " + t + "\n";
    }
    if (m_mismatches > 3)
        message += "\t...\n";
    message += "Please search for '/' in the CRC column of the decode report to find the error.";
    if (anyTime)
        PluginNotice::Post(QStringLiteral("eSPI"), QString::fromStdString(message));
}

// Walks the records once and turns each kind into cells, lines or gathered detail values. Cases
// that take several records at once move skipTo past them.
void ReportPass::Normal()
{
    ProgressGate progress = ProgressGate::Records(m_cfg, m_d.Positions().Count(), 750);
    SetUpFilter();
    // skipTo is the first record not yet used up or hidden; shownTo is the end of the transaction
    // the filter has already let through, so it is scanned once and not at each of its records.
    int64_t skipTo = 0, shownTo = 0;
    ReportWalk::ForEachRecord(m_cfg, 1, [&] { return records(); }, [&](int64_t r) {
        if (r < skipTo)
            return true;
        progress.At(2 * r);
        if (m_filterMode != 0 && r >= shownTo) {
            int64_t end = 0;
            bool shown = false;
            if (!Scan(r, &end, &shown)) {
                return false;
            }
            if (!shown) {
                // The records of a hidden transaction are not handled at all, so its status does
                // not reach m_lastStatus either.
                skipTo = end + 1;
                return true;
            }
            shownTo = end + 1;
        }
        const uint32_t c = code(r), k = KindOf(c), v = value(r);
        const int64_t at = position(r);
        switch (k) {
        case kKindOpcode: {
            newLine(at);
            m_waits = 0;
            m_op = FindOpcode(uint8_t(v));
            cell(kColOpcode, m_op ? FormatText("%s(%s)", m_op->name, text(v, 8).c_str()) : "Reserved(" + text(v, 8) + ")",
                 kPairOpcode);
            const uint32_t flags = m_op ? m_op->flags : 0;
            if (flags & kOpReset)
                m_details.EmptyAccumulators();
            // Has to follow newLine, which closes the previous configuration access. The address
            // starts as a value that no register range holds.
            if (flags & (kOpConfigWrite | kOpConfigRead)) {
                m_configOpen = true;
                m_configAddress = 0xFFFFFFFF;
                m_configData = 0;
                m_configBytes = 0;
            }
            // One of the required bits in the last status is enough to avoid the warning.
            if (m_op && m_op->requiredStatus && !(m_lastStatus & m_op->requiredStatus))
                cell(kColMemo, "Slave Status Not Available", kPairWarning);
            // Commands without response data start their record here; those with response data
            // wait for the response below.
            if ((flags & kOpEcKbc) && !(flags & kOpRespData)) {
                m_ec = {true, false, c >> 24, 0, 0};
            }
            break;
        }
        case kKindCycleType:
        case 8: {
            const CycleTypeEntry *e = FindCycleType(uint8_t(v), GroupOf(c));
            cell(kColCycle, e ? FormatText("%s(%s)", e->name, text(v, 8).c_str()) : "Reserved(" + text(v, 8) + ")",
                 kPairCycle);
            const bool put = m_op && (m_op->flags & kOpHeader);
            OnCycleType(m_details, e ? int32_t(e->extra) : -1, put);
            break;
        }
        case kKindAddress:
        case kKindAddress32: {
            uint64_t joined = 0;
            int bits = 0;
            int64_t q = r;
            // Joins neighbouring bytes of the same kind into one cell, up to eight, or four for
            // the 32-bit address kind.
            while (kindAt(q) == k && bits < (k == kKindAddress ? 64 : 32)) {
                joined = joined << 8 | (value(q) & 0xFF);
                bits += 8;
                ++q;
            }
            skipTo = q;
            m_address = joined;
            m_addressBits = bits;
            m_addressKnown = true;
            cell(kColAddress, text(joined, bits), kPairAddress);
            if (m_configOpen)
                m_configAddress = uint32_t(joined);
            // Stored even while the record is not valid, because a read picks the port up again
            // when its response arrives.
            m_ec.port = uint32_t(joined);
            break;
        }
        case kKindData:
        case kKindRespData:
        case kKindUnknown: dataByte(r, k, v); break;
        case kKindCmdCrc:
        case kKindRespCrc: cell(kColCrc, text(v, 8), kPairCrc); break;
        case kKindTurn: break;
        case kKindResponse: {
            const int index = ResponseIndex(uint8_t(v));
            // Wait states directly after one another stay on one line and update its memo: the
            // third one shows "Repeat 2 time(s)".
            if (index == kResponseWaitState && m_lastKind == kKindResponse && m_waits > 0) {
                ++m_waits;
                cell(kColMemo, FormatText("Repeat %d time(s)", m_waits - 1), kPairPlain);
                break;
            }
            flush();
            // A configuration read has its address in the command and its data in the response, so
            // writing details now would close the access before the data came.
            if (!m_op || !(m_op->flags & kOpConfigRead))
                writeDetails();
            m_waits = index == kResponseWaitState ? 1 : 0;
            // Must come after writeDetails, which marks the record invalid. The port from the
            // command is carried over, and a wait state is passed by until the real response.
            if (m_op && (m_op->flags & kOpRespData) && (m_op->flags & kOpEcKbc) && index != kResponseWaitState)
                m_ec = {true, true, c >> 24, m_ec.port, 0};
            m_clock = at;
            m_w.SetClock(at);
            m_lineBytes = 0;
            m_continuation = 0;
            m_ascii.clear();
            const ResponseEntry *e = FindResponse(uint8_t(v));
            if (e) {
                cell(kColOpcode, FormatText("%s(%s)", e->name, text(v, 8).c_str()), kPairResponse);
            } else {
                cell(kColOpcode, "Reserved(" + text(v, 8) + ")", kPairError);
                cell(kColMemo, "Invalid Response", kPairError);
            }
            break;
        }
        case kKindStatus: {
            uint32_t status = v & 0xFF;
            int bits = 8;
            // Two status records form one 16-bit value, low byte first: 0F, 03 gives 030Fh. A
            // single one is shown as 8 bits.
            if (kindAt(r + 1) == kKindStatus) {
                status |= (value(r + 1) & 0xFF) << 8;
                bits = 16;
                skipTo = r + 2;
            }
            cell(kColStatus, text(status, bits), kPairStatus);
            m_lastStatus = status;
            m_hadStatus = true;
            break;
        }
        case kKindIdle:
            if ((c & kCodeAlert) && m_alert) {
                newLine(at);
                cell(kColOpcode, "Alert", kPairPlain);
            }
            break;
        case kKindWireIndexCmd:
        case kKindWireDataCmd:
        case kKindWireIndexResp:
        case kKindWireDataResp: wireByte(r, k, v); break;
        case kKindMsgCode:
            newLine(at);
            cell(kColCycle, "MsgCode (" + text(v, 8) + ")", kPairCycle);
            break;
        case kKindMsgByte: {
            uint64_t joined = 0;
            int n = 0;
            // Up to four message bytes are joined, most significant first; a fifth would start a
            // new cell text.
            while (kindAt(r + n) == kKindMsgByte && n < 4) {
                joined = joined << 8 | (value(r + n) & 0xFF);
                ++n;
            }
            skipTo = r + n;
            cell(kColAddress, "MsgByte (" + text(joined, 8 * n) + ")", kPairAddress);
            break;
        }
        case kKindTag:
        case 23: cell(kColTag, text(v & 0xF, 4), kPairTag); break;
        case kKindLength:
        case 24: {
            const uint32_t next = kindAt(r + 1);
            // The first record holds the upper four bits of a 12-bit length: 01, 40 gives 140h.
            // Without a second record the byte is shown alone.
            if (next == kKindLength || next == 24) {
                cell(kColLength, text((v & 0xF) << 8 | (value(r + 1) & 0xFF), 12), kPairLength);
                skipTo = r + 2;
            } else {
                cell(kColLength, text(v & 0xFF, 8), kPairLength);
            }
            break;
        }
        case kKindCmdCrcBad:
        case kKindRespCrcBad:
            cell(kColCrc, text((v >> 8) & 0xFF, 8) + "/" + text(v & 0xFF, 8), kPairError);
            // The count before the increment is the free slot; later mismatches are counted but
            // not placed.
            if (m_mismatches < 3)
                m_mismatchAt[m_mismatches] = at;
            ++m_mismatches;
            break;
        case kKindResetPin:
            newLine(at);
            cell(kColOpcode, "RESET", kPairWarning);
            cell(kColMemo, "RESET", kPairWarning);
            // The following record marks the time at which the reset ended, and gets its own line.
            if (hasRecord(r + 1)) {
                flush();
                m_w.SetClock(position(r + 1));
                cell(kColOpcode, "RESET Completed", kPairWarning);
                m_w.SetColumnColor(kColMemo, kPairWarning);
            }
            break;
        default: break;
        }
        // Set after the switch, because the cases compare with the record before. Records passed
        // over by skipTo do not change it.
        m_lastKind = k;
        return true;
    });
    // No further opcode follows to push out the last line and its details, so this repeats the
    // order used in newLine.
    flush();
    writeDetails();
    crcSummary();
}

// Lists the bytes eight to a line, with label lines for turnarounds, alerts, resets and
// unrecognised data. The filter and the detail lines play no part here.
void ReportPass::Raw()
{
    ProgressGate progress = ProgressGate::Records(m_cfg, m_d.Positions().Count(), 750);
    int cells = 0;
    bool afterResponse = false; // the last line belonged to a response or to unrecognised data
    uint32_t tag = 0;
    bool tagPending = false;
    // The clock is set with the first cell, so a line carries the time of its first byte.
    const auto put = [&](int64_t at, uint32_t v) {
        if (cells == 0)
            m_w.SetClock(at);
        m_w.SetColumnText(cells, text(v & 0xFF, 8).c_str());
        if (++cells == 8) {
            m_w.FlushLine();
            cells = 0;
        }
    };
    // A partly filled line is written out first, or the label would overwrite its first cell.
    const auto line = [&](int64_t at, const char *label) {
        if (cells)
            m_w.FlushLine();
        cells = 0;
        m_w.SetClock(at);
        m_w.SetColumnText(0, label);
        m_w.FlushLine();
    };
    const auto breakLine = [&] {
        if (cells)
            m_w.FlushLine();
        cells = 0;
    };
    ReportWalk::ForEachRecord(m_cfg, 1, [&] { return records(); }, [&](int64_t r) {
        progress.At(2 * r);
        const uint32_t c = code(r), k = KindOf(c), v = value(r);
        const int64_t at = position(r);
        switch (k) {
        case kKindOpcode:
            if (afterResponse)
                line(at, "TAR (OPCode)");
            breakLine();
            afterResponse = false;
            put(at, v);
            break;
        case kKindTurn:
            line(at, "TAR (Response)");
            afterResponse = true;
            break;
        case kKindIdle:
        case 18:
            if (k == kKindIdle && (c & kCodeAlert) && m_alert)
                line(at, "Alert");
            break;
        case kKindUnknown:
            // A run of unrecognised bytes after a response gets one label, at its first byte.
            if (!afterResponse || m_lastKind != kKindUnknown) {
                line(at, "Unknown / Reserved Data");
                afterResponse = true;
            }
            put(at, v);
            break;
        case kKindTag:
        case 23:
            tag = v & 0xF;
            tagPending = true;
            break;
        case kKindLength:
        case 24:
            // The tag and the upper length bits were split from one byte and are put together
            // again: tag 2 and length 1 give 21h. The second length record then goes out whole.
            if (tagPending) {
                put(at, tag << 4 | (v & 0xF));
                tagPending = false;
            } else {
                put(at, v);
            }
            break;
        case kKindResetPin: line(at, "RESET"); break;
        case kKindCmdCrcBad:
        // Shows the byte that stands before the "/" in the decoded report.
        case kKindRespCrcBad: put(at, v >> 8); break;
        default: put(at, v); break;
        }
        m_lastKind = k;
        return true;
    });
    breakLine();
}

} // namespace

// Sets up titles and colour pairs before the header is written, then runs one of the two passes
// over the records.
void EspiDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        int column = 0;
        for (const std::string &title : Espi::ColumnTitles(cfg))
            w.SetColumnName(column++, title.c_str());
        const uint32_t black = CColorPicker::GetColor(15), white = CColorPicker::GetTextColor(15);
        const bool raw = WordB(cfg) & kRawBytes;
        for (int pair = 0; pair < 12; ++pair) {
            uint32_t text = black, fill = white;
            // Raw reports keep all pairs black on white, so pair 0 can serve their eight columns
            // below.
            if (!raw) {
                int index = -1;
                // Pairs 0 to 7 follow the user's colours. The CRC pair and the error pair use the
                // palette entries 11 and 14, the same ones the labels use.
                if (pair < 8)
                    index = int((Colours(cfg) >> (4 * pair)) & 0xF);
                else if (pair == 10)
                    index = 11;
                else if (pair == 11)
                    index = 14;
                if (index >= 0) {
                    text = CColorPicker::GetTextColor(index);
                    fill = CColorPicker::GetColor(index);
                } else if (pair == kPairWarning) {
                    // A warning takes the palette entry's fill colour as its text colour and stays
                    // on white.
                    text = CColorPicker::GetColor(14);
                }
            }
            w.SetColorPair(pair, text, fill);
        }
        w.WriteHeader();
        ReportPass pass(*this, cfg, w);
        if (raw) {
            for (int c = 0; c < 8; ++c)
                w.SetColumnColor(c, 0);
            pass.Raw();
        } else {
            for (int c = 0; c < kColumnCount; ++c)
                w.SetColumnColor(c, kPairPlain);
            pass.Normal();
        }
    });
}
