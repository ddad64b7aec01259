// Labels built out of other labels or out of the instrument's channel configuration: merging
// labels into a bus and splitting a bus, the default analog label, the label set that follows a
// mixed-signal capture's enabled channels, and the stacked oscilloscope's labels.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/view/WaveformLabelEdits.h"
#include "apps/mixscope/widgets/jXMessageBox.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/seams/ModalDialogs.h"

#include <QFont>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <cstring>

using namespace jx::waveform;

namespace {

// Colours of a stacked oscilloscope's channels, by channel number from 1.
constexpr int kStackedScopeColours[6] = {4, 13, 5, 7, 6, 2};

// Builds a record for one analog channel, leaving the colour to the caller. The channel number
// picks the type: below kZuvAnalogChannelBase it is an external oscilloscope label. The offset is
// in tenths of a division, so -20 puts zero two divisions below the middle.
CHINFO AnalogRecord(int32_t channel, int height, const QString &name)
{
    CHINFO r;
    r.iType = channel < kZuvAnalogChannelBase ? kLabelExtScope : kLabelScope;
    r.SetChannels(&channel, 1);
    r.iHeight = height;
    r.i64VoltDiv = 1000000;
    r.iOffset = -20;
    StoreLabelName(r, name.toUtf8());
    return r;
}

} // namespace

// Turns label a into a bus that takes in the other selected signal and bus labels, then deletes
// those. Label a need not be selected itself, and nothing is changed until the user has confirmed.
void WaveformLabelCompose::MergeSelectedLabels(int a)
{
    if (a < 0 || a >= m_view.m_iLabelCount || a >= m_view.kMaxLabels)
        return;
    // Label a comes first and the others follow in ascending row order. Both the channel order of
    // the bus and the deletion loop below depend on this.
    QList<int> L{a};
    bool refused = false;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        if (i == a || !m_view.m_pLabelWidget[i] || !m_view.m_pLabelWidget[i]->m_fSelected)
            continue;
        if (m_view.m_pChInfo[i].iType == kLabelSignal || m_view.m_pChInfo[i].iType == kLabelGroup)
            L << i;
        else
            refused = true;
    }
    if (L.size() == 1)
        return;
    if (refused) {
        QMessageBox box(QMessageBox::Warning, WaveformArea::tr("Label Merge"),
                        WaveformArea::tr("Can't merge Decode or DSO channels"),
                        QMessageBox::Ok, &m_view);
        modalDialogs().execMessageBox(box);
        return;
    }
    if (!m_view.ConfirmLabelDeletion(WaveformArea::tr("Do you wish to combine the selected labels?")))
        return;
    // The channels are gathered before any label is changed or deleted. If a holds 3 and the
    // others hold 0, 1 and 5, the bus becomes 3, 0, 1, 5; a channel found in two labels is kept
    // twice.
    std::vector<int32_t> channels;
    for (int i : L)
        for (int32_t j = 0; j < m_view.m_pChInfo[i].iChCount && m_view.m_pChInfo[i].piChannel; ++j)
            channels.push_back(m_view.m_pChInfo[i].piChannel[j]);
    CHINFO &target = m_view.m_pChInfo[a];
    target.iType = kLabelGroup;
    target.SetChannels(channels.data(), int32_t(channels.size()));
    target.uiFlags |= kChFlagUserDefined;
    m_view.SelectLabels({a});
    // Going from the highest index down keeps the smaller indexes in L valid after each deletion.
    // Entry 0 is a itself and is skipped.
    for (int k = L.size() - 1; k >= 1; --k)
        m_view.onDelLabel(L[k]);
    m_view.LayoutLabelRows();
    m_view.NotifyLabelChange();
}

// Replaces a bus by one signal label per channel, placed where the bus was. The signals are added
// first, the bus is then deleted, and the new labels are selected and moved as a group.
void WaveformLabelCompose::DecomposeBusLabel(int a)
{
    if (a < 0 || a >= m_view.m_iLabelCount || m_view.m_pChInfo[a].iType != kLabelGroup) {
        QMessageBox box(QMessageBox::Warning, WaveformArea::tr("Label Decompose"),
                        WaveformArea::tr("Can't decompose Channel, Protocol or DSO labels"), QMessageBox::Ok, &m_view);
        modalDialogs().execMessageBox(box);
        return;
    }
    // The loop reads from a copy of the record, because the additions and the deletion below
    // change the label array.
    const CHINFO bus = m_view.m_pChInfo[a];
    const int n = std::max(0, bus.iChCount);
    // The bus keeps its slot while its signals are added, so the test counts both. Reaching
    // kMaxLabels exactly is also refused.
    if (n + m_view.m_iLabelCount >= m_view.kMaxLabels) {
        QMessageBox box(QMessageBox::Warning, WaveformArea::tr("Label Decompose"),
                        WaveformArea::tr("Exceeded maximum Label count!"),
                        QMessageBox::Ok, &m_view);
        modalDialogs().execMessageBox(box);
        return;
    }
    // The length is bounded because a name may fill its field without a terminator. Cutting it to
    // 28 bytes leaves room for the suffix: DATA with channel 5 becomes DATA-05.
    const QByteArray base = QByteArray(bus.szName, int(qstrnlen(bus.szName, sizeof bus.szName))).left(28);
    m_view.m_fLabelBatch = true;
    for (int j = 0; j < n && bus.piChannel; ++j) {
        const int32_t c = bus.piChannel[j];
        CHINFO r;
        r.iType = kLabelSignal;
        r.SetChannels(&c, 1);
        r.iHeight = DefaultLabelHeight();
        r.uiColor = uint32_t(ChannelColourIndex(c));
        // Channels of three digits or more keep their last characters cut by the name field.
        StoreLabelName(r, base + QStringLiteral("-%1").arg(c, 2, 10, QLatin1Char('0')).toUtf8());
        if (m_view.IsMappedChannel(c))
            r.uiFlags |= kChFlagMapped;
        m_view.onAddLabel(&r);
    }
    m_view.onDelLabel(a);
    QList<int> added;
    // With the bus gone, the new labels are the last n rows. Ten labels and a bus of four channels
    // make 14, then 13 after the deletion, so rows 9 to 12 are selected.
    for (int i = std::max(0, m_view.m_iLabelCount - n); i < m_view.m_iLabelCount; ++i)
        added << i;
    m_view.SelectLabels(added);
    m_view.m_fLabelBatch = false;
    m_view.MoveSelectedLabels(a);
    m_view.NotifyLabelChange();
}

// Adds an analog label for the channel after the one used by the lowest analog label in the list.
// Returns false when the list is full.
bool WaveformLabelCompose::onAddDefaultZUVLabel(bool fFocus)
{
    if (m_view.m_iLabelCount < 0 || m_view.m_iLabelCount >= m_view.kMaxLabels)
        return false;
    int k = -1;
    for (int i = m_view.m_iLabelCount - 1; i >= 0 && k < 0; --i)
        if (m_view.m_pChInfo[i].iType == kLabelScope && m_view.m_pChInfo[i].iChCount > 0)
            k = m_view.m_pChInfo[i].Channel(0) - kZuvAnalogChannelBase;
    // The channel number wraps round: with four channels, 2 is followed by 3 and 3 by 0. Without
    // an analog label it starts at 0.
    const int next = k == -1 || k >= m_view.m_iChannelCount - 1 ? 0 : k + 1;
    CHINFO r = AnalogRecord(kZuvAnalogChannelBase + next, DefaultLabelHeight(),
                            QStringLiteral("DSO CH%1").arg(next));
    r.iOffset = 0;
    r.uiColor = uint32_t(ChannelColourIndex(next));
    return m_view.AddDefaultLabelRecord(r, fFocus);
}

// Brings the labels in line with the enabled channels: it marks the wanted channels, crosses off
// those that have a label, deletes unused labels if asked, and adds what is left. A mask of -1
// differs by kind: for logic it adds and deletes nothing, for analog it means all channels are
// enabled.
void WaveformLabelCompose::onZuvChMaskUpdate(int iLAMask, int iMsMask, int iDevCnt, bool fDelUnused,
                                     QStringList iaAnalogChName)
{
    const int devices = std::max(0, iDevCnt);
    // Two devices give 32 logic channels, with 32 analog channels normally or 8 when m_fDsoStack
    // is set.
    const int logicCount = 16 * devices, analogCount = (m_view.m_fDsoStack ? 4 : 16) * devices;
    const int analogBits = m_view.m_fDsoStack ? 32 : 16;
    auto logicName = [](int i) { return QStringLiteral("CH-%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8(); };
    auto analogName = [&](int j) { return QStringLiteral("DSO CH%1").arg(m_view.m_fDsoStack ? j + 1 : j).toUtf8(); };
    // The mask is repeated for each group of channels: with 16 bits, channel 18 tests bit 2, as
    // channel 2 does. The cast to unsigned keeps the shift free of sign bits.
    auto bit = [](int mask, int i, int bits) { return (uint32_t(mask) >> (i % bits)) & 1u; };
    std::vector<bool> logicWanted(size_t(logicCount), false), analogWanted(size_t(analogCount), false);
    if (iLAMask != -1)
        for (int i = 0; i < logicCount; ++i)
            logicWanted[size_t(i)] = bit(iLAMask, i, 16);
    for (int j = 0; j < analogCount; ++j)
        analogWanted[size_t(j)] = iMsMask == -1 || bit(iMsMask, j, analogBits);

    QList<int> unused;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const CHINFO &l = m_view.m_pChInfo[i];
        const QByteArray name(l.szName, int(qstrnlen(l.szName, sizeof l.szName)));
        if (l.iType == kLabelSignal || l.iType == kLabelGroup) {
            bool enabled = false;
            for (int32_t j = 0; j < l.iChCount && l.piChannel; ++j) {
                const int c = l.piChannel[j];
                // A channel inside a bus counts as shown, so it gets no signal label of its own.
                if (c >= 0 && c < logicCount)
                    logicWanted[size_t(c)] = false;
                enabled |= iLAMask != -1 && c >= 0 && bit(iLAMask, c, 16);
            }
            const int c0 = l.Channel(0);
            // A label is unused only if none of its channels is enabled and it still has the
            // default name of its first channel. A label the user renamed is therefore kept.
            if (iLAMask != -1 && !enabled && c0 >= 0 && c0 < logicCount && name == logicName(c0))
                unused << i;
        } else if (l.iType == kLabelScope) {
            const int j = l.Channel(0) - kZuvAnalogChannelBase;
            if (j < 0 || j >= analogCount)
                continue;
            analogWanted[size_t(j)] = false;
            if (iMsMask != -1 && !bit(iMsMask, j, analogBits) && name == analogName(j))
                unused << i;
        }
    }
    // Deletion waits until the scan is over and runs from the highest index down, so the collected
    // indexes stay valid. It comes before the additions to free slots for them.
    if (fDelUnused)
        for (int k = unused.size() - 1; k >= 0; --k)
            m_view.onDelLabel(unused[k]);

    for (int i = 0; i < logicCount; ++i) {
        if (!logicWanted[size_t(i)])
            continue;
        CHINFO r;
        r.iType = kLabelSignal;
        r.SetChannels(&i, 1);
        r.iHeight = DefaultLabelHeight();
        r.uiColor = uint32_t(ChannelColourIndex(i));
        StoreLabelName(r, logicName(i));
        // A refused label ends the loop, leaving the remaining channels without labels.
        if (!m_view.onAddLabel(&r))
            break;
    }
    int m = 0;
    for (int j = 0; j < analogCount; ++j) {
        if (!analogWanted[size_t(j)])
            continue;
        CHINFO r = AnalogRecord(kZuvAnalogChannelBase + j, 2 * DefaultLabelHeight(), QString::fromUtf8(analogName(j)));
        // Names are matched by the order in which labels are added here, not by channel number: if
        // only channels 2 and 5 are added, they take names 0 and 1. Labels beyond the list keep
        // the default name.
        if (m < iaAnalogChName.size())
            StoreLabelName(r, iaAnalogChName[m].toUtf8()); // longer names are cut to the field
        ++m;
        r.uiColor = uint32_t(m_view.m_fDsoStack ? AnalogColourIndex(j) : ChannelColourIndex(j));
        if (!m_view.onAddLabel(&r))
            break;
    }
    m_view.m_wdVScrollBar->setValue(0);
    m_view.NotifyLabelChange();
}

void WaveformLabelCompose::onDsoStackInfoUpdate(QString, int iDsoChNum)
{
    // The records belong to the capture that announced them; a new oscilloscope brings new ones.
    m_view.m_pDsoAnalog = nullptr;
    m_view.m_iDsoAnalogCount = 0;
    if (iDsoChNum <= 0)
        return;
    // Running upwards from the last row means a deletion does not shift the rows still to be
    // tested.
    for (int i = m_view.m_iLabelCount - 1; i >= 0; --i)
        if (m_view.m_pChInfo[i].iType == kLabelExtScope)
            m_view.onDelLabel(i);
    for (int n = 1; n <= iDsoChNum; ++n) {
        // Channels are numbered from 1, so n = 1 maps to kDsoAnalogChannelBase itself. The colours
        // repeat after six: channel 7 gets index 0, colour 4, again.
        CHINFO r = AnalogRecord(kDsoAnalogChannelBase - 1 + n, 75, QStringLiteral("EXT DSO CH%1").arg(n));
        r.uiColor = uint32_t(kStackedScopeColours[(n - 1) % 6]);
        if (!m_view.onAddLabel(&r))
            break;
    }
    m_view.NotifyLabelChange();
}

void WaveformLabelCompose::on_ResetDsoPhase()
{
    m_view.m_i64DsoStackDelay = 0;
    m_view.m_range.m_fRangeChanged = true;
    m_view.update();
}

// Copies the instrument's scale and offset into the analog labels marked kChFlagSyncHw; other
// labels keep their own settings. A null configuration changes nothing.
void WaveformLabelCompose::onZd5tDsoChCfgUpdate(const LP4W_DSO_CH_CFG *pZd5tDsoChCfg)
{
    if (!pZd5tDsoChCfg)
        return;
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        CHINFO &l = m_view.m_pChInfo[i];
        if (l.iType != kLabelScope || l.iChCount <= 0 || !l.piChannel || !(l.uiFlags & kChFlagSyncHw))
            continue;
        const int k = l.piChannel[0] - kZuvAnalogChannelBase;
        if (k < 0 || k >= kLp4wDsoChannels)
            continue;
        l.i64VoltDiv = pZd5tDsoChCfg->i64VoltDiv[k];
        // Divisions become tenths, cut towards zero: -1.27 gives -12. The value is clamped before
        // the conversion, which would be undefined out of range, and an infinite or NaN offset
        // becomes 0.
        const double offset = std::trunc(pZd5tDsoChCfg->dbOffsetDiv[k] * 10.0);
        l.iOffset = std::isfinite(offset) ? int32_t(std::clamp(offset, -2147483648.0, 2147483647.0)) : 0;
    }
}

// Switching the mapping on stores the names and first channel and flags the signal labels it
// covers. Switching it off clears both and removes the flag from all signal labels. Buses are not
// flagged in either case.
void WaveformLabelCompose::onUpdateMappingPort(bool fMapping, QStringList strName, int iChMapBegin)
{
    if (fMapping) {
        m_view.m_pMappedChNames = strName;
        m_view.m_iMappedChFirst = iChMapBegin;
        for (int i = 0; i < m_view.m_iLabelCount; ++i) {
            const int c = m_view.m_pChInfo[i].Channel(0);
            if (m_view.m_pChInfo[i].iType == kLabelSignal && m_view.IsMappedChannel(c))
                m_view.m_pChInfo[i].uiFlags |= kChFlagMapped;
        }
    } else {
        m_view.m_pMappedChNames.clear();
        m_view.m_iMappedChFirst = -1;
        for (int i = 0; i < m_view.m_iLabelCount; ++i)
            if (m_view.m_pChInfo[i].iType == kLabelSignal)
                m_view.m_pChInfo[i].uiFlags &= ~kChFlagMapped;
    }
    m_view.update();
}

// Handles two cases. Loading a file only records which mapping the capture was made with and
// leaves the label channels alone; a change of the option renumbers the channels of all labels.
void WaveformLabelCompose::onUpdatePodBMapping(bool fPodBMapping, bool fLoadFile)
{
    bool refuseShift = true;
    if (fLoadFile) {
        m_view.m_fCapturePodBMapping = fPodBMapping;
    } else if (fPodBMapping != m_view.m_fPodBMapping) {
        refuseShift = false;
        // The direction comes from the old setting, so m_fPodBMapping may only be updated after
        // this. Switching on turns channel 40 into 8, and switching off turns 8 back into 40.
        const int32_t shift = m_view.m_fPodBMapping ? 32 : -32;
        auto move = [shift](CHINFO &l) {
            for (int32_t j = 0; j < l.iChCount && l.piChannel; ++j)
                l.piChannel[j] += shift;
        };
        for (int i = 0; i < m_view.m_iLabelCount; ++i) {
            move(m_view.m_pChInfo[i]);
            // The three backups of each label are shifted too, so that a restored one agrees with
            // the current mapping.
            for (int b = 0; b < 3; ++b)
                move(m_view.m_pChBackup[i][b]);
        }
        // The hint appears only if the new setting differs from the capture's; returning to the
        // capture's own mapping is silent.
        if (fPodBMapping != m_view.m_fCapturePodBMapping)
            ShowHintMessage(&m_view,
                            WaveformArea::tr("Channel mapping option changed, hiding preious captured waveform!"));
    }
    m_view.m_fPodBMapping = fPodBMapping;
    // The handlers are told of every call, but refuseShift is false only when the labels were
    // renumbered above, which keeps the two in step.
    for (LaDecodeHandler *h : m_view.m_pDecodeHandler)
        if (h)
            h->ShiftChannelMap(fPodBMapping, refuseShift);
    m_view.update();
    m_view.NotifyLabelChange();
}

// The hooks hold no state and act on the view passed to them, so one registration serves every
// view.
void RegisterWaveformLabelComposition()
{
    SetWaveformLabelEdits({[](WaveformArea &view, int target) { view.MergeSelectedLabels(target); },
                           [](WaveformArea &view, int label) { view.DecomposeBusLabel(label); }});
}
