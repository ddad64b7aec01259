#include "apps/scopeapp/dialogs/EnvValue.h"

#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace {

enum class RowKind { Check, Slider, Folder };

struct EnvRow
{
    const char *name; // also the settings key
    RowKind kind;
    int defaultValue;
    int minimum;
    int maximum;
};

const EnvRow kRows[kEnvRowCount] = {
    {"Working Directory", RowKind::Folder, 0, 0, 0},
    {"Default Digital Label Height", RowKind::Slider, 15, 15, 100},
    {"Show Voltage Scale on The Right Side", RowKind::Check, 0, 0, 1},
    {"Show Time Scale on The Bottom Side", RowKind::Check, 0, 0, 1},
    {"Use Default Settings on Startup", RowKind::Check, 0, 0, 1},
    {"Show Waveform Captured Time", RowKind::Check, 1, 0, 1},
    {"Disable Exit Hint MessageBox", RowKind::Check, 0, 0, 1},
};

const char kLoadLastEnvName[] = "DSO_LOAD_LAST_ENV";
const char kLanguageName[] = "DSO_ENV_LANG";

// Writers take it, so two threads never rewrite the file over each other.
std::mutex g_writeMutex;

QString settingsFolder()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Mirel/ZUV/");
}

bool openStore(EnvSettingsFile &store, bool create)
{
    const QString path = EnvSettingsPath();
    return !path.isEmpty() && store.preparePath(path, create ? 0 : 1) == 0;
}

int readInt(const char *key, int defaultValue)
{
    EnvSettingsFile store;
    int value = defaultValue;
    if (openStore(store, false))
        store.readInt(QString::fromLatin1(key), value, defaultValue);
    return value;
}

QString readText(const char *key, const QString &defaultValue)
{
    EnvSettingsFile store;
    QString value = defaultValue;
    if (openStore(store, false))
        store.readString(QString::fromLatin1(key), value, defaultValue);
    return value;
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
    case RowKind::Slider:
        return qBound(row.minimum, readInt(row.name, row.defaultValue), row.maximum);
    case RowKind::Check:
        return readInt(row.name, row.defaultValue) != 0;
    }
    return QVariant();
}

bool writeInt(const char *key, int value)
{
    std::lock_guard<std::mutex> lock(g_writeMutex);
    EnvSettingsFile store;
    return openStore(store, true) && store.writeInt(QString::fromLatin1(key), value);
}

bool writeText(const char *key, const QString &text)
{
    std::lock_guard<std::mutex> lock(g_writeMutex);
    EnvSettingsFile store;
    return openStore(store, true) && store.writeString(QString::fromLatin1(key), text);
}

} // namespace

QString EnvSettingsPath()
{
    const QString folder = settingsFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("EnvSettings.kzr");
}

QVariant EnvValue(int key)
{
    if (key >= 0 && key < kEnvRowCount)
        return rowValue(kRows[key]);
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
        switch (row.kind) {
        case RowKind::Folder:
            return writeText(row.name, value.toString());
        case RowKind::Slider: {
            const int number = value.toInt(&ok);
            return ok && writeInt(row.name, qBound(row.minimum, number, row.maximum));
        }
        case RowKind::Check:
            return writeInt(row.name, value.toBool() ? 1 : 0);
        }
        return false;
    }
    if (key == kEnvLoadLastEnv) {
        const int number = value.toInt(&ok);
        return ok && writeInt(kLoadLastEnvName, number);
    }
    if (key == kEnvLanguage)
        return writeText(kLanguageName, value.toString());
    return false;
}

namespace dso {

QString WorkingFolder()
{
    QString folder = EnvValue(0).toString();
    // Never empty or relative: callers empty the Temp/ folder below it.
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/Mirel/ZUV/");
    QDir().mkpath(folder);
    return folder;
}

QString TempFolder()
{
    const QString temp = WorkingFolder() + QStringLiteral("Temp/");
    QDir().mkpath(temp);
    return temp;
}

} // namespace dso
