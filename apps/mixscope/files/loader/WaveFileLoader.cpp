/*
 * Reads another family's logic-analyser project into the loader's own members, field by field,
 * with version numbers deciding which fields exist. LoadProjectSettings checks the header and
 * hands the stream to ReadLaSection, which reads the view, the capture layout chosen by loader
 * type, the cursor rows and the later lists. Apart from blocks that get a reader of their own, the
 * parts share one stream position, so each must consume the bytes of its part even where it drops
 * them. A refused project leaves its reason in LastError, and members filled before the refusal
 * keep their values. Use a fresh loader for each project, because several lists are appended to
 * without being cleared.
 */
#include "apps/mixscope/files/loader/WaveFileLoader.h"

#include "apps/mixscope/records/measure/MeasItem.h"
#include "common/stream/jXDataStream.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace jx::section;

namespace {

// Byte offsets into the trigger record: a 4-byte index at 28, then 8-byte values at 32 and 40.
// They hold only while the layout of ClauseTrigRecord stays as it is.
constexpr int kTrigIndexOffset = 28;
constexpr int kTrigRateOffset = 32;
constexpr int kTrigWordOffset = 40;
constexpr uint64_t kDefaultTrigRate = 200000000;
constexpr int64_t kPieceValues = 41943040; // older kinds store 2-byte arrays in pieces of this
constexpr int kMaxAnalogLists = 64;        // descriptors per list a record is asked to skip

// Copying the bytes avoids alignment and aliasing trouble. The caller must keep offset + sizeof(T)
// within the record, and T must have the stored width.
template <typename T>
T ReadAt(const jx::triggers::ClauseTrigRecord &r, int offset)
{
    T v;
    std::memcpy(&v, reinterpret_cast<const uint8_t *>(&r) + offset, sizeof v);
    return v;
}

template <typename T>
void WriteAt(jx::triggers::ClauseTrigRecord &r, int offset, T v)
{
    std::memcpy(reinterpret_cast<uint8_t *>(&r) + offset, &v, sizeof v);
}

// True only when all n bytes arrived; after a short read the destination may be partly filled.
bool ReadRaw(jXDataStream &s, void *to, int64_t n)
{
    return ReadFully(s, static_cast<char *>(to), n) == n;
}

// A NUL-terminated string, read and dropped when present.
void DropText(jXDataStream &s, bool present)
{
    if (!present)
        return;
    // Starting from null keeps the delete[] valid when the stream hands back no array.
    char *text = nullptr;
    s >> text;
    delete[] text;
}

} // namespace

WaveFileLoader::WaveFileLoader() : m_pTrigRecord(std::make_unique<jx::triggers::ClauseTrigRecord>())
{
    // Zero is what DefaultTrigRates takes as a missing rate or word, so a record that no file data
    // fills still ends up with defaults there.
    std::memset(static_cast<void *>(m_pTrigRecord.get()), 0, sizeof *m_pTrigRecord);
}

WaveFileLoader::~WaveFileLoader() = default;

int WaveFileLoader::LoaderTypeOfKind(int32_t kind)
{
    switch (kind) {
    case 16: return 3;
    case 17: return 1;
    case 18: return 0;
    case 19: return 4;
    case 20: return 10;
    default: return kNoLoaderType;
    }
}

// Returns false so that a reader can store its reason and leave in one statement.
bool WaveFileLoader::Fail(const char *why)
{
    m_strError = QString::fromLatin1(why);
    return false;
}

bool WaveFileLoader::LoadProjectSettings(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Fail("the project cannot be opened");
    jXDataStream s(&file);
    qint32 F = 0;
    s >> F;
    // Bit 15 is a flag and not part of the version: 0x800C and 0x000C both give version 12, but
    // only the second turns compress mode on below.
    const int32_t V = F & ~0x8000;
    m_iFormatVersion = V;
    if (s.status() != jXDataStream::Ok || V > 12)
        return Fail("the project format version is not known");
    if (V > 6) {
        qint32 magic = 0;
        s >> magic;
        if (magic != kProjectMagic)
            return Fail("the project has a wrong magic");
    }
    if (V > 10) {
        qint64 stored = 0;
        s >> stored;
        // The size is written in the other byte order.
        const qint64 size = qbswap(stored);
        // A stored size of 0 skips the comparison. A 256-byte file holds 0x100 here, which was
        // 0x0001000000000000 before the swap.
        if (size != 0 && size != file.size())
            return Fail("the project's size differs from the stored one");
    }
    // The switch belongs exactly here: the version, magic and size are read without compress mode,
    // and everything from the header text on is read with it when it applies.
    if (!(F & 0x8000) && V > 4)
        s.setCompressMode(true);
    QString text;
    s >> text;
    if (text != (V < 6 ? QLatin1String("Ravolen files01") : QLatin1String("Mirel PA files")))
        return Fail("the project has a wrong header text");
    // Formats below 8 store no kind, so a fresh loader keeps type 255 and ReadLaSection then reads
    // no capture part.
    if (V >= 8) {
        qint32 kind = 0;
        s >> kind;
        m_iLoaderType = LoaderTypeOfKind(kind);
    }
    qint32 windowType = 0;
    s >> windowType;
    if (windowType != 1)
        return Fail("the first window is not a logic-analyser window");
    qint32 model = 0;
    s >> m_strDeviceName[0] >> model;
    m_iModelId = model;
    qint32 word = 0;
    if (V > 3) {
        s >> word;
        m_aiDeviceWord[0] = word;
    }
    if (V > 8) {
        s >> word;
        m_aiDeviceWord[1] = word;
        // Format 9 with model 2000 has no third word; reading one would take bytes of the window
        // section that follows.
        if (!(V == 9 && model == 2000)) {
            s >> word;
            m_aiDeviceWord[2] = word;
        }
    }
    m_iDeviceCount = 1;
    if (V >= 10) {
        qint32 count = 0;
        s >> count;
        // The count includes the first device, whose name is already read: a count of 3 reads two
        // more names, into slots 1 and 2. The upper bound protects the fixed name array.
        if (count < 1 || count > kMaxDevices)
            return Fail("the project names more devices than a window holds");
        m_iDeviceCount = count;
        for (int i = 1; i < count; ++i)
            s >> m_strDeviceName[i];
    }
    if (s.status() != jXDataStream::Ok)
        return Fail("the project header ends early");
    return ReadLaSection(s, m_iLoaderType);
}

// Reads the section strictly in stored order, since its early parts carry no lengths that would
// allow a jump. The date-coded version S decides which lists follow the cursor rows, so each
// comparison must match the first version that stores the list.
bool WaveFileLoader::ReadLaSection(jXDataStream &s, int loaderType)
{
    qint64 S = 0;
    s >> S;
    m_i64SectionVersion = S;
    if (s.status() != jXDataStream::Ok || S < kOldestSection)
        return Fail("the window section is older than the oldest known");
    // The window id is 32 bits wide in version 20150923 and 64 bits in later ones; older versions
    // store none.
    if (S == 20150923) {
        qint32 id = 0;
        s >> id;
        m_i64WindowId = id;
    } else if (S > 20150923) {
        qint64 id = 0;
        s >> id;
        m_i64WindowId = id;
    }
    if (!ReadViewPart(s))
        return false;
    bool ok = true;
    // Types 1 to 3 use layout A, 0 and 10 use B, and 4 uses C. For any other type the cursor rows
    // are read straight after the view.
    if (loaderType >= 1 && loaderType <= 3)
        ok = ReadCaptureSettingsA(s);
    else if (loaderType == 0 || loaderType == 10)
        ok = ReadCaptureSettingsB(s);
    else if (loaderType == 4)
        ok = ReadCaptureSettingsC(s);
    if (!ok || !ReadCursorMeasRows(s))
        return false;
    if (S > 20160418) {
        qint32 tag = 0, n = 0;
        s >> tag;
        // After any other tag no count is read, and the list is taken as absent.
        if (tag == 1442841 || tag == 2229801 || tag == 2295328) {
            s >> n;
            if (n < 0)
                return Fail("a negative measurement count");
            for (qint32 i = 0; i < n; ++i) {
                std::array<uint8_t, 136> record{};
                if (tag == 1442841) {
                    // Old records go through MeasItem, so m_measRecords holds one layout whichever
                    // tag the file used.
                    uint8_t old[kOldMeasItemBytes];
                    if (!ReadRaw(s, old, kOldMeasItemBytes))
                        return Fail("the measurement records end early");
                    MeasItem item;
                    MeasItemFromOldBytes(item, old);
                    MeasItemToBytes(item, record.data());
                } else if (!ReadRaw(s, record.data(), kMeasItemBytes)) {
                    return Fail("the measurement records end early");
                }
                m_measRecords.push_back(record);
            }
            // The strings after the records are read only to move the stream past them.
            if (tag == 2295328) {
                qint32 m = 0;
                s >> m;
                for (qint32 i = 0; i < m && s.status() == jXDataStream::Ok; ++i) {
                    QString dropped;
                    s >> dropped;
                }
            }
        }
    }
    if (S > 20180408) {
        qint32 count = 0, size = 0;
        s >> count >> size;
        if (count < 0 || size < 0)
            return Fail("a negative record count or size");
        for (qint32 i = 0; i < count; ++i) {
            // Keeps the head of each record and skips the rest: a size of 250 keeps 96 bytes and
            // skips 154, while a size of 40 keeps all 40 and skips nothing.
            const int kept = std::min(size, 96);
            std::vector<uint8_t> head(static_cast<size_t>(kept));
            if (!ReadRaw(s, head.data(), kept) || !Skip(s, int64_t(size) - kept))
                return Fail("the records end early");
            m_records96.push_back(std::move(head));
        }
        if (S > 20181224) {
            qint32 n = 0;
            s >> n;
            for (qint32 i = 0; i < n; ++i) {
                qint32 v = 0;
                s >> v;
                // Checking after each value ends the loop at the first missing one, however large
                // the claimed count is.
                if (s.status() != jXDataStream::Ok)
                    return Fail("the value list ends early");
                m_values32.push_back(v);
            }
        }
    }
    if (S > 20180715) {
        qint32 setting = 0;
        s >> setting;
        m_iWindowSetting = setting;
        // Tagged blocks run until tag 0x10000, the end of the data or a failed read. The byte
        // array carries its own size, so length is read only to keep the position, and blocks with
        // a tag other than 257 are dropped.
        while (s.status() == jXDataStream::Ok && !s.atEnd()) {
            qint32 tag = 0, length = 0;
            s >> tag;
            if (tag == 0x10000)
                break;
            QByteArray block;
            s >> length >> block;
            if (s.status() != jXDataStream::Ok)
                break;
            if (tag == 257) {
                // The block is parsed through a separate reader, so a refused or short timing
                // configuration neither moves the section's stream nor fails the section.
                std::unique_ptr<QDataStream> reader = jXDataStream::createReader(block);
                ReadTimingConfig(*reader);
            }
        }
    }
    // ReadPastEnd is let through, so a section that stops within the tagged blocks still loads
    // with what was read up to there.
    if (s.status() != jXDataStream::Ok && s.status() != jXDataStream::ReadPastEnd)
        return Fail("the window section is damaged");
    return true;
}

bool WaveFileLoader::ReadViewPart(jXDataStream &s)
{
    DroppingSink sink;
    QString why;
    // The reader's own reason is passed on, so LastError names the view fault itself.
    if (!ReadViewSection(s, m_view, kMaxLabels, sink, nullptr, nullptr, &why)) {
        m_strError = why;
        return false;
    }
    if (m_view.settingsOnly) {
        m_view.labelArea = QRect();
        m_view.channelColumn = QRect();
    }
    m_view.comments.clear(); // read, checked and dropped
    return true;
}

// Moves forward by reading into a scratch buffer, which also proves that the bytes exist. Skipping
// 150000 bytes takes reads of 65536, 65536 and 18928; zero or fewer bytes succeed without a read.
bool WaveFileLoader::Skip(jXDataStream &s, int64_t bytes)
{
    char scratch[65536];
    while (bytes > 0) {
        const int64_t n = std::min<int64_t>(bytes, sizeof scratch);
        if (ReadFully(s, scratch, n) != n)
            return false;
        bytes -= n;
    }
    return true;
}

// Replaces only zeros, so values that came from the file stay. It must run after the trigger
// record has been read, or the read would overwrite the defaults.
void WaveFileLoader::DefaultTrigRates()
{
    jx::triggers::ClauseTrigRecord &r = *m_pTrigRecord;
    if (ReadAt<uint64_t>(r, kTrigRateOffset) == 0)
        WriteAt<uint64_t>(r, kTrigRateOffset, kDefaultTrigRate);
    if (ReadAt<uint64_t>(r, kTrigWordOffset) == 0)
        WriteAt<uint64_t>(r, kTrigWordOffset, 1);
}

// Shifts the index of an older record to later numbering. Each step works on the result of the one
// before, so their order matters: with the first two set, 3 becomes 4 and 4 becomes 6, whereas the
// reverse order would turn 3 into 5. Negative indexes pass unchanged.
void WaveFileLoader::RenumberTrigIndex(bool raiseAbove3, bool raiseFrom0, bool raiseAbove0)
{
    int32_t index = ReadAt<int32_t>(*m_pTrigRecord, kTrigIndexOffset);
    if (raiseAbove3 && index > 3)
        ++index;
    if (raiseFrom0 && index >= 0)
        ++index;
    if (raiseAbove0 && index > 0)
        ++index;
    WriteAt<int32_t>(*m_pTrigRecord, kTrigIndexOffset, index);
}

// Reads 2 * n descriptors and then skips 2 * n sample arrays, leaving the stream at the field
// after them. The flags describe what the caller's version stores: a 64-bit count, a type word, an
// extra word, and whether the type sets the sample width. An n of 0 succeeds with nothing more
// read.
bool WaveFileLoader::DropAnalogLists(jXDataStream &s, bool count64, bool hasType, bool hasExtra, bool arraysByType)
{
    qint32 n = 0;
    s >> n;
    if (s.status() != jXDataStream::Ok || n < 0 || n > kMaxAnalogLists)
        return Fail("the analog channel count is refused");
    int64_t count = 0;
    qint32 type = 0;
    for (int i = 0; i < 2 * n; ++i) {
        double d = 0;
        qint32 w = 0;
        qint64 q = 0;
        qint16 h = 0;
        s >> d >> d >> d >> d >> w >> w;
        if (count64) {
            s >> q;
            count = q;
        } else {
            s >> w;
            count = w;
        }
        s >> q >> h >> h;
        if (hasType)
            s >> type;
        if (hasExtra)
            s >> w;
        if (s.status() != jXDataStream::Ok || count < 0)
            return Fail("the analog descriptors end early");
    }
    // Count and type are those of the last descriptor, and all arrays are skipped at that size.
    // With n 2, count 1000 and type 3, four arrays of 2000 bytes are skipped; another type under
    // arraysByType gives 1000 bytes each.
    const int64_t bytes = arraysByType ? (type == 3 ? 2 * count : count) : 2 * count;
    for (int i = 0; i < 2 * n; ++i) {
        // Older kinds store the 2-byte arrays in pieces; the bytes are the same.
        for (int64_t done = 0; done < bytes;) {
            const int64_t piece = std::min<int64_t>(bytes - done, arraysByType ? bytes : 2 * kPieceValues);
            if (!Skip(s, piece))
                return Fail("the analog samples end early");
            done += piece;
        }
    }
    return true;
}

// Layout A. Fields carry no tags, so the tests on v alone keep the stream aligned: a wrong bound
// would shift every later field without an error at that place.
bool WaveFileLoader::ReadCaptureSettingsA(jXDataStream &s)
{
    qint32 marker = 0, v = 0, w = 0;
    qint64 q = 0;
    s >> marker >> v >> w;
    m_iCaptureVersion = v;
    m_iCaptureSetting = w;
    if (v > 101) {
        s >> w;
        m_iEnabledChannels = w;
    }
    if (v > 120) {
        s >> w;
        m_aiCaptureWordsA[0] = w;
        s >> w;
        m_aiCaptureWordsA[1] = w;
    }
    qint32 t = 0;
    s >> t;
    m_iThresholdCount = std::clamp<qint32>(t, 0, kMaxThresholds);
    for (int i = 0; i < m_iThresholdCount; ++i) {
        s >> w;
        m_aiThreshold[i] = w;
    }
    s >> q >> w;
    m_i64MemoryDepth = q;
    m_iClockMode = w;
    // Up to v 103 no record is stored; on a fresh loader the zeroed one stays, keeps index 0 and
    // gets its rate and word from DefaultTrigRates.
    if (v > 103 && !ReadRaw(s, m_pTrigRecord.get(), jx::triggers::kClauseTrigRecordSize))
        return Fail("the trigger record ends early");
    if (v >= 117) {
        s >> q;
        m_i64SampleRate2 = q;
    } else {
        // Below v 117 the second rate comes out of the trigger record, which therefore has to be
        // read first.
        m_i64SampleRate2 = int64_t(ReadAt<uint64_t>(*m_pTrigRecord, kTrigRateOffset));
    }
    if (v >= 112) {
        qint32 length = 0;
        s >> length;
        if (length < 0)
            return Fail("a negative block length");
        // The block grows with the bytes that arrive.
        for (int64_t done = 0; done < length;) {
            const int64_t step = std::min<int64_t>(length - done, kChunkBytes);
            m_baCaptureBlock.resize(int(done + step));
            if (!ReadRaw(s, m_baCaptureBlock.data() + done, step))
                return Fail("the capture block ends early");
            done += step;
        }
    }
    // An index of 4 becomes 6 at v 110, 5 at v 115, and stays 4 from v 119 on.
    RenumberTrigIndex(v < 112, false, v <= 118);
    DefaultTrigRates();
    if (v > 102) {
        s >> w;
        m_fCaptureFlag = w != 0;
    }
    if (v > 104 && !ReadRaw(s, m_aRaw36, sizeof m_aRaw36))
        return Fail("the capture settings end early");
    if (v >= 107) {
        qint8 flags = 0;
        s >> flags;
        // Bits 0 to 2 become separate flags: a byte of 5 gives true, false, true.
        for (int b = 0; b < 3; ++b)
            m_afCaptureFlags[b] = (flags >> b) & 1;
    }
    if (v > 107 && !ReadRaw(s, m_aGlitchFilter, sizeof m_aGlitchFilter))
        return Fail("the glitch-filter data end early");
    if (v > 108)
        m_trigTable.Load(s);
    if (v >= 110) {
        s >> q;
        m_ai64CaptureWords[0] = q;
    }
    if (v >= 120) {
        qint64 q2 = 0;
        s >> q >> q2;
        m_ai64CaptureWords[1] = q;
        m_ai64CaptureWords[2] = q2;
    }
    if (v > 110) {
        // Versions 111 to 113 store 128 bytes, so the last 8 of the array keep their initial
        // zeros.
        if (!ReadRaw(s, m_aRaw136, v <= 113 ? 128 : 136))
            return Fail("the capture settings end early");
        qint8 flag = 0;
        s >> flag;
        m_fRaw136Flag = flag & 1;
    }
    // Both values are dropped; reading them brings the stream to the analog channel count.
    s >> q >> w;
    if (!DropAnalogLists(s, v >= 123, v > 105, v > 121, true))
        return false;
    DropText(s, v > 105);
    if (v > 112 && !ReadRaw(s, m_aSettingsBlock, sizeof m_aSettingsBlock))
        return Fail("the settings block ends early");
    if (v >= 115) {
        s >> m_dbCaptureValue >> w;
        m_iCaptureValueWord = w;
    }
    if (v >= 116) {
        s >> m_fCaptureBool >> w;
        m_iCaptureBoolWord = w;
    }
    if (v >= 118) {
        s >> m_strClosingText >> w;
        m_iClosingWord = w;
    }
    if (s.status() != jXDataStream::Ok)
        return Fail("the capture settings end early");
    return true;
}

// Layout B. Unlike layout A it has one threshold word instead of a counted list, stores the
// trigger record in every version, and does not fill in default trigger rates.
bool WaveFileLoader::ReadCaptureSettingsB(jXDataStream &s)
{
    qint32 marker = 0, v = 0, w = 0;
    qint64 q = 0;
    s >> marker >> v >> w;
    m_iCaptureVersion = v;
    m_iCaptureSetting = w;
    s >> w >> q;
    m_iThresholdWord = w;
    m_i64MemoryDepth = q;
    if (v != 100) {
        s >> w;
        m_iClockMode = w;
    }
    if (!ReadRaw(s, m_pTrigRecord.get(), jx::triggers::kClauseTrigRecordSize))
        return Fail("the trigger record ends early");
    // An index of 4 becomes 6 up to v 103, 5 from v 104 to 108, and stays 4 above that.
    RenumberTrigIndex(v <= 103, v <= 108, false);
    if (v >= 108) {
        s >> q;
        m_i64SampleRate2 = q;
    }
    if (v >= 102 && !ReadRaw(s, m_aGlitchFilter, sizeof m_aGlitchFilter))
        return Fail("the glitch-filter data end early");
    if (v > 102)
        m_trigTable.Load(s);
    if (v >= 105) {
        s >> q;
        m_ai64CaptureWords[0] = q;
    }
    if (v >= 110) {
        qint64 q2 = 0;
        s >> q >> q2;
        m_ai64CaptureWords[1] = q;
        m_ai64CaptureWords[2] = q2;
    }
    if (v >= 107) {
        s >> m_fCaptureBool >> w;
        m_iCaptureBoolWord = w;
    }
    s >> q >> w;
    // For whole numbers v > 110 and v >= 111 are the same test, so the type sets the sample width
    // only when a type was read.
    if (!DropAnalogLists(s, v >= 106, v > 110, false, v >= 111))
        return false;
    return EndCaptureSettings(s, v > 110);
}

// Layout C. Below v 102 the fields lie directly in the section stream; from v 102 on they sit in a
// byte array with some extra fields, so one generic lambda serves both streams.
bool WaveFileLoader::ReadCaptureSettingsC(jXDataStream &s)
{
    qint32 marker = 0, v = 0;
    s >> marker >> v;
    m_iCaptureVersion = v;
    auto readFields = [this](auto &in, bool packed) {
        qint32 w = 0;
        qint64 q = 0;
        qint16 h = 0;
        double d = 0;
        in >> w;
        m_iCaptureSetting = w;
        in >> w >> w;
        if (packed)
            in >> w >> w;
        in >> q >> q;
        // Of the two 64-bit values just read, only the second is kept.
        m_i64SampleRate2 = q;
        in >> h >> h >> w >> q;
        m_i64MemoryDepth = q;
        in >> w;
        m_iClockMode = w;
        in >> d >> w;
        // The number of bytes delivered is not looked at, so bytes missing from a short block keep
        // the value they had, zero on a fresh loader.
        in.readRawData(reinterpret_cast<char *>(m_pTrigRecord.get()), int(jx::triggers::kClauseTrigRecordSize));
        in.readRawData(reinterpret_cast<char *>(m_aGlitchFilter), int(sizeof m_aGlitchFilter));
        m_trigTable.Load(in);
        in >> q >> m_fCaptureBool >> w >> q >> w;
        if (packed) {
            qint32 n = 0;
            in >> q >> q >> n;
            m_iThresholdCount = std::clamp<qint32>(n, 0, kMaxThresholds);
            for (int i = 0; i < m_iThresholdCount; ++i) {
                in >> w;
                m_aiThreshold[i] = w;
            }
        }
    };
    if (v < 102) {
        readFields(s, false);
    } else {
        QByteArray block;
        s >> block;
        std::unique_ptr<QDataStream> in = jXDataStream::createReader(block);
        // Every field is optional: one missing at the end of the block reads as 0.
        readFields(*in, true);
    }
    // Has to follow readFields, which overwrites the record: an index of 2 becomes 3 at v 102 and
    // stays 2 from v 103 on.
    if (v < 103)
        RenumberTrigIndex(false, false, true);
    // Two groups of analog lists follow each other here; a failure in the first leaves the second
    // unread.
    if (!DropAnalogLists(s, true, true, false, true) || !DropAnalogLists(s, true, true, false, true))
        return false;
    return EndCaptureSettings(s, true);
}

bool WaveFileLoader::EndCaptureSettings(jXDataStream &s, bool dropText)
{
    // The text is read before the status check, so a text that is cut off also fails the part.
    DropText(s, dropText);
    if (s.status() != jXDataStream::Ok)
        return Fail("the capture settings end early");
    return true;
}

bool WaveFileLoader::ReadCursorMeasRows(jXDataStream &s)
{
    qint32 setting = 0, rows = 0;
    s >> setting >> rows;
    m_iCursorMeasSetting = setting;
    m_cursorMeasRows.clear();
    // A negative row count reads no rows, and the status check after the loop catches rows that
    // are missing.
    for (qint32 i = 0; i < std::min<qint32>(rows, kMaxCursorMeasRows); ++i) {
        qint32 a = 0, b = 0;
        s >> a >> b;
        // An index past cursor Z reads as cursor A.
        m_cursorMeasRows.push_back({a >= kCursorCount || a < 0 ? 0 : a, b >= kCursorCount || b < 0 ? 0 : b});
    }
    if (s.status() != jXDataStream::Ok)
        return Fail("the cursor measurement rows end early");
    return true;
}

// Returns false without setting LastError, because its caller carries on regardless. Entries read
// before a failure stay in the list.
bool WaveFileLoader::ReadTimingConfig(QDataStream &s)
{
    qint32 c = 0;
    s >> c;
    if (c < 256 || c > 260)
        return false;
    m_iTimingConfigVersion = c;
    if (c > 256) {
        qint32 flags = 0;
        s >> flags;
        m_fTimingConfigFlag = flags & 1;
    }
    m_timingMeas.clear();
    qint32 count = 0;
    s >> count;
    for (qint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        TimingMeasEntry e;
        s >> e.text[0] >> e.text[1] >> e.text[2] >> e.text[3] >> e.type >> e.values[0] >> e.values[1] >> e.flags[0]
            >> e.flags[1] >> e.names[0] >> e.names[1] >> e.flags2[0] >> e.flags2[1] >> e.note >> e.value;
        if (c == 260)
            s >> e.words[0] >> e.words[1] >> e.limits[0] >> e.limits[1] >> e.words2[0] >> e.words2[1];
        // Only an entry whose fields all arrived is added. Below version 260 its last six fields
        // keep the defaults of TimingMeasEntry.
        if (s.status() == QDataStream::Ok)
            m_timingMeas << e;
    }
    if (c >= 258) {
        qint32 rows = 0;
        s >> rows;
        for (qint32 i = 0; i < rows && s.status() == QDataStream::Ok; ++i) {
            TimingValueRow row;
            qint32 n = 0;
            s >> row.words[0] >> row.words[1];
            // Version 258 stores no separate count, so the row's first word doubles as the number
            // of values: a first word of 3 means three values follow.
            if (c >= 259)
                s >> n;
            else
                n = row.words[0];
            for (qint32 k = 0; k < n && s.status() == QDataStream::Ok; ++k) {
                QVariant value;
                s >> value;
                row.values << value;
            }
            m_timingRows << row;
        }
        s >> m_strTimingTexts[0] >> m_strTimingTexts[1];
    }
    return s.status() == QDataStream::Ok;
}
