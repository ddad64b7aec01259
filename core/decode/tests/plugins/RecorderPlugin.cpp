// A decoder plug-in for the decode host's tests. It notes every call the host makes, decodes one
// record per stored change (the change's first sample byte as the code), and behaves as the test
// asks: waits in Analysis, throws, writes its report to the fallback file, draws its row.
#include "common/plugin/PluginExports.h"
#include "common/plugin/PluginGraphics.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Gives a test both ends of the plug-in interface: the JxTest functions set the behaviour before a
// call and read back afterwards what the plug-in saw, while the other exports act on those
// settings. Analysis walks the capture through the host's callbacks, keeps codes and positions in
// globals and hands their addresses back in the block. DataConv turns single codes into labels.
// DrawItQ fills a graphics list and, when called without a block, empties it again. Analysis reads
// the mode once near its start, so a test has to choose it before the host starts a run.
#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Guards g_log and g_folder. The plain vectors, the timing block and the probe results have no
// lock, so a test must touch them while no plug-in call is using them.
std::mutex g_mutex;
std::string g_log;
std::string g_folder;
// The host receives raw pointers into this vector and g_positions, so both live at file scope, and
// the records hold until the next Analysis call clears them.
std::vector<uint32_t> g_codes;
std::vector<int64_t> g_positions;
std::atomic<int> g_mode{0};
std::atomic<bool> g_release{false};
// Counts the Analysis calls now running. Each way out of Analysis, the throws included, has to
// lower it again.
std::atomic<int> g_inAnalysis{0};
std::atomic<int> g_dialogResult{1};
std::atomic<uint32_t> g_flags{0x80};
std::atomic<int> g_tag{0};
std::vector<uint32_t> g_scriptCodes;
std::vector<int64_t> g_scriptPositions;
PluginTimingBlock g_timing;
std::vector<PluginChannelDesc> g_channels;
_PLUGINCFG g_lastBlock;                // the block as Analysis received it
std::atomic<int64_t> g_probeAt{-2};    // a position Analysis also fetches (-2: none)
int64_t g_probeResult = 0;
uint8_t g_probeWord[16];
std::atomic<int> g_conversions{0};
std::atomic<bool> g_unterminated{false}; // texts fill their whole buffers, without a NUL

// Takes g_mutex itself, so the caller must not hold it, because std::mutex cannot be locked twice
// by one thread. Each entry ends in a semicolon: two calls may give "DefaultSettings;Analysis;".
void note(const std::string &s)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log += s;
    g_log += ';';
}

} // namespace

enum TestMode {
    kDecode = 0,
    kWaitForRelease = 1,
    kWaitForStop = 2,
    // Ends on the host's stop request alone; JxTestRelease does not end this wait.
    kThrow = 3,
    kThrowOther = 4,
    // Throws a plain int, which a handler for std::exception does not catch, unlike the exception
    // of kThrow.
    kFileReport = 5,
    kEmptyHostText = 6, // a report through the line callback that is only its end
};

TEST_EXPORT const char *JxTestLog()
{
    // The copy is static so that the returned pointer outlives the lock. The next call overwrites
    // it.
    static std::string copy;
    std::lock_guard<std::mutex> lock(g_mutex);
    copy = g_log;
    return copy.c_str();
}
TEST_EXPORT void JxTestReset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log.clear();
}
TEST_EXPORT void JxTestSetMode(int mode)
{
    g_mode = mode;
    // Clears an earlier release, so JxTestRelease has to come after the mode is set or the wait
    // would not end by it.
    g_release = false;
}
TEST_EXPORT void JxTestRelease() { g_release = true; }
TEST_EXPORT int JxTestInAnalysis() { return g_inAnalysis; }
TEST_EXPORT void JxTestSetDialogResult(int r) { g_dialogResult = r; }
TEST_EXPORT void JxTestSetFlags(uint32_t f) { g_flags = f; }
TEST_EXPORT void JxTestSetTag(int tag) { g_tag = tag; }
// Records Analysis returns instead of those of the capture (n = 0: the capture's again).
TEST_EXPORT void JxTestSetRecords(const uint32_t *codes, const int64_t *positions, int n)
{
    // Both arrays must hold n entries. They are copied, so the test may drop its own at once.
    g_scriptCodes.assign(codes, codes + n);
    g_scriptPositions.assign(positions, positions + n);
}
TEST_EXPORT const PluginTimingBlock *JxTestTiming() { return &g_timing; }
TEST_EXPORT const _PLUGINCFG *JxTestLastBlock() { return &g_lastBlock; }
// Analysis also fetches the word at this position, over a word of 0xAA bytes.
TEST_EXPORT void JxTestSetProbe(int64_t position) { g_probeAt = position; }
TEST_EXPORT int64_t JxTestProbe(uint8_t *word16)
{
    // Bytes that are still 0xAA here were not written by the host, unless it wrote that very
    // value.
    std::memcpy(word16, g_probeWord, sizeof g_probeWord);
    return g_probeResult;
}
TEST_EXPORT int JxTestConversions() { return g_conversions; }
TEST_EXPORT void JxTestSetUnterminated(int on) { g_unterminated = on != 0; }
TEST_EXPORT const PluginChannelDesc *JxTestChannels(int *n)
{
    *n = int(g_channels.size());
    return g_channels.data();
}

TEST_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    // Read before the memset below wipes the field; the log entry then tells whether the host
    // filled in its identity word.
    const bool identified = info->u64Identity == kJxHostIdentityWord;
    note(identified ? "GetPluginInfo" : "GetPluginInfo-plain");
    std::memset(info, 0, sizeof *info);
    info->dwSize = kJxPluginInfoSize;
    info->dwVersion = kJxPluginVersion;
    info->dwFlags = g_flags;
    info->dwInputs = 3;
    // The copy has no bound, so PLUGIN_NAME must fit szName together with its NUL.
    std::strcpy(info->szName, PLUGIN_NAME);
    return 1;
}

TEST_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    note("ConfigDialog");
    cfg->iDlgResult = g_dialogResult;
}

TEST_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    note("DefaultSettings");
    // Entry k becomes 100 + k, for instance 102 for entry 2, so a map set here can be told from a
    // zeroed one or one that maps each entry to itself.
    for (int k = 0; k < 256; ++k)
        cfg->iChannelMap[k] = 100 + k;
    cfg->dwSettings[0] = 0xD5;
    cfg->dwInputCount = 3;
    return 1;
}

TEST_EXPORT int32_t DeleteNotify(_PLUGINCFG *)
{
    note("DeleteNotify");
    return 1;
}

// Leaves no log entry, as do DataConv, ChannelName and GetReportColumnStr. DataConv raises a
// counter instead.
TEST_EXPORT int32_t SearchPattern() { return 1; }

// The low 16 bits of the type choose the message and the upper bits are ignored, so type 0x10005
// is logged as "Msg5". Data is stored as a copy, which lets the host reuse its memory afterwards.
TEST_EXPORT void SetMsgInfo(uint32_t type, void *data)
{
    std::string entry = "Msg" + std::to_string(type & 0xFFFF);
    if ((type & 0xFFFF) == kMsgDataFolder && data) {
        // The lock ends with this block, before note() takes the same mutex.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_folder = static_cast<const char *>(data);
    }
    if ((type & 0xFFFF) == kMsgTimingBlock && data)
        std::memcpy(&g_timing, data, sizeof g_timing);
    if ((type & 0xFFFF) == kMsgChannelTable && data) {
        // The data points to a pointer to the table, not to the table itself.
        const PluginChannelDesc *table = *static_cast<PluginChannelDesc *const *>(data);
        g_channels.clear();
        // Copies at most 256 entries and stops after the one whose iKind is 0, which is kept as
        // the last.
        for (int k = 0; k < 256; ++k) {
            g_channels.push_back(table[k]);
            if (table[k].iKind == 0)
                break;
        }
    }
    if ((type & 0xFFFF) == kMsgDeviceFamily && data)
        entry += "!";
    note(entry);
}

TEST_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    note("Analysis");
    ++g_inAnalysis;
    // Copied before the callbacks and before the result fields are set, so the test sees the block
    // as it came in.
    std::memcpy(&g_lastBlock, cfg, sizeof g_lastBlock);
    // Cleared ahead of the early exits, so a run that throws or returns 0 leaves no records of the
    // run before.
    g_codes.clear();
    g_positions.clear();
    const int mode = g_mode;
    const int tag = g_tag;
    if (mode == kThrow) {
        --g_inAnalysis;
        throw std::invalid_argument("bad input");
    }
    if (mode == kThrowOther) {
        --g_inAnalysis;
        throw 42;
    }
    if (cfg->pfnDataCheck(nullptr, nullptr, 0) & 1) {
        --g_inAnalysis;
        return 0;
    }
    uint8_t word[16];
    // The value -2 stands for no probe, which leaves -1 free as a position to try.
    if (g_probeAt != -2) {
        std::memset(g_probeWord, 0xAA, sizeof g_probeWord);
        g_probeResult = cfg->pfnSample(g_probeAt, g_probeWord);
    }
    int64_t p = 0;
    // Each call fills the word for p and returns the next position, and a negative one ends the
    // walk. Changes at 0, 40 and 90 give those three positions. At least one record results,
    // because the walk starts at 0 without asking. With a first byte of 5 and a tag of 256 the
    // code is 261.
    while (p >= 0) {
        const int64_t next = cfg->pfnSample(p, word);
        g_codes.push_back(uint32_t(word[0] + tag));
        g_positions.push_back(p);
        p = next;
    }
    if (!g_scriptCodes.empty()) {
        g_codes = g_scriptCodes;
        g_positions = g_scriptPositions;
    }
    // Both waits also end on a stop request, and the run then goes on to deliver its records as
    // usual.
    while (mode == kWaitForRelease && !g_release && !PluginStopRequested(cfg))
        std::this_thread::yield();
    while (mode == kWaitForStop && !PluginStopRequested(cfg))
        std::this_thread::yield();
    PluginStoreProgress(cfg, 500);
    cfg->pCodes = g_codes.data();
    cfg->pPositions = g_positions.data();
    if (cfg->szReportName[0]) {
        // Built when the host gave a report name. A record at position 40 with code 5 becomes the
        // line "|@00|@40,5".
        std::string report = "||000000FFFFFF112233445566||Clock,Code\r\n";
        for (size_t i = 0; i < g_codes.size(); ++i)
            report += "|@00|@" + std::to_string(g_positions[i]) + "," + std::to_string(g_codes[i]) + "\r\n";
        // The callback goes before the file: kFileReport writes a file just when the host passed
        // no callback. A call with null and 0 marks the end of the report.
        if (cfg->pfnReportLine && mode == kEmptyHostText) {
            cfg->pfnReportLine(nullptr, 0);
        } else if (cfg->pfnReportLine) {
            cfg->pfnReportLine(report.data(), uint32_t(report.size()));
            cfg->pfnReportLine(nullptr, 0);
        } else if (mode == kFileReport) {
            std::string folder;
            {
                // The folder is copied under the lock so that the file is written without holding
                // it.
                std::lock_guard<std::mutex> lock(g_mutex);
                folder = g_folder;
            }
            // The folder is joined as it stands, so it must end in a separator, and its Temp
            // folder must exist because fopen creates none. If opening fails, no report is written
            // and the run still returns its records.
            if (FILE *f = std::fopen((folder + "Temp/" + cfg->szReportName).c_str(), "wb")) {
                std::fwrite(report.data(), 1, report.size(), f);
                std::fclose(f);
            }
        }
    }
    --g_inAnalysis;
    return int32_t(g_codes.size());
}

TEST_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    // Records 0xEE convert to nothing; 0x1D to "idle"; lists show their count.
    ++g_conversions;
    // Tested first, so it overrides the special codes. It fills the last byte too, leaving no NUL.
    if (g_unterminated) {
        std::memset(text, 'U', size_t(size));
        return 1;
    }
    if (cfg->dwFlags & kCfgRecordList) {
        // For a record list the code carries the address of an int32_t array, of which the first
        // two elements are read.
        const int32_t *list = reinterpret_cast<const int32_t *>(code);
        std::snprintf(text, size_t(size), "list%d:%d", list[0], list[1]);
        return 1;
    }
    if (code == 0xEE)
        return 0;
    if (code == 0x0E)
        return 1; // a label it does not write
    if (code == 0x1D) {
        std::snprintf(text, size_t(size), "idle");
        return 1;
    }
    if (code == 0x4C) {
        // Writes 71 bytes without looking at size, so the buffer must hold that many. The two-byte
        // characters lie at 60-61, 62-63 and 64-65, so a cut after 63 bytes splits the second.
        std::memset(text, 'L', 70);
        std::memcpy(text + 60, "\xC3\xA9\xC3\xA9\xC3\xA9", 6); // a two-byte character across byte 63
        text[70] = 0;
        return 1;
    }
    // Ordinary codes also set the label colours, with the code in the low bits of the fill: 0x25
    // gives 0x00FF0025 and the text "Code 25", or "25" when just the value is wanted.
    cfg->dwLabelTextColor = 0x000000FF;
    cfg->dwLabelFillColor = 0x00FF0000 | uint32_t(code);
    std::snprintf(text, size_t(size), (cfg->dwFlags & kCfgValueOnly) ? "%02X" : "Code %02X", unsigned(code));
    return 1;
}

TEST_EXPORT int32_t ChannelName(_PLUGINCFG *, int32_t index, char *text, int32_t size)
{
    if (g_unterminated) {
        std::memset(text, 'C', size_t(size));
        return 1;
    }
    std::snprintf(text, size_t(size), "In%d SDA%d", index, index);
    return 1;
}

TEST_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *, char *text, int32_t size)
{
    if (g_unterminated) {
        std::memset(text, 'R', size_t(size));
        return 1;
    }
    std::snprintf(text, size_t(size), "Code");
    return 1;
}

namespace {
template <typename T>
T *add(GraphicsList *list, T *item)
{
    // Appends without checking the room in ppItems. The list then holds the item until DrawItQ
    // runs without a block.
    list->ppItems[list->iCount++] = item;
    return item;
}

JxG_Object *penItem(int32_t style, int32_t width, uint32_t colour)
{
    auto *select = new JxG_Object(kJxGSelectPen);
    // The pen hangs below the item as a sub-object and has to be deleted separately.
    select->pSub = new JxG_CPen(style, width, colour);
    return select;
}

void addText(GraphicsList *list, int32_t x, int32_t y, const char *text, int32_t length)
{
    auto *t = new JxG_TextOut();
    std::strncpy(t->text, text, sizeof t->text);
    t->x = x;
    t->y = y;
    // The length is stored apart from the text, so it can be shorter than the string, as in the
    // last text of DrawItQ.
    t->iLength = length;
    add(list, t);
}
} // namespace

// The drawing: every item type, one row of each pen style 0-5 (a polyline each), text before and
// after a colour item, a text whose length field is short, a pen item without its pen.
TEST_EXPORT int32_t DrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                            int32_t)
{
    // Without a block this is the clean-up call. The sub-object goes first, since it is reached
    // through its item, and rect is not read.
    if (!cfg) {
        for (int32_t i = 0; i < list->iCount; ++i) {
            delete list->ppItems[i]->pSub;
            delete list->ppItems[i];
            list->ppItems[i] = nullptr;
        }
        list->iCount = 0;
        return 1;
    }
    note("DrawItQ:" + std::to_string(first) + "-" + std::to_string(last) + "@" + std::to_string(rect->left) + "," +
         std::to_string(rect->right));
    const int32_t x0 = rect->left;
    for (int32_t style = 0; style <= 5; ++style) {
        add(list, penItem(style, 1, 0x0000FF00));
        auto *line = new JxG_Polyline();
        // The rows lie 6 apart, so style 0 is drawn at top + 4 and style 5 at top + 34.
        line->pPoints[0] = {x0 + 10, rect->top + 4 + style * 6};
        line->pPoints[1] = {x0 + 150, rect->top + 4 + style * 6};
        line->iCount = 2;
        add(list, line);
    }
    auto *noPen = new JxG_Object(kJxGSelectPen); // no pen sub-object: skipped
    add(list, noPen);
    add(list, penItem(0, 1, 0x00FF0000));
    add(list, new JxG_MoveTo(kJxGMoveTo, x0 + 200, rect->top + 2));
    add(list, new JxG_MoveTo(kJxGLineTo, x0 + 200, rect->top + 30));
    add(list, new JxG_DrawLine(x0 + 210, rect->top + 2, x0 + 210, rect->top + 30));
    add(list, penItem(0, 1, 0x000000FF));
    auto *pp = new JxG_PolyPolyline();
    pp->pPoints[0] = {x0 + 220, rect->top + 2};
    pp->pPoints[1] = {x0 + 240, rect->top + 2};
    pp->pPoints[2] = {x0 + 220, rect->top + 8};
    pp->pPoints[3] = {x0 + 240, rect->top + 8};
    // The counts split the four points into two separate lines of two points each.
    pp->pCounts[0] = 2;
    pp->pCounts[1] = 2;
    pp->iPolylines = 2;
    add(list, pp);
    addText(list, x0 + 10, rect->top + 40, "WWW", 3);
    add(list, new JxG_SetTextColor(0x0000FFFF));
    addText(list, x0 + 60, rect->top + 40, "WWW", 3);
    addText(list, x0 + 110, rect->top + 40, "WWWWWW", 1);
    return 1;
}
