// The main window's remote file commands: opening a file (an older waveform file converted
// first), saving the active window as a project or as text, the analog export, and a new
// window on devices named by serial number.
#include "apps/mixscope/files/export/AnalogExport.h"
#include "apps/mixscope/remote/RemoteArguments.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"
#include "apps/mixscope/shell/mainwindow/MainWindowRemoteHandlers.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "core/remote/RemoteFileAccess.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstring>

#include "libs/acqlink/acqlink.h"

namespace RemoteCommands {
// Named, so that a unity build can put this file beside the main window's other handlers.
namespace file_commands {

// The first six are answers returned beside kDone, kText and kUnknownType: kBadFile for a path
// that cannot be used, kInvalidArgument for missing arguments or a part number out of range,
// kNotCarriedOut for a missing window or a failed save. kRecentLimit is no answer but the length
// that save() keeps the recent-file list to.
constexpr int kNotCarriedOut = 2, kBadValue = 13, kBadOption = 1009, kBadFile = 1010, kInvalidArgument = 1015,
              kSerialNotFound = 1027, kRecentLimit = 20;

// A client may send Windows separators; paths here use "/".
QString slashPath(const QString &name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// A path as the logger commands clean it: "/" separators, redundant steps removed, a trailing
// separator of the given name kept.
QString cleanedPath(const QString &name)
{
    const QString slashed = slashPath(name);
    // An empty name stays empty, so that the isEmpty() tests of the callers can refuse it.
    if (slashed.isEmpty())
        return slashed;
    QString cleaned = QDir::cleanPath(slashed);
    // QDir::cleanPath drops a trailing separator, so it is put back: "C:\logs\" becomes
    // "C:/logs/", then "C:/logs", then "C:/logs/" again. The second test keeps a bare "/" from
    // turning into "//".
    if (slashed.endsWith(QLatin1Char('/')) && !cleaned.endsWith(QLatin1Char('/')))
        cleaned += QLatin1Char('/');
    return cleaned;
}

// The name a client's command may use in place of `name` (see RemoteFileAccess); false when the
// command is refused as for a file it cannot use.
bool usable(QString &name)
{
    // The same string is passed in and written back, so after a true answer the callers must go on
    // with the changed name and not with the client's text.
    return RemoteFileAccess::usablePath(name, &name);
}

// The logger of no device (slot -1), opened for one command and closed on every exit.
class LoggerReader
{
public:
    LoggerReader() : m_ok(AnalyserPort::laLogInit(-1) == 1) {}
    // Runs on early returns too, also when the init failed. The file is let go before the slot is
    // closed, the order the main window's own logger code keeps as well.
    ~LoggerReader()
    {
        AnalyserPort::laLogReadFile(nullptr);
        AnalyserPort::laLogClose(-1);
    }
    bool initialised() const { return m_ok; }
    // The file's 152-byte header of version 6150, or false.
    bool open(const QString &name, LA_LOG_HEADER &header)
    {
        const QByteArray path = name.toUtf8();
        if (!AnalyserPort::laLogReadFile(path.constData()))
            return false;
        // A short read is refused like a wrong code, and the header may then be partly filled, so
        // callers use it only after true. The file stays open in the reader until the destructor
        // runs.
        return AnalyserPort::laLogReadHeader(&header, int32_t(sizeof header)) == int32_t(sizeof header) &&
               header.verifyCode == 6150;
    }

private:
    bool m_ok;
};

QString localTimeText(uint64_t seconds)
{
    // The low 32 bits, as unsigned seconds since 1970.
    return QDateTime::fromSecsSinceEpoch(qint64(uint32_t(seconds)), Qt::LocalTime)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// "-INDEX" n: n when all digits (none gives 0, as an empty conversion does), else -1.
int readIndex(const QString &text)
{
    // A sign is no digit, so "-3" gives -1, which the callers refuse as out of range. Digits too
    // large for an int give 0, the value toInt returns when it fails.
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    return digits.match(text).hasMatch() ? text.toInt() : -1;
}

// Shared body of the two time commands. Without "-INDEX" the reply is the time of the whole file
// from its header; with it, the time of that part. The reader is opened before the arguments are
// parsed, so a failed init is answered before a bad path.
int loggerTime(const QStringList &args, QString &reply, bool end)
{
    if (args.isEmpty())
        return kInvalidArgument;
    LoggerReader logger;
    if (!logger.initialised())
        return kUnknownType;
    QString name;
    bool indexed = false;
    int index = -1;
    // Stops once both a name and an index are known; until then a later name replaces an earlier
    // one. "a.log -INDEX 2 b.log" uses a.log, while "a.log b.log" uses b.log.
    for (int i = 0; i < args.size() && !(indexed && !name.isEmpty()); ++i) {
        if (args.at(i) == QLatin1String("-INDEX")) {
            // "-INDEX" as the last argument gives no index at all.
            if (i + 1 < args.size()) {
                indexed = true;
                index = readIndex(args.at(++i));
            }
        } else {
            // The end-time command also removes redundant steps from the path; the start-time
            // command changes the separators alone.
            name = end ? cleanedPath(args.at(i)) : slashPath(args.at(i));
        }
    }
    if (name.isEmpty() || !usable(name))
        return kBadFile;
    LA_LOG_HEADER header = {};
    if (!logger.open(name, header))
        return kBadFile;
    uint64_t seconds = end ? header.endTime : header.startTime;
    if (indexed) {
        // Parts count from 0: with a splitCount of 3, indexes 0 to 2 pass. The -1 of an unreadable
        // index is refused here too.
        if (index < 0 || uint32_t(index) >= header.splitCount)
            return kInvalidArgument;
        LA_LOG_SPLIT_INFO part = {};
        const QByteArray path = name.toUtf8();
        if (!AnalyserPort::laLogSplitFileInfo(path.constData(), index, &part))
            return kBadFile;
        seconds = end ? part.endTime : part.startTime;
    }
    reply = localTimeText(seconds);
    return kText;
}

int loggerStartTime(VKRMainWindow &, VirtualSubWindow *, const QStringList &args, QString &reply)
{
    return loggerTime(args, reply, false);
}

int loggerEndTime(VKRMainWindow &, VirtualSubWindow *, const QStringList &args, QString &reply)
{
    return loggerTime(args, reply, true);
}

int loggerSplitCount(VKRMainWindow &, VirtualSubWindow *, const QStringList &args, QString &reply)
{
    if (args.isEmpty())
        return kInvalidArgument;
    // The command reads its first argument and ignores the rest. The count comes straight from the
    // header, so no part is opened.
    LoggerReader logger;
    if (!logger.initialised())
        return kUnknownType;
    QString name = cleanedPath(args.at(0));
    if (name.isEmpty() || !usable(name))
        return kBadFile;
    LA_LOG_HEADER header = {};
    if (!logger.open(name, header))
        return kBadFile;
    reply = QString::number(header.splitCount);
    return kText;
}

// Takes a source file, an existing destination and an optional part number, in mixed order. The
// first plain argument is the source and the next the destination. The conversion itself runs in
// the main window's dialog, and kDone says that the dialog ran, not how many files it wrote.
int loggerConvert(VKRMainWindow &window, VirtualSubWindow *, const QStringList &args, QString &)
{
    if (args.size() < 2)
        return kInvalidArgument;
    QString source, destination;
    bool indexed = false;
    int index = -1;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-INDEX")) {
            indexed = true;
            // value() past the end gives an empty text, which readIndex turns into 0. A closing
            // "-INDEX" therefore means part 0 here, while the time commands ignore it.
            index = readIndex(args.value(++i));
        } else if (source.isEmpty()) {
            source = cleanedPath(args.at(i));
        } else {
            destination = cleanedPath(args.at(i));
        }
        // Leaves once both paths are known and the next argument is no "-INDEX". "a.log out x"
        // stops after out and ignores x; "a.log out -INDEX 2" goes on to read the 2. Without this
        // exit x would replace the destination.
        if (!source.isEmpty() && !destination.isEmpty() && (!indexed || index >= 0) && i + 1 < args.size() &&
            args.at(i + 1) != QLatin1String("-INDEX"))
            break;
    }
    if (source.isEmpty() || destination.isEmpty() || !usable(source) || !usable(destination) ||
        !QFileInfo::exists(destination))
        return kBadFile;
    if (indexed) {
        // A part the file does not have is refused before the dialog opens.
        LoggerReader logger;
        // The reader lives in this block alone, so its slot is closed again before the conversion
        // opens the logger for itself.
        LA_LOG_HEADER header = {};
        if (!logger.initialised() || !logger.open(source, header))
            return kBadFile;
        if (index < 0 || uint32_t(index) >= header.splitCount)
            return kInvalidArgument;
    }
    // Without "-INDEX" the list holds a meaningless -1, but then a null pointer is passed instead,
    // which means every part of the file.
    const QList<int> parts{index};
    if (!window.runLoggerConversion(source, destination, indexed ? &parts : nullptr))
        return kUnknownType;
    return kDone;
}

int load(VKRMainWindow &window, VirtualSubWindow *, const QStringList &args, QString &)
{
    QString name = slashPath(args.value(0));
    if (name.isEmpty() || !usable(name) || !QFileInfo(name).isFile())
        return kBadFile;
    if (name.endsWith(QLatin1String(".law"), Qt::CaseInsensitive)) {
        // The older waveform file is opened as the project converted beside it.
        const QString target = name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".MSW");
        const auto &convert = fileCommandParts().convertLawFile;
        if (!convert || !convert(name, target, &window))
            return kUnknownType;
        name = target;
    }
    // Remembered before the open, so that the loop below can tell the new windows from those
    // already there and restore the layout of the new ones alone.
    const QList<QMdiSubWindow *> before = window.mdiArea()->subWindowList();
    window.onSubWindowActivated(nullptr);
    bool loaded = false;
    // The flag is the sole sign of success: openFile returns nothing and leaves it false when it
    // gives up early or the window is busy with another job.
    window.openFile(name, window.subWindowCount(), &loaded);
    window.on_CheckToolbarEnable();
    for (QMdiSubWindow *w : window.mdiArea()->subWindowList())
        if (!before.contains(w))
            if (auto *view = qobject_cast<VirtualSubWindow *>(w->widget()))
                view->PostRestoreLayout();
    return loaded ? kDone : kUnknownType;
}

int save(VKRMainWindow &window, VirtualSubWindow *target, const QStringList &args, QString &)
{
    // The two tables are paired by position, so a new keyword needs its type at the same index and
    // the count in the lookup raised.
    static const char *const typeNames[] = {"-WAVEFILE", "-TRANSTEXT", "-SAMPLETEXT"};
    static const int types[] = {SAVE_AS_OPTION::kProject, SAVE_AS_OPTION::kTransText, SAVE_AS_OPTION::kSampleText};
    SAVE_AS_OPTION option;
    int type = -1;
    bool noTime = false, noHeader = false, seconds = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const int t = RemoteArgs::LookupKeyword(a, types, typeNames, 3);
        if (t >= 0) {
            // The first type keyword wins; later ones are skipped without an error.
            if (type < 0)
                type = t;
        } else if (a.compare(QLatin1String("-NOTS"), Qt::CaseInsensitive) == 0) {
            noTime = true;
        } else if (a.compare(QLatin1String("-NOHEADER"), Qt::CaseInsensitive) == 0) {
            noHeader = true;
        } else if (a.compare(QLatin1String("-TIMESEC"), Qt::CaseInsensitive) == 0) {
            seconds = true;
        } else if (a.compare(QLatin1String("-START"), Qt::CaseInsensitive) == 0 ||
                   a.compare(QLatin1String("-END"), Qt::CaseInsensitive) == 0) {
            // Takes the following argument as the cursor; a missing one arrives as an empty text.
            // A negative code ends the command before a window is touched.
            const int cursor = RemoteArgs::ParseCursorCode(args.value(++i));
            if (cursor < 0)
                return kBadOption;
            (a.compare(QLatin1String("-START"), Qt::CaseInsensitive) == 0 ? option.iRangeStart : option.iRangeEnd) =
                cursor;
        }
    }
    if (type < 0)
        return kBadOption;
    // The name is the second argument, wherever the type keyword stood.
    option.strFileName = slashPath(args.value(1));
    option.iFileType = type;
    // Header and times are included unless switched off, so "-NOTS -TIMESEC" gives kIncludeHeader
    // and kTimeInSeconds. A project keeps the option's default flags.
    if (type != SAVE_AS_OPTION::kProject)
        option.uiOptions = (noHeader ? 0u : uint32_t(SAVE_AS_OPTION::kIncludeHeader)) |
                           (noTime ? 0u : uint32_t(SAVE_AS_OPTION::kIncludeTime)) |
                           (seconds ? uint32_t(SAVE_AS_OPTION::kTimeInSeconds) : 0u);
    if (option.strFileName.isEmpty() || !usable(option.strFileName))
        return kBadFile;
    // Tested after the arguments, so a malformed command gets its own error even when there is no
    // window to save.
    if (!target)
        return kNotCarriedOut;
    target->SetFileOperation(true);
    target->SetSwappedIn(true, true, false);
    const bool saved = window.saveWindowAs(target, option);
    if (type == SAVE_AS_OPTION::kProject) {
        QStringList recent = window.recentFiles();
        // A known name moves to the front and a new one pushes out the oldest: 20 entries become
        // 19, then 20 again after the prepend.
        if (!recent.removeOne(option.strFileName) && recent.size() >= kRecentLimit)
            recent.removeLast();
        recent.prepend(option.strFileName);
        window.storeRecentFiles(recent);
    }
    target->SetFileOperation(false);
    return saved ? kDone : kNotCarriedOut;
}

int saveAnalog(VKRMainWindow &window, VirtualSubWindow *target, const QStringList &args, QString &)
{
    if (!target)
        return kNotCarriedOut;
    jx::files::SaveAnalogSetting setting;
    // Clearing first leaves the channel mask empty and puts a terminating zero after the name,
    // which is copied below without one.
    std::memset(&setting, 0, sizeof setting);
    setting.cStartCursor = 0xFF;   // the whole buffer: start and end together read as a 16-bit -1
    setting.cEndCursor = 0xFF;
    setting.fSingleFile = 1;
    setting.fIncludeTime = 1;
    setting.fSettingValid = 1;
    QString file = slashPath(args.value(0));
    if (file.isEmpty() || !usable(file))
        return kBadFile;
    const QByteArray name = file.toUtf8();
    // A name cut to the field would save under another name: refused instead.
    if (name.size() >= int(sizeof setting.szFileName))
        return kBadFile;
    std::memcpy(setting.szFileName, name.constData(), size_t(name.size()));
    if (args.value(1) == QLatin1String("-SAVEEACHFILE"))
        setting.fSingleFile = 0;
    // Starts at 2 because "-SAVEEACHFILE" is recognised as the second argument alone.
    for (int i = 2; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-CHSEL")) {
            // Bit n selects channel n, eight channels to a byte. The decimal mask 261 has bits 0,
            // 2 and 8 set, giving 5 in the first byte and 1 in the second.
            const int mask = args.value(++i).toInt();
            for (int ch = 0; ch < 16; ++ch)
                if (mask & (1 << ch))
                    setting.baDsoChMask[ch / 8] |= uint8_t(1u << (ch % 8));
        } else if (args.at(i) == QLatin1String("-NOTS")) {
            setting.fIncludeTime = 0;
        }
    }
    target->SetFileOperation(true);
    target->SetSwappedIn(true, true, false);
    // The record travels as raw bytes, and saveAnalogData turns away a size other than 305, so the
    // structure's layout and size must not change on one side alone.
    window.saveAnalogData(target, QByteArray(reinterpret_cast<const char *>(&setting), int(sizeof setting)));
    target->SetFileOperation(false);
    return kDone;
}

int addPage(VKRMainWindow &window, VirtualSubWindow *, const QStringList &args, QString &)
{
    static const char *const names[] = {"PA", "LA"};
    static const int kinds[] = {2, 1};
    if (args.isEmpty())
        return kInvalidArgument;
    // The lookup returns the number paired with the keyword: 2 for "PA" and 1 for "LA". Other
    // words end as kBadValue.
    const int kind = RemoteArgs::LookupKeyword(args.at(0), kinds, names, 2);
    if (kind == 2) {
        window.onAddPA_triggered();
        return kDone;
    }
    if (kind != 1)
        return kBadValue;
    if (args.size() < 3) {
        window.selectDevicesBySerial({});
    } else if (args.at(1) == QLatin1String("-SN")) {
        // "LA -SN 123,456" asks for the two serials 123 and 456. A refused list returns before a
        // window is added.
        if (!window.selectDevicesBySerial(args.at(2).split(QLatin1Char(','))))
            return kSerialNotFound;
    }
    // The devices must be chosen before the window is made and cleared afterwards, or the choice
    // would still stand when the next window is added.
    window.onAddLA_triggered();
    window.clearDeviceSelection();
    return kDone;
}

} // namespace file_commands

Handler fileCommandHandlerOf(uint32_t type)
{
    using namespace file_commands;
    // Built once, on the first call. A type not in the table gives a default, empty Handler, so
    // the caller has to test the result before calling it.
    static const QHash<uint32_t, Handler> handlers{
        {0x1003, load}, {0x1004, loggerStartTime}, {0x1005, loggerEndTime}, {0x1006, loggerSplitCount},
        {0x1007, loggerConvert}, {0x1008, save}, {0x1009, saveAnalog}, {0x1011, addPage},
    };
    return handlers.value(type);
}

} // namespace RemoteCommands
