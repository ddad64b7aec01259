/*
 * Finds the decoder plug-ins by asking the libraries in the plug-in folder for their names, and
 * answers lookups by name from the lists this gives. ScanAllDecodeDLL fills g_list, which the
 * accessors and the functions without a list or path argument share. GetDecodeIndexFromDecodeName
 * scans when g_list is empty, while GetDLLNameFromDecodeName searches it as it stands. The three
 * lists of a DecoderList are matched by index, so their entries must be added and moved together.
 */
#include "core/decode/DecoderCatalogue.h"

#include "common/plugin/PluginExports.h"
#include "core/decode/PluginLibrary.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "platform/os/ModulePath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Replaced whole by ScanAllDecodeDLL, so an index taken before a scan may belong to another
// decoder after it.
DecoderList g_list;

const QString kPluginSubFolder = QStringLiteral("/plugin/x64/");

QString textOf(const char *bytes, size_t capacity)
{
    // The length is bounded by the field, since a name that fills it completely has no NUL.
    return QString::fromUtf8(bytes, int(strnlen(bytes, capacity)));
}

void putName(char (&field)[32], const QString &name)
{
    // At most 31 bytes go into a field of 32 zeros, so the stored name ends with a NUL.
    const QByteArray bytes = Utf8Cut(name, kDecodeEnvNameBytes);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// The folder base: the current directory, or the folder that holds the program's bin/.
QString pluginBase()
{
    const QString current = QDir::currentPath();
    if (QFileInfo(current + kPluginSubFolder).isDir())
        return current;
    // With the program in /opt/app/bin the base becomes /opt/app, and the plug-ins are looked for
    // in /opt/app/plugin/x64/.
    const QString program = QString::fromStdString(jxos::ProgramFolder());
    return QFileInfo(program).absolutePath();
}

} // namespace

QByteArray Utf8Cut(const QString &text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    // Here the text is longer than maxBytes, so bytes[cut] exists. For "aé" (61 C3 A9) and a limit
    // of 2, byte 2 is the continuation A9, cut moves to 1, where C3 starts a character, and "a" is
    // returned.
    int cut = maxBytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return bytes.left(cut);
}

const QStringList &DisplayNames() { return g_list.display; }
const QStringList &DecodeNames() { return g_list.decode; }
const QStringList &DllPaths() { return g_list.paths; }

QString DecoderPluginFolder()
{
    return pluginBase() + kPluginSubFolder;
}

QString ReadDecodeNameFromDLL(const QString &path)
{
    PluginLibrary lib(path);
    auto info = lib.Bind<PFN_GetPluginInfo>(PluginExportName::GetPluginInfo);
    if (!info)
        return QString();
    _JXPLUGIN record;
    std::memset(&record, 0, sizeof record);
    // The identity word is in place before the call because the library reads and fills the same
    // record.
    record.u64Identity = kJxHostIdentityWord;
    // Just the low byte of the result decides: 0x100 counts as a refusal, 0x101 as success.
    if (!(info(&record) & 0xFF))
        return QString();
    return textOf(record.szName, sizeof record.szName);
}

QString ReadDisplayNameFromDLL(const QString &path)
{
    PluginLibrary lib(path);
    auto display = lib.Bind<PFN_GetDisplayName>(PluginExportName::GetDisplayName);
    if (!display)
        return QString();
    char text[80] = {};
    if (!(display(text) & 0xFF))
        return QString();
    return textOf(text, sizeof text);
}

// Takes each library's names from the cache where its entry still holds and loads the library
// otherwise. The records are collected during the loop and written back after it, when the old
// cache contents are no longer needed.
DecoderList ScanDecoderFolder(EnvSettingsFile &cache, const QString &cachePath)
{
    DecoderList list;
    if (cachePath.isEmpty())
        return list;
    cache.preparePath(cachePath, 0);

    const QString base = pluginBase();
    const QDir folder(base + kPluginSubFolder);
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.so")},
                                                     QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    std::vector<std::pair<QString, DecodeEnvRecord>> sections;
    for (const QFileInfo &file : files) {
        const QString path = base + kPluginSubFolder + file.fileName();
        const QString key = kPluginSubFolder + file.fileName();
        const int64_t time = file.lastModified().toMSecsSinceEpoch();
        QFile probe(path);
        // A file that cannot be opened is left out of both the lists and the new cache.
        if (!probe.open(QIODevice::ReadOnly))
            continue;
        const int64_t size = probe.size();
        probe.close();

        DecodeEnvRecord record;
        std::memset(&record, 0, sizeof record);
        // Size and time must both match: a library rebuilt to the same size has a new time and is
        // asked again. A record with an empty name is not accepted either.
        const bool cached = cache.readBytes(key, &record, sizeof record) == 0 && record.i64Size == size &&
                            record.i64Time == time && record.szDecodeName[0] && record.szDisplayName[0];
        if (!cached) {
            const QString decodeName = ReadDecodeNameFromDLL(path);
            if (decodeName.isEmpty())
                continue;
            // A library without a display name is shown under its decoder name.
            QString displayName = ReadDisplayNameFromDLL(path);
            if (displayName.isEmpty())
                displayName = decodeName;
            std::memset(&record, 0, sizeof record);
            putName(record.szDecodeName, decodeName);
            putName(record.szDisplayName, displayName);
            record.i64Size = size;
            record.i64Time = time;
        }
        // A name cut to nothing (its first character alone is too long) has no record.
        if (!record.szDecodeName[0] || !record.szDisplayName[0])
            continue;
        // The record is kept as the library gave it. CheckDecoderValid changes only the lists, so
        // the renaming is repeated on every scan, cached or not.
        sections.emplace_back(key, record);
        list.display << textOf(record.szDisplayName, sizeof record.szDisplayName);
        list.decode << textOf(record.szDecodeName, sizeof record.szDecodeName);
        list.paths << path;
    }
    CheckDecoderValid(list);
    ReOrderByDecodeName(list);

    // Emptying the file first drops the entries of libraries that have left the folder.
    QFile truncate(cachePath);
    if (truncate.open(QIODevice::WriteOnly | QIODevice::Truncate))
        truncate.close();
    for (const auto &section : sections)
        cache.writeBytes(section.first, &section.second, sizeof section.second);
    return list;
}

void ScanAllDecodeDLL(EnvSettingsFile &cache)
{
    const QString working = WorkingFolder();
    // Without a working folder the path is empty and the scan returns at once, which also empties
    // g_list.
    g_list = ScanDecoderFolder(cache, working.isEmpty() ? QString() : working + QStringLiteral("DecodeEnv.kzr"));
}

// Renames exact matches among the decoder names; display names stay as they are.
void CheckDecoderValid(DecoderList &list)
{
    for (int i = list.decode.size() - 1; i >= 0; --i)
        if (list.decode[i] == QLatin1String("Nand Flash"))
            list.decode[i] = QStringLiteral("NAND Flash");
}

void ReOrderByDecodeName(DecoderList &list)
{
    // Sorts indices rather than names, so that one permutation can be applied to all three lists.
    // Display names "SPI", "I2C" give the order 1, 0, and names and paths follow it.
    std::vector<int> order(size_t(list.display.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](int a, int b) {
        return list.display[a].compare(list.display[b], Qt::CaseInsensitive) < 0;
    });
    DecoderList sorted;
    for (int i : order) {
        sorted.display << list.display[i];
        sorted.decode << list.decode[i];
        sorted.paths << list.paths[i];
    }
    list = sorted;
}

void CheckDecoderValid() { CheckDecoderValid(g_list); }
void ReOrderByDecodeName() { ReOrderByDecodeName(g_list); }

// All decoder names are tried before any display name, so a decoder name at index 5 wins over an
// equal display name at index 2.
int FindDecoderIndex(const DecoderList &list, const QString &name)
{
    for (int i = 0; i < list.decode.size(); ++i)
        if (list.decode[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < list.display.size(); ++i)
        if (list.display[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString FindDecoderPath(const DecoderList &list, const QString &name)
{
    int at = list.decode.indexOf(name);
    if (at < 0)
        at = list.display.indexOf(name);
    return at < 0 ? QString() : list.paths[at];
}

int GetDecodeIndexFromDecodeName(const QString &name)
{
    // While scans find no decoder the list stays empty, and each call scans again.
    if (g_list.decode.isEmpty()) {
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
    }
    return FindDecoderIndex(g_list, name);
}

QString GetDLLNameFromDecodeName(const QString &name)
{
    return FindDecoderPath(g_list, name);
}

QString GetDisplayNameFromDecodeName(const QString &name)
{
    const int at = GetDecodeIndexFromDecodeName(name);
    return at < 0 ? QString() : g_list.display[at];
}

uint32_t ReadInputCountFromDLL(const QString &path)
{
    PluginLibrary lib(path);
    auto info = lib.Bind<PFN_GetPluginInfo>(PluginExportName::GetPluginInfo);
    if (!info)
        return 0;
    _JXPLUGIN record;
    // The result of the call is not looked at; a library that leaves the zeroed record alone
    // counts as having 0 inputs.
    std::memset(&record, 0, sizeof record);
    info(&record);
    return record.dwInputs;
}

bool GetDecodeQuickSet(const QString &name, DECODE_QUICKSET *quick)
{
    return GetDecodeQuickSetFrom(name, GetDLLNameFromDecodeName(name), quick);
}

bool GetDecodeQuickSetFrom(const QString &name, const QString &path, DECODE_QUICKSET *quick)
{
    if (!quick)
        return false;
    // Answered before the path is used, so this decoder needs no library file.
    if (name.compare(QLatin1String("SDIO"), Qt::CaseInsensitive) == 0) {
        quick->dwChannels = 6;
        quick->dwThreshold = 800;
        quick->u64SampleRate = 0;
        return true;
    }
    PluginLibrary lib(path);
    if (!lib.IsLoaded())
        return false;
    if (auto get = lib.Bind<PFN_GetQuickSetInfo>(PluginExportName::GetQuickSetInfo)) {
        quick->iRailCount = 0;
        // dwChannels carries the request into the call, so it has to be set before the library
        // sees the record.
        quick->dwChannels = kQuickSetExtendedRequest;
        get(quick);
        return true;
    }
    if (auto info = lib.Bind<PFN_GetPluginInfo>(PluginExportName::GetPluginInfo)) {
        _JXPLUGIN record;
        std::memset(&record, 0, sizeof record);
        info(&record);
        // Three fields are written here, as for SDIO; the others keep the values the caller put
        // in.
        quick->dwChannels = record.dwInputs;
        quick->dwThreshold = 1600;
        quick->u64SampleRate = 0;
        return true;
    }
    return false;
}
