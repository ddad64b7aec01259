// The window's waveform panel: which of the protocol's raw channels it shows (the toolbar's
// include-waveform choice, kept in the protocol's parameter blocks), the decode labels it builds
// from the module's hardware configuration, and the hand-over of the waveform area to the main
// window that turns it into a logic-analyser project.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/decode/DecodeLabelSets.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/data/CaptureLists.h"
#include "core/decode/DecodeHostRecords.h"

#include <QDockWidget>

#include <algorithm>
#include <cstring>
#include <vector>

// Named: the window's other files sit beside this one in a unity build.
namespace pa_waveform_panel {



constexpr int kFilterBlockSize = 32768;
constexpr int kDetailSwitch = 400; // u32 of the stored block: the second detail pane
constexpr int kDetailCopyByte = 14;

struct PortEntry
{
    std::initializer_list<uint32_t> ids;
    int code;
    std::initializer_list<const char *> ports;
};

// Protocols whose decode label follows named ports instead of the channels' own names.
const PortEntry kPortTable[] = {
    {{100, 118, 119, 121, 125}, 9, {"SCL", "SDA"}},
    {{102, 117}, 4, {"Tx", "Rx"}},
    {{104}, 11, {"CAN"}},
    {{112}, 12, {"Tx", "Rx"}},
    {{122}, 13, {"Tx", "Rx"}},
    {{126}, 15, {"Aux"}},
};

} // namespace pa_waveform_panel

namespace wp = pa_waveform_panel;

bool PASubWindow::ReadWaveformLabels(int *primary, int *secondary)
{
    *primary = *secondary = 0;
    if (!m_pSession->HasModule())
        return false;
    std::fill(m_labelData.begin(), m_labelData.end(), uint8_t(0));
    char *decode = reinterpret_cast<char *>(m_labelData.data() + kDecodeNamesAt);
    char *display = reinterpret_cast<char *>(m_labelData.data() + kDisplayNamesAt);
    for (int i = 0; i < kMaxWaveLabels; ++i) {
        m_decodeNames[size_t(i)] = decode + i * kLabelNameSize;
        m_displayNames[size_t(i)] = display + i * kLabelNameSize;
    }
    const int counts = m_pSession->GetHwConfig(m_labelData.data(), kHwConfigArea, decode, 0);
    // The buffers hold 16 labels: a module announcing more gets its first 16 (primary first).
    int p = std::clamp(counts & 0xFFFF, 0, kMaxWaveLabels);
    int s = std::clamp((counts >> 16) & 0xFFFF, 0, kMaxWaveLabels - p);
    *primary = p;
    *secondary = s;
    // Names the module wrote in full width stay terminated. The display names are the window's
    // own and are written after the module's call, so that a module writing more than 16 decoder
    // names cannot change them.
    for (int i = 0; i < kMaxWaveLabels; ++i)
        decode[i * kLabelNameSize + kLabelNameSize - 1] = 0;
    std::memset(display, 0, size_t(kMaxWaveLabels) * kLabelNameSize);
    std::strcpy(display, "Decode");
    return true;
}

void PASubWindow::ApplyPortMapping()
{
    int code = 0;
    QStringList ports;
    const bool mapping = PortMapping(m_channelInfo[0] & 1, &code, &ports);
    if (m_pWaveArea)
        m_pWaveArea->onUpdateMappingPort(mapping, ports, code);
}

bool PASubWindow::PortMapping(bool fPortFlag, int *piCode, QStringList *pList) const
{
    if (piCode)
        *piCode = 0;
    if (pList)
        pList->clear();
    if (!fPortFlag)
        return false;
    const uint32_t id = uint32_t(ProtocolId());
    for (const wp::PortEntry &e : wp::kPortTable) {
        if (std::find(e.ids.begin(), e.ids.end(), id) == e.ids.end())
            continue;
        if (piCode)
            *piCode = e.code;
        if (pList)
            for (const char *p : e.ports)
                *pList << QString::fromLatin1(p);
        return true;
    }
    return false;
}

void PASubWindow::ApplyWaveformLabels(bool fDoAnalysis)
{
    bool primary = true, secondary = false;
    if (m_pSettings) {
        const int m = m_pToolBar->GetWaveformMode();
        primary = m == 1 || m == 2;
        secondary = m == 1 || m == 3;
    }
    ++m_iLabelRebuilds;
    m_channelInfo.fill(0);
    if (!m_pSession->HasModule()) {
        m_iLastLabelCount = 0;
        emit ChannelLabelChanged(m_channelInfo.data(), 0, nullptr, nullptr, nullptr, fDoAnalysis);
        return;
    }
    m_pSession->GetParamSummary(reinterpret_cast<char *>(m_channelInfo.data()), kChannelInfoSize);
    int count = 0;
    if (primary || secondary) {
        int p = 0, s = 0;
        ReadWaveformLabels(&p, &s);
        if (primary && secondary) {
            count = p + s;
        } else if (primary) {
            count = p;
            m_channelInfo[1] = 0;
        } else {
            // The secondary labels move to the front, decoder names and configuration entries
            // alike; the display names are the window's own ("Decode" first) and stay.
            uint8_t *hw = m_labelData.data();
            std::memmove(hw, hw + p * kHwEntrySize, size_t(s) * kHwEntrySize);
            uint8_t *names = m_labelData.data() + kDecodeNamesAt;
            std::memmove(names, names + p * kLabelNameSize, size_t(s) * kLabelNameSize);
            count = s;
        }
    }
    m_iLastLabelCount = count;
    emit ChannelLabelChanged(m_channelInfo.data(), count, reinterpret_cast<DecodeDataSetting *>(m_labelData.data()),
                             m_decodeNames.data(), m_displayNames.data(), fDoAnalysis);
    ApplyPortMapping();
}

void PASubWindow::On_ConvertLaSave(bool fStackDSO)
{
    for (int t = 0; t < 2; ++t) {
        if (PASearch *search = m_search[size_t(t)] ? m_search[size_t(t)]->Search() : nullptr) {
            QString text;
            emit search->sig_ShowFindMsg(search->FindMessage(text));
        }
        if (PAFilterModel *f = m_pFilter[size_t(t)])
            f->StopFilter();
    }
    // A hidden waveform has no labels yet: the project gets every label of the protocol.
    if (m_pToolBar->GetWaveformMode() == 0 && m_pSession->HasModule()) {
        ++m_iLabelRebuilds;
        m_channelInfo.fill(0);
        m_pSession->GetParamSummary(reinterpret_cast<char *>(m_channelInfo.data()), kChannelInfoSize);
        int p = 0, s = 0;
        ReadWaveformLabels(&p, &s);
        m_iLastLabelCount = p + s;
        if (m_pWaveArea)
            OnLabelChangedEx(*m_pWaveArea,
                             QByteArray(reinterpret_cast<const char *>(m_channelInfo.data()), kChannelInfoSize), p + s,
                             reinterpret_cast<const DecodeDataSetting *>(m_labelData.data()), m_decodeNames.data(),
                             m_displayNames.data(), false);
        ApplyPortMapping();
    }
    emit sig_ConvertLaSave(this, m_pWaveArea, fStackDSO);
}

void PASubWindow::WriteIncludeWaveform(int mode)
{
    const uint32_t id = uint32_t(ProtocolId());
    if (!m_pSettings || !m_pSettings->HasParamBlock(id))
        return;
    const int size = m_pSettings->ParamBlockSize(id);
    if (size <= PAParamBlock::kLaSideCapture)
        return;
    std::vector<uint8_t> stored(m_pSettings->FindParamBlock(id), m_pSettings->FindParamBlock(id) + size);
    stored[PAParamBlock::kLaSideCapture] = uint8_t(mode);
    m_pSettings->StoreParamBlock(id, stored.data(), size);
    std::vector<uint8_t> live(size_t(PAParamBlock::kMaxSize), 0);
    if (m_pSession->GetParamBlock(live.data(), int(live.size())) > PAParamBlock::kLaSideCapture) {
        live[PAParamBlock::kLaSideCapture] = uint8_t(mode);
        m_pSession->SetParamBlock(live.data());
    }
}

void PASubWindow::on_IncludeWavefrom(int mode, bool fLabelChange, bool fRefeshDecode)
{
    if (mode == 0 && m_pWaveArea)
        DecodeRowsControl::Of(*m_pWaveArea).onForceStopDecode();
    const uint32_t id = uint32_t(ProtocolId());
    if (m_pSettings && m_pSettings->HasParamBlock(id)) {
        WriteIncludeWaveform(mode);
        if (mode != 0 && (fLabelChange || fRefeshDecode))
            ApplyWaveformLabels(fRefeshDecode);
    }
    on_waveformShow(mode != 0);
}

void PASubWindow::on_waveformShow(bool visible)
{
    m_pUi->waveWidget->setVisible(visible);
    if (m_pCursorMeas)
        m_pCursorMeas->setVisible(visible);
    if (visible)
        m_pUi->waveWidget->raise();
}

void PASubWindow::ApplyWaveformMode()
{
    m_pToolBar->m_fWaveformResetPending = false;
    const int mode = m_pToolBar->GetWaveformMode();
    on_IncludeWavefrom(mode, true, true);
    std::vector<uint8_t> live(size_t(PAParamBlock::kMaxSize), 0);
    const int size = m_pSession->GetParamBlock(live.data(), int(live.size()));
    if (size > PAParamBlock::kLaSideCapture) {
        live[PAParamBlock::kLaSideCapture] = uint8_t(mode);
        m_pSession->SetParamBlock(live.data());
        const uint32_t id = uint32_t(ProtocolId());
        if (m_pSettings && m_pSettings->HasParamBlock(id)) {
            const int storedSize = m_pSettings->ParamBlockSize(id);
            if (storedSize > wp::kDetailCopyByte) {
                std::vector<uint8_t> stored(m_pSettings->FindParamBlock(id), m_pSettings->FindParamBlock(id) + storedSize);
                stored[wp::kDetailCopyByte] = live[wp::kDetailCopyByte];
                m_pSettings->StoreParamBlock(id, stored.data(), storedSize);
            }
        }
    }
    ShowDetailPane();
    ApplyStoredFilter();
    emit sig_FilterUpdate2UI();
}

void PASubWindow::ShowDetailPane()
{
    const uint32_t id = uint32_t(ProtocolId());
    bool second = false;
    if (m_pSettings && m_pSettings->ParamBlockSize(id) >= wp::kDetailSwitch + 4)
        second = PAParamBlock::Get<uint32_t>(m_pSettings->FindParamBlock(id), wp::kDetailSwitch) != 0;
    m_pUi->detailWidget->setVisible(!second);
    m_pUi->detailWidget2->setVisible(second);
}

bool PASubWindow::ApplyStoredFilter()
{
    if (!m_pSettings)
        return true;
    const int table = m_fSharedStore ? 0 : m_iCurrentTable;
    // The stored block is as long as the module made it: copied into a buffer of the largest
    // filter block, never read past its own end.
    std::vector<uint8_t> copy(size_t(wp::kFilterBlockSize), 0);
    if (m_pSettings->CopyFilterBlock(uint32_t(ProtocolId()), copy.data(), int(copy.size()), table) > 0)
        m_pSession->SetFilterBlock(copy.data(), table);
    return true;
}

bool PASubWindow::GetConversionInfo(uint32_t *pProtocolId, uint64_t *pu64Value, uint32_t *pu32Value,
                                    QList<int> *pChannels, bool *pfFlag, uint16_t *pu16Value)
{
    if (pProtocolId)
        *pProtocolId = uint32_t(ProtocolId());
    std::vector<uint8_t> block(size_t(PAParamBlock::kMaxSize), 0);
    m_pSession->GetParamBlock(block.data(), int(block.size()));
    if (pfFlag)
        *pfFlag = block[8] != 0;
    if (pu16Value)
        *pu16Value = PAParamBlock::Get<uint16_t>(block.data(), PAParamBlock::kThreshold134);
    if (pu64Value)
        *pu64Value = PAParamBlock::Get<uint64_t>(block.data(), PAParamBlock::kSampleRate);
    if (pu32Value)
        *pu32Value = PAParamBlock::Get<uint32_t>(block.data(), PAParamBlock::kBitRate);
    if (pChannels) {
        pChannels->clear();
        uint8_t hw[kHwEntrySize] = {};
        std::memset(hw + 132, 0xFF, 388 - 132);
        // Room for every name a module may write, as in the label buffer.
        std::vector<char> names(size_t(kLabelDataSize - kDecodeNamesAt), 0);
        m_pSession->GetHwConfig(hw, kHwEntrySize, names.data(), 0);
        for (int i = 0; i < 128; ++i) {
            const uint16_t ch = PAParamBlock::Get<uint16_t>(hw, 132 + 2 * i);
            if (ch == 0xFFFF)
                break;
            *pChannels << int(ch);
        }
    }
    return true;
}

void PASubWindow::SetConvertButton()
{
    const CaptureLists *lists = m_pWaveArea ? m_pWaveArea->GetCaptureLists() : nullptr;
    m_pToolBar->SetConvertAvailable(!IsCaptureRunning() && lists && lists->EntryCount() > 0);
}
