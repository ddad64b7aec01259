// The label table of the waveform view: adding, naming, updating and deleting labels, the
// channel mask every change publishes, and the glitch-filter marks.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/waveform/view/AddMenuCodes.h"
#include "apps/mixscope/waveform/view/LabelStore.h"

#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/widgets/jXMessageBox.h"
#include "apps/mixscope/widgets/panels/LaChannelSetting.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/format/DataValueFormat.h"
#include "core/settings/EnvProperties.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace jx::waveform;

// Clears the whole field before copying at most its size less one byte, so a zero byte always ends
// the name. The clearing also matters to IsSameChInfo, which compares the full field and would see
// leftovers of a longer name as a difference.
void StoreLabelName(CHINFO &label, const QByteArray &name)
{
    constexpr int kNameBytes = int(sizeof label.szName) - 1;
    std::memset(label.szName, 0, sizeof label.szName);
    std::memcpy(label.szName, name.constData(), size_t(std::min<int>(name.size(), kNameBytes)));
}

namespace {

constexpr int kNameBytes = 31;

// Decoders whose lines a decode started on a row takes in another order than their inputs':
// the row right-clicked on an SPI bus is its clock, and the data and select lines follow it
// (inputs 0 to 2 are CS, SDA and SCK in SPI's default mode; input 3 only the 4-wire mode uses).
struct RowStartOrder
{
    const char *decoder;
    int inputs[4]; // the input on the row, then on each channel after it
};
constexpr RowStartOrder kRowStartOrders[] = {{"SPI", {2, 1, 0, 3}}};


// The name without a trailing "(digits)" (or "()").
QByteArray NameStem(const QByteArray &name)
{
    // "CH(2)" gives "CH", "CH(a)" stays whole, and "A(1)(2)" loses just the last group and gives
    // "A(1)".
    if (!name.endsWith(')'))
        return name;
    const int open = name.lastIndexOf('(');
    if (open < 0)
        return name;
    for (int i = open + 1; i < name.size() - 1; ++i)
        if (name[i] < '0' || name[i] > '9')
            return name;
    return name.left(open);
}

// A fixed-size text field up to its first NUL.
QString FixedText(const char *field, size_t size)
{
    // The bounded length matters because a completely filled field may hold no zero byte.
    return QString::fromLatin1(field, int(qstrnlen(field, uint(size))));
}
template <size_t N>
QString FixedText(const char (&field)[N])
{
    return FixedText(field, N);
}

// The name of a decode label's report: "name(decoder)".
QString ReportName(const CHINFO &label)
{
    return QString::fromUtf8(label.szName, int(qstrnlen(label.szName, sizeof label.szName))) + QLatin1Char('(') +
           FixedText(label.szDecodeName) + QLatin1Char(')');
}

// The backup slot of a kind: as a signal, as a bus, as a decode label.
int BackupSlot(int kind)
{
    // Every kind other than bus and decode, the scope kinds included, shares slot 0.
    return kind == kLabelGroup ? 1 : kind == kLabelDecode ? 2 : 0;
}

} // namespace

// Tries the stem alone, then "(1)", "(2)" and so on, calling itself with the next depth whenever
// another row has the candidate. With "CLK" in row 0, a second "CLK" in row 1 becomes "CLK(1)". An
// existing number is dropped first, so "CLK(5)" turns into plain "CLK" if no other row has that
// name.
void WaveformLabels::MakeLabelNameUnique(int i, int depth)
{
    const QByteArray stem = NameStem(QByteArray(m_view.m_pChInfo[i].szName));
    QByteArray candidate = stem;
    if (depth > 0) {
        const QByteArray suffix = QByteArray("(") + QByteArray::number(depth) + ")";
        candidate = stem + suffix;
        // Shortens the stem so that the number survives the 32-byte limit: a 30-byte stem with
        // "(1)" would need 33 bytes, so 25 bytes of it are kept and the result has 28.
        if (candidate.size() >= 32)
            candidate = stem.left(25) + suffix;
    }
    for (int j = 0; j < m_view.m_iLabelCount; ++j) {
        if (j == i)
            continue;
        if (candidate == QByteArray(m_view.m_pChInfo[j].szName)) {
            MakeLabelNameUnique(i, depth + 1);
            return;
        }
    }
    StoreLabelName(m_view.m_pChInfo[i], candidate);
}

// Appends a label to the table and returns false when the table is full or the record is null.
// With fTemp no widget is made: name, decoder and rectangle go into the pending arrays instead.
// Otherwise the row gets its ChannelLabel at once. Both ways raise the label count, so a pending
// label is a row without a widget, a state that onDelLabel tests for.
bool WaveformLabels::onAddLabel(LPCHINFO lpChInfo, bool fTemp)
{
    if (m_view.m_iLabelCount >= m_view.kMaxLabels || !lpChInfo)
        return false;
    const int n = m_view.m_iLabelCount;
    CHINFO &label = m_view.m_pChInfo[n];
    // A caller may have filled the next free slot itself; then there is nothing to copy, and the
    // name stays as given.
    if (lpChInfo != &label) {
        label = *lpChInfo;
        MakeLabelNameUnique(n, 0);
    }
    if (fTemp) {
        m_view.m_strPendingLabelName[n] = QString::fromUtf8(label.szName);
        m_view.m_strPendingDecodeName[n] = FixedText(label.szDecodeName);
        m_view.m_pPendingLabelParent = m_view.m_wdLabelArea;
        m_view.m_iPendingLabelCount = n + 1;
        // bottom() is the last pixel inside a rectangle, so adding 2 leaves one free pixel between
        // rows: a row of height 40 at 0 ends at 39 and the next starts at 41. The first row starts
        // at the negative scroll offset.
        const int y1 = n == 0 ? -m_view.m_iLabelScroll : m_view.m_rcPendingLabel[n - 1].bottom() + 2;
        m_view.m_rcPendingLabel[n] =
            QRect(QPoint(0, y1), QPoint(m_view.m_rcLabelArea.right() - m_view.m_rcLabelArea.left(), y1
                                        + label.iHeight - 1));
    } else {
        auto *w = new ChannelLabel(m_view.m_wdLabelArea);
        w->SetTexts(QString::fromUtf8(label.szName), QString::fromLatin1(label.szDisplayName));
        const int y1 = n == 0 || !m_view.m_pLabelWidget[n - 1] ? -m_view.m_iLabelScroll : m_view.m_pLabelWidget[n - 1]->geometry().bottom() + 2;
        w->setGeometry(QRect(QPoint(0, y1), QPoint(m_view.m_rcLabelArea.right() - m_view.m_rcLabelArea.left(), y1
                                                   + label.iHeight - 1)));
        w->m_fShowSettingBtn = !m_view.m_fPAMode;
        w->m_iType = label.iType;
        w->m_fExpandable = label.iType == kLabelGroup;
        w->m_fExpanded = label.uiFlags & kChFlagExpanded;
        w->update();
        w->show();
        m_view.m_pLabelWidget[n] = w;
    }
    if (label.iType == kLabelSignal && IsMappedChannel(label.Channel(0)))
        label.uiFlags |= kChFlagMapped;
    // Backups from an earlier label in this row are wiped, since onDelLabel does not clear them
    // for the row it frees. The new label then fills the slot of its own kind.
    for (CHINFO &b : m_view.m_pChBackup[n])
        b = CHINFO();
    m_view.m_pChBackup[n][BackupSlot(label.iType)] = label;
    ++m_view.m_iLabelCount;
    if (!fTemp) {
        m_view.UpdateScrollBars(true);
        // Scrolls down to show the new row. A batch leaves the scroll position alone, so its
        // caller decides where the view ends up.
        if (!m_view.m_fLabelBatch && !m_view.m_fPAMode)
            m_view.m_wdVScrollBar->setValue(std::max(0, m_view.m_wdVScrollBar->maximum() - label.iHeight));
    }
    NotifyLabelChange();
    m_view.update();
    return true;
}

// Marks the last row selected, or no row when select is false, and refreshes the type and
// expandability of every widget. onLabelUpdate counts these marks and applies a full record only
// when exactly one is set.
void WaveformLabels::SelectOnlyLastLabel(bool select)
{
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        if (ChannelLabel *w = m_view.m_pLabelWidget[i]) {
            w->m_fSelected = select && i == m_view.m_iLabelCount - 1;
            w->m_iType = m_view.m_pChInfo[i].iType;
            w->m_fExpandable = IsLabelExpandable(i);
            w->update();
        }
}

// The mapped range starts at m_iMappedChFirst and has one channel per name: first 8 with 4 names
// covers 8 to 11. An empty name list or a first channel of -1 means that nothing is mapped.
bool WaveformLabels::IsMappedChannel(int c) const
{
    return !m_view.m_pMappedChNames.isEmpty() && m_view.m_iMappedChFirst != -1 && c >= m_view.m_iMappedChFirst &&
           c < m_view.m_iMappedChFirst + m_view.m_pMappedChNames.size();
}

// Searches from the last label back and passes over decode and scope labels. If the last channel
// label is channel 3, the result is 4; if it is a bus on 2, 7 and 5, the result is 8. After the
// last channel of the device, or with no such label, it starts again at 0.
int WaveformLabels::NextDefaultChannel() const
{
    // The channel after the last channel label's, or after the highest of the last bus's.
    int c = -1;
    for (int i = m_view.m_iLabelCount - 1; i >= 0 && c < 0; --i) {
        const CHINFO &l = m_view.m_pChInfo[i];
        if (l.iType == kLabelSignal && l.iChCount > 0)
            c = l.Channel(0);
        else if (l.iType == kLabelGroup && l.iChCount > 0)
            c = *std::max_element(l.piChannel, l.piChannel + l.iChCount);
    }
    return c == -1 || c >= m_view.m_iChannelCount - 1 ? 0 : c + 1;
}

// Returns one channel for each input, starting at the lowest channel of the selected signal or bus
// label, or at 0 without one. The list is cut to the number of channels the device has, so no
// channel appears twice, and it holds at least one entry.
QVector<int32_t> WaveformLabels::NewDecodeChannels(const QString &decoder, int inputs) const
{
    // A decode asked for on a channel or bus row (the row right-clicked becomes the focus label)
    // starts there; the decoder's other inputs take the channels after it, each once, so that
    // its lines are distinct from the start and not all read the same channel.
    int base = 0;
    if (m_view.m_iSelectedLabel >= 0 && m_view.m_iSelectedLabel < m_view.m_iLabelCount) {
        const CHINFO &l = m_view.m_pChInfo[m_view.m_iSelectedLabel];
        if ((l.iType == kLabelSignal || l.iType == kLabelGroup) && l.iChCount > 0) {
            const int first = *std::min_element(l.piChannel, l.piChannel + l.iChCount);
            if (first >= 0 && first < m_view.m_iChannelCount)
                base = first;
        }
    }
    const int count = m_view.m_iChannelCount > 0 ? std::clamp(inputs, 1, m_view.m_iChannelCount) : 1;
    const auto channelAt = [&](int k) {
        // Wraps past the last channel: with 16 channels, base 15 and three inputs this gives 15, 0
        // and 1.
        return int32_t(m_view.m_iChannelCount > 0 ? (base + k) % m_view.m_iChannelCount : base + k);
    };
    QVector<int32_t> channels(count);
    for (int k = 0; k < count; ++k)
        channels[k] = channelAt(k);
    for (const RowStartOrder &order : kRowStartOrders) {
        // The reordering needs the full four inputs, so a list cut short by a small channel count
        // keeps the plain order. For SPI from channel 4, input 2 reads 4, input 1 reads 5, input 0
        // reads 6 and input 3 reads 7.
        if (decoder != QLatin1String(order.decoder) || count != int(std::size(order.inputs)))
            continue;
        for (int k = 0; k < count; ++k)
            channels[order.inputs[k]] = channelAt(k);
    }
    return channels;
}

// The common end of adding a default channel or bus label. m_iSelectedLabel moves to the last row,
// which onAddDefaultProtocol depends on, because onLabelUpdate writes to that row.
bool WaveformLabels::AddDefaultLabelRecord(CHINFO &record, bool fFocus)
{
    const bool added = onAddLabel(&record);
    if (added)
        SelectOnlyLastLabel(fFocus);
    NotifyLabelChange();
    m_view.m_iSelectedLabel = m_view.m_iLabelCount - 1;
    return added;
}

// Adds a channel label for the next default channel, named with at least two digits, such as
// "CH-07". If the name is taken, onAddLabel numbers it.
bool WaveformLabels::onAddDefaultLabel(bool fFocus)
{
    if (m_view.m_iLabelCount < 0 || m_view.m_iLabelCount >= m_view.kMaxLabels)
        return false;
    const int channel = NextDefaultChannel();
    CHINFO record;
    StoreLabelName(record, QStringLiteral("CH-%1").arg(channel, 2, 10, QLatin1Char('0')).toUtf8());
    record.iType = kLabelSignal;
    record.SetChannels(&channel, 1);
    record.iHeight = DefaultLabelHeight();
    record.uiColor = uint32_t(ChannelColourIndex(channel));
    return AddDefaultLabelRecord(record, fFocus);
}

bool WaveformLabels::onAddDefaultParallelBus(bool fFocus)
{
    if (m_view.m_iLabelCount < 0 || m_view.m_iLabelCount >= m_view.kMaxLabels)
        return false;
    const int b = NextDefaultChannel();
    int32_t channels[8];
    // Eight channels in a row, wrapped at the device's channel count: from 12 on a device with 16
    // they are 12 to 15, then 0 to 3. The name shows the eighth channel first and the starting
    // channel second.
    for (int k = 0; k < 8; ++k)
        channels[k] = b + k >= m_view.m_iChannelCount && m_view.m_iChannelCount > 0 ? b + k - m_view.m_iChannelCount : b + k;
    CHINFO record;
    StoreLabelName(record, QStringLiteral("Bus_[%1:%2]")
                          .arg(ChannelNumberText(channels[7]), ChannelNumberText(channels[0]))
                          .toUtf8());
    record.iType = kLabelGroup;
    record.SetChannels(channels, 8);
    record.iHeight = DefaultLabelHeight();
    record.uiColor = uint32_t(ChannelColourIndex(b));
    if (IsMappedChannel(b))
        record.uiFlags |= kChFlagMapped;
    return AddDefaultLabelRecord(record, fFocus);
}

// Adds a decode label in two steps: onAddDefaultLabel appends and selects an ordinary channel
// label, then onLabelUpdate turns that row into the decode label. Going through the update gives
// the row its decoder names and starts the decode. An unknown decoder name returns false before a
// row is added.
bool WaveformLabels::onAddDefaultProtocol(QString strDecodeDisplayName)
{
    if (m_view.m_iLabelCount < 0 || m_view.m_iLabelCount >= m_view.kMaxLabels)
        return false;
    emit m_view.sig_DecodeLabelUpdate(false);
    m_view.m_iLastReportLabel = -1;
    const int h = std::max(DefaultLabelHeight(), 40);
    CHINFO record;
    record.iType = kLabelDecode;
    record.uiColor = 10;
    record.uiFlags = kChFlagExpanded;
    record.iDecodeIndex = GetDecodeIndexFromDecodeName(strDecodeDisplayName);
    if (record.iDecodeIndex < 0 || record.iDecodeIndex >= DecodeNames().size())
        return false;
    const QString decoder = DecodeNames()[record.iDecodeIndex];
    const int inputs = int(ReadInputCountFromDLL(GetDLLNameFromDecodeName(decoder)));
    // The channels must be chosen before onAddDefaultLabel runs, because that call moves the
    // selection to the new row and the row the user started from would be lost.
    const QVector<int32_t> channels = NewDecodeChannels(decoder, inputs);
    record.SetChannels(channels.constData(), channels.size());
    // One row height per input and one more, halved for more than five inputs. With h at 40, three
    // inputs give 160 and six give 280 / 2 = 140.
    record.iHeight = h * (inputs + 1);
    if (inputs > 5)
        record.iHeight /= 2;
    const QString display = record.iDecodeIndex < DisplayNames().size() && !DisplayNames()[record.iDecodeIndex].isEmpty()
                                ? DisplayNames()[record.iDecodeIndex]
                                : decoder;
    const int paren = display.indexOf(QLatin1Char('('));
    // The label name uses the display name up to its first parenthesis, so "ABC(x)" becomes
    // "BUS_ABC".
    StoreLabelName(record, (QStringLiteral("BUS_") + (paren < 0 ? display : display.left(paren))).toLocal8Bit());
    const QByteArray d = Utf8Cut(decoder, int(sizeof record.szDecodeName) - 1);
    std::memcpy(record.szDecodeName, d.constData(), size_t(d.size()));
    const QByteArray v = Utf8Cut(display, int(sizeof record.szDisplayName) - 1);
    std::memcpy(record.szDisplayName, v.constData(), size_t(v.size()));
    const bool added = onAddDefaultLabel(true);
    if (added) {
        onLabelUpdate(&record);
        ShowLabelSetting(&record, 1, m_view.m_pChBackup[m_view.m_iLabelCount - 1], false);
    }
    NotifyLabelChange();
    return added;
}

// Opens the settings popup for the selected row, or with apply set passes the record straight to
// onLabelUpdate. It does nothing unless exactly one record is given, the selection is a valid row
// and PA mode is off.
void WaveformLabels::ShowLabelSetting(LPCHINFO record, int count, LPCHINFO backup, bool apply)
{
    if (!record || count != 1 || m_view.m_iSelectedLabel < 0 || m_view.m_iSelectedLabel >= m_view.m_iLabelCount
        || m_view.m_fPAMode)
        return;
    if (apply) {
        onLabelUpdate(record);
        return;
    }
    // Closes a popup that is still open through its connection to on_ForceClose. It has to come
    // before the new popup is connected to the same signal.
    emit m_view.sig_CloseChSetting();
    CHINFO copy(*record);
    auto *popup = new LaChannelSetting(&copy, backup, m_view.m_iChannelCount, m_view.m_iPodCount,
                                       m_view.m_fPodBMapping, m_view.m_fDsoStack, &m_view);
    popup->SetMappingPort(!m_view.m_pMappedChNames.isEmpty(), m_view.m_pMappedChNames, m_view.m_iMappedChFirst);
    // The popup lines up with the first visible info column, or with the waveform when all columns
    // are hidden.
    int x = m_view.m_rcWaveform.left();
    for (int c = 0; c < kInfoColumnCount; ++c)
        if (m_view.m_fShowColumn[c]) {
            x = m_view.m_rcColumn[c].left();
            break;
        }
    const ChannelLabel *w = m_view.m_pLabelWidget[m_view.m_iSelectedLabel];
    // A row scrolled above the label area has a negative y; the popup then starts at the top of
    // the area.
    const int y = m_view.m_rcLabelArea.top() + std::max(0, w ? w->y() : 0);
    popup->move(m_view.mapToGlobal(QPoint(x + 5, y)));
    QObject::connect(popup, &LaChannelSetting::sig_OnChInfoChanged, &m_view, &WaveformArea::onLabelUpdate);
    QObject::connect(popup, &LaChannelSetting::sig_bnLaProtocolSetting_clicked, &m_view,
                     &WaveformArea::onbnProtocolSettingClicked);
    QObject::connect(&m_view, &WaveformArea::sig_CloseChSetting, popup, &LaChannelSetting::on_ForceClose);
    popup->show();
    popup->setFocus();
}

// StepAnalogScale moves through this table by index, so it must stay in ascending order, and it
// must contain 1000000, the value given to a label whose scale is still 0.
const int64_t kVoltDivSteps[kVoltDivStepCount] = {
    1000,     2000,      5000,      10000,     20000,     50000,      100000,     200000,     500000,     1000000,   2000000,
    5000000,  10000000,  20000000,  50000000,  100000000, 200000000,  500000000,  1000000000, 2000000000, 5000000000};

// Positive steps go to a smaller value and negative ones to a larger: from 1000000, a step of 1
// gives 500000 and a step of -1 gives 2000000. A value missing from the table, or a step past
// either end, leaves the scale as it is. In PA mode the selection moves but the new scale is not
// applied.
void WaveformLabels::StepAnalogScale(int i, int steps)
{
    if (i < 0 || i >= m_view.m_iLabelCount)
        return;
    CHINFO &label = m_view.m_pChInfo[i];
    if (label.iType != kLabelExtScope && label.iType != kLabelScope)
        return;
    if (label.i64VoltDiv == 0)
        label.i64VoltDiv = 1000000;
    const int64_t *at = std::find(kVoltDivSteps, kVoltDivSteps + kVoltDivStepCount, label.i64VoltDiv);
    const int p = int(at - kVoltDivSteps);
    if (p == kVoltDivStepCount || p - steps < 0 || p - steps >= kVoltDivStepCount)
        return;
    CHINFO changed(label);
    changed.i64VoltDiv = kVoltDivSteps[p - steps];
    // The row must be the single selected one before onLabelUpdate runs, or the new scale would
    // not be taken over.
    for (int j = 0; j < m_view.m_iLabelCount; ++j)
        if (ChannelLabel *w = m_view.m_pLabelWidget[j]) {
            w->m_fSelected = j == i;
            w->update();
        }
    m_view.m_iSelectedLabel = i;
    if (!m_view.m_fPAMode)
        onLabelUpdate(&changed);
    m_view.update();
}

// Adds a channel label with a given name. Unlike the default labels it leaves the selection where
// it was.
bool WaveformLabels::onAddSpecifiedLabel(int iCh, QString strLabelName)
{
    if (m_view.m_iLabelCount < 0 || m_view.m_iLabelCount >= m_view.kMaxLabels)
        return false;
    CHINFO record;
    StoreLabelName(record, strLabelName.toUtf8().left(kNameBytes));
    record.iType = kLabelSignal;
    record.SetChannels(&iCh, 1);
    record.iHeight = DefaultLabelHeight();
    record.uiColor = uint32_t(ChannelColourIndex(iCh));
    const bool added = onAddLabel(&record);
    NotifyLabelChange();
    return added;
}

// Replaces the whole table with one label per channel, the logic channels first and then the
// analog ones. The deletes run before the batch flag is set, so they are announced one by one.
bool WaveformLabels::onAddLabels(QList<int> iaLACh, QList<int> iaZUVCh)
{
    while (m_view.m_iLabelCount > 0) {
        const int before = m_view.m_iLabelCount;
        onDelLabel(0);
        if (m_view.m_iLabelCount == before)
            return false; // a decode is running: nothing may be deleted
    }
    QList<int> channels = iaLACh;
    // Analog channels are moved up by 0x2000 (8192), which lets one list carry both kinds; the
    // loop below tells them apart by that bound.
    for (int k : iaZUVCh)
        channels << 0x2000 + k;
    // A device's whole label set: the view starts at its first row (CH-00), not scrolled to the
    // last one added.
    const bool batch = m_view.m_fLabelBatch;
    m_view.m_fLabelBatch = true;
    struct Restore {
        WaveformArea &view;
        bool batch;
        bool ended = false;
        // Runs once, either by the explicit call after the loop or from the destructor on an early
        // return. The previous flag value is put back instead of false, so a batch begun by the
        // caller stays in force.
        void End()
        {
            if (ended)
                return;
            ended = true;
            view.m_fLabelBatch = batch;
            view.m_wdVScrollBar->setValue(0);
        }
        ~Restore() { End(); }
    } restore{m_view, batch};
    for (int n : channels) {
        if (m_view.m_iLabelCount < 0 || m_view.m_iLabelCount >= m_view.kMaxLabels)
            return false;
        CHINFO record;
        record.SetChannels(&n, 1);
        record.i64VoltDiv = 1000000;
        record.iOffset = 0;
        record.iHeight = DefaultLabelHeight();
        if (n < 0x2000) {
            record.iType = kLabelSignal;
            record.uiColor = uint32_t(ChannelColourIndex(n));
            StoreLabelName(record, QStringLiteral("CH-%1").arg(n, 2, 10, QLatin1Char('0')).toUtf8());
        } else {
            record.iType = kLabelScope;
            record.uiColor = uint32_t(m_view.m_fDsoStack ? AnalogColourIndex(n) : ChannelColourIndex(n));
            // The first analog channel, 8192, is shown as "DSO CH1" when m_fDsoStack is set and as
            // "DSO CH0" otherwise.
            StoreLabelName(record, QStringLiteral("DSO CH%1").arg(m_view.m_fDsoStack ? n - 8191 : n - 8192).toUtf8());
        }
        if (!onAddLabel(&record))
            break;
    }
    // The change is announced once, for the whole set.
    restore.End();
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        if (m_view.m_pLabelWidget[i])
            m_view.m_pLabelWidget[i]->m_fSelected = false;
    NotifyLabelChange();
    m_view.m_iSelectedLabel = m_view.m_iLabelCount - 1;
    return true;
}

// Compares names over their full fixed size, which works because StoreLabelName fills the rest
// with zeros. Channels are compared in order, so the same bus members in another order count as a
// change. A difference in szDisplayName alone does not.
bool WaveformLabels::IsSameChInfo(const CHINFO &a, const CHINFO &b) const
{
    if (std::memcmp(a.szName, b.szName, sizeof a.szName) != 0 || a.iType != b.iType || a.iChCount != b.iChCount)
        return false;
    for (int32_t j = 0; j < a.iChCount; ++j)
        if (a.Channel(j) != b.Channel(j))
            return false;
    return std::memcmp(a.szDecodeName, b.szDecodeName, sizeof a.szDecodeName) == 0 && a.iOffset == b.iOffset &&
           a.i64VoltDiv == b.i64VoltDiv && a.uiFlags == b.uiFlags && a.uiValueType == b.uiValueType &&
           a.iDecodeIndex == b.iDecodeIndex && a.iHeight == b.iHeight && a.uiColor == b.uiColor;
}

// A bus can always be expanded; a decode label only when it has a handler that says so.
bool WaveformLabels::IsLabelExpandable(int i) const
{
    if (i < 0 || i >= m_view.m_iLabelCount)
        return false;
    if (m_view.m_pChInfo[i].iType == kLabelGroup)
        return true;
    const LaDecodeHandler *h = m_view.m_pChInfo[i].iType == kLabelDecode ? m_view.DecodeHandler(i) : nullptr;
    return h && h->IsExpandable();
}

// Applies an edited record to the table. Every selected row takes the height, while the rest of
// the record goes to the row m_iSelectedLabel, and only if exactly one row is selected. So callers
// that change a row from code, such as StepAnalogScale and onAddDefaultProtocol, first set both
// the widget marks and m_iSelectedLabel.
void WaveformLabels::onLabelUpdate(LPCHINFO lpChInfo)
{
    if (!lpChInfo || m_view.m_iSelectedLabel < 0 || m_view.m_iSelectedLabel >= m_view.m_iLabelCount)
        return;
    const int f = m_view.m_iSelectedLabel;
    int selected = 0;
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected) {
            m_view.m_pChInfo[i].iHeight = lpChInfo->iHeight;
            ++selected;
        }
    if (selected == 1) {
        if (IsSameChInfo(m_view.m_pChInfo[f], *lpChInfo))
            return;
        // The old record is kept because the row is overwritten below, while the report to
        // withdraw still goes by the old name and decoder.
        const CHINFO old(m_view.m_pChInfo[f]);
        CHINFO record(*lpChInfo);
        // A decode label turned into a channel or bus keeps the channels its decoder read.
        if (old.iType == kLabelDecode && (record.iType == kLabelSignal || record.iType == kLabelGroup)) {
            int32_t n = 0;
            // Asked for while the row still is a decode label. A signal takes the first of the
            // channels and a bus takes all of them.
            const int32_t *list = m_view.GetDecodeChannel(f, &n);
            if (list && n > 0) {
                record.SetChannels(list, record.iType == kLabelSignal ? 1 : n);
                record.uiFlags |= kChFlagUserDefined;
            }
        }
        // Scope labels that share the hardware settings of one channel share its scale.
        if (record.iType == kLabelScope && (record.uiFlags & kChFlagSyncHw) && m_view.m_fDsoStack)
            for (int j = 0; j < m_view.m_iLabelCount; ++j) {
                CHINFO &other = m_view.m_pChInfo[j];
                if (other.iType == kLabelScope && (other.uiFlags & kChFlagSyncHw) &&
                    other.Channel(0) == record.Channel(0)) {
                    other.i64VoltDiv = record.i64VoltDiv;
                    other.iOffset = record.iOffset;
                }
            }
        m_view.m_fApplyLabelChannels =
            record.iType == kLabelDecode && (old.iDecodeIndex == -1 || record.iDecodeIndex == -1);
        CHINFO &label = m_view.m_pChInfo[f];
        label = record;
        MakeLabelNameUnique(f, 0);
        // A row that is no longer a decode label must not keep a decoder name, which IsSameChInfo
        // would go on comparing.
        if (label.iType != kLabelDecode) {
            std::memset(label.szDecodeName, 0, sizeof label.szDecodeName);
            std::memset(label.szDisplayName, 0, sizeof label.szDisplayName);
        }
        if (ChannelLabel *w = m_view.m_pLabelWidget[f]) {
            w->SetTexts(QString::fromUtf8(label.szName), FixedText(label.szDisplayName));
            w->m_fExpandable = IsLabelExpandable(f);
            w->m_iType = label.iType;
            w->update();
        }
        const QString oldReport = ReportName(old);
        if (label.iType == kLabelDecode && !m_view.m_fPAMode) {
            // With the same decoder, the same value type and a handler in place, no new decode is
            // started here; a new name is just announced. Otherwise the old report is withdrawn
            // and the row is decoded again.
            if (old.iType == kLabelDecode && old.iDecodeIndex == label.iDecodeIndex &&
                old.uiValueType == label.uiValueType && m_view.m_pDecodeHandler[f]) {
                if (std::memcmp(old.szName, label.szName, sizeof old.szName) != 0)
                    emit m_view.sig_DecodeLabelUpdate(true);
            } else {
                emit m_view.sig_DecodeLabelUpdate(false);
                emit m_view.sig_UpdateDecodeReport(oldReport, nullptr, nullptr);
                m_view.RunDecode(f);
            }
        } else if (old.iType == kLabelDecode) {
            emit m_view.sig_UpdateDecodeReport(oldReport, nullptr, nullptr);
        }
        // The mapped flag follows the channel: it is set or removed each time, so moving a label
        // out of the mapped range clears it.
        if (label.iType == kLabelSignal)
            label.uiFlags = IsMappedChannel(label.Channel(0)) ? label.uiFlags | kChFlagMapped
                                                              : label.uiFlags & ~kChFlagMapped;
        NotifyLabelChange();
        // Only the slot of the new kind is written. The records of the other two kinds stay, so
        // the row's earlier forms are still there after a change of type.
        m_view.m_pChBackup[f][BackupSlot(record.iType)] = record;
    }
    m_view.LayoutLabelRows();
    UpdateGlitchMarks();
    m_view.update();
}

// Removes one row and closes the gap. It does nothing while a decode is running, which is why
// onAddLabels checks that the count really fell. With fTemp, the handler and widget are put on
// stale lists instead of being destroyed, and no signal or layout follows.
void WaveformLabels::onDelLabel(int iIndex, bool fTemp)
{
    // An index outside the labels in use changes nothing (the table holds nothing to move).
    if (iIndex < 0 || iIndex >= m_view.kMaxLabels || iIndex >= m_view.m_iLabelCount || m_view.m_iDecodeRunning != 0)
        return;
    // Without a widget in the first row the labels are pending ones from a temporary add, so
    // lowering the count is enough.
    if (!m_view.m_pLabelWidget[0]) {
        --m_view.m_iLabelCount;
        return;
    }
    const bool hadHandler = m_view.m_pDecodeHandler[iIndex] != nullptr;
    if (hadHandler && fTemp) {
        // A load off the GUI thread: the handler goes with the stale widgets in ReloadDisplay.
        m_view.m_pStaleDecodeHandler << m_view.m_pDecodeHandler[iIndex];
        m_view.m_pDecodeHandler[iIndex] = nullptr;
    } else if (hadHandler) {
        // The report's name is built from the row, so this must happen before the rows move up.
        emit m_view.sig_UpdateDecodeReport(ReportName(m_view.m_pChInfo[iIndex]), nullptr, nullptr);
        LaDecodeHandler *h = m_view.m_pDecodeHandler[iIndex];
        h->ClearDecodeData();
        QObject::disconnect(h, &LaDecodeHandler::sig_resultReady, nullptr, nullptr);
        delete h;
        // The pointer is cleared so that no row refers to a handler that is deleted or handed to
        // the stale list.
        m_view.m_pDecodeHandler[iIndex] = nullptr;
    }
    // Records, backups and handler pointers move up one row, but the widgets stay and take over
    // the look of the next one. Deleting row 1 of four moves the contents of rows 2 and 3 to 1 and
    // 2, and the widget of row 3 is the one that goes.
    for (int i = iIndex; i + 1 < m_view.m_iLabelCount; ++i) {
        m_view.m_pChInfo[i] = m_view.m_pChInfo[i + 1];
        for (int k = 0; k < 3; ++k)
            m_view.m_pChBackup[i][k] = m_view.m_pChBackup[i + 1][k];
        m_view.m_pDecodeHandler[i] = m_view.m_pDecodeHandler[i + 1];
        if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i + 1]) {
            ChannelLabel *w = m_view.m_pLabelWidget[i], *next = m_view.m_pLabelWidget[i + 1];
            w->SetTexts(next->m_strLabel, next->m_strDecode);
            w->m_fSelected = next->m_fSelected;
            w->m_iType = next->m_iType;
            w->m_fExpandable = next->m_fExpandable;
            w->m_fExpanded = next->m_fExpanded;
            w->m_fMarked = next->m_fMarked;
            w->update();
        }
    }
    const int last = m_view.m_iLabelCount - 1;
    if (ChannelLabel *w = m_view.m_pLabelWidget[last]) {
        if (fTemp) {
            m_view.m_pStaleLabelWidget << w;
        } else {
            w->hide();
            w->deleteLater();
        }
    }
    // Keeps the report index on the same label: it becomes -1 if that label was deleted and drops
    // by one if the label stood below the deleted row.
    if (m_view.m_iLastReportLabel == iIndex)
        m_view.m_iLastReportLabel = -1;
    else if (m_view.m_iLastReportLabel > iIndex)
        --m_view.m_iLastReportLabel;
    m_view.m_pLabelWidget[last] = nullptr;
    // Only the pointer is cleared here, since a handler that stood in the last row now belongs to
    // the row above.
    m_view.m_pDecodeHandler[last] = nullptr;
    m_view.m_pChInfo[last] = CHINFO();
    m_view.m_pChInfo[last].iHeight = DefaultLabelHeight();
    --m_view.m_iLabelCount;
    // With the table empty this gives -1, the value that means no selection.
    if (m_view.m_iSelectedLabel >= m_view.m_iLabelCount)
        m_view.m_iSelectedLabel = m_view.m_iLabelCount - 1;
    if (fTemp)
        return;
    if (hadHandler)
        emit m_view.sig_UpdateDecodeReport(QString(), nullptr, nullptr);
    m_view.LayoutLabelRows();
    NotifyLabelChange();
    m_view.update();
}

// Deletes the selected labels, or all of them when none is selected; the question asked names
// which of the two it will be.
void WaveformLabels::onDeleteBnClicked()
{
    if (m_view.m_iDecodeRunning != 0)
        return;
    bool anySelected = false;
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        anySelected |= m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected;
    if (!ConfirmLabelDeletion(anySelected ? WaveformArea::tr("Do you wish to delete all selected labels?")
                                          : WaveformArea::tr("Do you wish to delete all labels?")))
        return;
    onDelLabelOptionClicked(anySelected ? 1 : 2);
}

bool WaveformLabels::ConfirmLabelDeletion(const QString &text)
{
    jXMessageBox box(&m_view);
    box.setIcon(4);
    box.setWindowTitle(WaveformArea::tr("Warning"));
    box.setText(text);
    auto *yes = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), WaveformArea::tr("Yes"));
    auto *no = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), WaveformArea::tr("No"));
    for (QPushButton *b : {yes, no}) {
        b->setFont(QFont(QStringLiteral("Arial"), 9));
        b->setMinimumWidth(80);
    }
    box.addButton(yes, jXMessageBox::kRoleYes);
    box.addButton(no, jXMessageBox::kRoleNo);
    // Any result other than the Yes button counts as a refusal.
    return box.exec() == jXMessageBox::kRoleYes;
}

// Option 0 deletes rows that cannot be drawn, option 1 the selected rows, and any other value all
// rows. The rows are collected first, against one scene, so the deletes do not affect the choice.
void WaveformLabels::onDelLabelOptionClicked(int iLabelDelOption)
{
    if (m_view.m_iDecodeRunning != 0)
        return;
    std::vector<int> doomed;
    const WaveformScene scene = m_view.MakeScene();
    const bool hasColumns = m_view.MakeWindow().columns != nullptr;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const bool selected = m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected;
        if ((iLabelDelOption == 0 && !IsRowDrawable(scene, m_view.m_pChInfo[i], i, hasColumns)) ||
            (iLabelDelOption == 1 && selected) || (iLabelDelOption != 0 && iLabelDelOption != 1))
            doomed.push_back(i);
    }
    // One change notice for the whole batch: the flag drops before the last delete.
    m_view.m_fLabelBatch = true;
    // Deletes from the bottom up, because removing a row shifts those below it. For rows 1 and 3,
    // row 3 goes silently, then row 1 goes with the notice.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        if (std::next(it) == doomed.rend())
            m_view.m_fLabelBatch = false;
        onDelLabel(*it);
    }
    // Needed when no row was chosen: the loop did not run and the flag would stay set.
    m_view.m_fLabelBatch = false;
}

// Tells the entries apart by the type of their data: a string is a decoder's name, an int is a
// code. The string test comes first because toInt would also accept a string of digits. Codes 1 to
// 64 that match no case above are the number of channel labels to add.
void WaveformLabels::onAddMenuSelected(QAction *pAction)
{
    if (!pAction)
        return;
    if (pAction->data().type() == QVariant::String) {
        onAddDefaultProtocol(pAction->data().toString());
        return;
    }
    bool isInt = false;
    const int code = pAction->data().toInt(&isInt);
    if (!isInt || pAction->data().type() != QVariant::Int)
        return;
    const QString setName = pAction->property(kLabelSetNameProperty).toString();
    switch (code) {
    case kAddMenuImportCsv:
        m_view.m_iCsvRow = 0;
        m_view.onLableBtnImportFromCSVClicked();
        return;
    case kAddMenuSaveSet:
        m_view.LabelSaveRecallDialog(0);
        return;
    case kAddMenuRecallSet:
        m_view.RecallLabelSet(setName);
        return;
    case kAddMenuDeleteSet:
        LabelStore().DeleteLabelSet(setName);
        m_view.onUpdateLabelSaveRecallList();
        return;
    case kAddMenuClearAllSets:
        m_view.LabelSaveRecallDialog(2);
        return;
    case kAddMenuParallelBus:
        onAddDefaultParallelBus(true);
        return;
    default:
        break;
    }
    if (code < 1 || code > 64)
        return;
    m_view.m_fLabelBatch = true;
    for (int k = 0; k < code; ++k) {
        // The last add runs outside the batch, so three labels cause one notice and one scroll,
        // both for the third.
        if (k == code - 1)
            m_view.m_fLabelBatch = false;
        if (!onAddDefaultLabel(true))
            break;
    }
    m_view.m_fLabelBatch = false;
}

// Publishes the channels in use as two 64-bit masks and then announces the label change. Callers
// that change several labels set m_fLabelBatch to hold this back. A decode label counts the
// channels its decoder reads, and its own list if GetDecodeChannel returns none.
void WaveformLabels::NotifyLabelChange()
{
    if (m_view.m_fLabelBatch)
        return;
    uint64_t low = 0, high = 0;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        int32_t n = 0;
        const int32_t *list = m_view.m_pChInfo[i].iType == kLabelDecode ? m_view.GetDecodeChannel(i, &n) : nullptr;
        if (!list) {
            list = m_view.m_pChInfo[i].piChannel;
            n = m_view.m_pChInfo[i].iChCount;
        }
        for (int j = 0; list && j < n; ++j) {
            int c = list[j];
            // On devices with more than 128 channels the number is folded into the mask: 130
            // becomes 2.
            if (m_view.m_iChannelCount > 128)
                c %= 128;
            if (c < 0)
                continue;
            // Channel 5 sets bit 5 of low and channel 70 sets bit 6 of high. The remainder keeps
            // the shift below 64, as C++ requires.
            if (c < 64)
                low |= uint64_t(1) << c;
            else
                high |= uint64_t(1) << ((c - 64) % 64);
        }
    }
    emit m_view.sig_ChannelMaskUpdate_128(low, high);
    emit m_view.sig_LabelUpdate(nullptr, 0, nullptr);
}

// Takes over at most 16 bytes, one bit for each of 128 channels. The stored bits are cleared
// first, so a value of 0, a null pointer or an empty size turns all marks off.
void WaveformLabels::onUpdateChGlitchFilter(quint8 *pi8FilterOnOff, int iSize, int iValue)
{
    std::memset(m_view.m_i8FilterOnOff, 0, sizeof m_view.m_i8FilterOnOff);
    if (iValue != 0 && pi8FilterOnOff && iSize > 0)
        std::memcpy(m_view.m_i8FilterOnOff, pi8FilterOnOff, size_t(std::min(iSize, 16)));
    UpdateGlitchMarks();
}

// Marks a row if at least one of its channels is filtered, so one filtered member marks the whole
// bus. Scope rows get no mark. It runs after label updates as well as filter changes, because a
// row may have moved to other channels.
void WaveformLabels::UpdateGlitchMarks()
{
    const bool any = std::any_of(std::begin(m_view.m_i8FilterOnOff), std::end(m_view.m_i8FilterOnOff),
                                 [](uint8_t b) { return b; });
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        ChannelLabel *w = m_view.m_pLabelWidget[i];
        if (!w)
            continue;
        bool mark = false;
        const CHINFO &l = m_view.m_pChInfo[i];
        int32_t n = 0;
        const int32_t *list = l.iType == kLabelDecode ? m_view.GetDecodeChannel(i, &n) : nullptr;
        if (!list) {
            list = l.piChannel;
            n = l.iChCount;
        }
        if (any && l.iType != kLabelExtScope && l.iType != kLabelScope)
            for (int32_t j = 0; list && j < n && !mark; ++j) {
                const int c = list[j];
                // Channel 10 is bit 2 of byte 1. The range test keeps the index within the 16
                // bytes.
                mark = c >= 0 && c < 128 && ((m_view.m_i8FilterOnOff[c / 8] >> (c % 8)) & 1);
            }
        w->m_fMarked = mark;
        w->update();
    }
}

// The channel count is the limit at which NextDefaultChannel and NewDecodeChannels wrap, so it
// must be set before default labels are added.
void WaveformLabels::SetDeviceChannels(int channels, int pods, bool mixed)
{
    m_view.m_iChannelCount = channels;
    m_view.m_iPodCount = pods;
    m_view.m_fDsoStack = mixed;
    m_view.RetranslateUi();
}

// Labels get their mapped flag when they are added or updated, not here, so the mapping should be
// set before the labels that depend on it.
void WaveformLabels::SetPortMapping(const QStringList &names, int first)
{
    m_view.m_pMappedChNames = names;
    m_view.m_iMappedChFirst = first;
    m_view.update();
}
