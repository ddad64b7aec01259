#include "apps/scopeapp/dialogs/EnvValue.h"

#include "apps/scopeapp/files/ScopeSettingKeys.h"
#include "apps/scopeapp/tables/SettingDefaults.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <atomic>
#include <mutex>

namespace {

namespace keys = dso::keys;

using RowKind = dso::EnvEditorKind;
using EnvRow = dso::EnvTableRow;

const EnvRow kRows[kEnvRowCount] = {
    {keys::kWorkingDirectory, RowKind::Folder, 0, 0, 0},
    {keys::kDigitalLabelHeight, RowKind::Slider, keys::kDigitalLabelHeightDefault, keys::kDigitalLabelHeightMin,
     keys::kDigitalLabelHeightMax},
    {keys::kVoltageScaleRight, RowKind::CheckBox, 0, 0, 1},
    {keys::kTimeScaleBottom, RowKind::CheckBox, 0, 0, 1},
    {keys::kDefaultSettingsOnStartup, RowKind::CheckBox, 0, 0, 1},
    {keys::kShowCapturedTime, RowKind::CheckBox, keys::kShowCapturedTimeDefault, 0, 1},
    {keys::kDisableExitHint, RowKind::CheckBox, 0, 0, 1},
};

const char *const kLoadLastEnvName = keys::kLoadLastEnv;
const char *const kLanguageName = keys::kEnvLang;

// Writers take it, so two threads never rewrite the file over each other.
std::mutex g_writeMutex;

QString settingsFolder()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1String(keys::kSettingsFolderSuffix);
}

bool openStore(EnvSettingsFile &store, bool create)
{
    const QString path = EnvSettingsPath();
    return !path.isEmpty() && store.preparePath(path, create ? 0 : 1) == 0;
}

// The renderer and the analysis workers ask for values on every pass: a value is read from the
// file again only when the file has changed since (its size or time), or after a write here.
struct FileStamp
{
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedMs = -1;
    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && size == o.size && modifiedMs == o.modifiedMs;
    }
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    }
    return stamp;
}

std::mutex g_cacheMutex;
QString g_cachePath;
FileStamp g_cacheStamp;
QHash<QString, QVariant> g_cache; // "i:" or "s:", the default and the key -> value read

// A value of its own for the cache or a caller: the library threads read the cache too, and a
// text shared between threads would be freed by whichever drops it last, inside Qt, where the
// thread checker cannot see the reference count that orders it.
QVariant unshared(const QVariant &value)
{
    if (value.type() == QVariant::String) {
        const QString text = value.toString();
        return QVariant(QString(text.constData(), text.size()));
    }
    return value;
}

template <typename Read> QVariant cachedRead(const QString &id, Read read)
{
    const QString path = EnvSettingsPath();
    const FileStamp stamp = stampOf(path);
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        if (path != g_cachePath || !(stamp == g_cacheStamp)) {
            g_cache.clear();
            g_cachePath = QString(path.constData(), path.size());
            g_cacheStamp = stamp;
        }
        const auto found = g_cache.constFind(id);
        if (found != g_cache.constEnd())
            return unshared(*found);
    }
    const QVariant value = read();
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    if (path == g_cachePath && stamp == g_cacheStamp)
        g_cache.insert(QString(id.constData(), id.size()), unshared(value));
    return value;
}

void forgetCache()
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_cache.clear();
    g_cachePath.clear();
}

int readInt(const char *key, int defaultValue)
{
    const QString id = QStringLiteral("i:%1:").arg(defaultValue) + QLatin1String(key);
    return cachedRead(id, [key, defaultValue] {
               EnvSettingsFile store;
               int value = defaultValue;
               if (openStore(store, true))
                   store.readInt(QString::fromLatin1(key), value, defaultValue);
               return QVariant(value);
           })
        .toInt();
}

QString readText(const char *key, const QString &defaultValue)
{
    const QString id = QStringLiteral("s:") + defaultValue + QLatin1Char('\0') + QLatin1String(key);
    return cachedRead(id, [key, &defaultValue] {
               EnvSettingsFile store;
               QString value = defaultValue;
               if (openStore(store, true))
                   store.readString(QString::fromLatin1(key), value, defaultValue);
               return QVariant(value);
           })
        .toString();
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QVariant rowValue(const EnvRow &row)
{
    switch (row.kind) {
    case RowKind::Folder: {
        const QString stored = readText(row.name, QString());
        if (stored.isEmpty() || !QFileInfo(stored).isDir())
            return settingsFolder();
        return withSlash(QDir::fromNativeSeparators(stored));
    }
    case RowKind::FontComboBox:
        return readText(row.name, QStringLiteral("Arial"));
    case RowKind::Slider:
    case RowKind::SpinBox:
    case RowKind::ComboBox: {
        const int value = readInt(row.name, row.defaultValue);
        return row.minimum != row.maximum ? qBound(row.minimum, value, row.maximum) : value;
    }
    case RowKind::CheckBox:
        return readInt(row.name, row.defaultValue) != 0;
    }
    return QVariant();
}

bool writeInt(const char *key, int value)
{
    std::lock_guard<std::mutex> lock(g_writeMutex);
    EnvSettingsFile store;
    const bool ok = openStore(store, true) && store.writeInt(QString::fromLatin1(key), value);
    forgetCache();
    return ok;
}

bool writeText(const char *key, const QString &text)
{
    std::lock_guard<std::mutex> lock(g_writeMutex);
    EnvSettingsFile store;
    const bool ok = openStore(store, true) && store.writeString(QString::fromLatin1(key), text);
    forgetCache();
    return ok;
}

static_assert(kEnvRowCount == kEnvValueCount, "EnvValues holds one value per table row");

// EnvValues is the GUI's copy of the rows and carries no lock: only the GUI thread touches it.
// The libraries' workers read the file-backed values alone.
bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void fillEnvValues()
{
    // Built aside and put in place whole, so the list is never seen half filled.
    QList<QVariant> values;
    for (const EnvRow &row : kRows)
        values.append(rowValue(row));
    EnvValues().swap(values);
}

} // namespace

namespace dso {
const EnvTableRow *EnvTableRows()
{
    return kRows;
}
} // namespace dso

QString EnvSettingsPath()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1String(keys::kEnvSettingsFile);
}

QVariant EnvValue(int key)
{
    if (key >= 0 && key < kEnvRowCount) {
        const QVariant value = rowValue(kRows[key]);
        if (onGuiThread()) {
            if (EnvValues().size() != kEnvValueCount)
                fillEnvValues();
            else
                EnvValues()[key] = value;
        }
        return value;
    }
    if (key == kEnvLoadLastEnv)
        return readInt(kLoadLastEnvName, 0);
    if (key == kEnvLanguage)
        return readText(kLanguageName, QStringLiteral("en"));
    return QVariant();
}

bool SetEnvValue(int key, const QVariant &value)
{
    bool ok = false;
    if (key >= 0 && key < kEnvRowCount) {
        const EnvRow &row = kRows[key];
        bool stored = false;
        switch (row.kind) {
        case RowKind::Folder:
        case RowKind::FontComboBox:
            stored = writeText(row.name, value.toString());
            break;
        case RowKind::SpinBox:
        case RowKind::ComboBox:
        case RowKind::Slider: {
            const int number = value.toInt(&ok);
            stored = ok && writeInt(row.name, qBound(row.minimum, number, row.maximum));
            break;
        }
        case RowKind::CheckBox:
            stored = writeInt(row.name, value.toBool() ? 1 : 0);
            break;
        }
        // A filled list takes the value as the file now gives it (bounded, the folder checked).
        if (onGuiThread() && EnvValues().size() == kEnvValueCount)
            EnvValues()[key] = rowValue(row);
        return stored;
    }
    if (key == kEnvLoadLastEnv) {
        const int number = value.toInt(&ok);
        return ok && writeInt(kLoadLastEnvName, number);
    }
    if (key == kEnvLanguage)
        return writeText(kLanguageName, value.toString());
    return false;
}

void ReloadEnvValues()
{
    // The file may have been rewritten within the same size and millisecond: read it afresh.
    forgetCache();
    if (onGuiThread())
        fillEnvValues();
}

void LoadEnvValues()
{
    ReloadEnvValues();
}

bool SetEnvText(int key, const QString &text)
{
    return key == kEnvLanguage && writeText(kLanguageName, text);
}

namespace dso {

QString WorkingFolder()
{
    QString folder = EnvValue(0).toString();
    // Never empty or relative: callers empty the Temp/ folder below it.
    if (folder.isEmpty())
        folder = QDir::tempPath() + QLatin1String(dso::keys::kSettingsFolderSuffix);
    QDir().mkpath(folder);
    return folder;
}

QString DefaultWorkingFolder()
{
    return settingsFolder();
}

QString TempFileName()
{
    static const qint64 pid = QCoreApplication::applicationPid();
    static std::atomic<unsigned int> counter{0};
    const unsigned int n = counter.fetch_add(1, std::memory_order_relaxed);
    return TempFolder() + QStringLiteral("Ds%1%2.tmp").arg(pid).arg(n);
}

namespace {
std::mutex g_browserMutex;
WorkingFolderBrowser g_browser;
} // namespace

QString BrowseWorkingFolder(const QString &current, QWidget *parent)
{
    WorkingFolderBrowser browser;
    {
        std::lock_guard<std::mutex> lock(g_browserMutex);
        browser = g_browser;
    }
    if (browser)
        return browser(current, parent);
    return modalDialogs().existingDirectory(parent, QCoreApplication::translate("vkrEnvSettingModel", "Working Directory"),
                                            current);
}

void SetWorkingFolderBrowser(WorkingFolderBrowser browser)
{
    std::lock_guard<std::mutex> lock(g_browserMutex);
    g_browser = std::move(browser);
}

QString TempFolder()
{
    const QString temp = WorkingFolder() + QStringLiteral("Temp/");
    QDir().mkpath(temp);
    return temp;
}

} // namespace dso
