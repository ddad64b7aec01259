#pragma once
// One record of the electrical-validation capture log as the replay reads it back. On disk (all
// numbers big-endian): 64-bit record total, 64-bit time stamp, 32-bit record type, 32-bit
// reserved word, the 32-bit lengths of the extra, settings and waveform blocks, 12 reserved
// bytes (48 header bytes in all), then the three blocks.

#include <QByteArray>

#include <cstdint>

class EVCaptureLog
{
public:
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
};
