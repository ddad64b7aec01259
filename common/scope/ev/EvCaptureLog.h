#pragma once
// One record of the electrical-validation capture log as the replay reads it back. On disk (all
// numbers big-endian): 64-bit record total, 64-bit time stamp, 32-bit record type, 32-bit
// reserved word, the 32-bit lengths of the extra, settings and waveform blocks, 12 reserved
// bytes (48 header bytes in all), then the three blocks.

#include <QByteArray>

#include <cstdint>

class CtrlPanelParam;
class QIODevice;
class QString;
class VirtualEV;
struct WAVE_DATA;

// The operations live in the automation library, which writes the log; the program only reads.
class __attribute__((visibility("default"))) EVCaptureLog
{
public:
    static constexpr uint32_t MAGIC = 0x43525645;   // "CRVE" big-endian
    static constexpr uint32_t FORMAT_VERSION = 3;
    static constexpr uint32_t FILE_HEADER_BASE_BYTES = 32;
    static constexpr uint32_t RECORD_HEADER_BYTES = 48;
    // A header blob longer than this (64 MiB) marks a damaged header.
    static constexpr uint32_t kMaxHeaderBlobLength = 0x4000000;
    static constexpr int kRecordHeaderBytes = 48;
    // A block longer than this (256 MiB) marks a damaged record.
    static constexpr uint32_t kMaxBlockLength = 1u << 28;

    struct LoadedRecord
    {
        int64_t timeStamp = 0;
        uint32_t recordType = 0;
        uint32_t reserved = 0;  // stored as read
        QByteArray extra;       // empty when its length is 0
        QByteArray settings;    // serialised CtrlPanelParam
        QByteArray waveform;    // serialised WAVE_DATA
    };

    // Appends one record of the acquisition when the test's count has grown since the last one
    // (EV mode only, not while suppressed); the first append after the library loads starts a
    // new file. `testBlob`, when not empty, is the header's result blob.
    static void AppendIfEnabled(VirtualEV *test, const WAVE_DATA *waves, const CtrlPanelParam *settings,
                                const QString &folder, const QByteArray &testBlob);
    // True when the next append would begin the file (and write the header with its blob).
    static bool StartsNewLog(const QString &folder);
    // Temp/EVWorkFile.bin below the folder (trailing separators removed).
    static QString DefaultLogPath(const QString &folder);
    static void DeleteLogFile(const QString &folder);
    // The log keeps no file open between appends: this only takes and releases the lock.
    static void CloseLog();
    static void SetSuppressCapture(bool suppress);
    // False for a damaged header or another format (versions 2 and 3 are read; 2 has no
    // settings blob). Outputs may be null; nothing is stored on failure.
    static bool ReadFileHeader(QIODevice *device, uint32_t *version, uint32_t *reserved1, uint32_t *reserved2,
                               uint32_t *standardType, QByteArray *resultBlob, QByteArray *settingsBlob);
    static bool ReadNextRecord(QIODevice *device, LoadedRecord *record);
};
