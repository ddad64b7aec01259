/*
 * Drives a scope through a vendor library loaded at run time, sending text commands and parsing
 * text replies. openDefault() binds a library, matches the identity reply to a model row and sizes
 * the sample buffer. After that, armSingle(), isAcquisitionDone() and readWaveforms() run in that
 * order for each capture. Most setters change cached values, which armSingle() sends when the
 * driver controls the settings. Connection, buffer and cache live in one static record, while the
 * trigger offset, sample format and vertical scaling belong to the object.
 */
#include "apps/mixscope/stacking/dso/JxDso.h"

#include "apps/mixscope/stacking/dso/VisaStackDso.h"
#include "core/seams/ProgramClock.h"
#include "platform/os/ModuleFolder.h"

#include <QDir>
#include <QLibrary>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>

namespace {

constexpr DsoModelInfo JxRow(const char *name, int64_t bandwidth, int64_t rate, int32_t depth, int32_t channels,
                             int32_t divisor, int32_t range)
{
    return DsoModelRow(name, bandwidth, rate, depth, channels, divisor, range, 0, 1);
}

// Rates run downwards and end in 0. setSampleRate() depends on both: it takes the first entry as
// the ceiling and stops at the zero.
const int64_t kJxRatesFirst[] = {200000000, 100000000, 50000000, 20000000, 10000000, 5000000, 2000000,
                                 1000000,   500000,    200000,   100000,   50000,    20000,   10000,
                                 5000,      2000,      1000,     500,      200,      100,     0};
const int64_t kJxRatesSecond[] = {500000000, 250000000, 100000000, 50000000, 25000000, 10000000, 5000000, 2500000,
                                  1000000,   500000,    250000,    100000,   50000,    25000,    10000,   5000,
                                  2500,      1000,      500,       250,      100,      0};
// In thousandths of the unit the scope's VOLTS command uses, so 100000 here is sent as 100. The
// order must stay descending, because setVerticalScale() takes the first entry that is not above
// the request.
const int64_t kJxVerticalScales[] = {10000000, 5000000, 2000000, 1000000, 500000, 200000,
                                     100000,   50000,   20000,   10000,   5000,   2000,   0};
// Rates from which armSingle() works out the horizontal scale. They are kept apart from the sample
// rate lists because the steps differ: 40,000,000 stands here where the other list has 50,000,000.
const int64_t kJxHorizontalRatesFirst[] = {100000000, 40000000, 20000000, 10000000, 4000000, 2000000, 1000000,
                                           400000,    200000,   100000,   40000,    20000,   10000,   4000,
                                           2000,      1000,     400,      200,      100,     40,      20,      0};
const int64_t kJxHorizontalRatesSecond[] = {500000000, 250000000, 100000000, 50000000, 25000000, 10000000,
                                            5000000,   2500000,   1000000,   500000,   250000,   100000,
                                            50000,     25000,     10000,     5000,     2500,     1000,
                                            500,       250,       100,       0};
struct JxMemoryOption
{
    const char *label;
    int32_t points;
};
// The index into this table is the option number that selectMemoryDepth() takes, so reordering the
// rows changes what a caller's option means.
const JxMemoryOption kJxMemoryOptions[] = {{"64M", 64000000}, {"25M", 25000000}, {"10M", 10000000},
                                           {"5M", 5000000},   {"1M", 1000000},   {"500K", 500000},
                                           {"100K", 100000},  {"50K", 50000},    {"10K", 10000}};
constexpr int kJxMemoryOptionCount = int(sizeof kJxMemoryOptions / sizeof kJxMemoryOptions[0]);

// Row numbers of JxModelTable, so a row inserted or moved there must be followed here. The answer
// picks the rate lists, the samples per division and whether memory options apply.
bool JxSecondFamily(int row) { return row >= 7 && row <= 9; }

using JxSelectFn = int (*)(int);
using JxOpenFn = int (*)(intptr_t);
using JxCloseFn = int (*)();
using JxWriteFn = int (*)(const char *);
using JxReadFn = int (*)(char *, int);
using JxErrFn = int (*)();

// The vendor functions return nonzero for success, which is how the callers here test them.
// errorCode may stay null, and selectAppType is looked up in the first library alone.
struct JxEntries
{
    JxOpenFn open = nullptr;
    JxCloseFn close = nullptr;
    JxWriteFn write = nullptr;
    JxReadFn read = nullptr;
    JxErrFn errorCode = nullptr;
    JxSelectFn selectAppType = nullptr;
};

// The state every JxDso shares: there is never more than one driver.
struct JxDsoShared
{
    // Index 0 is JxVisa64 and index 1 is JxQM5VVisa64. Both may be loaded, but the entries in use
    // come from the one at inUse.
    QLibrary library[2];
    int inUse = -1; // index of the library whose entries are in use
    JxEntries entries;
    // Set to 1 at the end of a successful openDefault() and cleared by a failed write or a failed
    // identify() query. Nothing else raises it again, so a lost link stays lost until the scope is
    // opened anew.
    uint8_t linkOk = 0;
    uint8_t armAbort = 0;
    uint8_t controlsSettings = 0;
    int32_t modelRow = -1;
    // A working copy of JxModelTable, because openDefault() writes the name, channel count and
    // memory depth of the connected scope into its row, and readWaveforms() stores the time offset
    // there.
    DsoModelInfo rows[kJxModelRows + 1];
    const int64_t *rates = kJxRatesFirst;
    int64_t sampleRate = 100000000;
    double samplePeriod = 1e-8;
    double triggerPercent = 50.0;
    int32_t memoryOption = 0;
    // Samples per channel, and therefore also the distance in codes from one channel's samples to
    // the next in the buffer.
    int32_t points = 0;
    int32_t depthPoints = 0;
    std::unique_ptr<int16_t[]> samples;
    // Counted in 16-bit codes over all channels, not in bytes. Bounds checks compare it with
    // channel times points.
    int64_t allocatedCodes = 0;
    int64_t verticalScale[StackDso::kMaxChannels] = {};
    int64_t verticalOffset[StackDso::kMaxChannels] = {};
    int32_t probeFactor[StackDso::kMaxChannels] = {};
    int32_t verticalPosition[StackDso::kMaxChannels] = {};
    double measurements[StackDso::kMaxChannels][3] = {};
    // Bit c holds AC coupling of channel c and bit 16 + c its 20 MHz bandwidth limit. For channel
    // 2 these are 0x4 and 0x40000.
    uint32_t channelFlags = 0;
    uint32_t modeWord = 0;
    // The trigger the user had before the first arm of this connection changed it, as the
    // program answered for it (a method or source the arm left as it was stays empty), and
    // whether the scope was stopped: what un-stacking gives back.
    struct UserTrigger
    {
        bool kept = false;
        bool stopped = false;
        QByteArray method, mode, source;
    } userTrigger;
    // One byte longer than the longest read, for the terminator query() writes.
    char reply[JxDso::kReplyBytes + 1] = {};
    // Keeps a question and its answer together. It is not recursive, so code that holds it must
    // not call query() or command().
    std::mutex commandLock;
    QString folder;

    JxDsoShared() { std::copy(std::begin(JxModelTable), std::end(JxModelTable), rows); }
};

QString ShippedLibraryFolder() { return QDir::cleanPath(ModuleFolder() + QStringLiteral("/../lib")); }

JxDsoShared &Shared()
{
    static JxDsoShared shared;
    return shared;
}

// Null until a model has been identified. The "End" row is outside the accepted range, so callers
// get a real model or nothing.
const DsoModelInfo *JxRowInUse()
{
    JxDsoShared &s = Shared();
    return s.modelRow >= 0 && s.modelRow < kJxModelRows ? &s.rows[s.modelRow] : nullptr;
}

// A reply's number as an integer within [lo, hi]; 0 for one that is not a number.
int64_t JxWhole(double v, double lo, double hi)
{
    return std::isfinite(v) ? int64_t(std::clamp(v, lo, hi)) : 0;
}

// The format must hold exactly one %lld conversion. Text beyond 127 characters would be cut off.
QByteArray JxFormat(const char *format, long long value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Row positions matter: JxIdentTable refers to them by number and JxSecondFamily() tests for rows
// 7 to 9. A new row has to be reflected in both.
const DsoModelInfo JxModelTable[kJxModelRows + 1] = {
    JxRow("QR5102", 100000000, 50000000, 64000, 6, 2, 10000),
    JxRow("QR5202", 200000000, 100000000, 64000, 6, 2, 10000),
    JxRow("QR5252", 200000000, 100000000, 512000, 6, 16, 1250),
    JxRow("QR5104", 100000000, 50000000, 64000, 6, 2, 10000),
    JxRow("QR5204", 200000000, 100000000, 64000, 6, 2, 10000),
    JxRow("QR5254", 200000000, 100000000, 512000, 6, 2, 10000),
    JxRow("QR5284", 200000000, 100000000, 2048000, 6, 2, 10000),
    JxRow("QR6108E", 200000000, 500000000, 10000, 6, 2, 10000),
    JxRow("LP7410H", 200000000, 500000000, 64000000, 6, 2, 10000),
    JxRow("NR7410H", 200000000, 500000000, 1000000, 4, 2, 10000),
    JxRow("End", 0, 0, 0, 0, 0, 0),
};

// Searched from the top for the first text contained in the identity, so an entry whose text is
// part of another's must come after it. Several entries may share a row, and the null text ends
// the search.
const JxDsoIdentEntry JxIdentTable[kJxIdentEntries + 1] = {
    {"QR5102", 0, 5102},
    {"QR5202", 1, 5202},
    {"QR5252", 2, 5252},
    {"QR5104", 3, 5104},
    {"QR5106", 3, 5106},
    {"QR5204", 4, 5204},
    {"QR5206", 4, 5206},
    {"QR5208", 4, 5208},
    {"QR5210", 4, 5210},
    {"QR5254", 5, 5254},
    {"QR5284", 6, 5284},
    {"QR6108E", 7, 400},
    {"QR6116E", 7, 401},
    {"QR6216B", 7, 402},
    {"QR6316B", 7, 403},
    {"QR6416B", 7, 404},
    {"QR6516B", 7, 405},
    {"LP7410H", 8, kJxDeepMemoryProduct},
    {"LP7410D", 8, kJxDeepMemoryProduct},
    {"LP7410E", 8, kJxDeepMemoryProduct},
    {"LP7410B", 8, kJxDeepMemoryProduct},
    {"LP7410V", 8, kJxDeepMemoryProduct},
    {"LP7420H", 8, kJxDeepMemoryProduct},
    {"LP7420D", 8, kJxDeepMemoryProduct},
    {"LP7420E", 8, kJxDeepMemoryProduct},
    {"NR7410H", 9, 550},
    {"NR7410B", 9, 551},
    {"NR7410E", 9, 552},
    {"NR7410C", 9, 553},
    {"NR7410V", 9, 554},
    {"NR7420H", 9, 555},
    {"NR7420B", 9, 556},
    {"NR7420E", 9, 557},
    {"NR7420C", 9, 558},
    {nullptr, 0, 0},
};

// The shared record outlives any one driver, so the choices that must not carry over to a new one
// are reset here.
JxDso::JxDso()
{
    std::fill(std::begin(m_yMultiplier), std::end(m_yMultiplier), 1.0);
    JxDsoShared &s = Shared();
    s.controlsSettings = 0;
    s.memoryOption = 0;
}

// Samples are freed before unload(), which still talks to the scope to give the user's trigger
// back. Pointers handed out by channelSamples() or allocateSamples() end here.
JxDso::~JxDso()
{
    JxDsoShared &s = Shared();
    s.samples.reset();
    s.allocatedCodes = 0;
    s.points = 0;
    unload();
}

void JxDso::SetLibraryFolder(const QString &folder)
{
    JxDsoShared &s = Shared();
    s.folder = folder;
    // A library loaded from the old place is not the one asked for now.
    for (QLibrary &l : s.library)
        if (l.isLoaded() && s.inUse < 0)
            l.unload();
    for (QLibrary &l : s.library)
        l.setFileName(QString());
}

int JxDso::ModelRow() { return Shared().modelRow; }

// Gives 0 for a number outside the table, including the -1 that armSingle() stores.
// allocateBuffer() reads 0 as "no limit but the model's memory".
int JxDso::MemoryOptionPoints(int option)
{
    return option >= 0 && option < kJxMemoryOptionCount ? kJxMemoryOptions[option].points : 0;
}

// The limit of kMaxChannels matters because the per-channel arrays have that size. Without an
// identified model the count is 0, so loops over the channels do nothing.
int JxDso::channels() const
{
    const DsoModelInfo *m = JxRowInUse();
    return m ? std::clamp(m->channelCount, 0, int32_t(kMaxChannels)) : 0;
}

bool JxDso::libraryLoaded() const
{
    const JxDsoShared &s = Shared();
    return s.inUse >= 0 && s.library[s.inUse].isLoaded() && s.entries.write && s.entries.read;
}

// Sends the text, if there is any, and reads the answer under one lock. A failed write clears
// linkOk, but the read is still tried. Since a failed read keeps the older reply, a caller that
// must tell a fresh answer from an old one has to test the result.
bool JxDso::query(const char *text, int size)
{
    JxDsoShared &s = Shared();
    std::lock_guard<std::mutex> g(s.commandLock);
    if (!libraryLoaded())
        return false;
    if (text && *text && !s.entries.write(text))
        s.linkOk = 0;
    // A failed read leaves the previous reply.
    char fresh[kReplyBytes + 1] = {};
    // The upper bound keeps the terminator at fresh[n] inside the array, and the lower one keeps a
    // zero or negative size from reaching the library.
    const int n = std::clamp(size, 1, int(kReplyBytes));
    if (!s.entries.read(fresh, n))
        return false;
    fresh[n] = 0;
    std::memcpy(s.reply, fresh, sizeof fresh);
    return true;
}

// Nothing is returned: a failed write shows in linkOk. Null or empty text is not sent.
void JxDso::command(const char *text)
{
    JxDsoShared &s = Shared();
    std::lock_guard<std::mutex> g(s.commandLock);
    if (libraryLoaded() && text && *text && !s.entries.write(text))
        s.linkOk = 0;
}

const char *JxDso::reply() const { return Shared().reply; }

int64_t JxDso::integerReply() const { return VisaStackDso::IntegerReading(reply()); }

double JxDso::realReply() const { return VisaStackDso::RealReading(reply()); }

// Loads the library if needed, resolves its functions and opens the session. openDefault() tries
// index 0 and then 1, so when both fail m_connectError describes the second attempt.
bool JxDso::bindLibrary(int which)
{
    JxDsoShared &s = Shared();
    QLibrary &library = s.library[which];
    const char *name = which == 0 ? "JxVisa64" : "JxQM5VVisa64";
    if (!library.isLoaded()) {
        // A folder a test names alone; else the library shipped beside the program's own
        // libraries, then the system's search path.
        const QString folder = s.folder.isEmpty() ? ShippedLibraryFolder() : s.folder;
        library.setFileName(folder + QLatin1Char('/') + QLatin1String(name));
        if (!library.load() && s.folder.isEmpty()) {
            library.setFileName(QString::fromLatin1(name));
            library.load();
        }
    }
    if (!library.isLoaded()) {
        m_connectError = 2;
        return false;
    }
    JxEntries e;
    e.open = reinterpret_cast<JxOpenFn>(library.resolve("viOpenRM"));
    e.close = reinterpret_cast<JxCloseFn>(library.resolve("viCloseRM"));
    e.write = reinterpret_cast<JxWriteFn>(library.resolve("viWrite"));
    e.read = reinterpret_cast<JxReadFn>(library.resolve("viRead"));
    e.errorCode = reinterpret_cast<JxErrFn>(library.resolve("viErrCode"));
    if (which == 0)
        e.selectAppType = reinterpret_cast<JxSelectFn>(library.resolve("viSelectAppType"));
    // Every function the driver cannot work without is checked before the first one is called. A
    // library that lacks viErrCode is still accepted.
    if (!e.open || !e.close || !e.write || !e.read || (which == 0 && !e.selectAppType)) {
        m_connectError = 2;
        return false;
    }
    // The first library has to accept this selection before its session is opened, so the order of
    // the two calls matters.
    if (which == 0 && !e.selectAppType(101)) {
        m_connectError = 2;
        return false;
    }
    if (!e.open(0)) {
        // Code 7 from the library is reported as error 3. Any other failure, or a library that
        // cannot give a code, is reported as 2.
        m_connectError = e.errorCode && e.errorCode() == 7 ? 3 : 2;
        return false;
    }
    // Stored once the session is open, so a failed attempt never replaces the shared entries or
    // marks a library as in use.
    s.entries = e;
    s.inUse = which;
    return true;
}

// The arm leaves the scope waiting for one shot on its external input, which nothing drives
// once the analyser has let it go: the scope gets back the trigger the user had and its run
// state. The source goes first, while the edge trigger the arm chose is still the scope's type
// (each type keeps a source of its own), then the method. The mode words set the run state as
// well (AUTO runs, SINGLE arms one shot, NORMAL keeps what there is), so every road ends with
// the scope running or armed, and one RUNSTOP stops a scope the user had left stopped.
void JxDso::restoreUserTrigger()
{
    JxDsoShared &s = Shared();
    // The record is emptied as it is taken, so a second call, such as unload() after an earlier
    // restore, finds nothing to send.
    const JxDsoShared::UserTrigger user = std::exchange(s.userTrigger, JxDsoShared::UserTrigger());
    if (!user.kept || !libraryLoaded() || !s.linkOk)
        return;
    if (!user.source.isEmpty())
        command("TRIGGER:A:SOURCE " + user.source);
    if (!user.method.isEmpty())
        command("TRIGGER:A:METHOD " + user.method);
    // The mode query answers with a digit while the mode command takes a word, hence the
    // translation from 0, 1 and 2.
    if (user.mode == "0") {
        command("TRIGGER:A:MODE AUTO");
    } else if (user.mode == "1") {
        // NORMAL would leave the run state where the arm put it, so AUTO goes first to set the
        // scope running.
        command("TRIGGER:A:MODE AUTO");
        command("TRIGGER:A:MODE NORMAL");
    } else if (user.mode == "2") {
        command("TRIGGER:A:MODE SINGLE");
    } else {
        return;   // a mode the program does not name: its run state is left as it is
    }
    if (user.stopped)
        command("RUNSTOP");
}

void JxDso::unload()
{
    // Must come before the lock is taken, since it sends through command(), which takes the same
    // lock, and before the library goes away.
    restoreUserTrigger();
    JxDsoShared &s = Shared();
    std::lock_guard<std::mutex> g(s.commandLock);
    if (s.inUse >= 0 && s.library[s.inUse].isLoaded()) {
        if (s.entries.close)
            s.entries.close();
        s.library[s.inUse].unload();
        s.library[s.inUse].setFileName(QString());
    }
    // The function pointers lead into the unloaded library, so they are cleared together with the
    // index. libraryLoaded() is false from here on.
    s.inUse = -1;
    s.entries = JxEntries();
}

bool JxDso::openDefault()
{
    JxDsoShared &s = Shared();
    // The old session is still open at this point, which is the last chance to give its user
    // trigger back.
    restoreUserTrigger();
    s.modelRow = -1;
    if (s.entries.close) {
        s.entries.close();
        s.entries.open = nullptr;
    }
    s.inUse = -1;
    if (!bindLibrary(0) && !bindLibrary(1))
        return false;
    query("*NUMCHS?");
    int64_t c = integerReply();
    if (c <= 0) {
        unload();
        m_connectError = 2;
        return false;
    }
    c = std::min<int64_t>(c, kMaxChannels);
    s.modeWord = 0;
    s.channelFlags = 0;
    QByteArray identity;
    if (query("*IDN?")) {
        const QByteArray text(s.reply);
        const int comma = text.indexOf(',');
        // The identity is what stands between the sixth character and the first comma, at most 31
        // characters. With the comma at index 12, characters 6 to 11 are taken. A comma at index 6
        // or before leaves it empty, and no model matches.
        if (comma > 6)
            identity = text.mid(6, std::min(comma - 6, 31));
    }
    const JxDsoIdentEntry *entry = nullptr;
    for (const JxDsoIdentEntry *e = JxIdentTable; e->text && !identity.isEmpty(); ++e)
        if (identity.contains(e->text)) {
            entry = e;
            break;
        }
    if (!entry) {
        m_connectError = 2;
        return false;
    }
    s.modelRow = entry->row;
    DsoModelInfo &row = s.rows[entry->row];
    s.rates = JxSecondFamily(entry->row) ? kJxRatesSecond : kJxRatesFirst;
    // The matched entry's own text becomes the model name, so a QR5106 on row 3 is not shown as
    // QR5104. Clearing first and copying one byte less than the field keeps the name terminated.
    std::memset(row.name, 0, sizeof row.name);
    std::strncpy(row.name, entry->text, sizeof row.name - 1);
    // The count the scope reports replaces the table's. It has to be set before allocateBuffer(),
    // which multiplies by channels().
    row.channelCount = int32_t(c);
    for (int n = 0; n < c; ++n)
        probeQuery(n);
    // The 64,000,000 points are shared out: 16,000,000 per channel with six channels and
    // 32,000,000 with four. Other counts keep the table's depth.
    if (entry->productCode == kJxDeepMemoryProduct && row.memoryDepth == 64000000)
        row.memoryDepth = c == 6 ? 16000000 : c == 4 ? 32000000 : row.memoryDepth;
    s.triggerPercent = row.reserved60 / 200.0;
    m_triggerOffset = -kTriggerDelay;
    s.sampleRate = 100000000;
    s.samplePeriod = 1e-8;
    std::fill(std::begin(s.verticalScale), std::end(s.verticalScale), int64_t(100000));
    std::fill(std::begin(s.verticalOffset), std::end(s.verticalOffset), int64_t(0));
    // One bit for each channel present, so four channels give 0xF.
    m_channelMask = (1u << c) - 1;
    allocateBuffer();
    m_connectError = 0;
    s.controlsSettings = 0;
    // An empty record makes the next armSingle() note the trigger found on this connection.
    s.userTrigger = JxDsoShared::UserTrigger();
    s.linkOk = 1;
    return true;
}

bool JxDso::close()
{
    unload();
    return true;
}

// Checks linkOk as well as the query's result, because query() can read an answer after its write
// has failed.
bool JxDso::identify()
{
    JxDsoShared &s = Shared();
    if (!query("*STB?")) {
        s.linkOk = 0;
        return false;
    }
    return s.linkOk != 0;
}

// The low four bits of the status byte give the run state, and this file treats 4 as stopped. A
// reply of 132 is 128 + 4: isAcquisitionDone() looks at the 128, while this returns 4.
int JxDso::statusNibble()
{
    query("*STB?");
    return int(integerReply() & 0xF);
}

// Takes a channel counted from 0, while the scope's commands count from 1. A current probe is
// stored as a thousandth of its reply with the kCurrentProbe bit added, so 10000 becomes 10 with
// the flag. Other probes store the reply as it is.
void JxDso::probeQuery(int channel)
{
    JxDsoShared &s = Shared();
    if (!ChannelInRange(channel))
        return;
    query(JxFormat("CH%lld:PROBETYPE?", channel + 1));
    if (std::strcmp(s.reply, "CURRENT") == 0) {
        query(JxFormat("CH%lld:PROBECURRENT?", channel + 1));
        // Rounded and at least 1, so that the factor's low bits are never 0 for those who
        // divide by them.
        const int64_t v = std::max<int64_t>(JxWhole(std::round(realReply() * 0.001), 1.0, double(0x7FFFFFFF)), 1);
        s.probeFactor[channel] = int32_t(uint32_t(v) | kCurrentProbe);
    } else {
        query(JxFormat("CH%lld:PROBE?", channel + 1));
        s.probeFactor[channel] = int32_t(integerReply());
    }
}

// Goes back to the model's full memory, narrowed by the memory option for rows 7 to 9. With
// 32,000,000 points per channel, option 2 gives 10,000,000, while a model of 10,000 points keeps
// 10,000. Samples already read are lost.
void JxDso::allocateBuffer()
{
    JxDsoShared &s = Shared();
    const DsoModelInfo *m = JxRowInUse();
    int depth = m ? m->memoryDepth : 0;
    // No option takes more than the model's memory.
    if (m && JxSecondFamily(s.modelRow) && MemoryOptionPoints(s.memoryOption) > 0)
        depth = std::min(depth, MemoryOptionPoints(s.memoryOption));
    s.depthPoints = depth;
    resize(depth);
}

// Releases the old buffer before asking for the new one, so that two large buffers are never held
// together. Should the allocation throw, allocatedCodes is already 0 and no reader takes the old
// size for valid.
void JxDso::resize(int points)
{
    JxDsoShared &s = Shared();
    s.samples.reset();
    s.allocatedCodes = 0;
    s.points = std::max(points, 0);
    // Four channels of 1,000,000 points make 4,000,000 codes, or 8,000,000 bytes. At least one
    // code is allocated even for no points, so the pointer is not null.
    const int64_t codes = int64_t(s.points) * std::max(channels(), 1);
    s.samples.reset(new int16_t[size_t(std::max<int64_t>(codes, 1))]());
    s.allocatedCodes = codes;
}

// Sets the trigger to one shot on the external input, sends the cached settings if the driver
// controls them, then stops and restarts the scope so that it waits for that shot. False means the
// library is not loaded or the scope did not change state within kArmRounds polls.
bool JxDso::armSingle(StackDsoArmRecord *record)
{
    JxDsoShared &s = Shared();
    // Bit 16 asks for configuration alone: settings and probes are handled, but the trigger and
    // the run state stay untouched.
    s.modeWord = record && record->armMode == 1 ? s.modeWord | 0x10000u : s.modeWord & ~0x10000u;
    if (!libraryLoaded())
        return false;
    const bool configureOnly = (s.modeWord & 0x10000u) != 0;
    if (!configureOnly) {
        // The first arm of a connection notes what it changes, for un-stacking to give back.
        JxDsoShared::UserTrigger *user = s.userTrigger.kept ? nullptr : &s.userTrigger;
        if (user) {
            user->kept = true;
            // Read before any trigger command goes out, because those commands can change the run
            // state.
            user->stopped = statusNibble() == 4;
        }
        query("TRIGGER:A:METHOD?");
        if (std::strcmp(s.reply, "EDGE RISING") != 0) {
            if (user)
                user->method = s.reply;
            command("TRIGGER:A:METHOD EDGE RISING");
        }
        query("TRIGGER:A:MODE?");
        if (user)
            user->mode = s.reply;
        if (std::strcmp(s.reply, "2") != 0)
            command("TRIGGER:A:MODE SINGLE");
        query("TRIGGER:A:SOURCE?");
        if (std::strcmp(s.reply, "EXT") != 0) {
            if (user)
                user->source = s.reply;
            command("TRIGGER:A:SOURCE EXT");
            // A scope still stopped after the change of source is started and given 200 ms. The
            // full stop and restart follows further down.
            if (statusNibble() == 4) {
                command("RUNSTOP");
                programClock().sleepMs(200);
            }
        }
    }
    if (s.controlsSettings) {
        const bool second = JxSecondFamily(s.modelRow);
        const int64_t *pairs = second ? kJxHorizontalRatesSecond : kJxHorizontalRatesFirst;
        const int64_t perDivision = second ? 1000 : 200;
        // The list is descending, so the last entry that is not below the wanted rate is the
        // closest one from above. For 50,000,000 in the first list that is 100,000,000. A rate
        // above the whole list keeps the first entry.
        int64_t rate = pairs[0];
        for (const int64_t *p = pairs; *p; ++p)
            if (*p >= s.sampleRate)
                rate = *p;
        // Picoseconds per division. At 100,000,000 samples per second and 200 samples per division
        // this is 2,000,000, or 2 microseconds.
        const int64_t h = perDivision * 1000000000000 / rate;
        for (int n = 1; n <= channels(); ++n) {
            const int c = n - 1;
            // Each setting is asked for first and written only if it differs, so a scope already
            // set up gets no needless commands.
            query(JxFormat("CH%lld:VOLTS?", n));
            if (integerReply() != s.verticalScale[c] / 1000)
                command(QByteArray("CH") + QByteArray::number(n) + ":VOLTS " + QByteArray::number(qlonglong(s.verticalScale[c] / 1000)));
            query(JxFormat("CH%lld:Probe?", n));
            if (integerReply() != s.probeFactor[c])
                command(QByteArray("CH") + QByteArray::number(n) + ":Probe " + QByteArray::number(s.probeFactor[c]));
            query(JxFormat("CH%lld:BWLimit?", n));
            const bool limited = (s.channelFlags >> (16 + c)) & 1;
            if (std::strcmp(s.reply, limited ? "20MHZ" : "FULL") != 0)
                command(JxFormat(limited ? "CH%lld:BWLimit 20MHZ" : "CH%lld:BWLimit FULL", n));
            query(JxFormat("CH%lld:Coupling?", n));
            const bool ac = (s.channelFlags >> c) & 1;
            if (std::strcmp(s.reply, ac ? "AC" : "DC") != 0)
                command(JxFormat(ac ? "CH%lld:Coupling AC" : "CH%lld:Coupling DC", n));
        }
        query("Horizontal:RecordLength?");
        if (integerReply() != s.points)
            command(JxFormat("Horizontal:RecordLength %lld", s.points));
        query("Horizontal:TRIGGER:POSITION?");
        if (realReply() != s.triggerPercent) {
            char text[96];
            std::snprintf(text, sizeof text, "Horizontal:TRIGGER:POSITION %f%%", s.triggerPercent);
            command(text);
        }
        command(JxFormat("Horizontal:Scale %lld", h));
    } else {
        // The scope's own settings rule here, so no option is known to be in force. The -1 matches
        // no valid option, which makes the next selectMemoryDepth() allocate again instead of
        // returning early.
        s.memoryOption = -1;
    }
    // Probes may have been changed by hand since the last shot, so their factors are read back
    // before every capture.
    for (int n = 0; n < channels(); ++n)
        probeQuery(n);
    if (!configureOnly) {
        // The next shot must be the single one on the external input. A scope found acquiring
        // (free-running in its automatic mode, or still on a shot it began before the trigger
        // settings changed) would finish that shot first and stop before the analyser's
        // trigger: it is stopped and waited for, whatever state it was in.
        int rounds = 0;
        int now = statusNibble();
        if (now != 4) {
            command("RUNSTOP");
            // Waits at most about kArmRounds times kArmPollMs, plus the time the queries take.
            // armAbort ends the wait early.
            while (now != 4 && !s.armAbort) {
                if (++rounds > kArmRounds)
                    return false;
                programClock().sleepMs(kArmPollMs);
                now = statusNibble();
            }
        }
        // Run/stop until the scope leaves the stopped state; a scope that never does is given up
        // after a bound, and the capture runs without it.
        rounds = 0;
        // RUNSTOP is a toggle, so it is repeated only while the status still reads stopped.
        // Sending it to a scope already waiting would stop it again. The 400 ms let the state
        // change before it is read.
        do {
            if (++rounds > kArmRounds)
                return false;
            command("RUNSTOP");
            programClock().sleepMs(400);
            now = statusNibble();
        } while (now == 4 && !s.armAbort);
    }
    return libraryLoaded();
}

// Translates the run state for the caller: 0 becomes 4, and 1 or 2 become 8. Any other state, or
// no library, gives 0.
int JxDso::acquisitionStatus()
{
    if (!libraryLoaded())
        return 0;
    const int state = statusNibble();
    return state == 0 ? 4 : state == 1 || state == 2 ? 8 : 0;
}

// Besides testing bit 128 of the status, this fits the buffer to the record length the scope
// reports. readWaveforms() relies on that, as it reads s.points codes per channel.
bool JxDso::isAcquisitionDone()
{
    JxDsoShared &s = Shared();
    if (!libraryLoaded() || !s.linkOk)
        return false;
    query("*STB?");
    if (!(integerReply() & 128))
        return false;
    query("HORIZONTAL:RECORDLENGTH?");
    const int64_t length = integerReply();
    if (length != s.points) {
        // A length the model cannot hold is refused before anything is allocated.
        const DsoModelInfo *m = JxRowInUse();
        if (!m || length < 1 || length > m->memoryDepth)
            return false;
        // Drops the samples of the previous shot, so pointers from channelSamples() must be
        // fetched again.
        resize(int(length));
    }
    return true;
}

// Reads each channel's codes with its scale, offset, position and measurements, then the time base
// and the vertical scaling. A parameter whose query fails keeps its previous value. False is
// returned when the link is already down at the start.
bool JxDso::readWaveforms()
{
    JxDsoShared &s = Shared();
    if (!s.linkOk)
        return false;
    dataValidFlag = 1;
    const int c = channels();
    DsoModelInfo *row = s.modelRow >= 0 ? &s.rows[s.modelRow] : nullptr;
    for (int n = 1; n <= c; ++n) {
        command(JxFormat("DATA:SOURCE:CH%lld", n));
        {
            // The samples go straight into the buffer instead of through query(), so the lock is
            // taken here to keep the request and its binary answer together.
            std::lock_guard<std::mutex> g(s.commandLock);
            // The whole place of channel n must lie inside the buffer before the library writes to
            // it. Channel 4 at 1,000 points needs 4,000 allocated codes.
            if (libraryLoaded() && s.samples && int64_t(n) * s.points <= s.allocatedCodes) {
                if (!s.entries.write("WAVEFORM?"))
                    s.linkOk = 0;
                s.entries.read(reinterpret_cast<char *>(s.samples.get() + size_t(n - 1) * size_t(s.points)),
                               int(std::min<int64_t>(2 * int64_t(s.points), std::numeric_limits<int>::max())));
            }
        }
        // A time offset in picoseconds, which sampleIndexAt() divides by 1e12 to get seconds.
        if (query("WFMPRE:XOFS?", kShortReplyBytes) && row)
            row->reserved68 = int32_t(std::clamp<int64_t>(integerReply(), INT32_MIN, INT32_MAX));
        const int ch = n - 1;
        // Multiplied by 1000 to match the unit of kJxVerticalScales. The limit of 9e12 keeps the
        // product within 64 bits.
        if (query(JxFormat("CH%lld:VOLTS?", n), kShortReplyBytes))
            s.verticalScale[ch] = JxWhole(realReply(), -9e12, 9e12) * 1000;
        if (query(JxFormat("CH%lld:OFFSET?", n), kShortReplyBytes))
            s.verticalOffset[ch] = JxWhole(realReply(), -9e18, 9e18);
        // Stored in negative quarter steps, so a position of 2.5 becomes -10.
        if (query(JxFormat("CH%lld:POSition?", n), kShortReplyBytes))
            s.verticalPosition[ch] = int32_t(JxWhole(std::round(realReply() * -4.0), -2e9, 2e9));
        // The order fixes the item numbers of measurement(). Values are kept in millivolts: a
        // reply marked "mV" stays as it is, and a number without the mark is multiplied by 1000,
        // so 1.25 becomes 1250.
        const char *items[3] = {"MEASurement:VPP?", "MEASurement:VHIGH?", "MEASurement:VLOW?"};
        for (int i = 0; i < 3; ++i)
            if (query(items[i], kShortReplyBytes))
                s.measurements[ch][i] = std::strstr(s.reply, "mV") ? realReply() : realReply() * 1000.0;
    }
    if (query("WFMPRE:XINCR?", kShortReplyBytes)) {
        // The time between two samples: 2000 picoseconds give 500,000,000 samples per second. Zero
        // or less leaves the old rate, which also avoids a division by zero.
        const int64_t picoseconds = integerReply();
        if (picoseconds > 0) {
            s.sampleRate = std::max<int64_t>(1000000000000 / picoseconds, 1);
            s.samplePeriod = 1.0 / double(s.sampleRate);
        }
    }
    if (query("Horizontal:TRIGGER:POSITION?"))
        s.triggerPercent = realReply();
    for (int n = 1; n <= c; ++n)
        query(JxFormat("CH%lld:PROBE?", n));
    for (int n = 0; n < kMaxChannels; ++n) {
        if (n >= c) {
            m_yMultiplier[n] = m_yOffset[n] = m_yPostOffset[n] = 0.0;
            continue;
        }
        // The first loop left the last channel selected, so the source is chosen again before each
        // channel's scaling is read.
        command(JxFormat("DATA:SOURCE:CH%lld", n + 1));
        if (query("WFMPRE:YMUL?"))
            m_yMultiplier[n] = realReply();
        if (query("WFMPRE:YOFSA?"))
            m_yOffset[n] = realReply();
        if (query("WFMPRE:YOFSB?"))
            m_yPostOffset[n] = realReply();
    }
    // Comes last because converting 16-bit codes needs the multiplier and offsets just read.
    computeChannelExtremes();
    return true;
}

// Chooses the lowest listed rate that is not below the request, then applies the model's maximum.
// A request of 30,000,000 gives 50,000,000 in either list, if the model allows it. The rate in
// force is returned, and it can differ from the request.
int64_t JxDso::setSampleRate(int64_t samplesPerSecond)
{
    JxDsoShared &s = Shared();
    const int64_t *list = s.rates;
    int64_t rate = list[0];
    if (samplesPerSecond <= list[0]) {
        for (const int64_t *p = list; *p; ++p)
            if (*p >= samplesPerSecond)
                rate = *p;
    }
    if (const DsoModelInfo *m = JxRowInUse())
        rate = std::min(rate, m->maxSampleRate);
    s.sampleRate = rate;
    s.samplePeriod = 1.0 / double(rate);
    return rate;
}

int64_t JxDso::sampleRate() { return Shared().sampleRate; }

double JxDso::samplePeriod() { return Shared().samplePeriod; }

// Rounds down to a listed scale: 150000 becomes 100000. A value below the smallest entry, 2000,
// stores and returns 0.
int JxDso::setVerticalScale(int channel, int value)
{
    if (!ChannelInRange(channel))
        return 0;
    int64_t scale = 0;
    for (const int64_t *p = kJxVerticalScales; *p; ++p)
        if (*p <= value) {
            scale = *p;
            break;
        }
    Shared().verticalScale[channel] = scale;
    return int(uint32_t(scale));
}

int JxDso::verticalScale(int channel) { return ChannelInRange(channel) ? int(Shared().verticalScale[channel]) : 0; }

// Changes the cached bit alone. The scope hears of it at the next armSingle(), and only if the
// driver controls the settings.
bool JxDso::setCoupling(int channel, int ac)
{
    if (!ChannelInRange(channel))
        return false;
    uint32_t &f = Shared().channelFlags;
    f = ac ? f | (1u << channel) : f & ~(1u << channel);
    return true;
}

int JxDso::coupling(int channel) { return ChannelInRange(channel) ? int(Shared().channelFlags >> channel & 1) : 0; }

bool JxDso::setBandwidthLimit(int channel, int on)
{
    if (!ChannelInRange(channel))
        return false;
    uint32_t &f = Shared().channelFlags;
    f = on ? f | (1u << (16 + channel)) : f & ~(1u << (16 + channel));
    return true;
}

int JxDso::bandwidthLimit(int channel)
{
    return ChannelInRange(channel) ? int(Shared().channelFlags >> (16 + channel) & 1) : 0;
}

bool JxDso::setTriggerPosition(double *position)
{
    if (!position)
        return false;
    JxDsoShared &s = Shared();
    const DsoModelInfo *m = JxRowInUse();
    const double range = (m ? m->reserved60 : 10000) / 100.0;
    const double p = *position;
    // Written as a negated range test so that NaN is refused too. The caller then gets the middle
    // of the range back, while the stored position stays as it was.
    if (!(p >= 0.0 && p <= range)) {
        *position = range / 2.0;
        return false;
    }
    s.triggerPercent = p;
    // The distance from the middle as a share of the record's length. At 75 percent of a range of
    // 100, with 10,000 points of 10 ns, it is 25 microseconds less kTriggerDelay. Points and
    // sample period enter as they are now, so both should be set before this call.
    m_triggerOffset = (p - range / 2.0) * s.points * s.samplePeriod / 100.0 - kTriggerDelay;
    return true;
}

double JxDso::triggerPosition() { return Shared().triggerPercent; }

// The driver keeps ownership of the buffer. An unchanged point count leaves its contents alone,
// while a new one gives a zeroed buffer and ends earlier pointers.
uint8_t *JxDso::allocateSamples(int, int points)
{
    JxDsoShared &s = Shared();
    const DsoModelInfo *m = JxRowInUse();
    // Never more than the model's memory.
    points = std::clamp(points, 0, m ? m->memoryDepth : 0);
    if (points != s.points || !s.samples)
        resize(points);
    return reinterpret_cast<uint8_t *>(s.samples.get());
}

// Channels lie one after another, s.points codes each. Null is returned for a channel the scope
// does not have or whose place would pass the end of the buffer. The pointer holds until the next
// resize.
const uint8_t *JxDso::channelSamples(int channel)
{
    JxDsoShared &s = Shared();
    if (!s.samples || channel < 0 || channel >= channels() || (int64_t(channel) + 1) * s.points > s.allocatedCodes)
        return nullptr;
    return reinterpret_cast<const uint8_t *>(s.samples.get() + size_t(channel) * size_t(s.points));
}

int JxDso::analogChannelCount() { return channels(); }

// Nonzero asks for the points per channel in use, zero for the model's full memory.
int JxDso::recordLength(int current)
{
    if (current)
        return Shared().points;
    const DsoModelInfo *m = JxRowInUse();
    return m ? m->memoryDepth : 0;
}

// Succeeds even when the length was limited to the model's memory, so recordLength(1) tells what
// was really set.
bool JxDso::setRecordLength(int points)
{
    allocateSamples(0, points);
    return true;
}

int64_t JxDso::sampleIndexAt(double time)
{
    JxDsoShared &s = Shared();
    const DsoModelInfo *m = JxRowInUse();
    // The time origin lies at points / divisor: 10,000 points with a divisor of 2 put it at sample
    // 5000, before the offsets move it. A missing or zero divisor counts as 1.
    const int divisor = m && m->family > 0 ? m->family : 1;
    const double xOffset = m ? m->reserved68 / 1e12 : 0.0;
    return WholeSampleIndex(
        (double(s.points / divisor) * s.samplePeriod + m_triggerOffset - xOffset - kTriggerDelay + time) / s.samplePeriod
        + 0.5);
}

bool JxDso::stop()
{
    command("RUNSTOP");
    return true;
}

bool JxDso::modelName(QString *name) { return ModelRowName(JxRowInUse(), name); }

bool JxDso::modelNumber(int *number)
{
    if (Shared().modelRow < 0 || !number)
        return false;
    *number = Shared().modelRow;
    return true;
}

bool JxDso::modelRecord(void *record) { return CopyModelRow(JxRowInUse(), record); }

double JxDso::yOffset(int channel) { return CachedChannelValue(m_yOffset, channel); }
double JxDso::yMultiplier(int channel) { return CachedChannelValue(m_yMultiplier, channel); }
double JxDso::yPostOffset(int channel) { return CachedChannelValue(m_yPostOffset, channel); }

bool JxDso::setYOffset(int channel, double value) { return StoreChannelValue(m_yOffset, channel, value); }

bool JxDso::setYMultiplier(int channel, double value) { return StoreChannelValue(m_yMultiplier, channel, value / 1000.0); }

bool JxDso::setYPostOffset(int channel, double value) { return StoreChannelValue(m_yPostOffset, channel, value); }

// Format 2 stands for 16-bit codes and 0 for doubles, as bytesPerSample() and
// computeChannelExtremes() read them. Other formats are refused and leave the current one in
// place.
bool JxDso::setSampleFormat(int format)
{
    if (format != 0 && format != 2)
        return false;
    m_sampleFormat = format;
    return true;
}

int JxDso::bytesPerSample()
{
    switch (m_sampleFormat) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    default: return 8;
    }
}

// Channel -1 asks for the whole mask. An empty mask is reported as all channels present, so four
// channels give 15. A single channel is still answered from the stored bits.
int JxDso::channelEnabled(int channel)
{
    if (channel == -1)
        return m_channelMask ? int(m_channelMask) : int((1u << channels()) - 1);
    return channel >= 0 && channel < channels() ? int(m_channelMask >> channel & 1) : 0;
}

bool JxDso::setChannelMask(int mask)
{
    m_channelMask = uint32_t(mask);
    return true;
}

double JxDso::channelAuxValue(int channel) { return CachedChannelValue(m_auxValue, channel); }

bool JxDso::setChannelAuxValue(int channel, double value) { return StoreChannelValue(m_auxValue, channel, value); }

void JxDso::selectMemoryDepth(int option)
{
    JxDsoShared &s = Shared();
    // Allocating again would throw away the samples of the last shot, so an option already in
    // force is left alone.
    if (s.samples && option == s.memoryOption)
        return;
    s.memoryOption = option;
    allocateBuffer();
}

int JxDso::probeFactor(int channel, bool) { return ChannelInRange(channel) ? Shared().probeFactor[channel] : 1; }

// Replaces the cached factor until probeQuery() reads the scope's own again. A factor for a
// current probe must carry the kCurrentProbe bit, as the stored value has no other mark for it.
void JxDso::setProbeFactor(int channel, int factor)
{
    if (ChannelInRange(channel))
        Shared().probeFactor[channel] = factor;
}

bool JxDso::controlsSettings() { return Shared().controlsSettings != 0; }

void JxDso::setControlsSettings(bool on) { Shared().controlsSettings = on ? 1 : 0; }

// Items 0, 1 and 2 are peak to peak, high and low, in whole millivolts with the fraction dropped:
// 1250.7 gives 1250. A bad channel or item, or a value that is not a number, gives 0.
int JxDso::measurement(int channel, int item)
{
    if (!ChannelInRange(channel) || item < 0 || item > 2)
        return 0;
    return int(JxWhole(Shared().measurements[channel][item], -2147483648.0, 2147483647.0));
}

// The position read from the scope counts only while the user sets the scope by hand. When the
// driver controls the settings, the caller's own value is returned.
int JxDso::channelPosition(int channel, int fallback)
{
    if (Shared().controlsSettings || !ChannelInRange(channel))
        return fallback;
    return Shared().verticalPosition[channel];
}

void JxDso::computeChannelExtremes()
{
    JxDsoShared &s = Shared();
    const int count = s.points;
    for (int c = 0; c < channels(); ++c) {
        const uint8_t *p = channelSamples(c);
        if (!p || count <= 0)
            continue;
        if (m_sampleFormat == 2) {
            // The buffer is declared as signed, but the codes are read as unsigned. With an offset
            // of 32000, a multiplier of 4 and no post offset, code 33000 gives 1000 * 4 / 1000 =
            // 4.
            const auto *codes = reinterpret_cast<const uint16_t *>(p);
            keepChannelExtremes(c, count, [&](int64_t k) {
                return VisaStackDso::SaturatedSample((double(codes[k]) - m_yOffset[c]) * m_yMultiplier[c] / 1000.0
                                                     + m_yPostOffset[c]);
            });
        } else {
            // Samples as doubles: only as many as lie inside the buffer from the channel on.
            const int64_t left = (s.allocatedCodes * 2 - int64_t(c) * s.points * 2) / int64_t(sizeof(double));
            // A double takes the room of four codes. With four channels of 1,000 points, channel 0
            // can reach 1,000 doubles, but channel 3 has 2,000 bytes left and is limited to 250.
            keepChannelExtremes(c, std::min<int64_t>(count, left), [&](int64_t k) {
                double v;
                // Copied byte by byte because the buffer was allocated for 16-bit codes, and
                // reading it through a double pointer would break the language's aliasing rules.
                std::memcpy(&v, p + k * sizeof(double), sizeof v);
                return VisaStackDso::SaturatedSample(v);
            });
        }
    }
}

// The result is true even when nothing was sent. A failed write is recorded in linkOk, as in
// command().
bool JxDso::writeCommand(const char *text)
{
    JxDsoShared &s = Shared();
    if (libraryLoaded() && text && !s.entries.write(text))
        s.linkOk = 0;
    return true;
}

// Fills the caller's buffer and leaves the shared reply alone. No terminator is added here, so a
// caller that wants text must provide for one.
bool JxDso::readReply(char *buffer, int size)
{
    JxDsoShared &s = Shared();
    if (libraryLoaded() && buffer && size > 0)
        s.entries.read(buffer, size);
    return true;
}
