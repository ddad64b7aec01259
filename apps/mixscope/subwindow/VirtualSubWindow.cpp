/*
 * Holds what the analyser windows share: swapping a window's data between memory and a temporary
 * file, asking a device for single items, reconnecting to remembered devices, and keeping status
 * labels and file flags. SetSwappedIn decides whether data move and leaves the work to SwapIn and
 * SwapOut, which call the subclass's LoadFromStream and SaveToStream. m_fSwapDirty, raised by
 * edits, tells SwapOut whether its file must be rewritten. Most queries go through ReadInfo, which
 * turns a device number into a slot of m_iDevSlot, and fall back on fixed values when it fails.
 * The buffer unit and the MII name are globals, so the last successful read counts for all
 * windows.
 */
#include "apps/mixscope/subwindow/VirtualSubWindow.h"

#include "common/stream/jXDataStream.h"
#include "apps/mixscope/subwindow/DeviceInfo.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/subwindow/SubWindowToolBar.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/system/StandardMessages.h"
#include "common/models/AnalyserModels.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/Folders.h"
#include "core/settings/HeldFiles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>

#include <cstring>

namespace {

const char kConnectedStyle[] = "border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204);";
const char kPurpleStyle[] = "border:1px solid grey; border-radius: 5px;background:rgb(163, 73, 164);";
const char kOrangeStyle[] = "border:1px solid grey; border-radius: 5px;background:rgb(255, 204, 153);";
const char kPlainStyle[] = "border:1px solid grey; border-radius: 5px;";

const char kCornerStyle[] =
    "QToolButton {font: 10pt \"Arial\"; background-color: rgb(0, 0, 0, 0);} "
    "QToolButton:hover {font: 10pt \"Arial\"; background-color: rgb(202, 221, 220);} "
    "QToolButton:pressed{font: 10pt \"Arial\"; background-color: rgb(144, 185, 183);}";

// Lies above QEvent::User (1000), the range Qt leaves to applications; whoever handles the event
// must test for this same number.
constexpr int kRestoreLayoutEvent = 1007;
constexpr int kInfoWords = 64;              // every item fits in 256 bytes (the probe item takes 160)
// 4000 MiB, the upper bound of what GetMemorySize reports.
constexpr qint64 kMaxMemoryBytes = 0xFA000000LL;

// Used as it stands until ReadBufferUnit succeeds for some slot.
int g_bufferUnit = 256;
QString g_miiName = QStringLiteral("MII/RMII/RGMII");

// Rate over the trigger clock for that rate; at least 1, so that a rate below the clock (or 0)
// divides nothing by zero.
uint64_t RateRatio(qint64 rate)
{
    const uint64_t clock = uint64_t(jx::triggers::RoundSampleRate(rate));
    const uint64_t ratio = clock ? uint64_t(rate) / clock : 0;
    return ratio ? ratio : 1;
}

// Ties a trigger type to the protocol id a device has to list before the type may be offered.
struct TriggerProtocol
{
    int type;
    int id;
    int flagBit;   // 0: always; else the flag bit that must be set
};

// IsTriggerTypeSupported lets the first row with a matching type decide, so a second row for the
// same type would have no effect.
const TriggerProtocol kTriggerProtocols[] = {
    {8, 2780, 0},       {9, 2740, 0},       {10, 2810, 0},      {11, 2820, 0},      {12, 2830, 0},
    {13, 2860, 0},      {14, 2760, 0},      {15, 0x41004E2, 0}, {16, 2900, 0},      {17, 3060, 0},
    {18, 3050, 0},      {21, 3070, 0},      {22, 2910, 0},      {23, 2880, 0},      {24, 2920, 0x10},
    {25, 2930, 0},      {26, 2940, 0},      {27, 2890, 0},      {28, 2850, 0},      {29, 2800, 0},
    {30, 2950, 0},      {31, 2790, 0},      {32, 2960, 0},      {33, 2840, 0},      {34, 2980, 0},
    {35, 3010, 0},      {36, 3020, 0x20},   {39, 3030, 0},      {42, 0x4100064, 0}, {44, 0x41003E8, 0},
    {45, 2770, 0},      {48, 0x4100514, 0}, {49, 0x41005AA, 0}, {50, 0x4100578, 0}, {52, 0x410060E, 0},
};

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

} // namespace

QString MiiProtocolDisplayName()
{
    return g_miiName;
}

// Starts at the widget itself and climbs through its parents. The object name, set in the
// constructor, is compared before the cast, so renaming a window hides it from this search. The
// const_cast is there because GetSampleRate is not const.
qint64 ParentSubWindowSampleRate(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("VirtualSubWindow"))
            if (auto *window = qobject_cast<VirtualSubWindow *>(const_cast<QWidget *>(w)))
                return window->GetSampleRate();
    return 0;
}

VirtualSubWindow::VirtualSubWindow(SubWindowHost *mainWindow, QWidget *parent)
    : QMainWindow(parent), m_pMainWindow(mainWindow)
{
    // The array has no initialiser, and 0 would be a valid slot number, so each entry has to be
    // set to the no-device value.
    for (int &slot : m_iDevSlot)
        slot = kNoDevice;
    setObjectName(QStringLiteral("VirtualSubWindow"));

    m_pCornerButton = new QToolButton();
    m_pCornerButton->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_TOOLBAR_MAX.png")));
    m_pCornerButton->setText(tr("&Show Toolbar"));
    m_pCornerButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pCornerButton->setStyleSheet(QString::fromLatin1(kCornerStyle));
    connect(m_pCornerButton, &QToolButton::clicked, this, &VirtualSubWindow::on_ToolbarShow);
    connect(this, &VirtualSubWindow::sig_DataChange, this, &VirtualSubWindow::On_DataChange);

    // The corner button lives in the menu bar, which is hidden while the toolbars show;
    // on_ToolbarHide brings both into view.
    menuBar()->setCornerWidget(m_pCornerButton, Qt::TopRightCorner);
    menuBar()->hide();
}

VirtualSubWindow::~VirtualSubWindow()
{
    // The menu bar has to let go of the button before it is deleted, or it would be left with a
    // corner widget that no longer exists.
    menuBar()->setCornerWidget(nullptr, Qt::TopRightCorner);
    delete m_pCornerButton;
    if (m_pSwapFile) {
        // The name is copied first because the object is gone afterwards; deleting a
        // QTemporaryFile normally removes its file too.
        const QString name = m_pSwapFile->fileName();
        delete m_pSwapFile;
        // Should the file outlive its object, leave nothing of the window's data in it.
        QFile left(name);
        if (left.exists())
            left.open(QIODevice::WriteOnly);
        // Ends the hold that SwapOut placed on this name with HoldFile.
        ReleaseFile(name);
    }
}

// ---- Virtual operations with a body in the base ----------------------------------------------

qint64 VirtualSubWindow::GetEffectiveSampleRate()
{
    return GetSampleRate();
}

bool VirtualSubWindow::IsModified()
{
    return m_fModified;
}

bool VirtualSubWindow::SaveTrBinFile(QString, qint64, qint64, int, int)
{
    return false;
}

void VirtualSubWindow::PostRestoreLayout()
{
    // Posted, not sent: the layout is restored once control is back in the event loop. Qt takes
    // ownership of the event.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kRestoreLayoutEvent)));
}

qint64 VirtualSubWindow::GetMinSampleRate(int, int)
{
    return 10000;
}

// Swap in and out. The data of a window are either in memory (resident) or in its swap file;
// which one is tracked apart from the active flag, because the main window records state changes
// without moving data while it is busy (fSkip). A skipped swap-out is carried out by the next
// call that is not skipped, and a swap file is never read over data still in memory.
bool VirtualSubWindow::SetSwappedIn(bool fActive, bool fRelease, bool fSkip)
{
    // Settled means the data are already where the call wants them, or a swap-out without release
    // is asked for, which leaves them in memory anyway. After a skipped swap-out m_fActive is
    // false but the data are resident, so a later call with false, release and no skip is not
    // settled and goes on to SwapOut.
    const bool settled = m_fDataResident == fActive || (!fActive && !fRelease);
    if (fActive == m_fActive && (fSkip || settled))
        return false;
    m_fActive = fActive;
    // The active flag is already recorded here, while m_fDataResident still tells where the data
    // really are.
    if (fSkip)
        return false;
    // Data that never left memory are newer than the file or equal to it, so nothing is read and
    // the result is false.
    if (fActive)
        return !m_fDataResident && SwapIn();
    if (!m_fDataResident)
        return false;
    if (!SwapOut(fRelease)) {
        m_fActive = true;   // the data stay here and the window stays the one that holds them
        return false;
    }
    return true;
}

bool VirtualSubWindow::SwapIn()
{
    // Without a swap file nothing was ever swapped out.
    if (!m_pSwapFile)
        return false;
    if (!m_pSwapFile->open()) {
        m_strSwapError = m_pSwapFile->errorString();
        return false;
    }
    // The inner block destroys the stream before the file it reads from is closed.
    bool ok;
    {
        jXDataStream stream(m_pSwapFile);
        ok = LoadFromStream(&stream, true);
    }
    m_pSwapFile->close();
    // Whatever was read is now the window's data; the file stays as a copy of it.
    m_fDataResident = true;
    // A failed load also leaves the window marked resident, so the next activation does not read
    // the file again; only this result reports the failure.
    return ok;
}

// Works in three steps: create the file on first use, write it if it is out of date, then release
// the memory. A failure in the first two returns before the third, so the data are still in
// memory. A clean file is not written again, which makes switching between unchanged windows
// cheap.
bool VirtualSubWindow::SwapOut(bool fRelease)
{
    m_strSwapError.clear();
    if (!m_pSwapFile) {
        // No parent: swaps may run on the busy dialog's worker thread, and a QObject cannot take
        // children across threads; the destructor deletes the file.
        m_pSwapFile = new QTemporaryFile();
        // The program's temporary name keeps the file in the working folder's Temp, where the
        // folder clean-up knows to leave held files alone.
        const QString name = TempFileName();
        // Qt replaces the X characters to get a unique name. With no program name the template
        // stays Qt's own default.
        if (!name.isEmpty())
            m_pSwapFile->setFileTemplate(name + QStringLiteral(".XXXXXX"));
        if (!m_pSwapFile->open()) {
            m_strSwapError = m_pSwapFile->errorString();
            delete m_pSwapFile;
            m_pSwapFile = nullptr;
            QFile::remove(name);
            return false;
        }
        QFile::remove(name);   // the placeholder only reserved the name
        HoldFile(m_pSwapFile->fileName());
        // The file stays on disk under its name while the object lives; a later open() returns to
        // the same file.
        m_pSwapFile->close();
        m_fSwapDirty = true;   // an empty file holds nothing yet
    }
    if (m_fSwapDirty) {
        if (!m_pSwapFile->open()) {
            m_strSwapError = m_pSwapFile->errorString();
            return false;
        }
        // The new data may be shorter than the old; without the cut the old tail would remain
        // behind them.
        bool ok = m_pSwapFile->resize(0);
        // Room for the 255 bytes SaveToStream may give and a terminator. Zeroed, so an empty text
        // means no reason was given and the file's own error is used.
        char error[256] = {};
        if (ok) {
            jXDataStream stream(m_pSwapFile);
            // The data are let go only once the file is known to hold them.
            ok = SaveToStream(&stream, true, false, -1, -1, error);
            // finish() stands on the left so that it runs even after a failed save; flush() below
            // is placed the same way.
            ok = stream.finish() && ok;
        }
        // Pushes Qt's buffer to the file now, so that a write error such as a full disk is noticed
        // before the data are let go.
        ok = m_pSwapFile->flush() && ok;
        if (!ok)
            m_strSwapError = error[0] ? QString::fromUtf8(error) : m_pSwapFile->errorString();
        m_pSwapFile->close();
        // The dirty flag stays set, so the next swap-out writes the whole file anew.
        if (!ok)
            return false;
        m_fSwapDirty = false;
    }
    // Without release the file is only brought up to date, and the window stays resident.
    if (fRelease) {
        ClearWaveform();
        ReleaseCaptureData();
        m_fDataResident = false;
    }
    return true;
}

QString VirtualSubWindow::SwapFileName() const
{
    return m_pSwapFile ? m_pSwapFile->fileName() : QString();
}

// ---- Device queries ----------------------------------------------------------------------------

bool VirtualSubWindow::ReadInfo(int n, int item, int32_t *buffer)
{
    // The buffer works in both directions: some items expect a request in its first word, such as
    // an entry index, a rate code or a protocol id, and the answer overwrites it. Callers pass
    // kInfoWords words.
    if (n < 0 || n >= kMaxDevices)
        return false;
    return AnalyserPort::paGetInfo(m_iDevSlot[n], item, buffer) != 0;
}

int VirtualSubWindow::GetPortCount(int n)
{
    int32_t b[kInfoWords] = {};
    return ReadInfo(n, 6, b) ? b[0] : 1;
}

int VirtualSubWindow::GetChannelsPerPort(int n)
{
    int32_t b[kInfoWords] = {};
    return ReadInfo(n, 7, b) ? b[0] : 16;
}

// Item 9 counts in units of 100 MHz: 20 gives 2 GHz. Clock mode 3 is held to 10 units, so the same
// device then gives 1 GHz. A failed read counts as 200 MHz.
qint64 VirtualSubWindow::GetMaxSampleRate(int clockMode, int n)
{
    int32_t b[kInfoWords] = {};
    if (!ReadInfo(n, 9, b))
        return 200000000;
    qint64 units = b[0];
    if (clockMode == 3 && units > 10)
        units = 10;
    return units * 100000000;
}

qint64 VirtualSubWindow::GetMemorySize(int n)
{
    int32_t b[kInfoWords] = {};
    if (!ReadInfo(n, 8, b))
        return 0;
    // The item is in MiB: 512 becomes 536870912 bytes, and 4096 is cut to the 4000 MiB limit. The
    // unsigned step keeps a value with the top bit set from turning negative.
    return qMin(qint64(uint32_t(b[0])) << 20, kMaxMemoryBytes);
}

int VirtualSubWindow::GetModelFlags(int n)
{
    int32_t b[kInfoWords] = {};
    return ReadInfo(n, 13, b) ? b[0] : 0;
}

// Takes a slot, not a device number, because it is static and has no slot table. A failed read
// keeps the earlier unit.
bool VirtualSubWindow::ReadBufferUnit(int slot)
{
    int32_t b[kInfoWords] = {};
    if (!AnalyserPort::paGetInfo(slot, 19, b))
        return false;
    g_bufferUnit = b[0];
    return true;
}

int VirtualSubWindow::BufferUnit()
{
    return g_bufferUnit;
}

// More than a getter: it also refreshes the shared MII name and m_iLastModelId. A successful read
// wins over the override, which serves as the request value and as the answer when the read fails;
// an override of 0 means none.
int VirtualSubWindow::GetModelId(int n)
{
    int32_t b[kInfoWords] = {};
    b[0] = m_iModelIdOverride ? m_iModelIdOverride : kDefaultModelId;
    if (ReadInfo(n, 18, b))
        g_miiName = InRange(b[0], 300, 305) ? QStringLiteral("MII/RMII") : QStringLiteral("MII/RMII/RGMII");
    else
        b[0] = m_iModelIdOverride ? m_iModelIdOverride : kDefaultModelId;
    // On failure the word is set again just above, because the call may have changed the buffer.
    m_iLastModelId = b[0];
    return m_iLastModelId;
}

bool VirtualSubWindow::IsModelSetA()
{
    // The sign is dropped, so -221 is treated like 221.
    const int id = qAbs(GetModelId(0));
    return InRange(id, 220, 222) || InRange(id, 270, 273);
}

bool VirtualSubWindow::IsModelSetB()
{
    const int id = qAbs(GetModelId(0));
    return InRange(id, 225, 227) || InRange(id, 275, 278);
}

bool VirtualSubWindow::IsKnownModel(int modelId)
{
    // Ids below 100 are refused before the catalogue is searched; a negative family index means no
    // family lists the model.
    return modelId >= 100 && jxmodels::ListingFamily(uint32_t(modelId), 0, jxmodels::kFamilyCount - 1) >= 0;
}

QString VirtualSubWindow::ModelName(int modelId)
{
    if (!IsKnownModel(modelId))
        return QString();
    // Named as the run time names its catalogue rows.
    const char *family = jxmodels::FactsOf(uint32_t(modelId)).productFamily;
    return QString::fromLatin1(family ? family : "Analyzer") + QLatin1Char(' ') + QString::number(modelId);
}

bool VirtualSubWindow::IsDemoDevice() const
{
    // Looks at the first device only.
    return m_strSerial[0].isEmpty() || m_iUsbGeneration == 0;
}

int VirtualSubWindow::SampleRateCode(qint64 rate)
{
    if (rate < 200000000)
        return 200;
    if (rate > 2000000000LL && rate <= 2400000000LL)
        return 2000;
    if (rate > 4000000000LL && rate <= 4800000000LL)
        return 4000;
    // Whole MHz, the rest cut off: 250 MHz gives 250. Exactly 2 GHz falls outside the band above
    // but divides to 2000 as well, whereas 2.2 GHz gets 2000 only through the band.
    return int(rate / 1000000);
}

void VirtualSubWindow::ParamDeviceSampleRate(int config, qint64 rate, int *maxChannels, int *channelStep, int n)
{
    const int code = SampleRateCode(rate);
    int32_t b[kInfoWords] = {};
    int32_t wide[kInfoWords] = {};
    b[0] = code;
    // Item 25 is asked only if item 10 succeeded. If either fails, or the count is 0, both results
    // stay at 16.
    const bool ok = ReadInfo(n, 10, b) && ReadInfo(n, 25, wide);
    int maxCh = 16, step = 16;
    if (ok && b[0] != 0) {
        const int v = b[0];
        // A negative count is a fixed one, so maximum and step are equal: -8 gives 8 and 8. A
        // positive count can be chosen in steps and is doubled when item 25 is not zero: 16 gives
        // up to 32 in steps of 2, or of 8 for config 21 from code 2000 on.
        if (v < 0) {
            maxCh = step = -v;
        } else {
            maxCh = wide[0] ? 2 * v : v;
            step = (config == 21 && code >= 2000) ? 8 : 2;
        }
    }
    if (maxChannels)
        *maxChannels = maxCh;
    if (channelStep)
        *channelStep = step;
}

bool VirtualSubWindow::SelectProtocol(int id, qint64 rate, int channels)
{
    uint32_t uid = uint32_t(id);
    // Model family 3 uses shifted ids: 500 becomes 1500, 6500 becomes 5500, and an upper half of
    // 0x0210 becomes 0x0310. That upper half has to be tested before the last case, since such ids
    // are also above 6000. Ids from 1300 to 5999 pass unchanged.
    if (AnalyserPort::modelFamily() == 3) {
        if (uid >= 100 && uid <= 1299)
            uid += 1000;
        else if ((uid >> 16) == 0x0210)
            uid = 0x03100000u | (uid & 0xFFFFu);
        else if (uid >= 6000)
            uid -= 1000;
    }
    int32_t b[kInfoWords] = {};
    b[0] = int32_t(uid);
    // The id goes in as the first word; the answer is the lowest bit of the second.
    if (!ReadInfo(0, 29, b) || !(b[1] & 1))
        return false;
    // The faster the rate against its clock, the fewer channels are needed: at a ratio of 4 the
    // limit is 8, so 9 channels pass and 8 do not.
    return uint64_t(uint32_t(channels)) > 32 / RateRatio(rate);
}

int VirtualSubWindow::ChannelGroupShift(qint64 rate)
{
    const uint64_t clock = uint64_t(jx::triggers::RoundSampleRate(rate));
    const uint64_t ratio = rate > 0 ? uint64_t(rate) / clock : 0;
    if (ratio <= 1)
        return 4;
    int doublings = 0;
    // Counts doublings up to the ratio, rounding up between powers of two: ratio 2 gives 1 and a
    // shift of 3, ratios 3 and 4 give 2 and a shift of 2. The result reaches 0 at 16 and is
    // negative beyond.
    for (uint64_t v = 1; v < ratio; v <<= 1)
        ++doublings;
    return 4 - doublings;
}

void VirtualSubWindow::AdjustTimingBlock(uint8_t *dst, const uint8_t *src, qint64 rate, bool narrow, bool wide)
{
    // The sizes belong together: a 4-byte head and 11 entries of 16 bytes make exactly 180.
    constexpr int kBlockBytes = 180, kFirst = 4, kEntries = 11, kEntryBytes = 16;
    // The copy comes first, so dst is complete even when nothing is adjusted. The two blocks must
    // not overlap.
    std::memcpy(dst, src, kBlockBytes);
    int lowest;
    // The wide case is tested first and therefore wins from 2 GHz on when both flags are set.
    if (rate >= 2000000000LL && wide)
        lowest = 4;
    else if (narrow)
        lowest = 36;
    else
        return;
    for (int e = 0; e < kEntries; ++e) {
        for (int off : {0, 8}) {
            uint8_t *p = dst + kFirst + e * kEntryBytes + off;
            uint32_t v;
            std::memcpy(&v, p, 4);
            const int low = int(v & 0xFF);
            // The word drops by 4 only if its low byte is in range; 255 is left alone. As the
            // lower bound is at least 4, nothing is borrowed from the upper three bytes: 0x124
            // becomes 0x120.
            if (low >= lowest && low <= 254) {
                v -= 4;
                std::memcpy(p, &v, 4);
            }
        }
    }
}

void VirtualSubWindow::AppendMemoryDepths(int config, qint64 rate, QList<int> *list, int reserve, int limit, bool second)
{
    if (!list)
        return;
    // Signed, so that a reserve larger than the unit gives a negative depth and not a huge one.
    const int32_t r = int32_t(RateRatio(rate));
    const int32_t u = g_bufferUnit;
    // With a unit of 256, no reserve and a ratio of 4 this adds 62, and the second depth below is
    // 126. The limit, unless it is -1, caps only that second one.
    if (!(config == 21 && rate >= 2000000000LL))
        list->append((u - reserve - 8) / r);
    if (second) {
        int32_t v = (2 * u - reserve - 8) / r;
        if (limit != -1 && limit < v)
            v = limit;
        list->append(v);
    }
}

QList<int> VirtualSubWindow::ReadModelValueList(int n)
{
    QList<int> out;
    int32_t b[kInfoWords] = {};
    if (!ReadInfo(n, 20, b))
        return out;
    // Item 20 gives the count and item 21 one entry, asked for by its index in word 0 and answered
    // in word 5. An entry that cannot be read is skipped, so a position in the result need not be
    // the device's index.
    const int count = b[0];
    for (int i = 0; i < count; ++i) {
        int32_t e[kInfoWords] = {};
        e[0] = i;
        if (ReadInfo(n, 21, e))
            out.append(e[5]);
    }
    return out;
}

QList<int> VirtualSubWindow::ReadProtocolList(bool first, int n)
{
    QList<int> out;
    // Two lists with the same layout: items 1 and 2 for the first, 16 and 17 for the other, each a
    // count and its entries.
    const int countItem = first ? 1 : 16, entryItem = first ? 2 : 17;
    int32_t b[kInfoWords] = {};
    if (!ReadInfo(n, countItem, b))
        return out;
    const int count = b[0];
    for (int i = 0; i < count; ++i) {
        int32_t e[kInfoWords] = {};
        e[0] = i;
        if (ReadInfo(n, entryItem, e))
            out.append(e[5]);
    }
    return out;
}

bool VirtualSubWindow::IsTriggerTypeSupported(const QList<int> &supported, int type, int flags)
{
    switch (type) {
    // These types need no entry in the device's list.
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: case 41: case 43:
        return true;
    default:
        break;
    }
    for (const TriggerProtocol &t : kTriggerProtocols) {
        if (t.type != type)
            continue;
        // Type 24, for example, is refused without bit 0x10, whatever the list holds.
        if (t.flagBit && !(flags & t.flagBit))
            return false;
        // A protocol may be listed under its id or 500 below it: type 8 accepts 2780 or 2280.
        return supported.contains(t.id) || supported.contains(t.id - 500);
    }
    return false;
}

// ---- Devices and status --------------------------------------------------------------------

QString VirtualSubWindow::IdentityText(int n) const
{
    // Indexed by generation minus 1, so 2 gives "USB 2.0"; outside 1 to 3 the suffix is left out.
    // The device number is not checked here, which the caller ShowDeviceState has done.
    static const char *const kGenerations[] = {"USB 1.1", "USB 2.0", "USB 3.0"};
    QString text = QStringLiteral("SN:") + m_strSerial[n];
    if (m_iUsbGeneration >= 1 && m_iUsbGeneration <= 3)
        text += QStringLiteral(" (") + QLatin1String(kGenerations[m_iUsbGeneration - 1]) + QLatin1Char(')');
    return text;
}

void VirtualSubWindow::ShowDeviceState(bool connected, bool force, int n)
{
    if (!m_pStateLabel || !m_pInfoLabel || n < 0 || n >= kMaxDevices)
        return;
    // A repeated state only advances the blinking of a window without serial number and refreshes
    // the identity text, unless force asks for a full redraw. The initial -1 equals neither state,
    // so the first call always draws in full.
    if (int(connected) == m_iLastShownState) {
        if (m_strSerial[n].isEmpty()) {
            m_pInfoLabel->setStyleSheet(QLatin1String(m_iBlinkToggle ? kOrangeStyle : kPurpleStyle));
            m_iBlinkToggle = m_iBlinkToggle ? 0 : 1;
        }
        if (connected)
            m_pInfoLabel->setText(IdentityText(n));
        if (!force)
            return;
    }
    // Generation 0 takes this path even when not connected, so a window without serial number
    // shows demo mode and not a lost connection.
    if (connected || m_iUsbGeneration == 0) {
        // Any value but 0 would do: it makes the next repeated call start with orange, after the
        // purple set here.
        m_iBlinkToggle = 7;
        m_pStateLabel->setStyleSheet(QLatin1String(kConnectedStyle));
        m_pStateLabel->setText(tr("Connected"));
        if (!m_strSerial[n].isEmpty()) {
            m_pInfoLabel->setText(IdentityText(n));
            m_pInfoLabel->setStyleSheet(QLatin1String(kPlainStyle));
        } else {
            m_pInfoLabel->setText(tr("Demo mode-") + DeviceModelName(n));
            m_pInfoLabel->setStyleSheet(QLatin1String(kPurpleStyle));
            m_pStateLabel->setText(tr("Device not found"));
            m_pStateLabel->setStyleSheet(QLatin1String(kPurpleStyle));
        }
    } else {
        m_pStateLabel->setText(tr("Disconnected"));
        m_pStateLabel->setStyleSheet(QLatin1String(kPurpleStyle));
        m_pInfoLabel->setText(QStringLiteral("------"));
    }
    m_iLastShownState = int(connected);
}

QString VirtualSubWindow::DeviceModelName(int n)
{
    if (n < 0 || n >= kMaxDevices)
        return QString();
    // A name once found is kept and not asked for again; an empty one is looked up on each call.
    if (m_strModelName[n].isEmpty()) {
        PA_DEV_MODEL_INFO info = {};
        // Names are measured with qstrnlen because a full field need not end in a zero byte.
        if (m_pMainWindow
            && AnalyserPort::readDeviceInfo(m_pMainWindow->deviceIndexOf(n), info, AnalyserPort::modelFamily()))
            m_strModelName[n] = QString::fromLatin1(info.modelName, int(qstrnlen(info.modelName, sizeof info.modelName)));
        // A demo device has no place in the device list: the run time names the model that runs
        // in the window's slot.
        const int slot = m_iDevSlot[n];
        if (m_strModelName[n].isEmpty() && slot >= 0 && slot < kNoDevice) {
            char model[256] = {};
            if (AnalyserPort::paGetInfo(slot, 3, model))
                m_strModelName[n] = QString::fromLatin1(model, int(qstrnlen(model, sizeof model - 1)));
        }
    }
    return m_strModelName[n];
}

// A window only ever reconnects to the device whose serial number it remembers: any other
// answer reloads the run time and rebuilds the device list, and the window stays without device.
bool VirtualSubWindow::ConnectDevice(int n, int *slot, QString *serial, bool force, bool setSerial)
{
    if (n < 0 || n >= kSavedIdentities)
        return false;
    if (!force && m_pMainWindow && m_pMainWindow->fSystemSuspended())
        return false;
    // The caller's serial replaces the remembered one before the comparison below, so it becomes
    // the device looked for.
    if (setSerial && serial)
        m_strSavedSerial[n] = *serial;
    const int listIndex = m_pMainWindow ? m_pMainWindow->deviceIndexOf(n) : 0;
    PA_DEV_MODEL_INFO info = {};
    if (AnalyserPort::readDeviceInfo(listIndex, info, AnalyserPort::modelFamily())) {
        m_iModelSelector = int(info.modelId);
        // Leaves early with *slot untouched and without reloading the run time.
        if (info.deviceIndex < 0)
            return false;
        const QString identity = QString::fromLatin1(info.identity, int(qstrnlen(info.identity, sizeof info.identity)));
        if (identity == m_strSavedSerial[n]) {
            if (serial)
                *serial = m_strSavedSerial[n];
            int32_t taken = -1;
            if (AnalyserPort::connectSlot(taken, listIndex, uint32_t(m_iModelSelector), AnalyserPort::modelFamily())) {
                AnalyserPort::paSetWatchDog(taken, 1);
                if (slot)
                    *slot = taken;
                return true;
            }
        }
    }
    // Reached after a failed read, a different identity or a refused connection. The caller's slot
    // is cleared before the reload so that it does not keep an old number.
    if (slot)
        *slot = kNoDevice;
    AnalyserPort::unload();
    AnalyserPort::load();
    if (m_pMainWindow)
        m_pMainWindow->scan(false, 0);
    return false;
}

void VirtualSubWindow::ReleaseDevice(int n)
{
    if (n < 0 || n >= kMaxDevices)
        return;
    // Remembered before the slot is given up, because ConnectDevice accepts only a device with
    // this serial.
    m_strSavedSerial[n] = m_strSerial[n];
    AnalyserPort::releaseSlot(m_iDevSlot[n], true);
    m_iDevSlot[n] = kNoDevice;
}

void VirtualSubWindow::SetSavedSerial(int n, const QString &serial)
{
    if (n >= 0 && n < kSavedIdentities)
        m_strSavedSerial[n] = serial;
}

void VirtualSubWindow::SetCaptureEnable(bool fCapture, bool fRepeat, int n)
{
    // Set before the message box, so that code running while the box is open already sees the new
    // state; the signal follows after it.
    m_fCaptureEnabled = fCapture;
    if (n >= 0 && n < kMaxDevices && m_strSerial[n].isEmpty() && fCapture && !fRepeat) {
        QMessageBox box(QMessageBox::Warning, tr("Demo Mode"),
                        tr("Attention! Capturing waveform in Demo mode, all the waveforms are generated by "
                           "software for demonstration purpose!"),
                        QMessageBox::NoButton, this);
        box.addButton(tr("OK"), QMessageBox::AcceptRole);
        ExecMessageBox(box);
    }
    emit sig_CaptureEnable(fCapture);
}

bool VirtualSubWindow::ConnectionCheckDue()
{
    if (!EnvSettingValue(10).toBool())
        return false;
    if (m_iConnectionCountdown <= 0)
        return true;
    // Starts at 2, so the first two calls with the setting on return false and the third returns
    // true. Calls with the setting off do not count down.
    --m_iConnectionCountdown;
    return false;
}

void VirtualSubWindow::UpdateToolbarDevice(bool hasDevice)
{
    if (m_pToolBar)
        m_pToolBar->UpdateDeviceType(hasDevice, GetModelId(0), m_strSerial[0].isEmpty());
}

bool VirtualSubWindow::CheckProbes()
{
    for (int i = 0; i < m_iDevCount && i < kMaxDevices; ++i) {
        if (m_iDevSlot[i] == kNoDevice)
            continue;
        // The item is read as 16-bit codes, so the array has twice as many elements to keep the
        // same 256 bytes.
        uint16_t codes[kInfoWords * 2] = {};
        // A failed read is treated like a missing probe and also brings up the warning.
        if (AnalyserPort::paGetInfo(m_iDevSlot[i], 14, codes) && codes[0] == 1)
            continue;
        const QString text = m_iDevCount < 2
            ? tr("Unable to detect probe connection, please connect probe before running acquisition!")
            : tr("Unable to detect probe connection on device %1, please connect probe before running "
                 "acquisition!").arg(i + 1);
        QMessageBox box(QMessageBox::Warning, tr("Probe not detected"), text, QMessageBox::NoButton, this);
        box.addButton(tr("OK"), QMessageBox::AcceptRole);
        ExecMessageBox(box);
    }
    return true;
}

void VirtualSubWindow::ReleaseDevices()
{
    for (int i = 0; i < m_iDevCount && i < kMaxDevices; ++i)
        ReleaseDevice(i);
    OnDevicesReleased(m_iDevSlot, m_iDevCount);
}

void VirtualSubWindow::OnDevicesReleased(const int *, int) {}

// ---- Slots -------------------------------------------------------------------------------------

void VirtualSubWindow::on_ChechVMConnect()
{
    if (m_iWindowKind == 1 && !m_fCaptureEnabled && m_pToolBar) {
        // Without a main window to ask, the state counts as busy.
        const bool busy = m_pMainWindow ? m_pMainWindow->activeSubWindowState() : true;
        m_pToolBar->SetCaptureRunning(busy);
        // Has to come second: SetCaptureRunning also sets the Stop buttons, and this call then
        // gives them the opposite state.
        m_pToolBar->SetStopEnabled(!busy);
    }
    if (!m_fFileOperation && m_fActive)
        OnStatusTimer();
}

// Every change dirties the swap copy, also on a window that is modified already: a change after
// a swap-out must reach the next swap file.
void VirtualSubWindow::On_DataChange()
{
    if (!IsModified()) {
        // Set before the title is built, so that GetTitleText sees the window as modified.
        m_fModified = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->setWindowTitle(GetTitleText());
    }
    m_fSwapDirty = true;
    m_fUnsavedForProject = true;
    m_fDataChanged = true;
}

void VirtualSubWindow::On_LargeDataChange()
{
    // Only the swap copy is out of date; the modified flag and the title stay as they are.
    m_fSwapDirty = true;
}

void VirtualSubWindow::on_ToolbarHide()
{
    if (m_pWindowToolBar)
        m_pWindowToolBar->hide();
    // The toolbar interface is not a QWidget, so the widget is reached by a cast across the
    // implementing class. It gives null when no toolbar is set, and nothing is hidden.
    if (auto *bar = dynamic_cast<QWidget *>(m_pToolBar))
        bar->hide();
    menuBar()->show();
}

void VirtualSubWindow::on_ToolbarShow()
{
    if (m_pWindowToolBar)
        m_pWindowToolBar->show();
    if (auto *bar = dynamic_cast<QWidget *>(m_pToolBar))
        bar->show();
    menuBar()->hide();
}

void VirtualSubWindow::SetToolBars(SubWindowToolBar *toolbar, QToolBar *windowToolBar)
{
    // The base only borrows both pointers and does not delete them.
    m_pToolBar = toolbar;
    m_pWindowToolBar = windowToolBar;
}

void VirtualSubWindow::SetStatusLabels(QLabel *state, QLabel *info)
{
    m_pStateLabel = state;
    m_pInfoLabel = info;
}

// ---- File name and flags ---------------------------------------------------------------------

void VirtualSubWindow::SetModified(bool m)
{
    m_fModified = m;
    // Clearing the mark leaves the swap and project flags alone: saving the document does not
    // bring the swap file up to date.
    if (m) {
        m_fSwapDirty = true;
        m_fUnsavedForProject = true;
    }
}

void VirtualSubWindow::SetFileName(const QString &name, int number)
{
    m_strFileName = name;
    m_fModified = false;
    m_fUntitled = false;
    // The document now matches its named file, yet the swap copy still has to be rewritten at the
    // next swap-out.
    m_fSwapDirty = true;
    m_iUntitledNumber = number;
}

// Unlike SetFileName, keeps the untitled flag and number.
void VirtualSubWindow::SetFileNameOnly(const QString &name)
{
    m_strFileName = name;
    m_fModified = false;
    m_fSwapDirty = true;
}

void VirtualSubWindow::SetUntitled(int n)
{
    m_strFileName = QStringLiteral("%1%2%3").arg(QStringLiteral("untitled")).arg(n).arg(QStringLiteral(".MSW"));
    m_fModified = false;
    m_fUntitled = true;
    // A first swap-out still writes, because SwapOut raises the flag when it creates the file.
    m_fSwapDirty = false;
    m_iUntitledNumber = n;
}

void VirtualSubWindow::RetranslateBase()
{
    m_pCornerButton->setText(tr("&Show Toolbar"));
    // Forced, because the state has not changed and the texts would otherwise not be drawn again.
    // A state not shown yet (-1) is passed as not connected.
    ShowDeviceState(m_iLastShownState == 1, true, 0);
}
