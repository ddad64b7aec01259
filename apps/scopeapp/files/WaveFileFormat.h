// The pieces of the waveform file (.MOW) that more than the file jobs read: the header, a
// window's settings record and the optional waveform. The reference-channel store reads a
// file's first window through them; the jobs write and read the whole file.
//
// The file is a plain jXDataStream (Qt data stream, big-endian) except the size field at
// offset 8, which the writer patches with the file's size in little-endian order.
#pragma once

#include "common/scope/CtrlPanelParam.h"

#include <QString>

#include <cstdint>
#include <memory>

class jXDataStream;
struct WAVE_DATA;

namespace wavefile {

constexpr int32_t kFormatVersion = 22;
constexpr uint32_t kMagic = 0x16178B13;
constexpr uint32_t kAnalyserMagic = 0x16118B03; // the analyser program's project files
constexpr int kSizeFieldOffset = 8;
constexpr uint32_t kDeviceParamId = 4100;       // stored per instrument, not read back
constexpr const char *kProgramVersion = "1.9.76";
constexpr uint32_t kMarkBlockTag = 0x4D464C47;  // "MFLG"

// Result codes of the file jobs.
enum FileCode : int {
    kFileOk = 0,
    kFileInvalid = 256,       // not a waveform file of this program
    kFileOfAnalyser = 257,    // saved by the analyser program
    kFileNewerVersion = 258,  // saved by a newer version
    kFileCorrupt = 259,       // size mismatch, bad identification or section
    kFileTooManyWindows = 260,
    kFileMissing = 261,       // missing or not openable
    kFileNoWindow = 262,      // no waveform window
};

// What the header says about the instruments that took the data.
class WaveHeaderSource
{
public:
    virtual ~WaveHeaderSource() = default;
    virtual int headerDeviceCount() const = 0;
    // The serial number of instrument i; "N/A" when the host knows fewer than the count.
    virtual QString headerDeviceSerial(int device) const = 0;
    // Numbered parameter 4100 of instrument i; 0 when it cannot be read.
    virtual int64_t headerDeviceParam(int device) const = 0;
};

// "1.9.76" -> 0x0001094C: one byte per dotted part, the first the most significant.
int32_t SoftwareVersionCode(const QString &version);

// Writes the header with the size field 0; true.
bool WriteWaveFileHeader(const WaveHeaderSource &source, jXDataStream &stream);
// 0 for a valid header, else 257, 256, 258 or 259 (tested in that order). The version goes
// to *version as soon as magic and version passed. An empty path skips the size check.
int ReadWaveFileHeader(jXDataStream &stream, const QString &path, int *version = nullptr);

// Overwrites the size field of a complete file (open read-write) with `size`, little-endian.
bool PatchFileSize(int fd, int64_t size);

// A fresh default record loaded from the stored settings bytes; the reserved array and the
// trigger pairs are read and dropped (stopping once the settings were refused). *ok tells
// whether the settings bytes were taken.
void ReadWindowSettingsRecord(CtrlPanelParam &param, jXDataStream &stream, bool *ok);

// Reads past `count` window settings records (the windows after the first), stopping at the
// end of the stream.
void SkipWindowSettingsRecords(jXDataStream &stream, int count);

// A presence flag, then the whole waveform (or only its description); null for a clear flag
// or a waveform that does not read.
std::unique_ptr<WAVE_DATA> ReadOptionalWaveData(jXDataStream &stream);
std::unique_ptr<WAVE_DATA> ReadOptionalWaveDescription(jXDataStream &stream);

// The identification texts of the project files, spelled as the files spell them.
constexpr const char *kEvProjectText = "Mirel Eletrical Validation Project";
constexpr const char *kPowerSeqProjectText = "Mirel Power on Timing Sequence Test Project";

// Project files of EV and power-sequence runs begin with their identification text.
bool IsEVProjectFile(const QString &path);
bool IsPowerSeqProjectFile(const QString &path);

} // namespace wavefile
