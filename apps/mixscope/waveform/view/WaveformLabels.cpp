// The label table of the waveform view: adding, naming, updating and deleting labels, the
// channel mask every change publishes, and the glitch-filter marks.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/logicanalyser/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/WaveformPalette.h"
#include "apps/mixscope/widgets/jXMessageBox.h"
#include "core/settings/EnvProperties.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

using namespace jx::waveform;

namespace {

constexpr int kNameBytes = 31;

void StoreName(CHINFO &label, const QByteArray &name)
{
    std::memset(label.szName, 0, sizeof label.szName);
    std::memcpy(label.szName, name.constData(), size_t(std::min<int>(name.size(), kNameBytes)));
}

// The name without a trailing "(digits)" (or "()").
QByteArray NameStem(const QByteArray &name)
{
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

} // namespace

void WaveformArea::MakeLabelNameUnique(int i, int depth)
{
    const QByteArray stem = NameStem(QByteArray(m_pChInfo[i].szName));
    QByteArray candidate = stem;
    if (depth > 0) {
        const QByteArray suffix = QByteArray("(") + QByteArray::number(depth) + ")";
        candidate = stem + suffix;
        if (candidate.size() >= 32)
            candidate = stem.left(25) + suffix;
    }
    for (int j = 0; j < m_iLabelCount; ++j) {
        if (j == i)
            continue;
        if (candidate == QByteArray(m_pChInfo[j].szName)) {
            MakeLabelNameUnique(i, depth + 1);
            return;
        }
    }
    StoreName(m_pChInfo[i], candidate);
}

bool WaveformArea::onAddLabel(LPCHINFO lpChInfo, bool fTemp)
{
    if (m_iLabelCount >= kMaxLabels || !lpChInfo)
        return false;
    const int n = m_iLabelCount;
    CHINFO &label = m_pChInfo[n];
    if (lpChInfo != &label) {
        label = *lpChInfo;
        MakeLabelNameUnique(n, 0);
    }
    if (fTemp) {
        m_strPendingLabelName[n] = QString::fromUtf8(label.szName);
        m_strPendingDecodeName[n] = QString::fromLatin1(label.szDecodeName);
        m_pPendingLabelParent = m_wdLabelArea;
        m_iPendingLabelCount = n + 1;
        const int y1 = n == 0 ? -m_iLabelScroll : m_rcPendingLabel[n - 1].bottom() + 2;
        m_rcPendingLabel[n] =
            QRect(QPoint(0, y1), QPoint(m_rcLabelArea.right() - m_rcLabelArea.left(), y1 + label.iHeight - 1));
    } else {
        auto *w = new ChannelLabel(m_wdLabelArea);
        w->SetTexts(QString::fromUtf8(label.szName), QString::fromLatin1(label.szDisplayName));
        const int y1 = n == 0 || !m_pLabelWidget[n - 1] ? -m_iLabelScroll : m_pLabelWidget[n - 1]->geometry().bottom() + 2;
        w->setGeometry(QRect(QPoint(0, y1), QPoint(m_rcLabelArea.right() - m_rcLabelArea.left(), y1 + label.iHeight - 1)));
        w->m_fShowSettingBtn = !m_fPAMode;
        w->m_iType = label.iType;
        w->m_fExpandable = label.iType == kLabelGroup;
        w->m_fExpanded = label.uiFlags & kChFlagExpanded;
        w->update();
        w->show();
        m_pLabelWidget[n] = w;
    }
    if (label.iType == kLabelSignal && !m_pMappedChNames.isEmpty() && m_iMappedChFirst != -1) {
        const int c = label.Channel(0);
        if (c >= m_iMappedChFirst && c < m_iMappedChFirst + m_pMappedChNames.size())
            label.uiFlags |= kChFlagMapped;
    }
    for (CHINFO &b : m_pChBackup[n])
        b = CHINFO();
    const int slot = label.iType == kLabelGroup ? 1 : label.iType == kLabelDecode ? 2 : 0;
    m_pChBackup[n][slot] = label;
    ++m_iLabelCount;
    if (!fTemp) {
        UpdateScrollBars(true);
        if (!m_fLabelBatch && !m_fPAMode)
            m_wdVScrollBar->setValue(std::max(0, m_wdVScrollBar->maximum() - label.iHeight));
    }
    NotifyLabelChange();
    update();
    return true;
}

bool WaveformArea::onAddDefaultLabel(bool fFocus)
{
    if (m_iLabelCount < 0 || m_iLabelCount >= kMaxLabels)
        return false;
    int c = -1;
    for (int i = m_iLabelCount - 1; i >= 0 && c < 0; --i) {
        const CHINFO &l = m_pChInfo[i];
        if (l.iType == kLabelSignal && l.iChCount > 0)
            c = l.Channel(0);
        else if (l.iType == kLabelGroup && l.iChCount > 0)
            c = *std::max_element(l.piChannel, l.piChannel + l.iChCount);
    }
    const int channel = c == -1 || c >= m_iChannelCount - 1 ? 0 : c + 1;
    CHINFO record;
    StoreName(record, QStringLiteral("CH-%1").arg(channel, 2, 10, QLatin1Char('0')).toUtf8());
    record.iType = kLabelSignal;
    record.SetChannels(&channel, 1);
    record.iHeight = DefaultLabelHeight();
    record.uiColor = uint32_t(ChannelColourIndex(channel));
    const bool added = onAddLabel(&record);
    if (added)
        for (int i = 0; i < m_iLabelCount; ++i)
            if (m_pLabelWidget[i]) {
                m_pLabelWidget[i]->m_fSelected = fFocus && i == m_iLabelCount - 1;
                m_pLabelWidget[i]->update();
            }
    NotifyLabelChange();
    m_iSelectedLabel = m_iLabelCount - 1;
    return added;
}

bool WaveformArea::onAddSpecifiedLabel(int iCh, QString strLabelName)
{
    if (m_iLabelCount < 0 || m_iLabelCount >= kMaxLabels)
        return false;
    CHINFO record;
    StoreName(record, strLabelName.toUtf8().left(kNameBytes));
    record.iType = kLabelSignal;
    record.SetChannels(&iCh, 1);
    record.iHeight = DefaultLabelHeight();
    record.uiColor = uint32_t(ChannelColourIndex(iCh));
    const bool added = onAddLabel(&record);
    NotifyLabelChange();
    return added;
}

bool WaveformArea::onAddLabels(QList<int> iaLACh, QList<int> iaZUVCh)
{
    while (m_iLabelCount > 0) {
        const int before = m_iLabelCount;
        onDelLabel(0);
        if (m_iLabelCount == before)
            return false; // a decode is running: nothing may be deleted
    }
    QList<int> channels = iaLACh;
    for (int k : iaZUVCh)
        channels << 0x2000 + k;
    for (int n : channels) {
        if (m_iLabelCount < 0 || m_iLabelCount >= kMaxLabels)
            return false;
        CHINFO record;
        record.SetChannels(&n, 1);
        record.i64VoltDiv = 1000000;
        record.iOffset = 0;
        record.iHeight = DefaultLabelHeight();
        if (n < 0x2000) {
            record.iType = kLabelSignal;
            record.uiColor = uint32_t(ChannelColourIndex(n));
            StoreName(record, QStringLiteral("CH-%1").arg(n, 2, 10, QLatin1Char('0')).toUtf8());
        } else {
            record.iType = kLabelScope;
            record.uiColor = uint32_t(m_fDsoStack ? AnalogColourIndex(n) : ChannelColourIndex(n));
            StoreName(record, QStringLiteral("DSO CH%1").arg(m_fDsoStack ? n - 8191 : n - 8192).toUtf8());
        }
        if (!onAddLabel(&record))
            break;
    }
    for (int i = 0; i < m_iLabelCount; ++i)
        if (m_pLabelWidget[i])
            m_pLabelWidget[i]->m_fSelected = false;
    NotifyLabelChange();
    m_iSelectedLabel = m_iLabelCount - 1;
    return true;
}

bool WaveformArea::IsSameChInfo(const CHINFO &a, const CHINFO &b) const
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

void WaveformArea::onLabelUpdate(LPCHINFO lpChInfo)
{
    if (!lpChInfo || m_iSelectedLabel < 0 || m_iSelectedLabel >= m_iLabelCount)
        return;
    const int f = m_iSelectedLabel;
    int selected = 0;
    for (int i = 0; i < m_iLabelCount; ++i)
        if (m_pLabelWidget[i] && m_pLabelWidget[i]->m_fSelected) {
            m_pChInfo[i].iHeight = lpChInfo->iHeight;
            ++selected;
        }
    if (selected == 1) {
        if (IsSameChInfo(m_pChInfo[f], *lpChInfo))
            return;
        CHINFO &label = m_pChInfo[f];
        label = *lpChInfo;
        MakeLabelNameUnique(f, 0);
        if (label.iType != kLabelDecode) {
            std::memset(label.szDecodeName, 0, sizeof label.szDecodeName);
            std::memset(label.szDisplayName, 0, sizeof label.szDisplayName);
        }
        if (ChannelLabel *w = m_pLabelWidget[f]) {
            w->SetTexts(QString::fromUtf8(label.szName), QString::fromLatin1(label.szDisplayName));
            w->m_fExpandable = label.iType == kLabelGroup;
            w->m_iType = label.iType;
            w->update();
        }
        if (label.iType == kLabelSignal) {
            const int c = label.Channel(0);
            const bool mapped = !m_pMappedChNames.isEmpty() && m_iMappedChFirst != -1 && c >= m_iMappedChFirst &&
                                c < m_iMappedChFirst + m_pMappedChNames.size();
            label.uiFlags = mapped ? label.uiFlags | kChFlagMapped : label.uiFlags & ~kChFlagMapped;
        }
        NotifyLabelChange();
        const int slot = lpChInfo->iType == kLabelGroup ? 1 : lpChInfo->iType == kLabelDecode ? 2 : 0;
        m_pChBackup[f][slot] = *lpChInfo;
    }
    LayoutLabelRows();
    UpdateGlitchMarks();
    update();
}

void WaveformArea::onDelLabel(int iIndex, bool fTemp)
{
    // An index outside the labels in use changes nothing (the table holds nothing to move).
    if (iIndex < 0 || iIndex >= kMaxLabels || iIndex >= m_iLabelCount || m_iDecodeRunning != 0)
        return;
    if (!m_pLabelWidget[0]) {
        --m_iLabelCount;
        return;
    }
    const bool hadHandler = m_pDecodeHandler[iIndex] != nullptr;
    for (int i = iIndex; i + 1 < m_iLabelCount; ++i) {
        m_pChInfo[i] = m_pChInfo[i + 1];
        for (int k = 0; k < 3; ++k)
            m_pChBackup[i][k] = m_pChBackup[i + 1][k];
        m_pDecodeHandler[i] = m_pDecodeHandler[i + 1];
        if (m_pLabelWidget[i] && m_pLabelWidget[i + 1]) {
            ChannelLabel *w = m_pLabelWidget[i], *next = m_pLabelWidget[i + 1];
            w->SetTexts(next->m_strLabel, next->m_strDecode);
            w->m_fSelected = next->m_fSelected;
            w->m_iType = next->m_iType;
            w->m_fExpandable = next->m_fExpandable;
            w->m_fExpanded = next->m_fExpanded;
            w->m_fMarked = next->m_fMarked;
            w->update();
        }
    }
    const int last = m_iLabelCount - 1;
    if (ChannelLabel *w = m_pLabelWidget[last]) {
        if (fTemp) {
            m_pStaleLabelWidget << w;
        } else {
            w->hide();
            w->deleteLater();
        }
    }
    if (m_iLastReportLabel == iIndex)
        m_iLastReportLabel = -1;
    else if (m_iLastReportLabel > iIndex)
        --m_iLastReportLabel;
    m_pLabelWidget[last] = nullptr;
    m_pDecodeHandler[last] = nullptr;
    m_pChInfo[last] = CHINFO();
    m_pChInfo[last].iHeight = DefaultLabelHeight();
    --m_iLabelCount;
    if (m_iSelectedLabel >= m_iLabelCount)
        m_iSelectedLabel = m_iLabelCount - 1;
    if (fTemp)
        return;
    if (hadHandler)
        emit sig_UpdateDecodeReport(QString(), nullptr, nullptr);
    LayoutLabelRows();
    NotifyLabelChange();
    update();
}

void WaveformArea::onDeleteBnClicked()
{
    if (m_iDecodeRunning != 0)
        return;
    bool anySelected = false;
    for (int i = 0; i < m_iLabelCount; ++i)
        anySelected |= m_pLabelWidget[i] && m_pLabelWidget[i]->m_fSelected;
    jXMessageBox box(this);
    box.setIcon(4);
    box.setWindowTitle(tr("Warning"));
    box.setText(anySelected ? tr("Do you wish to delete all selected labels?") : tr("Do you wish to delete all labels?"));
    auto *yes = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), tr("Yes"));
    auto *no = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), tr("No"));
    for (QPushButton *b : {yes, no}) {
        b->setFont(QFont(QStringLiteral("Arial"), 9));
        b->setMinimumWidth(80);
    }
    box.addButton(yes, jXMessageBox::kRoleYes);
    box.addButton(no, jXMessageBox::kRoleNo);
    if (box.exec() != jXMessageBox::kRoleYes)
        return;
    onDelLabelOptionClicked(anySelected ? 1 : 2);
}

void WaveformArea::onDelLabelOptionClicked(int iLabelDelOption)
{
    if (m_iDecodeRunning != 0)
        return;
    std::vector<int> doomed;
    const WaveformScene scene = MakeScene();
    const bool hasColumns = MakeWindow().columns != nullptr;
    for (int i = 0; i < m_iLabelCount; ++i) {
        const bool selected = m_pLabelWidget[i] && m_pLabelWidget[i]->m_fSelected;
        if ((iLabelDelOption == 0 && !IsRowDrawable(scene, m_pChInfo[i], i, hasColumns)) ||
            (iLabelDelOption == 1 && selected) || (iLabelDelOption != 0 && iLabelDelOption != 1))
            doomed.push_back(i);
    }
    // One change notice for the whole batch: the flag drops before the last delete.
    m_fLabelBatch = true;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        if (std::next(it) == doomed.rend())
            m_fLabelBatch = false;
        onDelLabel(*it);
    }
    m_fLabelBatch = false;
}

void WaveformArea::onAddMenuSelected(QAction *pAction)
{
    if (!pAction)
        return;
    bool isInt = false;
    const int code = pAction->data().toInt(&isInt);
    if (!isInt || pAction->data().type() != QVariant::Int || code < 1 || code > 64)
        return; // buses, decoders, the label store and CSV import come with their own parts
    m_fLabelBatch = true;
    for (int k = 0; k < code; ++k) {
        if (k == code - 1)
            m_fLabelBatch = false;
        if (!onAddDefaultLabel(true))
            break;
    }
    m_fLabelBatch = false;
}

void WaveformArea::NotifyLabelChange()
{
    if (m_fLabelBatch)
        return;
    uint64_t low = 0, high = 0;
    for (int i = 0; i < m_iLabelCount; ++i) {
        int n = 0;
        const int *list = m_pChInfo[i].iType == kLabelDecode ? GetDecodeChannel(i, &n) : nullptr;
        if (!list) {
            list = m_pChInfo[i].piChannel;
            n = m_pChInfo[i].iChCount;
        }
        for (int j = 0; list && j < n; ++j) {
            int c = list[j];
            if (m_iChannelCount > 128)
                c %= 128;
            if (c < 0)
                continue;
            if (c < 64)
                low |= uint64_t(1) << c;
            else
                high |= uint64_t(1) << ((c - 64) % 64);
        }
    }
    emit sig_ChannelMaskUpdate_128(low, high);
    emit sig_LabelUpdate(nullptr, 0, nullptr);
}

void WaveformArea::onUpdateChGlitchFilter(quint8 *pi8FilterOnOff, int iSize, int iValue)
{
    std::memset(m_i8FilterOnOff, 0, sizeof m_i8FilterOnOff);
    if (iValue != 0 && pi8FilterOnOff && iSize > 0)
        std::memcpy(m_i8FilterOnOff, pi8FilterOnOff, size_t(std::min(iSize, 16)));
    UpdateGlitchMarks();
}

void WaveformArea::UpdateGlitchMarks()
{
    const bool any = std::any_of(std::begin(m_i8FilterOnOff), std::end(m_i8FilterOnOff), [](uint8_t b) { return b; });
    for (int i = 0; i < m_iLabelCount; ++i) {
        ChannelLabel *w = m_pLabelWidget[i];
        if (!w)
            continue;
        bool mark = false;
        const CHINFO &l = m_pChInfo[i];
        if (any && l.iType != kLabelExtScope && l.iType != kLabelScope)
            for (int32_t j = 0; j < l.iChCount && !mark; ++j) {
                const int c = l.piChannel[j];
                mark = c >= 0 && c < 128 && ((m_i8FilterOnOff[c / 8] >> (c % 8)) & 1);
            }
        w->m_fMarked = mark;
        w->update();
    }
}

void WaveformArea::SetDeviceChannels(int channels, int pods, bool mixed)
{
    m_iChannelCount = channels;
    m_iPodCount = pods;
    m_fDsoStack = mixed;
    RetranslateUi();
}

void WaveformArea::SetPortMapping(const QStringList &names, int first)
{
    m_pMappedChNames = names;
    m_iMappedChFirst = first;
    update();
}
