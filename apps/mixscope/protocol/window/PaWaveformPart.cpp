// The window's waveform panel: which of the protocol's raw channels it shows (the toolbar's
// include-waveform choice, kept in the protocol's parameter blocks), the decode labels it builds
// from the module's hardware configuration, and the hand-over of the waveform area to the main
// window that turns it into a logic-analyser project.
#include "apps/mixscope/protocol/window/PaWaveformPart.h"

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
// Offset in both the live and the stored parameter block; ApplyWaveformMode carries this byte from
// the first to the second.
constexpr int kDetailCopyByte = 14;

// One row of the port table: the protocol ids it covers, then the code and port names PortMapping
// hands out for them. PortMapping takes the first row that holds the id, so an id listed in two
// rows would only ever reach the earlier one.
struct PortEntry
{
    std::initializer_list<uint32_t> ids;
    // Keep this nonzero, since PortMapping reports 0 when no row applies.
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

// Refills m_labelData from the module and points the two name tables into it. Returns false with
// both counts 0 when there is no module, in which case the buffers keep their former content. On
// success the primary and secondary counts together never exceed kMaxWaveLabels.
bool PaWaveformPart::ReadWaveformLabels(int *primary, int *secondary)
{
    *primary = *secondary = 0;
    if (!win.m_pSession->HasModule())
        return false;
    // Cleared first so that entries and names the module leaves unwritten do not show through from
    // the previous read.
    std::fill(win.m_labelData.begin(), win.m_labelData.end(), uint8_t(0));
    char *decode = reinterpret_cast<char *>(win.m_labelData.data() + PASubWindow::kDecodeNamesAt);
    char *display = reinterpret_cast<char *>(win.m_labelData.data() + PASubWindow::kDisplayNamesAt);
    for (int i = 0; i < PASubWindow::kMaxWaveLabels; ++i) {
        // The tables hold addresses inside m_labelData, one fixed-size slot per label, so moving
        // text between slots changes a label's name without touching the tables.
        win.m_decodeNames[size_t(i)] = decode + i * PASubWindow::kLabelNameSize;
        win.m_displayNames[size_t(i)] = display + i * PASubWindow::kLabelNameSize;
    }
    // Both counts come back in one int, primary in the low 16 bits and secondary in the high 16.
    // For example 0x00030002 means 2 primary and 3 secondary labels.
    const int counts = win.m_pSession->GetHwConfig(win.m_labelData.data(), PASubWindow::kHwConfigArea, decode, 0);
    // The buffers hold 16 labels: a module announcing more gets its first 16 (primary first).
    int p = std::clamp(counts & 0xFFFF, 0, PASubWindow::kMaxWaveLabels);
    // The secondary labels get only the slots the primary ones left free: with 12 and 10
    // announced, p is 12 and s is cut to 4.
    int s = std::clamp((counts >> 16) & 0xFFFF, 0, PASubWindow::kMaxWaveLabels - p);
    *primary = p;
    *secondary = s;
    // Names the module wrote in full width stay terminated. The display names are the window's
    // own and are written after the module's call, so that a module writing more than 16 decoder
    // names cannot change them.
    for (int i = 0; i < PASubWindow::kMaxWaveLabels; ++i)
        decode[i * PASubWindow::kLabelNameSize + PASubWindow::kLabelNameSize - 1] = 0;
    std::memset(display, 0, size_t(PASubWindow::kMaxWaveLabels) * PASubWindow::kLabelNameSize);
    std::strcpy(display, "Decode");
    return true;
}

// Bit 0 of m_channelInfo[0] decides whether ports are looked up at all, so the parameter summary
// must have been read before this runs. A negative result is passed on too, with code 0 and an
// empty list.
void PaWaveformPart::ApplyPortMapping()
{
    int code = 0;
    QStringList ports;
    const bool mapping = win.PortMapping(win.m_channelInfo[0] & 1, &code, &ports);
    if (win.m_pWaveArea)
        win.m_pWaveArea->onUpdateMappingPort(mapping, ports, code);
}

// Both outputs are optional and are reset before the first return, so a caller never sees values
// from an earlier call. With the flag set, protocol 118 yields code 9 and the ports SCL and SDA;
// with the flag clear the same protocol yields false.
bool PaWaveformPart::PortMapping(bool fPortFlag, int *piCode, QStringList *pList) const
{
    if (piCode)
        *piCode = 0;
    if (pList)
        pList->clear();
    if (!fPortFlag)
        return false;
    const uint32_t id = uint32_t(win.ProtocolId());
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

// Rebuilds the labels for the toolbar's mode and announces them: 1 takes both groups, 2 the
// primary, 3 the secondary, and any other mode none. Without settings the primary group is used.
// The signal carries pointers into the window's own buffers, which the next rebuild overwrites.
void PaWaveformPart::ApplyWaveformLabels(bool fDoAnalysis)
{
    bool primary = true, secondary = false;
    if (win.m_pSettings) {
        const int m = win.m_pToolBar->GetWaveformMode();
        primary = m == 1 || m == 2;
        secondary = m == 1 || m == 3;
    }
    ++win.m_iLabelRebuilds;
    win.m_channelInfo.fill(0);
    if (!win.m_pSession->HasModule()) {
        win.m_iLastLabelCount = 0;
        emit win.ChannelLabelChanged(win.m_channelInfo.data(), 0, nullptr, nullptr, nullptr, fDoAnalysis);
        return;
    }
    // Has to come before ApplyPortMapping at the end, which takes its flag from this summary.
    win.m_pSession->GetParamSummary(reinterpret_cast<char *>(win.m_channelInfo.data()), PASubWindow::kChannelInfoSize);
    int count = 0;
    if (primary || secondary) {
        int p = 0, s = 0;
        win.ReadWaveformLabels(&p, &s);
        if (primary && secondary) {
            count = p + s;
        } else if (primary) {
            count = p;
            // Only the primary-only choice clears this element; with both groups, or the secondary
            // alone, it goes out as the module set it.
            win.m_channelInfo[1] = 0;
        } else {
            // The secondary labels move to the front, decoder names and configuration entries
            // alike; the display names are the window's own ("Decode" first) and stay.
            uint8_t *hw = win.m_labelData.data();
            // The ranges overlap when s is larger than p, hence memmove. With p = 2 and s = 3,
            // entries 2, 3 and 4 land in 0, 1 and 2; the leftovers in 3 and 4 lie beyond the count
            // of 3 that is announced.
            std::memmove(hw, hw + p * PASubWindow::kHwEntrySize, size_t(s) * PASubWindow::kHwEntrySize);
            uint8_t *names = win.m_labelData.data() + PASubWindow::kDecodeNamesAt;
            // Must shift by the same number of slots as the configuration entries, or names and
            // entries would no longer pair up by index.
            std::memmove(names, names + p * PASubWindow::kLabelNameSize, size_t(s) * PASubWindow::kLabelNameSize);
            count = s;
        }
    }
    win.m_iLastLabelCount = count;
    emit win.ChannelLabelChanged(win.m_channelInfo.data(), count, reinterpret_cast<DecodeDataSetting *>(win.m_labelData.data()),
                             win.m_decodeNames.data(), win.m_displayNames.data(), fDoAnalysis);
    win.ApplyPortMapping();
}

void PaWaveformPart::On_ConvertLaSave(bool fStackDSO)
{
    for (int t = 0; t < 2; ++t) {
        if (PASearch *search = win.m_search[size_t(t)] ? win.m_search[size_t(t)]->Search() : nullptr) {
            QString text;
            emit search->sig_ShowFindMsg(search->FindMessage(text));
        }
        if (PAFilterModel *f = win.m_pFilter[size_t(t)])
            f->StopFilter();
    }
    // A hidden waveform has no labels yet: the project gets every label of the protocol.
    if (win.m_pToolBar->GetWaveformMode() == 0 && win.m_pSession->HasModule()) {
        // The labels are handed straight to the waveform area instead of through
        // ChannelLabelChanged, and with analysis off. Both groups are used in their original
        // order, primary first, so nothing needs to be moved.
        ++win.m_iLabelRebuilds;
        win.m_channelInfo.fill(0);
        win.m_pSession->GetParamSummary(reinterpret_cast<char *>(win.m_channelInfo.data()), PASubWindow::kChannelInfoSize);
        int p = 0, s = 0;
        win.ReadWaveformLabels(&p, &s);
        win.m_iLastLabelCount = p + s;
        if (win.m_pWaveArea)
            OnLabelChangedEx(*win.m_pWaveArea,
                             QByteArray(reinterpret_cast<const char *>(win.m_channelInfo.data()), PASubWindow::kChannelInfoSize), p + s,
                             reinterpret_cast<const DecodeDataSetting *>(win.m_labelData.data()), win.m_decodeNames.data(),
                             win.m_displayNames.data(), false);
        win.ApplyPortMapping();
    }
    // Emitted last, once searches and filters have been dealt with and the labels are in place for
    // the receiver.
    emit win.sig_ConvertLaSave(&win, win.m_pWaveArea, fStackDSO);
}

// Writes the mode into two copies of the parameter block: the one kept in the settings and the
// live one in the module. If the settings hold no block for this protocol, or one too short to
// contain the byte, neither copy changes.
void PaWaveformPart::WriteIncludeWaveform(int mode)
{
    const uint32_t id = uint32_t(win.ProtocolId());
    if (!win.m_pSettings || !win.m_pSettings->HasParamBlock(id))
        return;
    const int size = win.m_pSettings->ParamBlockSize(id);
    if (size <= PAParamBlock::kLaSideCapture)
        return;
    // The block is edited in a private copy and handed back whole, so the settings change only
    // through StoreParamBlock.
    std::vector<uint8_t> stored(win.m_pSettings->FindParamBlock(id), win.m_pSettings->FindParamBlock(id) + size);
    stored[PAParamBlock::kLaSideCapture] = uint8_t(mode);
    win.m_pSettings->StoreParamBlock(id, stored.data(), size);
    std::vector<uint8_t> live(size_t(PAParamBlock::kMaxSize), 0);
    // The returned size must exceed the offset, otherwise the byte would lie outside what the
    // module reported.
    if (win.m_pSession->GetParamBlock(live.data(), int(live.size())) > PAParamBlock::kLaSideCapture) {
        live[PAParamBlock::kLaSideCapture] = uint8_t(mode);
        win.m_pSession->SetParamBlock(live.data());
    }
}

// Panel visibility follows the mode even when no parameter block is stored; writing the mode and
// rebuilding labels need one. ApplyWaveformLabels reads the mode from the toolbar and not from
// this argument, so the two should agree when this is called. Mode 2 with only fLabelChange set
// rebuilds the labels without asking for analysis.
void PaWaveformPart::on_IncludeWavefrom(int mode, bool fLabelChange, bool fRefeshDecode)
{
    // Hiding the waveform ends a running decode first, before the mode is stored and the panel
    // disappears.
    if (mode == 0 && win.m_pWaveArea)
        DecodeRowsControl::Of(*win.m_pWaveArea).onForceStopDecode();
    const uint32_t id = uint32_t(win.ProtocolId());
    if (win.m_pSettings && win.m_pSettings->HasParamBlock(id)) {
        win.WriteIncludeWaveform(mode);
        if (mode != 0 && (fLabelChange || fRefeshDecode))
            win.ApplyWaveformLabels(fRefeshDecode);
    }
    win.on_waveformShow(mode != 0);
}

void PaWaveformPart::on_waveformShow(bool visible)
{
    win.m_pUi->waveWidget->setVisible(visible);
    if (win.m_pCursorMeas)
        win.m_pCursorMeas->setVisible(visible);
    if (visible)
        win.m_pUi->waveWidget->raise();
}

// Brings stored block, module, labels, panes and filter in line with the toolbar's mode. The order
// matters: the stored block is updated before ShowDetailPane reads it.
void PaWaveformPart::ApplyWaveformMode()
{
    win.m_pToolBar->m_fWaveformResetPending = false;
    const int mode = win.m_pToolBar->GetWaveformMode();
    win.on_IncludeWavefrom(mode, true, true);
    std::vector<uint8_t> live(size_t(PAParamBlock::kMaxSize), 0);
    const int size = win.m_pSession->GetParamBlock(live.data(), int(live.size()));
    if (size > PAParamBlock::kLaSideCapture) {
        // Repeated here because WriteIncludeWaveform does nothing when the settings hold no block,
        // and the module should still learn the mode.
        live[PAParamBlock::kLaSideCapture] = uint8_t(mode);
        win.m_pSession->SetParamBlock(live.data());
        const uint32_t id = uint32_t(win.ProtocolId());
        if (win.m_pSettings && win.m_pSettings->HasParamBlock(id)) {
            const int storedSize = win.m_pSettings->ParamBlockSize(id);
            if (storedSize > wp::kDetailCopyByte) {
                // Read again after on_IncludeWavefrom, so this copy already contains the new mode
                // and storing it does not undo that.
                std::vector<uint8_t> stored(win.m_pSettings->FindParamBlock(id), win.m_pSettings->FindParamBlock(id) + storedSize);
                stored[wp::kDetailCopyByte] = live[wp::kDetailCopyByte];
                win.m_pSettings->StoreParamBlock(id, stored.data(), storedSize);
            }
        }
    }
    win.ShowDetailPane();
    win.ApplyStoredFilter();
    emit win.sig_FilterUpdate2UI();
}

// Exactly one of the two detail panes is shown. The switch is a four-byte value at offset 400, so
// a block shorter than 404 bytes selects the first pane, as does a missing settings object.
void PaWaveformPart::ShowDetailPane()
{
    const uint32_t id = uint32_t(win.ProtocolId());
    bool second = false;
    if (win.m_pSettings && win.m_pSettings->ParamBlockSize(id) >= wp::kDetailSwitch + 4)
        second = PAParamBlock::Get<uint32_t>(win.m_pSettings->FindParamBlock(id), wp::kDetailSwitch) != 0;
    win.m_pUi->detailWidget->setVisible(!second);
    win.m_pUi->detailWidget2->setVisible(second);
}

// The result is true on every path and does not tell whether a filter was set.
bool PaWaveformPart::ApplyStoredFilter()
{
    if (!win.m_pSettings)
        return true;
    // With a shared store the filter block of table 0 serves whichever table is current.
    const int table = win.m_fSharedStore ? 0 : win.m_iCurrentTable;
    // The stored block is as long as the module made it: copied into a buffer of the largest
    // filter block, never read past its own end.
    std::vector<uint8_t> copy(size_t(wp::kFilterBlockSize), 0);
    // When nothing is copied the module keeps the filter it has, rather than receiving the zeroed
    // buffer.
    if (win.m_pSettings->CopyFilterBlock(uint32_t(win.ProtocolId()), copy.data(), int(copy.size()), table) > 0)
        win.m_pSession->SetFilterBlock(copy.data(), table);
    return true;
}

// Every output is optional. The values come from the module's live block, read into a zeroed
// buffer, so a field the module does not fill is reported as 0 or false.
bool PaWaveformPart::GetConversionInfo(uint32_t *pProtocolId, uint64_t *pu64Value, uint32_t *pu32Value,
                                    QList<int> *pChannels, bool *pfFlag, uint16_t *pu16Value)
{
    if (pProtocolId)
        *pProtocolId = uint32_t(win.ProtocolId());
    std::vector<uint8_t> block(size_t(PAParamBlock::kMaxSize), 0);
    win.m_pSession->GetParamBlock(block.data(), int(block.size()));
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
        uint8_t hw[PASubWindow::kHwEntrySize] = {};
        // Bytes 132 to 387 hold 128 channel numbers of 16 bits. Presetting them to 0xFF makes each
        // unwritten slot read as 0xFFFF, which ends the loop below: a module writing only 3 and 5
        // gives the list 3, 5, and one writing none gives an empty list.
        std::memset(hw + 132, 0xFF, 388 - 132);
        // Room for every name a module may write, as in the label buffer.
        std::vector<char> names(size_t(PASubWindow::kLabelDataSize - PASubWindow::kDecodeNamesAt), 0);
        win.m_pSession->GetHwConfig(hw, PASubWindow::kHwEntrySize, names.data(), 0);
        for (int i = 0; i < 128; ++i) {
            const uint16_t ch = PAParamBlock::Get<uint16_t>(hw, 132 + 2 * i);
            if (ch == 0xFFFF)
                break;
            *pChannels << int(ch);
        }
    }
    return true;
}

// Conversion is offered only while no capture runs and the waveform area has at least one capture
// entry. Without an area, lists is null and the button is disabled.
void PaWaveformPart::SetConvertButton()
{
    const CaptureLists *lists = win.m_pWaveArea ? win.m_pWaveArea->GetCaptureLists() : nullptr;
    win.m_pToolBar->SetConvertAvailable(!win.IsCaptureRunning() && lists && lists->EntryCount() > 0);
}
