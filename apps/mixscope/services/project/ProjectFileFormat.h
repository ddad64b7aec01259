#pragma once
// The project file (.MSW) that holds one analyser window: a 16-byte head (format word, magic,
// total length patched in after the file is closed), then through jXDataStream the type text,
// the file kind, the window record (window type, serial numbers, protocol id, device word, model
// id, program version, device count) and the window's own section.
//
// These are the pure parts: writing and reading the head and window record, the length patch,
// the names the file commands make. The window-bound operations build on them.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class QFileDevice;
class jXDataStream;

namespace ProjectFile {

constexpr uint32_t kVersion = 12;          // the version this program writes
constexpr uint32_t kPlainBody = 0x8000;    // format-word bit: body written without compression
constexpr uint32_t kMagic = 0x16118B03u;
constexpr int32_t kProjectKind = 19;       // file kind of the main window's projects
constexpr int kLengthOffset = 8;
constexpr int kHeadBytes = 16;
constexpr int kMaxDevices = 8;             // serial numbers a window holds
constexpr int32_t kDefaultProtocol = 2730; // the logic analyser's protocol id
constexpr int32_t kNoProgramVersionProtocol = 2000;

constexpr int kWindowLogicAnalyser = 1;
constexpr int kWindowProtocolAnalyser = 2;

// What the main window writes before a window's section, and what it reads back.
struct WindowRecord
{
    int32_t winType = kWindowLogicAnalyser;
    QString serials[kMaxDevices];   // the first devCount are stored
    int32_t protocolId = kDefaultProtocol;
    int32_t devWord = 0;
    int32_t modelId = 0;
    uint32_t progVersion = 0;
    int32_t devCount = 1;
};

// What readHeader learned besides the window record.
struct HeaderInfo
{
    uint32_t version = 0;     // format word without bit 15
    bool plainBody = false;
    bool waveOnly = false;    // the window record is not the main window's
    WindowRecord record;
};

// Why a head was refused (ReadRefusal::None when it was read).
enum class ReadRefusal {
    None,
    Truncated,        // the stream ended or a value was malformed
    Version,          // above the newest version
    Magic,
    Length,           // recorded length beyond the file's size
    TypeText,
    WaveOnly,         // waveform-only where it is not accepted
    WindowType,
    DeviceCount,      // above 8 or below 1
};

// The program version packed one byte per dot-separated number ("1.9.76" -> 0x0001094C).
uint32_t programVersionNumber(const QString &versionText);
uint32_t programVersionNumber();

// base + "_" + n padded to the digits of total; base alone for n = 0.
QString numberedFileName(const QString &base, unsigned int n, int total);

// A logger part of full size, after which the conversion goes on with the next part: the
// logging part size (3000 MiB) or the part size of a repaired log (3,000,000,000 bytes).
constexpr bool isFullLoggerPart(int64_t bytes)
{
    return bytes >= 3000000000LL;
}

// Writes offsets 0-15 (length 0), switches the stream's compress mode, writes the type text and
// the window record. The record's device count is cut to 1..8.
void writeHeader(jXDataStream &stream, const WindowRecord &record, bool compress);

// Reads offsets 0-15, the type text, the file kind and the window type (into info.record); the
// start page's kind check stops there.
ReadRefusal readHead(jXDataStream &stream, qint64 fileSize, const QString &fileName, HeaderInfo &info);

// Reads offsets 0-15 and the window record. fileSize bounds the recorded length; fileName
// decides waveform-only files before version 8; hasFirmware(id) says whether the run time knows
// a protocol id (ids of files before version 9 without firmware become 2730; null: all known).
// A logic-analyser record of a waveform-only file is read only when acceptWaveOnly is set.
ReadRefusal readHeader(jXDataStream &stream, qint64 fileSize, const QString &fileName, bool acceptWaveOnly,
                       const std::function<bool(int32_t)> &hasFirmware, HeaderInfo &info);

// Versions 3 and 4 hold the window section as one compressed byte array (qCompress form).
inline bool sectionIsPacked(uint32_t version) { return version == 3 || version == 4; }
// Inflates such an array; false when it does not inflate or claims more than zlib can give
// from its bytes (nothing that large is allocated).
bool unpackSection(const QByteArray &packed, QByteArray &section);

// Writes the device's size little-endian at offset 8 and leaves the position at the end. The
// device must be open for writing; true when the 8 bytes were written.
bool writeFileLength(QFileDevice &file);
// The same on a closed file, opened without truncation.
bool writeFileLength(const QString &path);

// True when the file starts as the program's projects do (format word, then the magic number):
// the protocol analyser's logger parts are projects whatever their extension says.
bool hasProjectHead(const QString &path);

// The auto-save name: folder + "ZUV_yyyyMMdd_HHmmss_<seq>.MSW"; when that exists (exists(name)),
// "_1", "_2" ... before ".MSW" until a free name is found.
QString autoSaveFileName(const QString &folder, int year, int month, int day, int hour, int minute, int second,
                         int seq, const std::function<bool(const QString &)> &exists);

} // namespace ProjectFile
