#pragma once
// The import engine: receives what the readers of foreign files (other makers' analyser
// exports, digital text files, oscilloscope text files) read, as labels and one pair of capture
// lists, and hands the result to the project writer. Each reader is a member defined in a file
// of its own (AgilentCsvReader.cpp, ...). The engine keeps the result of the last conversion.

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/import/ConvertedCapture.h"
#include "apps/mixscope/files/import/ImportChannelSetting.h"
#include "common/labels/CHINFO.h"

#include <QString>

#include <cstdint>

class ImportEngine
{
public:
    static constexpr int kMaxLabels = 200;
    // Column tables of the digital readers; files with more columns are refused.
    static constexpr int kMaxColumns = 128;
    // Sample words of the analog conversion.
    static constexpr int64_t kSampleWords = 16000000;

    ImportEngine();
    ImportEngine(const ImportEngine &) = delete;
    ImportEngine &operator=(const ImportEngine &) = delete;

    // Digital readers; each returns true when it left the project file at output.
    bool convertAgilentCsv(const QString &source, const QString &output);
    bool convertTektronixTla(const QString &source, const QString &output);
    bool convertOtherText(const QString &source, const QString &output);
    bool convertLaText(const QString &source, const QString &output, const ImportChannelSetting &setting);
    // Up to twelve analog files (slots with a source file) into one digital capture.
    bool convertDsoChannels(const QString &output, const ImportChannelSetting *sources, int count);

    void addChannelLabel(const QString &name, int width, int firstBit);
    void addAnalogLabel(const QString &name, int width, int firstBit, int64_t scaleMicrovolts);
    // Advances the running time by delta and stores (running time, word) when it lies past the
    // last stored time stamp.
    void appendSample(uint64_t delta, uint64_t word);
    // One data cell: radix 0 binary, 1 hexadecimal, else decimal (as strtol, 32-bit).
    static uint32_t parseCellValue(const char *text, int radix);

    // Hands the filled engine to the writer, with the lists in the project's form.
    bool finishConversion(const QString &outputPath);

    // The writer this engine uses; engines take the default one when they are built.
    void setProjectWriter(ConvertedProjectWriter writer) { m_writer = std::move(writer); }
    static void setDefaultProjectWriter(ConvertedProjectWriter writer);

    // Sample words of the analog conversion (tests lower it to reach the end of the array).
    void setSampleWordLimit(int64_t words) { m_sampleWordLimit = words; }

    int32_t converted = 0;        // 1 after a digital conversion that succeeded
    int32_t channelCount = 0;     // channel bits produced (128 after an analog conversion)
    int64_t captureTrigger = 0;   // trigger row, or the common trigger offset in output samples
    int64_t rowCount = 0;         // data rows read, or output samples
    CHINFO labels[kMaxLabels];
    int32_t labelCount = 0;
    double sampleRate = 0;        // Hz
    uint64_t runningTime = 0;     // time stamp of the last sample appended, in the reader's unit
    char fieldSeparator = ',';    // LA text
    int32_t timeColumn = -1;      // LA text: from 0, -1 none
    int64_t rowStep = 0;          // LA text without time column: ps per row
    int32_t nameRow = 1;          // LA text: line of the names, from 1
    CaptureLists lists;           // time stamps in the reader's unit, 64-bit words
    int32_t commonTriggerOffset = 0;
    // Analog conversion cut at the end of the sample words: the output samples kept; -1 when
    // the whole of every file was converted.
    int64_t keptSamples = -1;
    QString lastError;            // why the last conversion failed, for the log

private:
    void startConversion();
    bool failDigital();
    // A digital reader's row: stores the previous row's word where it ends (step units after
    // it began; a step of 0 stores nothing unless storeAtZero), then this row's word becomes
    // the previous one.
    void takeRow(uint64_t step, uint64_t word, bool storeAtZero = false);
    // The end of a digital reader: false (converted 0) when no sample was stored; otherwise
    // the result fields, and the project in unitPs picoseconds per time unit.
    bool finishDigital(const QString &output, int32_t channels, int64_t trigger, double unitPs);
    bool writeProject(const QString &output, const CaptureLists &projectLists);

    // Picoseconds per time unit of a digital reader, whose lists hold where each row ends;
    // 0 when the lists hold start times in ps already (the analog conversion).
    double m_unitPs = 0;
    uint64_t m_previousWord = 0;   // word of the previous row of a digital reader
    bool m_havePrevious = false;   // a row has been read
    int64_t m_rows = 0;            // rows read
    ConvertedProjectWriter m_writer;
    int64_t m_sampleWordLimit = kSampleWords;
};
