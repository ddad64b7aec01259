// The SWD report: one line per transaction, clocked at its Start bit and written when the next
// one begins, with the register named by the DP table or the AP table of the AP kind; on request
// the bit fields of a register's value, the tracked transfer address, the byte lanes of a MEM-AP
// data transfer and the CoreSight identification registers of a ROM table, as extra lines.
#include "plugins/dec_swd/SwdDecoder.h"
#include "plugins/dec_swd/SwdReportText.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace Swd;

namespace {

// Column numbers double as colour pair numbers: restoreColours gives column c pair c. kPairError
// therefore equals kColError, and a new or moved column means renumbering the pairs too.
enum Column { kColSelect, kColRnW, kColAddress, kColAck, kColData, kColInformation, kColError, kColumnCount };
constexpr int kPairError = 6;
constexpr int kPairBlank = 7;

// The transaction the walk is in.
struct Transaction {
    // Result of the filter, settled at the Start record. When false no text is written, but the
    // value is still decoded for tracking.
    bool shown = false;
    bool ap = false;
    bool read = false;
    // Whether the bank of the latest AP address was known; without it no register details are
    // worked out.
    bool selectKnown = false;
    int32_t first = 0;
    uint32_t second = 0;
    uint32_t data = 0;
    int64_t clock = 0;
};

// A register whose value is still to come (an AP read: its value arrives with the next read).
struct PendingRegister {
    // Points into the constant tables, so nothing is owned; null means that no value is awaited.
    const RegisterRow *row = nullptr;
};

// Walks the code list once and writes the lines. Access size, increment, byte order, TAR, ROM base
// and the pending register outlive a transaction and are updated for filtered-out ones too;
// otherwise later visible lines would show wrong addresses.
class ReportPass
{
public:
    ReportPass(SwdDecoder &d, _PLUGINCFG *cfg, ReportWriter &w) : m_d(d), m_cfg(cfg), m_w(w)
    {
        const uint32_t o = Options(cfg);
        m_kind = d.LastApKind();
        m_showDp = o & kShowDpFields;
        // The other AP kind has no register table, so there is nothing to list or track.
        m_showAp = (o & kShowApFields) && m_kind != kOtherAp;
        // Size, increment and byte order start from the options and hold until a CSW or CFG value
        // replaces them.
        m_accessBits = AccessBits(o);
        m_autoInc = AutoIncrement(o);
        m_bigEndian = !(o & kLittleEndianList);
        m_lanes = o & kLaneDisplay;
        m_filter = FilterWord(cfg);
    }

    void Run();

private:
    uint32_t code(int64_t i) { return m_d.Codes().Get(i); }
    bool transactionShown(int64_t start, int64_t n);
    void column(int c, const std::string &text) { m_w.SetColumnText(c, text.c_str()); }
    void restoreColours()
    {
        for (int c = 0; c < kColumnCount; ++c)
            m_w.SetColumnColor(c, c);
    }
    void blankLeft()
    {
        for (int c = 0; c <= kColAck; ++c)
            m_w.SetColumnColor(c, kPairBlank);
    }
    // One extra line with a Data column text, at the transaction's time.
    void dataLine(const std::string &text)
    {
        m_w.SetClock(m_t.clock);
        column(kColData, text);
        m_w.FlushLine();
    }
    void listFields(const BitField *fields, uint32_t w, bool shown);
    void detail(const RegisterRow &row, uint32_t w, bool shown);
    void dataTransfer(uint32_t w, bool shown);
    void onDataParity(uint32_t parity);

    SwdDecoder &m_d;
    _PLUGINCFG *m_cfg;
    ReportWriter &m_w;
    int m_kind = kOtherAp;
    bool m_showDp = false, m_showAp = false;
    int m_accessBits = 32;
    int m_autoInc = 0;
    bool m_bigEndian = true;
    bool m_lanes = false;
    uint32_t m_filter = kFilterAll;
    uint32_t m_tar = 0;
    bool m_tarKnown = false;
    uint32_t m_romBase = 0;
    Transaction m_t;
    PendingRegister m_pending;
};

bool ReportPass::transactionShown(int64_t start, int64_t n)
{
    // Looks ahead from Start: Select, Mode and Addr follow in groups of three codes, so Addr
    // begins at start + 9. A transaction cut short before its address is hidden.
    const int64_t addr = start + 9;
    if (addr + 2 >= n || code(addr) != kSwdAddr)
        return false;
    const int32_t f = int32_t(code(addr + 1));
    const uint32_t s = code(addr + 2);
    auto bit = [&](int b) { return ((m_filter >> b) & 1) != 0; };
    // DP rows use filter bits 2 to 9, and AP rows start at bit 10.
    if (f >= 0)
        return bit(2 + DpRowIndex(f, s));
    if (m_kind == kOtherAp)
        return bit(10);
    // With the bank unknown, the bit of the "Reserved" row decides: 10 + 8 = 18 for a JTAG-AP, 10
    // + 10 = 20 for a MEM-AP.
    if (f == -1)
        return bit(m_kind == kJtagAp ? 18 : 20);
    return bit(10 + ApRowIndex(m_kind, s));
}

void ReportPass::listFields(const BitField *fields, uint32_t w, bool shown)
{
    if (!shown || !fields)
        return;
    // The transaction's own line must go out first, or the first field would overwrite its Data
    // text. The left columns are then painted white on white until the list ends.
    m_w.FlushLine();
    blankLeft();
    for (const BitField *f = fields; f->name; ++f)
        dataLine(FieldLine(*f, w));
    restoreColours();
}

void ReportPass::detail(const RegisterRow &row, uint32_t w, bool shown)
{
    switch (row.detail) {
    case Detail::kNone: break;
    case Detail::kListFields: listFields(row.fields, w, shown); break;
    case Detail::kTrackCsw:
        // Size 0 gives 8 bits and size 1 gives 16; with bit 1 set the result is 32.
        m_accessBits = (w & 2) ? 32 : int(8 * (w & 3) + 8);
        m_autoInc = int((w >> 4) & 3);
        listFields(row.fields, w, shown);
        break;
    case Detail::kTrackTar:
        m_tar = w;
        m_tarKnown = true;
        // Works only against a ROM base already taken from a BASE value; the match is exact.
        for (const RomOffset &o : kRomOffsets)
            if (shown && w == m_romBase + o.offset)
                column(kColInformation, o.name);
        break;
    case Detail::kTrackCfg:
        m_bigEndian = w & 1;
        listFields(row.fields, w, shown);
        break;
    case Detail::kTrackBase:
        m_romBase = w & ~0xFFFu;
        listFields(row.fields, w, shown);
        break;
    case Detail::kBankedTransfer:
        // BD registers address a 16-byte block and leave TAR as it is: with TAR 0x20000014, BD2 is
        // 0x20000010 + 8 = 0x20000018.
        if (shown)
            column(kColInformation, m_tarKnown ? Hex8Text("Accessing Address ", (m_tar & ~0xFu) + 4u * uint32_t(row.data))
                                               : std::string("TAR Address Unknown!!"));
        break;
    case Detail::kDataTransfer: dataTransfer(w, shown); break;
    }
}

void ReportPass::dataTransfer(uint32_t w, bool shown)
{
    // Keeps the address of this transfer before the increment, which must also happen for hidden
    // transactions so that the next transfer is right. A 16-bit access in mode 1 adds 2; mode 2
    // adds 4.
    const uint32_t a = m_tar;
    if (m_autoInc == 1)
        m_tar += uint32_t(m_accessBits / 8);
    else if (m_autoInc == 2)
        m_tar += 4;
    if (!shown)
        return;
    if (!m_tarKnown) {
        column(kColInformation, "UNKNOWN TAR Address");
        return;
    }
    // True when the transfer falls in the 4 KB block at the ROM base.
    if ((a & ~0xFFFu) == m_romBase) {
        const uint32_t offset = a & 0xFFF;
        if (offset == 0) {
            column(kColInformation, "Access ROM Table Entry 0");
        } else if (offset >= 0xFCC) {
            // Offsets 0xFCC to 0xFFF give rows 0 to 12, so the table is never overrun; 0xFE8 gives
            // 28 / 4 = 7, Peripheral ID2.
            const int rowIndex = int(((a & 0xFF) - 0xCC) / 4);
            const RegisterRow &row = kComponentRows[rowIndex];
            column(kColInformation, std::string("Access ") + row.name);
            listFields(row.fields, w, true);
            // Component ID1 gets one more line with its class in words. listFields has restored
            // the colours by now, so the left columns are blanked again.
            if (rowIndex == 10) {
                blankLeft();
                dataLine(std::string("Class : ") + kComponentClasses[(w >> 4) & 0xF]);
            }
        } else {
            column(kColInformation, Hex8Text("TAR Address = ", a));
        }
        m_w.FlushLine();
        restoreColours();
        return;
    }
    column(kColInformation, Hex8Text("TAR Address = ", a));
    if (m_lanes) {
        m_w.FlushLine();
        blankLeft();
        for (const std::string &line : LaneLines(w, a, m_accessBits, m_bigEndian))
            dataLine(line);
        m_w.FlushLine();
        restoreColours();
    }
}

// Runs when the parity record arrives, by which time address, direction and data are in m_t. A
// parity error adds a message but does not stop the decoding.
void ReportPass::onDataParity(uint32_t parity)
{
    const bool shown = m_t.shown;
    if (shown && parity == 2)
        column(kColError, "Data Parity Error Detected!!");
    const uint32_t w = m_t.data;
    if (m_t.ap) {
        if (!m_showAp || !m_t.selectKnown)
            return;
        const RegisterRow *current = nullptr;
        int count = 0;
        const RegisterRow *table = ApTable(m_kind, &count);
        const int index = ApRowIndex(m_kind, m_t.second);
        if (table && index >= 0 && index < count)
            current = &table[index];
        // The first AP read finds nothing pending and only notes its register. Reading CSW and
        // then TAR, the second transaction carries the CSW value. Writes carry their own value and
        // leave the pending read alone.
        if (m_t.read) {
            // Posted reads: this value is the previous AP read's register.
            if (m_pending.row)
                detail(*m_pending.row, w, shown);
            m_pending.row = current;
        } else if (current) {
            detail(*current, w, shown);
        }
        return;
    }
    const uint32_t address = m_t.second & 0xC;
    // A DP read at 0x8 or 0xC hands over the outstanding AP value. The register is cleared so that
    // a second such read doesn't decode it again, and this happens whether or not DP fields are
    // shown.
    if (m_t.read && (address == 0x8 || address == 0xC) && m_pending.row) {
        const RegisterRow *row = m_pending.row;
        m_pending.row = nullptr;
        detail(*row, w, shown);
    } else if (m_showDp) {
        detail(kDpRows[DpRowIndex(m_t.first, m_t.second)], w, shown);
    }
}

void ReportPass::Run()
{
    const int64_t n = m_d.Codes().Count();
    ProgressGate progress = ProgressGate::Records(m_cfg, n, 750);
    const uint32_t flags = m_cfg->dwFlags;
    const uint32_t radix = m_cfg->dwRadix == kRadixAscii ? kRadixHex : m_cfg->dwRadix;
    bool passKnown = false;
    // The division drops the lone closing code, which is not a full group of three.
    ReportWalk::ForEachRecord(m_cfg, 0, [&] { return m_d.Codes().Count() / 3; }, [&](int64_t record) {
        const int64_t i = 3 * record;
        progress.At(i);
        const uint32_t kind = code(i), first = code(i + 1), second = code(i + 2);
        const int64_t position = m_d.Positions().Get(i);
        // Taken before the switch, so it is stale inside the Start case, which has to use
        // m_t.shown after the reset.
        const bool shown = m_t.shown;
        switch (kind) {
        case kSwdStart:
            // Writes the previous transaction before its state is cleared.
            m_w.FlushLine();
            m_t = Transaction();
            m_t.shown = transactionShown(i, m_d.Codes().Count());
            m_t.clock = position;
            if (m_t.shown)
                m_w.SetClock(position);
            break;
        case kSwdSelect:
            m_t.ap = second == 1;
            if (shown)
                column(kColSelect, m_t.ap ? "AP" : "DP");
            break;
        case kSwdMode:
            m_t.read = second == 1;
            if (shown)
                column(kColRnW, m_t.read ? "Read" : "Write");
            break;
        case kSwdAddr:
            m_t.first = int32_t(first);
            m_t.second = second;
            // -2 marks an AP address with a known bank, other negative values one without. The
            // address also forces the AP flag, whatever the Select record said.
            if (int32_t(first) < 0) {
                passKnown = int32_t(first) == -2;
                m_t.ap = true;
            }
            m_t.selectKnown = passKnown;
            if (shown)
                column(kColAddress, AddressText(m_kind, int32_t(first), second));
            break;
        case kSwdAck:
            if (shown)
                column(kColAck, AckText(second));
            break;
        case kSwdData:
            m_t.data = first << 16 | (second & 0xFFFF);
            if (shown)
                column(kColData, DataText(flags, radix, m_t.data));
            break;
        case kSwdDataParity: onDataParity(second); break;
        default: break;
        }
        return true;
    });
    // The last transaction has no following Start to write it.
    m_w.FlushLine();
}

} // namespace

void SwdDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void SwdDecoder::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    int column = 0;
    for (const std::string &title : ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    // Pairs 0 to 4 follow the column order Select to Data, each with the user's colour; the pairs
    // after them are fixed.
    const int pairSlots[5] = {kDpAp, kRnW, kAddr, kAck, kData};
    for (int pair = 0; pair < 5; ++pair) {
        const int index = ColourIndex(cfg, pairSlots[pair]);
        w.SetColorPair(pair, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(5, CColorPicker::GetTextColor(5), CColorPicker::GetColor(5));
    w.SetColorPair(kPairError, 0x0000FF, 0xFFFFFF);
    w.SetColorPair(kPairBlank, 0xFFFFFF, 0xFFFFFF);
    w.WriteHeader();
    for (int c = 0; c < kColumnCount; ++c)
        w.SetColumnColor(c, c);
    ReportPass(*this, cfg, w).Run();
}
