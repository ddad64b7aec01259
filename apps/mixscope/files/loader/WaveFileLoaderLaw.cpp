// The conversion of an older LAW waveform file into a project file.
#include "apps/mixscope/files/loader/WaveFileLoader.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/law/ConvertedProject.h"
#include "apps/mixscope/files/law/LawDecoders.h"
#include "apps/mixscope/files/law/LawRecords.h"
#include "core/seams/Desktop.h"
#include "core/settings/EnvProperties.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

using namespace jx::law;

namespace {

// Covers the 31 characters of a signature text and its terminating null, so the file must hold
// that zero byte as well.
constexpr int kSignatureBytes = 32;
// The last field read from such a header is the 4-byte count at 392, and 392 + 4 = 396.
constexpr int64_t kMinHeader2 = 396;  // through the definition record count
// The 8-byte position at 532 ends at 540; it is read from version 3.00 on.
constexpr int64_t kMinHeader3 = 540;  // through the trigger position
constexpr int64_t kSettingsBytes = 320; // through the sample rate's high half
constexpr int kDefaultHeightId = 0;
constexpr int32_t kSamplesPresent = 2;
constexpr int32_t kAcceptedW32 = 514;
// Just below 2^31, so any position in an accepted file fits the signed 32-bit offsets that the
// header stores.
constexpr int64_t kMaxSource = 0x7FFFFFF0;

struct Signature
{
    const char *text;
    int code;
};
// The codes rise with the version, one bit each, so the reader can test ranges: code >= 16 means
// 2.03 or later, code >= 32 means 3.00 or later. A new entry has to keep that order.
constexpr Signature kSignatures[] = {
    {"Mirel Instruments Co.  LAW 2.00", 2},   {"Mirel Instruments Co.  LAW 2.01", 4},
    {"Mirel Instruments Co.  LAW 2.02", 8},   {"Mirel Instruments Co.  LAW 2.03", 16},
    {"Mirel Instruments Co.  LAW 3.00", 32},  {"Mirel Instruments Co.  LAW 3.01", 64},
    {"Mirel Instruments Co.  LAW 3.02", 128},
};

// Reads a little-endian value at any byte offset, aligned or not. Nothing is bounds-checked here,
// so the caller must first have shown that the bytes lie inside the buffer.
template <typename T>
T Get(const uint8_t *p, int64_t at)
{
    return qFromLittleEndian<T>(p + at);
}

// Compares the length with the space left instead of adding it to the offset, so large values
// cannot overflow. In a file of 100 bytes, offset 90 takes length 10 but not 11, and offset 100
// still takes length 0.
bool Inside(int64_t offset, int64_t length, int64_t fileSize)
{
    return offset >= 0 && length >= 0 && offset <= fileSize && length <= fileSize - offset;
}

// The definition chunk inflates whole (every part to something); false refuses the file,
// fine tells whether it is taken (an ignored chunk is no refusal).
bool CheckDefinitionChunk(const uint8_t *file, int64_t size, int64_t offset, int32_t plainLength, int32_t length)
{
    if (!Inside(offset, length, size) || plainLength < 0)
        return false;
    const uint8_t *chunk = file + offset;
    if (length >= 5 && std::memcmp(chunk, "DFNT", 4) == 0) {
        // The parts begin at byte 5, each with an 8-byte head (plain length, packed length) before
        // its packed bytes. In a chunk of 20 bytes the first part may pack at most 20 - 5 - 8 = 7
        // bytes; with exactly 7 the next position is 20 and the walk ends.
        for (int64_t at = 5; at < length;) {
            if (at > length - 8)
                return false;
            const int32_t plain = Get<int32_t>(chunk, at), packed = Get<int32_t>(chunk, at + 4);
            if (plain < 0 || packed < 0 || packed > length - at - 8)
                return false;
            // A part that inflates to nothing makes the chunk ignored, not the file refused.
            InflateLawChunk(reinterpret_cast<const char *>(chunk + at + 8), packed, plain);
            // The packed length is not negative here, so each round moves on by at least 8 bytes
            // and the loop must end.
            at += 8 + int64_t(packed);
        }
        return true;
    }
    // Without the marker the whole chunk is inflated as one piece, and the outcome does not affect
    // the answer.
    InflateLawChunk(reinterpret_cast<const char *>(chunk), length, plainLength);
    return true;
}

} // namespace

// Only stores the request. Run() does the work, and only for mode 0 with flag 1; other values give
// kLawNotRun.
void WaveFileLoader::setFiles(int mode, const QString &source, int flag, const QString &target)
{
    m_iMode = mode;
    m_strSource = source;
    m_iFlag = flag;
    m_strTarget = target;
}

int32_t WaveFileLoader::Run()
{
    if (m_iMode != 0 || m_iFlag != 1)
        return m_iStatus = kLawNotRun;
    return ConvertLawFile();
}

// Sets the error text and the status together and returns the status, so a check can fail in one
// statement. The text is read as Latin-1.
int32_t WaveFileLoader::LawFail(int32_t status, const char *why)
{
    m_strError = QString::fromLatin1(why);
    return m_iStatus = status;
}

// QT_TRANSLATE_NOOP only marks the literals for the translation tools; the lambda looks them up
// when called, so the language in use at that moment counts.
QString WaveFileLoader::LawStatusText(int32_t status)
{
    auto translated = [](const char *text) { return QCoreApplication::translate("WaveFileLoader", text); };
    switch (status) {
    case kLawNotRun: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "No conversion was requested."));
    case kLawConverted: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file was converted."));
    case kLawCannotOpen: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file cannot be read, or the project cannot be written."));
    case kLawNotRead: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file is too large to be read."));
    case kLawEmpty: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file is empty."));
    case kLawRefused: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file is not a LAW file of version 2.00 to 3.02, or it is damaged."));
    case kLawNoSamples: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file's sample data hold no samples."));
    case kLawNoSampleData: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file stores no samples, or stores them in an unknown form."));
    case kLawPartial:
        return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "The waveform file's sample data are damaged; the samples before the damage were converted."));
    default: return translated(QT_TRANSLATE_NOOP("WaveFileLoader", "Unknown conversion status %1.")).arg(status);
    }
}

// Checks the header, settings, labels and sample block in turn, decodes the samples into capture
// lists and writes the project last. A refusal before that last step leaves the target as it was.
int32_t WaveFileLoader::ConvertLawFile()
{
    m_strError.clear();
    QFile source(m_strSource);
    if (!source.open(QIODevice::ReadOnly))
        return LawFail(kLawCannotOpen, "the waveform file cannot be opened");
    {
        // Only a probe: the project is written beside the target at the end.
        QSaveFile probe(m_strTarget);
        // QSaveFile writes to a temporary file and touches the target only on commit, so this
        // finds an unwritable target before the source is read and leaves an existing project
        // alone.
        if (!probe.open(QIODevice::WriteOnly))
            return LawFail(kLawCannotOpen, "the project cannot be written");
        probe.cancelWriting();
    }
    if (source.size() > kMaxSource)
        return LawFail(kLawNotRead, "the waveform file is too large");
    const QByteArray image = source.readAll();
    source.close();
    // readAll() also returns an empty array when reading fails, so a read error ends here too.
    if (image.isEmpty())
        return LawFail(kLawEmpty, "the waveform file is empty");
    // This pointer and the settings pointer below look into image, which must therefore stay alive
    // and unchanged until the end.
    const uint8_t *file = reinterpret_cast<const uint8_t *>(image.constData());
    const int64_t size = image.size();

    int code = 0;
    for (const Signature &sig : kSignatures)
        if (size >= kSignatureBytes && std::memcmp(file, sig.text, kSignatureBytes) == 0)
            code = sig.code;
    if (!code)
        return LawFail(kLawRefused, "the signature is not known");
    // Every fixed header offset read below relies on this check.
    if (size < (code >= 32 ? kMinHeader3 : kMinHeader2))
        return LawFail(kLawRefused, "the header is cut short");
    const int32_t settingsOffset = Get<int32_t>(file, 40), settingsSize = Get<int32_t>(file, 44);
    const int32_t expected = code == 2 ? 23904 : 67792;
    // Word 32 counts only when the settings block has the size expected for its version. A 2.00
    // file with 23904 bytes of settings passes with 514 and is refused with 515; with another size
    // the word is not looked at.
    if (settingsSize == expected && Get<int32_t>(file, 32) > kAcceptedW32)
        return LawFail(kLawRefused, "the header word 32 is refused");
    if (settingsSize < kSettingsBytes || !Inside(settingsOffset, settingsSize, size))
        return LawFail(kLawRefused, "the settings block lies outside the file");
    const uint8_t *settings = file + settingsOffset;

    uint8_t record[kSettingsRecordBytes];
    // Versions before 3.00 are converted to the later record layout, so the code below reads both
    // through the same rec offsets.
    if (code < 32)
        ConvertLawSettingsV2(settings, record);
    else
        std::memcpy(record, settings, kSettingsRecordBytes);

    // The rate is split: the low half lies at 296, the high half at 316. High 1 and low 0 give
    // 4294967296 Hz.
    const uint64_t rate = (uint64_t(Get<uint32_t>(settings, 316)) << 32) | Get<uint32_t>(settings, 296);
    // A rate of 0 has to be refused before the division for the trigger time below.
    if (rate == 0 || rate > 1000000000000ull)
        return LawFail(kLawRefused, "the sample rate is 0 or above 1 THz");
    const int s1 = Get<int32_t>(record, rec::kShiftS1), s2 = Get<int32_t>(record, rec::kShiftS2);
    if (s1 < 0 || s1 > kMaxScaleShift || s2 < 0 || s2 > kMaxScaleShift)
        return LawFail(kLawRefused, "a display scale shift lies outside 0 to 31");
    // The scale fits the primary screen's width, as the view will show it.
    const int width = desktop().screenGeometry(nullptr).width();
    const LawTiming timing = ConvertLawTiming(record, rate, width);
    int64_t trigger = timing.cursors.i64Position[19];
    if (code >= 32) {
        // Turns a sample position into picoseconds: at 100 MHz one sample lasts 1e12 / 1e8 =
        // 10000, so position 3 becomes 30000.
        const double t = 1e12 / double(rate) * double(Get<int64_t>(file, 532));
        // Converting a double outside the int64 range is undefined, so the value is clamped first;
        // 9.2e18 lies just below 2^63.
        trigger = t >= 9.2e18 ? INT64_MAX : t <= -9.2e18 ? INT64_MIN : int64_t(t);
    }

    const int32_t listOffset = Get<int32_t>(file, 48);
    int64_t blocks = -1;
    // Only version 3.02 has this second offset, stored relative to the list; -1 stands for none.
    // The sum is formed in 64 bits so that it cannot overflow.
    if (code == 128)
        blocks = int64_t(listOffset) + Get<int32_t>(file, 52);
    const QVariant height = EnvSettingValue(kDefaultHeightId);
    LawLabels labels;
    if (const char *why = ConvertLawChannelTable(file, size, listOffset, blocks, height.isValid() ? height.toInt() : 0,
                                                 labels))
        return LawFail(kLawRefused, why);

    const int32_t definitions = Get<int32_t>(file, 392);
    if (code >= 16) {
        const int32_t plain = Get<int32_t>(file, 328);
        // A plain length of 0 means there is no chunk, and its offset and length are then not
        // looked at.
        if (plain != 0 && !CheckDefinitionChunk(file, size, Get<int32_t>(file, 324), plain, Get<int32_t>(file, 332)))
            return LawFail(kLawRefused, "the definition chunk lies outside the file or its records outside it");
    }
    if (definitions < 0 || definitions > kMaxDefinitionRecords)
        return LawFail(kLawRefused, "the definition record count is refused");

    int32_t wordSize = Get<int32_t>(record, rec::kWordSize), wordBits = Get<int32_t>(record, rec::kWordBits),
            sampleBits = Get<int32_t>(record, rec::kSampleBits);
    // One missing width discards all three. Bit 0 of settings byte 272 then picks 32 for each when
    // set, or 64 when clear.
    if (wordSize == 0 || wordBits == 0 || sampleBits == 0)
        wordSize = wordBits = sampleBits = (settings[272] & 1) ? 32 : 64;
    const int32_t kind = Get<int32_t>(record, rec::kSampleKind);
    if (Get<int32_t>(record, rec::kDataState) != kSamplesPresent)
        return LawFail(kLawNoSampleData, "the file stores no samples");
    if (kind != 0 && (kind < 2 || kind > 5))
        return LawFail(kLawNoSampleData, "the samples are stored in an unknown form");
    // Only kind 0 uses these widths. 24 sample bits in a 32-bit word pass, 32 sample bits in a
    // 24-bit word do not.
    if (kind == 0 && (sampleBits < 1 || sampleBits > 64 || wordBits < sampleBits || wordBits > 64))
        return LawFail(kLawRefused, "the packed sample widths are refused");

    const int32_t sampleOffset = Get<int32_t>(file, 56), plainLength = Get<int32_t>(file, 60);
    if (!Inside(sampleOffset, 4, size) || plainLength < 0)
        return LawFail(kLawRefused, "the sample block lies outside the file");
    const int32_t packed = Get<int32_t>(file, sampleOffset);
    // The block starts with its own packed length: at offset 1000 with length 500 the data fill
    // bytes 1004 to 1503. A negative length is refused here as well.
    if (!Inside(int64_t(sampleOffset) + 4, packed, size))
        return LawFail(kLawRefused, "the sample data run past the end of the file");
    // Damaged data may still give some bytes with complete unset; those are decoded and written,
    // and the damage is reported at the end.
    const InflatedChunk chunk =
        InflateLawChunk(reinterpret_cast<const char *>(file + sampleOffset + 4), packed, plainLength);
    if (chunk.bytes.isEmpty())
        return LawFail(kLawNoSamples, "the sample data inflate to nothing");

    CaptureLists capture;
    PrepareLawLists(capture);
    switch (kind) {
    case 0: DecodeLawPackedSamples(capture, chunk.bytes, wordBits, sampleBits, 0, rate); break;
    case 2: DecodeLawRun36(capture, chunk.bytes, 0, rate); break;
    case 3: DecodeLawRun8(capture, chunk.bytes, 0, rate); break;
    case 4: DecodeLawRun32(capture, chunk.bytes, 0, rate); break;
    // Kind 5 is the only one left here, since the check above refused 1 and everything outside 0
    // to 5.
    default: DecodeLawRun16Pair(capture, chunk.bytes, 0, rate); break;
    }
    if (capture.EntryCount() == 0)
        return LawFail(kLawNoSamples, "the sample data hold no sample");
    capture.PrepareForRead();

    ConvertedProject project;
    // The project only points to labels and capture, so both must outlive the write below.
    project.labels = &labels.labels;
    project.decoders = &labels.decoders;
    project.capture = &capture;
    project.sampleRate = rate;
    project.cursors = timing.cursors;
    project.startTime = timing.startTime;
    project.timeScale = timing.timeScale;
    project.scaleIndex = timing.scaleIndex;
    project.triggerTime = trigger;
    project.definitionRecords = definitions;
    QString why;
    if (!WriteConvertedProject(m_strTarget, project, &why)) {
        // Keeps the writer's own reason, which LawFail would replace with a fixed text.
        m_strError = why;
        return m_iStatus = kLawCannotOpen;
    }
    // The project is already written at this point, so kLawPartial comes with a usable target,
    // unlike the other failures.
    if (!chunk.complete)
        return LawFail(kLawPartial, "the sample data are damaged; the samples before the damage were converted");
    return m_iStatus = kLawConverted;
}
