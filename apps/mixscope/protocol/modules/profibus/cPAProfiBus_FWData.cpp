/*
 * Turns the receiver's capture words into a list of telegram fields. RunProtocolDecode pulls words
 * until the end code; the word layout spreads each one over m_w, and ParseWord gathers bytes from
 * a start mark to an end mark while reporting them to the statistics. EmitRecord then picks a
 * layout by the first byte, lets a build method describe the rows, and adds them one at a time
 * through fillRow and appendRow. The byte buffer is not cleared between telegrams, so m_iLength
 * alone tells which bytes are current.
 */
#include "apps/mixscope/protocol/modules/profibus/cPAProfiBus_FWData.h"

#include "apps/mixscope/protocol/modules/profibus/cProfiBusParam.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <QHash>

#include <algorithm>

namespace B = PAParamBlock;

namespace {

using namespace ProfiBusDelimiter;

struct CodeText
{
    uint32_t code;
    const char *text;
};

const CodeText ProfiBusRequestCodes[8] = {
    {4, "SDN low (Send Data with No acknowledge)"},
    {6, "SDN high (Send Data with No acknowledge)"},
    {7, "Reserved/Request Diagnostic Data"},
    {9, "Request FDL Status With Reply"},
    {12, "SRD low (Send and Request Data with acknowledge)"},
    {13, "SRD high (Send and Request Data with acknowledge)"},
    {14, "Request ID With Reply"},
    {15, "Request LSAP Status With Reply"},
};

const CodeText ProfiBusResponseCodes[9] = {
    {0, "ACK Positive"},
    {1, "ACK Negative (FDL/FMA1/2 user error UE, interface error)"},
    {2, "ACK Negative (No resource/memory space for Send Data (RR)"},
    {3, "ACK Negative (No service activated (RS), SAP not activated)"},
    {8, "Response FDL/FMA1/2 Data low and Send Data OK)"},
    {9, "ACK Negative (No response FDL/FMA1/2 Data & Send Data OK)"},
    {10, "Response FDL Data High and Send Data OK"},
    {12, "Response FDL Data Low, No resource for Send Data"},
    {13, "Response FDL Data High Resource For Send Data"},
};

// A linear search that gives null for a code without a row; callers turn that into an empty text.
template <size_t N>
const char *find(const CodeText (&table)[N], uint32_t code)
{
    for (const CodeText &row : table)
        if (row.code == code)
            return row.text;
    return nullptr;
}

// Bit 6 tells a request from a response, and so which of the two code tables applies.
bool isRequest(uint8_t fc) { return (fc & 0x40) != 0; }

const CaptureWordField *profibusLayoutOf(ProfiBusWordFields &f, uint32_t &level)
{
    // The first number is a field's top bit and the second its width: {13, 3} is bits 13 to 11,
    // and the level takes bits 27 to 14. The list is one per thread and is refilled by each call,
    // so it describes the reader passed last.
    static thread_local CaptureWordField list[7];
    list[0] = {&f.byte, 7, 8, 0, 0};
    list[1] = {&f.end, 8, 1, 0, 0};
    list[2] = {&f.start, 9, 1, 0, 0};
    list[3] = {&f.valid, 10, 1, 0, 0};
    list[4] = {&f.error, 13, 3, 0, 0};
    list[5] = {&level, 27, 14, 0, 0};
    list[6] = {};
    return list;
}

const QString &text(const char *s)
{
    // The labels and notes every row repeats, made once so that cells share them.
    static thread_local QHash<const char *, QString> cache;
    // The key is the pointer, not the characters, so pass only string literals; a reused buffer
    // would bring back its earlier text. Copy the result rather than keep the reference, because a
    // later insertion may move the entries.
    auto it = cache.find(s);
    if (it == cache.end())
        it = cache.insert(s, QString::fromLatin1(s));
    return *it;
}

} // namespace

const char *ProfiBusRequestText(uint32_t low4) { return find(ProfiBusRequestCodes, low4); }
const char *ProfiBusResponseText(uint32_t low4) { return find(ProfiBusResponseCodes, low4); }

// For example 6Dh has bit 6 set and low bits 13, giving the "SRD high" request text, while 08h
// looks up row 8 of the responses.
QString cPAProfiBus_FWData::FunctionText(uint8_t fc)
{
    const char *t = isRequest(fc) ? ProfiBusRequestText(fc & 15u) : ProfiBusResponseText(fc & 15u);
    return t ? QString::fromLatin1(t) : QString();
}

QString cPAProfiBus_FWData::DirectionNote(uint8_t fc)
{
    // A code without a table row gets no note even though its direction bit is known: 45h is a
    // request with low bits 5, which gives an empty string.
    if (isRequest(fc))
        return ProfiBusRequestText(fc & 15u) ? QStringLiteral("Request") : QString();
    return ProfiBusResponseText(fc & 15u) ? QStringLiteral("Response") : QString();
}

QString cPAProfiBus_FWData::ErrorText(uint32_t code)
{
    // Codes 1 to 6 have a text; 0 means no error, and 7 gives an empty string.
    return code >= 1 && code < 7 ? jx::pa::TableText(jx::pa::ProfibusErrorTexts, int64_t(code)) : QString();
}

cPAProfiBus_FWData::cPAProfiBus_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    // The layout holds pointers to this object's m_w and sample value, so words are decoded
    // straight into the members that ParseWord reads.
    SetWordLayout(profibusLayoutOf(m_w, SampleValue()));
}

cPAProfiBus_FWData::~cPAProfiBus_FWData() = default;

cProfiBusStat *cPAProfiBus_FWData::Stat() const
{
    return Session() ? static_cast<cProfiBusStat *>(Session()->m_pStat.get()) : nullptr;
}

void cPAProfiBus_FWData::BeginDecode(int64_t length, bool keepLevels)
{
    Prepare(length, keepLevels, 14, true);
    // The statistics carry the number of rows listed so far. While a telegram's bytes arrive, that
    // is the count before its own rows, since these are added only when it is emitted.
    if (cProfiBusStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    m_bStarted = m_bEnded = false;
}

int cPAProfiBus_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPAProfiBus_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    // Phase 3 prepares a new decode before the block state is cleared; phase 0 flushes the reader
    // and resets the counters before any word of this block is read.
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->BeginDecode(length, block && block[B::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0) {
        r->Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    // Words with other codes are passed over, and the end code stops the loop.
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

bool cPAProfiBus_FWData::ParseWord()
{
    cProfiBusStat *stat = Stat();
    // A start mark while bytes are still held means the previous telegram had no end mark. It is
    // listed first, before its length and error text are reset for the new one.
    if (m_w.start) {
        if (m_iLength > 0)
            EmitRecord();
        m_iLength = 0;
        m_bStarted = true;
        m_bEnded = false;
        m_errorText.clear();
        m_u64ByteTime = m_times[0] = Time();
    }
    if (m_w.end)
        m_bEnded = true;
    // The first error of a telegram is kept and later ones are ignored. This follows the reset
    // above, so an error on the start word itself belongs to the new telegram.
    if (m_w.error != 0 && m_w.error < 7 && m_errorText.isEmpty())
        m_errorText = ErrorText(m_w.error);
    // The buffer holds 255 bytes, so byte 256 drops the telegram before it could be written past
    // the end. Further words are then ignored until the next start mark.
    if (m_bStarted && m_w.valid && m_iLength >= kMaxBytes) {
        // Longer than any telegram: dropped whole.
        m_bStarted = m_bEnded = false;
        m_iLength = 0;
        return false;
    }
    if (!m_bStarted)
        return true;
    if (m_w.valid) {
        const uint8_t b = uint8_t(m_w.byte);
        m_u64ByteTime = Time();
        if (stat) {
            if (m_iLength == 0)
                stat->OnFrameStart(b);
            else
                stat->OnFrameByte(m_uFirst, b);
        }
        // The first byte is the start delimiter; it selects the row layout and is passed to the
        // statistics with the later bytes.
        if (m_iLength == 0)
            m_uFirst = b;
        m_bytes[m_iLength++] = b;
        // The time goes into the slot after the byte, so byte i is listed with the time of the
        // word before it, and byte 0 with that of the start word. This is why m_times has one
        // entry more than m_bytes.
        m_times[m_iLength] = m_u64ByteTime;
    }
    // Tested after the byte is stored, because the end mark may come on the word that carries the
    // last byte. An end mark without a byte closes the telegram too.
    if (m_bStarted && m_bEnded) {
        if (stat)
            stat->OnFrameEnd(m_uFirst);
        EmitRecord();
        m_bStarted = m_bEnded = false;
        m_iLength = 0;
    }
    return true;
}

QString cPAProfiBus_FWData::addressText(int sa, int da, int fc) const
{
    // Source comes first: in 10 02 05 6D, SA is byte 2 and DA is byte 1, giving "Addr 05->02
    // (Request)". A function code position beyond the received bytes leaves the note out.
    const QString base = QString::asprintf("Addr %02X->%02X", unsigned(m_bytes[sa]), unsigned(m_bytes[da]));
    if (fc < 0 || fc >= m_iLength)
        return base;
    const QString note = DirectionNote(m_bytes[fc]);
    return note.isEmpty() ? base : base + QStringLiteral(" (") + note + QLatin1Char(')');
}

void cPAProfiBus_FWData::buildSD1(std::vector<Row> &rows) const
{
    // All six rows are laid out whatever the length, and EmitRecord removes those not received.
    // The texts need their own length tests, as bytes past m_iLength may be left from an earlier
    // telegram.
    rows = {{0, text("SD1"), text("Start Delimiter"), kNormal}, {1, text("DA"), QString(), kNormal},
            {2, text("SA"), QString(), kNormal},                {3, text("FC"), QString(), kNormal},
            {4, text("FCS"), QString(), kNormal},               {5, text("ED"), text("End Delimiter"), kNormal}};
    if (m_iLength > 2)
        rows[2].info = addressText(2, 1, 3);
    if (m_iLength > 3)
        rows[3].info = FunctionText(m_bytes[3]);
}

void cPAProfiBus_FWData::buildSD2(std::vector<Row> &rows) const
{
    // The layout follows the number of bytes received, not the LE field. The last two positions
    // are FCS and ED, so a field is listed only when it lies before them: with 9 bytes FC is byte
    // 6, FCS 7 and ED 8.
    const int n = m_iLength;
    const auto b = [this](int i) { return m_bytes[i]; };
    if (n < 6) {
        // Too short for its check bytes: the header positions it reached.
        const char *labels[5] = {"SD2", "LE", "LEr", "SD2", "DA"};
        for (int i = 0; i < n; ++i)
            rows.push_back({i, text(labels[i]), i == 0 ? text("Start Delimiter") : QString(), kNormal});
        if (n > 1)
            rows[1].info = text("DataLen");
        return;
    }
    rows.push_back({0, text("SD2"), text("Start Delimiter"), kNormal});
    rows.push_back({1, text("LE"), text("DataLen"), kNormal});
    // A failed comparison keeps the row and marks it kCheckFailed with a note.
    rows.push_back(b(2) == b(1) ? Row{2, text("LEr"), QString(), kNormal}
                                : Row{2, text("LEr"), text("LEr Error(Not equal to LE)"), kCheckFailed});
    rows.push_back(b(3) == b(0) ? Row{3, text("SD2"), QString(), kNormal}
                                : Row{3, text("SD2"), text("SD2 Error(Not equal to SD2)"), kCheckFailed});
    if (n >= 7)
        rows.push_back({4, text("DA"), QString(), kNormal});
    if (n >= 9) {
        rows.push_back({5, text("SA"), addressText(5, 4, 6), kNormal});
        rows.push_back({6, text("FC"), FunctionText(b(6)), kNormal});
    }
    if (n >= 10) {
        // The label depends on bit 7 of DA; when it is empty, fillRow shows the bare byte.
        const QString label = (b(4) & 0x80) ? text("DSAP") : QString();
        rows.push_back(b(7) == 0x3C ? Row{7, label, QString(), kNormal}
                                    : Row{7, label, text("Error(Not equal to 3C)"), kCheckFailed});
    }
    if (n >= 11) {
        const QString label = (b(5) & 0x80) ? text("SSAP") : QString();
        rows.push_back(b(8) == 0x3E ? Row{8, label, QString(), kNormal}
                                    : Row{8, label, text("Error(Not equal to 3E)"), kCheckFailed});
    }
    // With 12 bytes the loop gives one DU at 9, followed by FCS at 10 and ED at 11.
    if (n >= 12)
        for (int i = 9; i <= n - 3; ++i)
            rows.push_back({i, text("DU"), QString(), kNormal});
    rows.push_back({n - 2, text("FCS"), QString(), kNormal});
    rows.push_back({n - 1, text("ED"), text("End Delimiter"), kNormal});
}

void cPAProfiBus_FWData::buildSD3(std::vector<Row> &rows) const
{
    // A fixed layout of 14 bytes with eight data units at 4 to 11; EmitRecord cuts it for a
    // shorter telegram.
    rows.push_back({0, text("SD3"), text("Start Delimiter"), kNormal});
    rows.push_back({1, text("DA"), QString(), kNormal});
    rows.push_back({2, text("SA"), m_iLength > 2 ? addressText(2, 1, 3) : QString(), kNormal});
    rows.push_back({3, text("FC"), m_iLength > 3 ? FunctionText(m_bytes[3]) : QString(), kNormal});
    for (int i = 4; i <= 11; ++i)
        rows.push_back({i, text("DU"), QString(), kNormal});
    rows.push_back({12, text("FCS"), QString(), kNormal});
    rows.push_back({13, text("ED"), text("End Delimiter"), kNormal});
}

void cPAProfiBus_FWData::buildSD4(std::vector<Row> &rows) const
{
    rows.push_back({0, text("SD4"), text("Start Delimiter"), kNormal});
    rows.push_back({1, text("DA"), QString(), kNormal});
    // This layout has no function code, so the addresses are written without a direction note.
    rows.push_back({2, text("SA"),
                    m_iLength > 2 ? QString::asprintf("Addr %02X->%02X", unsigned(m_bytes[2]), unsigned(m_bytes[1]))
                                  : QString(),
                    kNormal});
    rows.push_back({3, text("ED"), text("End Delimiter"), kNormal});
}

void cPAProfiBus_FWData::fillRow(const Row &row)
{
    // The record is reused for each row, hence the clearing. Cell 0 becomes "DA (02)" with a label
    // or "02" without one, cell 1 is the decimal value, and cell 2 stays free for the hardware
    // error text.
    const uint8_t v = m_bytes[row.index];
    m_record.ClearCells();
    m_record.m_u64Time = m_times[row.index];
    m_record.m_cells[0] = row.label.isEmpty() ? QString::asprintf("%02X", unsigned(v))
                                              : row.label + QString::asprintf(" (%02X)", unsigned(v));
    m_record.m_cells[1] = int(v);
    if (!row.info.isEmpty())
        m_record.m_cells[3] = row.info;
    m_record.m_u8Flags = row.status;
}

void cPAProfiBus_FWData::appendRow()
{
    AddRecord(m_record);
    if (cProfiBusStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}

void cPAProfiBus_FWData::EmitRecord()
{
    if (m_iLength <= 0)
        return;
    std::vector<Row> rows;
    rows.reserve(size_t(m_iLength) + 4);
    // The build methods give at least the delimiter row, so rows stays empty only for a first byte
    // outside SD1 to SD4: the short acknowledgement or an unknown delimiter. Both become a single
    // row stamped with the last byte's time.
    switch (m_uFirst) {
    case kSD1: buildSD1(rows); break;
    case kSD2: buildSD2(rows); break;
    case kSD3: buildSD3(rows); break;
    case kSD4: buildSD4(rows); break;
    default: break;
    }
    if (rows.empty()) {
        m_record.ClearCells();
        m_record.m_u64Time = m_u64ByteTime;
        if (m_uFirst == kSC) {
            m_record.m_cells[0] = QString::asprintf("SC (%02X)", unsigned(kSC));
            m_record.m_cells[1] = int(kSC);
        } else {
            m_record.m_cells[3] = QStringLiteral("Error SD!!");
        }
        if (!m_errorText.isEmpty())
            m_record.m_cells[2] = m_errorText;
        m_record.m_u8Flags = m_errorText.isEmpty() ? kNormal : kHardwareError;
        appendRow();
        return;
    }
    // A telegram shorter than its layout ends where its bytes end.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](const Row &r) { return r.index >= m_iLength; }),
               rows.end());
    // The last row is left for after the loop because it alone carries the hardware error, whose
    // flag replaces a failed check. Row 0 survives the trimming since m_iLength is above 0, so
    // rows.back() is valid.
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        fillRow(rows[k]);
        appendRow();
    }
    fillRow(rows.back());
    if (!m_errorText.isEmpty()) {
        m_record.m_cells[2] = m_errorText;
        m_record.m_u8Flags = kHardwareError;
    }
    appendRow();
}
