/*
 * Gathers labels and 64-bit sample words from a reader and hands them to a project writer. A
 * conversion begins with startConversion, adds its labels, then passes rows through takeRow, which
 * holds each word back until the next row tells where it ends. finishDigital fills the result
 * fields and calls finishConversion, which turns those row ends into start times in picoseconds,
 * or passes the lists on as they are when the unit is 0.
 */
#include "apps/mixscope/files/import/ImportEngine.h"

#include "core/settings/EnvProperties.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Indexed by a label's first bit modulo 12, so a bus starting at bit 16 uses entry 4, colour 5.
constexpr uint32_t kColourByBit[12] = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};

// The shared writer is empty until setDefaultProjectWriter runs; an engine built before that
// copies the empty one, and writeProject then fails.
ConvertedProjectWriter &defaultWriter()
{
    static ConvertedProjectWriter writer;
    return writer;
}

// The name in the record's 31 bytes, cut at a whole character.
void storeName(CHINFO &label, const QString &name)
{
    QByteArray bytes = name.left(31).toUtf8();
    // Each pass steps back over continuation bytes to a lead byte and cuts there: 16 two-byte
    // characters make 32 bytes and are cut to 30.
    while (bytes.size() > 31) {
        int cut = bytes.size() - 1;
        while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    std::memset(label.szName, 0, sizeof label.szName);
    std::memcpy(label.szName, bytes.constData(), size_t(bytes.size()));
}

} // namespace

ImportEngine::ImportEngine()
    : m_writer(defaultWriter())
{
    lists.UseRamLists();
    // finishConversion copies eight bytes out of each sample, so the lists must stay 64 bits wide.
    lists.SetChannelBits(64);
}

void ImportEngine::setDefaultProjectWriter(ConvertedProjectWriter writer)
{
    defaultWriter() = std::move(writer);
}

void ImportEngine::startConversion()
{
    // Only the labels in use are reset, so labelCount has to be cleared after this loop.
    for (int i = 0; i < labelCount; ++i)
        labels[i] = CHINFO();
    labelCount = 0;
    lists.Clear();
    runningTime = 0;
    keptSamples = -1;
    lastError.clear();
    m_unitPs = 0;
    m_previousWord = 0;
    m_havePrevious = false;
    m_rows = 0;
}

void ImportEngine::addChannelLabel(const QString &name, int width, int firstBit)
{
    // A full table drops the label silently; addAnalogLabel notices this by the unchanged count.
    if (labelCount >= kMaxLabels || width < 0)
        return;
    CHINFO &label = labels[labelCount];
    label = CHINFO();
    storeName(label, name);
    std::vector<int32_t> channels(static_cast<size_t>(width));
    for (int i = 0; i < width; ++i)
        channels[size_t(i)] = firstBit + i;
    label.SetChannels(channels.data(), width);
    label.iType = firstBit >= kScopeChannelBase ? kLabelScope
                : firstBit >= kExtScopeChannelBase ? kLabelExtScope
                : width > 1 ? kLabelGroup : kLabelSignal;
    label.uiColor = kColourByBit[unsigned(firstBit) % 12];
    label.iHeight = EnvSettingValue(0).toInt();
    ++labelCount;
}

void ImportEngine::addAnalogLabel(const QString &name, int width, int firstBit, int64_t scaleMicrovolts)
{
    const int32_t before = labelCount;
    addChannelLabel(name, width, firstBit);
    if (labelCount == before)
        return;
    CHINFO &label = labels[labelCount - 1];
    std::vector<int32_t> channels(static_cast<size_t>(width));
    // Channels run from the highest bit down, the reverse of addChannelLabel: width 4 from bit 8
    // gives 11, 10, 9, 8.
    for (int i = 0; i < width; ++i)
        channels[size_t(i)] = firstBit + width - 1 - i;
    label.SetChannels(channels.data(), width);
    label.iType = kLabelExtScope;
    label.i64VoltDiv = scaleMicrovolts;
}

void ImportEngine::appendSample(uint64_t delta, uint64_t word)
{
    if (lists.EntryCount() == 0)
        runningTime = delta;
    else
        runningTime += delta;
    // The running time has already advanced, so a sample that is not stored still shifts those
    // after it.
    if (CaptureLists::Follows(lists.m_i64LastTimeStamp, runningTime)) {
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = uint8_t(word >> (8 * i));
        lists.AppendEntry(runningTime, bytes);
    }
}

// Binary and hexadecimal stop at the first other character and give 0 when there is no digit.
// Longer text keeps its low 32 bits: hexadecimal 123456789 gives 0x23456789.
uint32_t ImportEngine::parseCellValue(const char *text, int radix)
{
    uint32_t value = 0;
    if (radix == 0) {
        for (; *text == '0' || *text == '1'; ++text)
            value = (value << 1) | uint32_t(*text - '0');
        return value;
    }
    if (radix == 1) {
        for (;; ++text) {
            const char c = *text;
            uint32_t digit;
            if (c >= '0' && c <= '9')
                digit = uint32_t(c - '0');
            else if (c >= 'A' && c <= 'F')
                digit = uint32_t(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                digit = uint32_t(c - 'a' + 10);
            else
                return value;
            value = (value << 4) | digit;
        }
    }
    // strtol's 32-bit value: out-of-range text saturates as it would there.
    errno = 0;
    long long v = std::strtoll(text, nullptr, 10);
    // Decimal 3000000000 becomes 2147483647, while -1 comes back as 0xFFFFFFFF.
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN)
        v = INT32_MIN;
    return uint32_t(int32_t(v));
}

bool ImportEngine::failDigital()
{
    converted = 0;
    return false;
}

// Steps 0, 12, 5 store the first word at 12 and the second at 17. The last row's word is never
// stored, because no later row ends it.
void ImportEngine::takeRow(uint64_t step, uint64_t word, bool storeAtZero)
{
    if (m_havePrevious && (step != 0 || storeAtZero))
        appendSample(step, m_previousWord);
    m_previousWord = word;
    m_havePrevious = true;
    ++m_rows;
}

bool ImportEngine::finishDigital(const QString &output, int32_t channels, int64_t trigger, double unitPs)
{
    // A single row stores nothing and is refused here, which also guarantees finishConversion at
    // least one entry.
    if (lists.EntryCount() == 0 || m_rows == 0)
        return failDigital();
    channelCount = channels;
    captureTrigger = trigger;
    rowCount = m_rows;
    m_unitPs = unitPs;
    if (!finishConversion(output))
        return failDigital();
    converted = 1;
    return true;
}

bool ImportEngine::finishConversion(const QString &outputPath)
{
    if (m_unitPs <= 0)
        return writeProject(outputPath, lists);

    // The engine holds (where row k ends, word of row k); the project holds start times:
    // row 0 at 0, row k + 1 where row k ended, and an end mark where the last stored row ends.
    // Rows of equal words merge into one entry.
    CaptureLists project;
    project.UseRamLists();
    project.SetChannelBits(64);
    const uint64_t n = lists.EntryCount();
    uint64_t lastWord = 0;
    for (uint64_t i = 0; i < n; ++i) {
        // Scaling the absolute time keeps rounding errors from adding up over the rows.
        const uint64_t start = i == 0 ? 0 : uint64_t(std::llround(double(lists.TimeStamp(i - 1)) * m_unitPs));
        uint64_t word;
        std::memcpy(&word, lists.Sample(i), 8);
        // The test on i keeps a first row whose word is 0, which equals the initial lastWord.
        if (i != 0 && word == lastWord)
            continue;
        project.AppendEntry(start, lists.Sample(i));
        lastWord = word;
    }
    const uint64_t end = uint64_t(std::llround(double(lists.TimeStamp(n - 1)) * m_unitPs));
    uint8_t bytes[8];
    std::memcpy(bytes, &lastWord, 8);
    // The end mark repeats the last word, so it adds duration without a signal change.
    project.AppendEntry(end, bytes);
    return writeProject(outputPath, project);
}

bool ImportEngine::writeProject(const QString &output, const CaptureLists &projectLists)
{
    if (!m_writer) {
        lastError = QStringLiteral("no project writer");
        return false;
    }
    if (projectLists.HasFailed()) {
        lastError = QStringLiteral("out of memory");
        return false;
    }
    // The capture only points at the labels and lists, and the lists may be finishConversion's
    // local ones.
    ConvertedCapture capture;
    capture.labels = labels;
    capture.labelCount = labelCount;
    capture.lists = &projectLists;
    capture.sampleRate = sampleRate;
    capture.trigger = captureTrigger;
    capture.rowCount = rowCount;
    capture.channelCount = channelCount;
    if (!m_writer(capture, output)) {
        lastError = QStringLiteral("the project file could not be written");
        return false;
    }
    return true;
}
