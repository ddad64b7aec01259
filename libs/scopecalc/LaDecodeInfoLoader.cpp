/*
 * Keeps three parallel lists (display name, decoder name, file path) filled by one folder scan and
 * answers name lookups against them. The constructor runs the scan, which clears the lists before
 * filling them, so a rescan replaces the old contents. Lookups pack the lists into a DecoderList
 * for the shared catalogue functions, and the index they return holds for all three lists as long
 * as none is reordered alone. The oscilloscope's own list is picked from the same scan but sorted
 * by itself, so its positions don't match the others.
 */
#include "libs/scopecalc/LaDecodeInfoLoader.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/decode/PluginLibrary.h"
#include "libs/scopecalc/scopecalc.h"
#include "core/settings/EnvSettingsFile.h"

#include <algorithm>

namespace {

DecoderList listsOf(const QStringList &display, const QStringList &decode, const QStringList &paths)
{
    DecoderList list;
    list.display = display;
    list.decode = decode;
    list.paths = paths;
    return list;
}

} // namespace

void ScopecalcSetPluginLoadObserver(void (*observer)(const char *path, void *context), void *context)
{
    // A null observer is not wrapped: the lambda below would call through the null pointer at the
    // next plug-in load.
    if (!observer) {
        SetPluginLoadObserver(nullptr);
        return;
    }
    // The lambda holds the bare context pointer, so context must stay alive while the observer is
    // set. The path bytes are a temporary that ends with the call; an observer that needs them
    // later has to copy them.
    SetPluginLoadObserver([observer, context](const QString &path) { observer(path.toUtf8().constData(), context); });
}

LaDecodeInfoLoader::LaDecodeInfoLoader(const QString &folder) : m_strFolder(folder)
{
    ScanAllDecodeDLL();
}

void LaDecodeInfoLoader::ScanAllDecodeDLL()
{
    m_listDisplay.clear();
    m_listDsoDisplay.clear();
    m_listDecode.clear();
    m_listDll.clear();
    if (m_strFolder.isEmpty())
        return;
    m_strEnvFile = m_strFolder + (m_strFolder.endsWith(QLatin1Char('/')) ? "" : "/") + QStringLiteral("DecodeEnv.kzr");
    EnvSettingsFile cache;
    const DecoderList list = ScanDecoderFolder(cache, m_strEnvFile);
    m_listDisplay = list.display;
    m_listDecode = list.decode;
    m_listDll = list.paths;
    for (int i = 0; i < list.decode.size(); ++i)
        if (IsDecodeValidInDSO(list.decode[i]))
            m_listDsoDisplay << list.display[i];
    // Stable, so names that differ only by case keep the order of the scan.
    std::stable_sort(m_listDsoDisplay.begin(), m_listDsoDisplay.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

QString LaDecodeInfoLoader::ReadDecodeNameFromDLL(const QString &path)
{
    return ::ReadDecodeNameFromDLL(path);
}

QString LaDecodeInfoLoader::ReadDisplayNameFromDLL(const QString &path)
{
    return ::ReadDisplayNameFromDLL(path);
}

QString LaDecodeInfoLoader::GetDLLNameFromDecodeName(const QString &name) const
{
    return FindDecoderPath(listsOf(m_listDisplay, m_listDecode, m_listDll), name);
}

int LaDecodeInfoLoader::GetDecodeIndexFromDecodeName(const QString &folder, const QString &name) const
{
    // A const method can't fill its own lists, so an empty catalogue scans folder again at each
    // call.
    if (m_listDecode.isEmpty() && m_listDisplay.isEmpty()) {
        const LaDecodeInfoLoader fresh(folder);
        return FindDecoderIndex(listsOf(fresh.m_listDisplay, fresh.m_listDecode, fresh.m_listDll), name);
    }
    return FindDecoderIndex(listsOf(m_listDisplay, m_listDecode, m_listDll), name);
}

QString LaDecodeInfoLoader::GetDisplayNameFromDecodeName(const QString &folder, const QString &name) const
{
    if (m_listDecode.isEmpty() && m_listDisplay.isEmpty()) {
        // The index belongs to the lists of fresh, so the name must be read from there too.
        const LaDecodeInfoLoader fresh(folder);
        const int at = FindDecoderIndex(listsOf(fresh.m_listDisplay, fresh.m_listDecode, fresh.m_listDll), name);
        return at < 0 ? QString() : fresh.m_listDisplay[at];
    }
    const int at = GetDecodeIndexFromDecodeName(folder, name);
    return at < 0 ? QString() : m_listDisplay[at];
}
