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

QStringList g_displayNames;
QStringList g_decodeNames;
QStringList g_dllPaths;

const QString kPluginSubFolder = QStringLiteral("/plugin/x64/");

QString textOf(const char *bytes, size_t capacity)
{
    return QString::fromUtf8(bytes, int(strnlen(bytes, capacity)));
}

void putName(char (&field)[32], const QString &name)
{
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
    const QString program = QString::fromStdString(jxos::ProgramFolder());
    return QFileInfo(program).absolutePath();
}

} // namespace

QByteArray Utf8Cut(const QString &text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    int cut = maxBytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return bytes.left(cut);
}

const QStringList &DisplayNames() { return g_displayNames; }
const QStringList &DecodeNames() { return g_decodeNames; }
const QStringList &DllPaths() { return g_dllPaths; }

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
    record.u64Identity = kJxHostIdentityWord;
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

void ScanAllDecodeDLL(EnvSettingsFile &cache)
{
    g_displayNames.clear();
    g_decodeNames.clear();
    g_dllPaths.clear();
    const QString working = WorkingFolder();
    if (working.isEmpty())
        return;
    const QString cachePath = working + QStringLiteral("DecodeEnv.kzr");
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
        if (!probe.open(QIODevice::ReadOnly))
            continue;
        const int64_t size = probe.size();
        probe.close();

        DecodeEnvRecord record;
        std::memset(&record, 0, sizeof record);
        const bool cached = cache.readBytes(key, &record, sizeof record) == 0 && record.i64Size == size &&
                            record.i64Time == time && record.szDecodeName[0] && record.szDisplayName[0];
        if (!cached) {
            const QString decodeName = ReadDecodeNameFromDLL(path);
            if (decodeName.isEmpty())
                continue;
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
        sections.emplace_back(key, record);
        g_displayNames << textOf(record.szDisplayName, sizeof record.szDisplayName);
        g_decodeNames << textOf(record.szDecodeName, sizeof record.szDecodeName);
        g_dllPaths << path;
    }
    CheckDecoderValid();
    ReOrderByDecodeName();

    QFile truncate(cachePath);
    if (truncate.open(QIODevice::WriteOnly | QIODevice::Truncate))
        truncate.close();
    for (const auto &section : sections)
        cache.writeBytes(section.first, &section.second, sizeof section.second);
}

void CheckDecoderValid()
{
    for (int i = g_decodeNames.size() - 1; i >= 0; --i)
        if (g_decodeNames[i] == QLatin1String("Nand Flash"))
            g_decodeNames[i] = QStringLiteral("NAND Flash");
}

void ReOrderByDecodeName()
{
    std::vector<int> order(size_t(g_displayNames.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return g_displayNames[a].compare(g_displayNames[b], Qt::CaseInsensitive) < 0;
    });
    QStringList display, decode, paths;
    for (int i : order) {
        display << g_displayNames[i];
        decode << g_decodeNames[i];
        paths << g_dllPaths[i];
    }
    g_displayNames = display;
    g_decodeNames = decode;
    g_dllPaths = paths;
}

int GetDecodeIndexFromDecodeName(const QString &name)
{
    if (g_decodeNames.isEmpty()) {
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
    }
    for (int i = 0; i < g_decodeNames.size(); ++i)
        if (g_decodeNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < g_displayNames.size(); ++i)
        if (g_displayNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString GetDLLNameFromDecodeName(const QString &name)
{
    int at = g_decodeNames.indexOf(name);
    if (at < 0)
        at = g_displayNames.indexOf(name);
    return at < 0 ? QString() : g_dllPaths[at];
}

QString GetDisplayNameFromDecodeName(const QString &name)
{
    const int at = GetDecodeIndexFromDecodeName(name);
    return at < 0 ? QString() : g_displayNames[at];
}

uint32_t ReadInputCountFromDLL(const QString &path)
{
    PluginLibrary lib(path);
    auto info = lib.Bind<PFN_GetPluginInfo>(PluginExportName::GetPluginInfo);
    if (!info)
        return 0;
    _JXPLUGIN record;
    std::memset(&record, 0, sizeof record);
    info(&record);
    return record.dwInputs;
}

bool GetDecodeQuickSet(const QString &name, DECODE_QUICKSET *quick)
{
    if (!quick)
        return false;
    if (name.compare(QLatin1String("SDIO"), Qt::CaseInsensitive) == 0) {
        quick->dwChannels = 6;
        quick->dwThreshold = 800;
        quick->u64SampleRate = 0;
        return true;
    }
    PluginLibrary lib(GetDLLNameFromDecodeName(name));
    if (!lib.IsLoaded())
        return false;
    if (auto get = lib.Bind<PFN_GetQuickSetInfo>(PluginExportName::GetQuickSetInfo)) {
        quick->iRailCount = 0;
        quick->dwChannels = kQuickSetExtendedRequest;
        get(quick);
        return true;
    }
    if (auto info = lib.Bind<PFN_GetPluginInfo>(PluginExportName::GetPluginInfo)) {
        _JXPLUGIN record;
        std::memset(&record, 0, sizeof record);
        info(&record);
        quick->dwChannels = record.dwInputs;
        quick->dwThreshold = 1600;
        quick->u64SampleRate = 0;
        return true;
    }
    return false;
}
