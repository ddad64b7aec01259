// The cursor commands under CURSOR, the display commands under DISPLAY, the file commands EXPORT,
// IMPORT/RECALL and FILESYSTEM, and the window commands under WINDOWS.
#include "apps/scopeapp/remote/RemoteCommandEdit.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include "common/format/ScopeFormat.h"

#include "core/remote/RemoteFileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cmath>
#include <iterator>

namespace scopeapp {

namespace {

using namespace RemoteResult;

// The function and unit commands write all of these panels alike, while the queries read panel 0
// alone.
constexpr int kPanels = CtrlPanelParam::kPanels;
// Cursor bars and panel layouts changed: the cursor panel and the drawing follow.
constexpr int kCursorNotice = 1024;

// ---- cursors -------------------------------------------------------------------------------

const int kFunctionValues[] = {0, 1, 2, 3, 1, 2};
// Names and values are matched by index, so an entry added to one array needs its partner at the
// same place in the other. VER and HOR are short spellings of 1 and 2.
const char *const kFunctionNames[] = {"OFF", "VERTICAL", "HORIZONTAL", "ALL", "VER", "HOR"};
// The unit lives in the bits 0xF0 of the cursor flags, beside the function in the low four bits,
// so these values must stay within that mask.
const int kUnitValues[] = {0x10, 0, 0x10};
const char *const kUnitNames[] = {"FREQUENCY", "TIME", "FREQ"};

// The bar of a POSITIONn word: 0 or 1, or -1 when the word names no bar 1 or 2.
int barOf(const QStringList &reg)
{
    // POSITION2 reads as 2 and gives bar 1. POSITION3, or a word without a readable number, gives
    // -1, which the callers answer with kChannel.
    const RemoteNumber n = NumberInListItem(reg, 0);
    return n.ok && (n.value == 1 || n.value == 2) ? n.value - 1 : -1;
}

// The low four bits of a panel's cursor flags hold the function. The mask replaces only those, so
// the unit set by vbarsUnits survives: flags 0x12 with VERTICAL become 0x11.
int cursorFunction(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int value = ValueOfName(para.first(), kFunctionValues, kFunctionNames, int(std::size(kFunctionNames)));
    if (value < 0)
        return kParameter;
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) {
        for (int panel = 0; panel < kPanels; ++panel)
            p.wCursorFlags[panel] = int16_t((p.wCursorFlags[panel] & ~0xF) | value);
        return uint32_t(kCursorNotice);
    });
}

// cursorFunction writes every panel alike, so panel 0 stands for all of them. OFF is handed over
// as the text for a value the table does not hold.
int cursorFunctionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const int value = in.host().ctrlParam().wCursorFlags[0] & 0xF;
    reply = NameOfValue(value, kFunctionValues, kFunctionNames, int(std::size(kFunctionNames)), QStringLiteral("OFF"));
    return kText;
}

// Serves the ids 3003 and 3009, which take any parameters and change nothing.
int notImplemented(RemoteInterpreter &, const QStringList &, const QStringList &, QString &) { return kNotImplemented; }

// The reply is fixed because no mode is stored: hbarsMode accepts independent bars and refuses the
// rest.
int hbarsModeQuery(RemoteInterpreter &, const QStringList &, const QStringList &, QString &reply)
{
    reply = QStringLiteral("Independent");
    return kText;
}

// Accepting the mode changes no setting. Any word that begins with IND is simply answered as done.
int hbarsMode(RemoteInterpreter &, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    return para.first().startsWith(QLatin1String("IND")) ? kDone : kNotImplemented;
}

// Moves one horizontal bar of panel 0. The parameter is checked before the bar number, so a
// command lacking both is answered with kParameter.
int hbarsPosition(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int bar = barOf(reg);
    if (bar < 0)
        return kChannel;
    const QString &text = para.first();
    if (!text.endsWith(QLatin1Char('V'), Qt::CaseInsensitive))
        return kDone;
    const RemoteValue v = ParseVoltText(text);
    // SetHBarCursor answers the change flags itself, and Edit passes them on in the notice after
    // the copy is stored.
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) { return p.SetHBarCursor(0, bar, float(v.ok ? v.value : 0.0)); });
}

// The bar number is checked first, so a wrong bar is still told apart from a valid bar whose query
// is not offered.
int barQueryUnsupported(RemoteInterpreter &, const QStringList &, const QStringList &reg, QString &)
{
    return barOf(reg) < 0 ? kChannel : kNotImplemented;
}

int hbarsUnits(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    // Volts are the one unit the horizontal bars know. Another word is refused before the settings
    // are copied, so it sends no notice.
    if (para.first().compare(QLatin1String("VOLT"), Qt::CaseInsensitive) != 0)
        return kNotImplemented;
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) {
        p.wCursorFlags[0] = 0;
        return uint32_t(kCursorNotice);
    });
}

// The bar texts: three decimals right before the unit ("2.000us").
QString barText(int64_t ps) { return FormatTimeText(double(ps)).remove(QLatin1Char(' ')); }

// The distance carries no sign, so it does not matter which bar lies further right. Bars 2000000
// ps apart, in either order, read "2.000us".
int vbarsDelta(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const CtrlPanelParam p = in.host().ctrlParam();
    reply = barText(int64_t(std::fabs(double(p.i64VBar2[0]) - double(p.i64VBar1[0]))));
    return kText;
}

// Bar positions are stored in picoseconds. A time is taken as it is, a frequency is turned into
// its period, and both then pass the same range check before anything is stored.
int vbarsPosition(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int bar = barOf(reg);
    if (bar < 0)
        return kChannel;
    const QString &text = para.first();
    double ps;
    // The ending of the text decides how it is read, not the unit chosen with vbarsUnits, so a
    // client may send either form at any time.
    if (text.endsWith(QLatin1String("Hz"), Qt::CaseInsensitive)) {
        const double hz = dso::ParseSIValue(text, 4);
        // A frequency of 0 has no period.
        if (hz == 0.0)
            return kParameter;
        // A second has 1e12 ps, so 1e6 Hz gives a period of 1e6 ps, which is one microsecond.
        ps = 1e12 / hz;
    } else {
        ps = dso::ParseSIValue(text, 0);
    }
    // A bar position beyond the 64-bit range has no picosecond value.
    if (!std::isfinite(ps) || std::fabs(ps) >= 9.2e18)
        return kParameter;
    // The bound above lies just under 2^63 (about 9.223e18), which keeps this cast defined. The
    // cast drops the fraction: 3 Hz is stored as 333333333333 ps.
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) { return p.SetVBarCursor(0, bar, int64_t(ps)); });
}

// The reply is a time even when the unit is set to frequency. A client that wants the frequency
// has to invert it.
int vbarsPositionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    const int bar = barOf(reg);
    if (bar < 0)
        return kChannel;
    const CtrlPanelParam p = in.host().ctrlParam();
    reply = barText(bar == 0 ? p.i64VBar1[0] : p.i64VBar2[0]);
    return kText;
}

int vbarsUnits(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int value = ValueOfName(para.first(), kUnitValues, kUnitNames, int(std::size(kUnitNames)));
    if (value < 0)
        return kDone;
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) {
        // Only the unit bits are replaced, so the function chosen with cursorFunction stays: flags
        // 0x03 with FREQ become 0x13, and with TIME they return to 0x03.
        for (int panel = 0; panel < kPanels; ++panel)
            p.wCursorFlags[panel] = int16_t((p.wCursorFlags[panel] & ~0xF0) | value);
        return uint32_t(kCursorNotice);
    });
}

// Any bit set within 0xF0 counts as frequency. Panel 0 is read because vbarsUnits writes the same
// unit to every panel.
int vbarsUnitsQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = (in.host().ctrlParam().wCursorFlags[0] & 0xF0) ? QStringLiteral("Frequency") : QStringLiteral("Time");
    return kText;
}

// ---- display -------------------------------------------------------------------------------

const int kLayoutValues[] = {0, 1, 2, 3, 4, 5, 6, 7};
const char *const kLayoutNames[] = {"1x1", "2x1", "1x2", "2x2", "3x1", "1x3", "4x1", "1x4"};
// Indexed by the layout value itself, so the values must run from 0 without gaps and in the order
// of the names: "2x2" is value 3 and has 4 panels.
const int kLayoutPanels[] = {1, 2, 2, 4, 3, 3, 4, 4};

// Takes the width and then the height. Both must lie between the minimum window size and the
// available screen size, limits included, or the window is left as it is.
int panelSize(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.size() < 2)
        return kParameter;
    const int width = remote::AtoiLatin1(para.at(0));
    const int height = remote::AtoiLatin1(para.at(1));
    const QSize minimum = in.host().minimumWindowSize();
    if (width < minimum.width() || height < minimum.height())
        return kParameter;
    // A window larger than the screen can show is refused, so a client cannot make the program
    // allocate a window of any size.
    const QSize available = in.host().availableScreenSize();
    // On a screen smaller than the minimum window size, this check and the one above together
    // refuse every size.
    if (width > available.width() || height > available.height())
        return kParameter;
    in.host().resizeWindow(width, height);
    return kDone;
}

int panelType(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int value = ValueOfName(para.first(), kLayoutValues, kLayoutNames, int(std::size(kLayoutNames)));
    if (value < 0)
        return kBadValue;
    return remote::Edit(in, -1, [&](CtrlPanelParam &p) {
        // The layout and the panel count are stored in one edit, so the two cannot disagree: "3x1"
        // stores layout 4 and 3 panels.
        p.iDisplayLayout = value;
        p.iPanelCount = kLayoutPanels[value];
        return uint32_t(576);
    });
}

// Uses the same tables as panelType, so a layout set by name reads back under that name. "1x1" is
// the text handed over for a layout outside the table.
int panelTypeQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = NameOfValue(in.host().ctrlParam().iDisplayLayout, kLayoutValues, kLayoutNames,
                        int(std::size(kLayoutNames)), QStringLiteral("1x1"));
    return kText;
}

// The level is 0 for off, -1 for infinite and otherwise a time in milliseconds. persistenceQuery
// reads the same coding, so a change here has to be made there too.
int persistence(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const QString &text = para.first();
    if (text.compare(QLatin1String("RESET"), Qt::CaseInsensitive) == 0) {
        in.host().clearPersistence();
        // RESET changes no setting. The edit stores the copy back as it was and sends a notice
        // with no change flags.
        return remote::Edit(in, 2, [](CtrlPanelParam &) { return 0u; });
    }
    int level;
    if (text.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0) {
        level = 0;
    } else if (text.compare(QLatin1String("Infinite"), Qt::CaseInsensitive) == 0) {
        level = -1;
    } else {
        const RemoteValue v = ParseTimeText(text);
        // The parsed time is in picoseconds and a millisecond has 1e9 of them, so 500 ms arrives
        // as 5e11 and becomes level 500. A fraction of a millisecond is cut off.
        const double ms = std::trunc(v.value / 1e9);
        // The range is tested while the value is still a double, because converting one that does
        // not fit an int is undefined.
        if (!v.ok || !std::isfinite(ms) || ms < INT_MIN || ms > INT_MAX)
            return kParameter;
        level = int(ms);
    }
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) { return p.SetPersistence(level, false); });
}

// Reverses the coding of persistence: the two special levels have their own words, and a level
// such as 500 is multiplied back to 5e11 ps before it is formatted.
int persistenceQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const int level = in.host().ctrlParam().iPersistLevel;
    if (level == 0)
        reply = QStringLiteral("OFF");
    else if (level == -1)
        reply = QStringLiteral("Infinite");
    else
        reply = FormatTimeText(double(level) * 1e9);
    return kText;
}

int unsupported(RemoteInterpreter &, const QStringList &, const QStringList &, QString &) { return kUnsupported; }

// ---- files ---------------------------------------------------------------------------------

const int kFileTypeValues[] = {0, 0, 8, 10, 9, 5, 1, 2, 4, 5, 7};
// Some words share a type: MOW and DSO both give 0, WORD and ODT both give 5. ExportFile decides
// by these numbers which options it reads, so a changed value must be changed there as well.
const char *const kFileTypeNames[] = {"MOW", "DSO", "BMP", "JPG", "PNG", "WORD", "TXT", "CSV", "MATLAB", "ODT", "PDF"};
// The largest picture side a remote export may ask for.
constexpr int kMaxPictureSide = 16384;

// The picture options from the third parameter on; false for a value that does not read as its
// option needs or that comes before any option word.
bool readPictureOptions(const QStringList &para, int channelCount, RemoteFileRequest &request)
{
    // An option word stays in force until the next one, so "-CH 1 3 -WIDTH 800" appends the
    // channels 0 and 2 and then sets the width to 800.
    enum class Option { None, Channel, Width, Height, VoltDiv, Offset } option = Option::None;
    for (int i = 2; i < para.size(); ++i) {
        const QString &word = para.at(i);
        // This word takes no value and leaves the current option in force: in "-CH 1 WAVEFORMONLY
        // 2" the 2 is still read as a channel.
        if (word.compare(QLatin1String("WAVEFORMONLY"), Qt::CaseInsensitive) == 0) {
            request.uiRemoteSaveFlags |= 1;
            continue;
        }
        struct Word
        {
            const char *text;
            Option option;
        };
        // Words are compared with this list before any number is read, so a negative value such as
        // -5 is not mistaken for an option.
        static const Word kWords[] = {{"-CH", Option::Channel},
                                      {"-WIDTH", Option::Width},
                                      {"-HEIGHT", Option::Height},
                                      {"-VDIV", Option::VoltDiv},
                                      {"-VOFS", Option::Offset}};
        bool isOption = false;
        for (const Word &w : kWords) {
            if (word.compare(QLatin1String(w.text), Qt::CaseInsensitive) == 0) {
                option = w.option;
                isOption = true;
            }
        }
        if (isOption)
            continue;
        bool ok = false;
        switch (option) {
        case Option::None:
            return false;
        case Option::Channel: {
            const int n = word.toInt(&ok, 10);
            // Clients count channels from 1 and the request counts from 0. The limit is the
            // channel count of the current settings.
            if (!ok || n < 1 || n > channelCount)
                return false;
            request.remotePictureOptions.channels.append(n - 1);
            break;
        }
        case Option::Width:
        case Option::Height: {
            const int n = word.toInt(&ok, 10);
            // A repeated width or height replaces the one before it, whereas channels, scales and
            // offsets are collected in lists.
            if (!ok || n < 1 || n > kMaxPictureSide)
                return false;
            (option == Option::Width ? request.remotePictureOptions.iWidth : request.remotePictureOptions.iHeight) = n;
            break;
        }
        case Option::VoltDiv: {
            const qlonglong n = word.toLongLong(&ok, 10);
            if (!ok)
                return false;
            request.remotePictureOptions.voltDivs.append(n);
            break;
        }
        case Option::Offset: {
            const double v = word.toDouble(&ok);
            if (!ok || !std::isfinite(v))
                return false;
            request.remotePictureOptions.positions.append(v);
            break;
        }
        }
    }
    return true;
}

} // namespace

namespace remote {

// The export: every option is read before anything is set, so a refused export leaves the
// remote members as they were and the user's next Save As asks as usual.
int ExportFile(RemoteInterpreter &in, const QStringList &para)
{
    if (para.size() < 2)
        return kParameter;
    const int type = ValueOfName(para.at(0), kFileTypeValues, kFileTypeNames, int(std::size(kFileTypeNames)));
    if (type < 0)
        return kFile;
    RemoteFileRequest request;
    // CSV (2) and MATLAB (4) take an optional channel as third parameter; BMP, PNG and JPG (8, 9,
    // 10) take the picture options. For the other types, further parameters are ignored.
    if (type == 2 || type == 4) {
        if (para.size() > 2)
            request.iRemoteChannel = AtoiLatin1(para.at(2));
    } else if (type == 8 || type == 9 || type == 10) {
        if (!readPictureOptions(para, in.host().ctrlParam().iChannelCount, request))
            return kParameter;
    }
    if (!RemoteFileAccess::usablePath(para.at(1), &request.strRemoteFile))
        return kFile;
    request.bRemoteRequest = true;
    request.iRemoteFileType = type;
    // The whole request is replaced, so no option of an earlier export lingers. It must be in
    // place before saveAs, which receives no arguments.
    in.host().remoteFileRequest() = request;
    in.host().saveAs();
    return kDone;
}

// MOW is the only type that can be opened, although ExportFile knows more. The path is checked
// before the shared request is touched, so a refused import leaves it unchanged.
int ImportFile(RemoteInterpreter &in, const QStringList &para)
{
    if (para.size() < 2)
        return kParameter;
    if (para.at(0).compare(QLatin1String("MOW"), Qt::CaseInsensitive) != 0)
        return kUnsupported;
    QString file;
    if (!RemoteFileAccess::usablePath(para.at(1), &file))
        return kFile;
    RemoteFileRequest &request = in.host().remoteFileRequest();
    request.bRemoteRequest = true;
    request.strRemoteFile = file;
    request.iRemoteFileType = 0;
    // The call receives no file name, so the request has to be filled in first.
    in.host().openFileQueued();
    return kDone;
}

} // namespace remote

namespace {

// Fits ExportFile to the handler signature. The EV export command calls the same function for MOW
// files, so a change there affects both commands.
int exportFile(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    return remote::ExportFile(in, para);
}

int importFile(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    return remote::ImportFile(in, para);
}

// The reply length is a 32-bit count: files of 2 GiB or more are refused.
constexpr qint64 kMaxReadFile = 0x7FFFFFFF;

int readFile(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    // A refused path is answered before anything is looked up: no answer tells whether it exists.
    QString path;
    if (!RemoteFileAccess::usablePath(para.first(), &path))
        return kFile;
    QFile file(path);
    if (!file.exists())
        return kNoFile;
    if (!file.open(QIODevice::ReadOnly))
        return kFile;
    const qint64 size = file.size();
    // The limit also protects the conversion to int below, which would overflow for a larger size.
    if (size < 0 || size > kMaxReadFile)
        return kFile;
    // The buffer starts with undefined content. That is acceptable only because a read that falls
    // short of the full size is refused below, before the bytes are handed on.
    QByteArray bytes(int(size), Qt::Uninitialized);
    // An empty file skips the read and is answered with empty data, not with an error.
    const qint64 got = size ? file.read(bytes.data(), size) : 0;
    if (got != size)
        return kFile;
    // The content travels in remoteData instead of the reply text, and kData tells the caller to
    // look there.
    in.remoteData = bytes;
    return kData;
}

int deleteFile(RemoteInterpreter &, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    QString path;
    // As in readFile, the path is judged before the existence check, so a refused path gives the
    // same answer whether or not the file is there.
    if (!RemoteFileAccess::usablePath(para.first(), &path))
        return kFile;
    if (!QFileInfo::exists(path))
        return kNoFile;
    // A file that stays (a read-only folder) is reported, not answered as removed.
    if (!QFile::remove(path) || QFileInfo::exists(path))
        return kFile;
    return kDone;
}

// ---- windows -------------------------------------------------------------------------------

int hideWindow(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    in.host().hideToTray();
    return kDone;
}

int showWindow(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    in.host().showFromTray();
    return kDone;
}

// Ties a handler id of the command tree to the function that carries it out.
struct Entry
{
    uint32_t id;
    RemoteHandler handler;
};

// The ids must match those the command tree gives its paths. Export and import (1010, 1011) stand
// here as well, because their code lives with the other file commands.
const Entry kHandlers[] = {
    {3001, cursorFunction},     {3002, cursorFunctionQuery}, {3003, notImplemented},
    {3004, hbarsModeQuery},     {3005, hbarsMode},           {3006, hbarsPosition},
    {3007, barQueryUnsupported}, {3008, hbarsUnits},         {3009, notImplemented},
    {3010, vbarsDelta},         {3011, vbarsPosition},       {3012, vbarsPositionQuery},
    {3013, vbarsUnits},         {3014, vbarsUnitsQuery},
    {4001, panelSize},          {4002, panelType},           {4003, panelTypeQuery},
    {4004, persistence},        {4005, persistenceQuery},    {4006, unsupported},
    {1010, exportFile},         {1011, importFile},          {5001, readFile},
    {5002, deleteFile},         {8501, hideWindow},          {8502, showWindow},
};

} // namespace

// Adds every row of the table, so a new handler needs only its row there and a command path with
// the same id.
void RegisterDisplayCommands(RemoteHandlerRegistry &registry)
{
    for (const Entry &e : kHandlers)
        registry.add(e.id, e.handler);
}

} // namespace scopeapp
