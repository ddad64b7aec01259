#pragma once
// The decoder plug-ins found in the plug-in folder: three parallel process-wide lists (display
// name, decoder name, library path), ordered by display name, rebuilt by each scan. A cache file
// in the working folder keeps each library's names by size and time, so that a scan of an
// unchanged folder loads no library. User-interface thread only.

#include "common/plugin/PluginContract.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class EnvSettingsFile;

// One cache section of "DecodeEnv.kzr" (80 bytes, written as hex bytes).
#pragma pack(push, 1)
struct DecodeEnvRecord {
    int64_t i64Size;        // 0: library size in bytes
    char szDecodeName[32];  // 8: decoder name, NUL-terminated
    char szDisplayName[32]; // 40: display name, NUL-terminated
    int64_t i64Time;        // 72: last-modified time, ms since 1970 UTC
};
#pragma pack(pop)
static_assert(sizeof(DecodeEnvRecord) == 80);

// Names are stored as UTF-8, cut at a character boundary within this many bytes.
constexpr int kDecodeEnvNameBytes = 31;

// One scan's three parallel lists (display name, decoder name, library path).
struct DecoderList {
    QStringList display;
    QStringList decode;
    QStringList paths;
};

// The scan both programs make: every "*.so" of DecoderPluginFolder() that describes itself, with
// the names cached in cachePath (rewritten whole), "Nand Flash" renamed and the lists ordered by
// display name (stable, so equal display names keep their scan order). An empty cachePath scans
// nothing.
DecoderList ScanDecoderFolder(EnvSettingsFile &cache, const QString &cachePath);
void CheckDecoderValid(DecoderList &list);
void ReOrderByDecodeName(DecoderList &list);
// Index of the first decoder name equal to name without regard to case, else of the first such
// display name, else -1.
int FindDecoderIndex(const DecoderList &list, const QString &name);
// Library of the first decoder name equal to name, else of the first such display name (both
// exact), else empty.
QString FindDecoderPath(const DecoderList &list, const QString &name);

const QStringList &DisplayNames();
const QStringList &DecodeNames();
const QStringList &DllPaths();

// The plug-in folder a scan reads: the current directory's "plugin/x64/" when it exists, else
// the one beside the program's bin/ folder. Ends with "/".
QString DecoderPluginFolder();

void ScanAllDecodeDLL(EnvSettingsFile &cache);
QString ReadDecodeNameFromDLL(const QString &path);
QString ReadDisplayNameFromDLL(const QString &path);
void CheckDecoderValid();
void ReOrderByDecodeName();
int GetDecodeIndexFromDecodeName(const QString &name);
QString GetDLLNameFromDecodeName(const QString &name);
QString GetDisplayNameFromDecodeName(const QString &name);
uint32_t ReadInputCountFromDLL(const QString &path);
bool GetDecodeQuickSet(const QString &name, DECODE_QUICKSET *quick);
// The quick set-up of the decoder `name` from its library at path: "SDIO" without a library, else
// the library's GetQuickSetInfo, else its input count with 1600 mV.
bool GetDecodeQuickSetFrom(const QString &name, const QString &path, DECODE_QUICKSET *quick);

// The UTF-8 bytes of text cut at a character boundary within maxBytes.
QByteArray Utf8Cut(const QString &text, int maxBytes);
