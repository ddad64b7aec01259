// Trigger selection: a trigger type made current through its dialog (or without it for a
// remote command or a configuration change), and the trigger blocks made again from the
// current record without showing anything.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/records/capture/ChannelLimitTable.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/logicanalyser/capture/engine/TrigTypeTable.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/widgets/panels/GLITCH_FILTER_INFO.h"
#include "apps/mixscope/widgets/panels/GlitchFilterDlg.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "common/triggers/LaTrigFwBlocks.h"
#include "common/triggers/LaTrigRecord.h"
#include "common/triggers/RoundSampleRate.h"
#include "common/triggers/TrigType.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/channel/VirtualMultiTrig_UI.h"
#include "core/triggers/channel/VirtualSimpleTrig_UI.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>
#include <cstring>

using jx::triggers::ClauseTrigRecord;
using jx::triggers::LaRecordOf;

namespace {

constexpr uint32_t kLogicModeId = 2730;
constexpr int64_t kSeriesAnalogRate = 250000000;
constexpr int64_t kSeveralInstrumentsRate = 200000000;
// Also set on default records, so they look like ones accepted through a dialog.
constexpr uint32_t kTrigAccepted = 1u; // flag bit 0: a protocol trigger was accepted

QList<int> ToIntList(const QList<int32_t> &list)
{
    QList<int> out;
    for (int32_t c : list)
        out << c;
    return out;
}

// Takes over the array, copies it into a vector and frees it on return. A null block or a size of
// zero or less gives an empty vector, which the Simple family uses as its sign to fall back to the
// standard logic block.
std::vector<uint8_t> TakeBlock(std::unique_ptr<uint8_t[]> block, int size)
{
    if (!block || size <= 0)
        return {};
    return std::vector<uint8_t>(block.get(), block.get() + size);
}

} // namespace

int ZUV_LaCapture::WindowChannels() const
{
    // Two ports of eight channels give 16; without a window the count is 0.
    return m_pWindow ? m_pWindow->GetPortCount(0) * m_pWindow->GetChannelsPerPort(0) : 0;
}

bool ZUV_LaCapture::TrigStateMode(uint8_t block[36]) const
{
    // Null asks for the flag alone. Otherwise the buffer must have room for the whole state-mode
    // block.
    if (block)
        std::memcpy(block, m_TrigStateModeBlock, sizeof m_TrigStateModeBlock);
    return m_fTrigStateMode;
}

// Returns null when no dialog can be created for the type, which on_TriggerSetting then treats
// like a type without a table entry. The dialog is given a pointer to m_Trig itself, so it must
// not outlive work on that record.
std::unique_ptr<QDialog> ZUV_LaCapture::BuildTrigDialog(const TrigTypeEntry &entry, QWidget *parent)
{
    const int model = m_pWindow ? m_pWindow->GetModelId(0) : 0;
    const bool miiModel = model >= 300 && model <= 305;
    TrigDialogArgs args;
    args.record = &m_Trig;
    args.parent = parent;
    args.channels = WindowChannels();
    // The window's channel count is the default. Series instruments get 4 for analog triggers, and
    // an MII entry gets 8 unless the model is in the 300 to 305 range.
    if (entry.channels == TrigChannelArg::Analog && m_fSeries)
        args.channels = 4;
    if (entry.channels == TrigChannelArg::MiiByModel && !miiModel)
        args.channels = 8;
    args.option = entry.type == jx::triggers::kTrigAnalogEdge && m_fSeries;
    std::unique_ptr<QDialog> dialog = CreateTrigDialog(entry.type, args);
    if (!dialog)
        return nullptr;
    QString title = entry.translated ? QCoreApplication::translate("ZUV_LaCapture", entry.title)
                                     : QString::fromLatin1(entry.title);
    // Replaces the title instead of extending it, so it has to come before the settings suffix is
    // appended.
    if (entry.channels == TrigChannelArg::MiiByModel && miiModel)
        title = QStringLiteral("MII/RMII ");
    if (entry.appendSettings)
        title += tr("Trigger Settings");
    dialog->setWindowTitle(title);
    return dialog;
}

// Hands the controller's labels, rate, record and type settings to a logic dialog. The pass count
// is left out by rebuildTrigBlocks, which sends m_Trig.passCount directly and does not read the
// dialog's value back.
void ZUV_LaCapture::LendToTrigDialog(VirtualMultiTrig_UI &dialog, bool withPassCount)
{
    dialog.SetLabelSource(m_pWindow ? m_pWindow->LabelSource() : nullptr);
    dialog.SetSampleRate(m_i64SampleRate);
    if (withPassCount)
        dialog.m_iPassCount = m_Trig.passCount;
    dialog.SetTrigRecord(LaRecordOf(m_Trig));
    dialog.SetTypeSetting(jx::triggers::TypeSettingBlock(m_Trig));
}

// Copies the dialog's state clock into the controller, from where refreshTrigBlocks later gives it
// to a new dialog. The record is zeroed first so that bytes the dialog does not fill are stored as
// zero.
void ZUV_LaCapture::TakeStateClock(VirtualMultiTrig_UI &dialog)
{
    jx::triggers::StateClockRecord clock;
    std::memset(&clock, 0, sizeof clock);
    m_fTrigStateMode = dialog.GetStateClock(&clock);
    static_assert(sizeof clock == sizeof m_TrigStateModeBlock, "the state-mode block is the clock record");
    std::memcpy(m_TrigStateModeBlock, &clock, sizeof m_TrigStateModeBlock);
}

// Builds the block from the record and the rate in m_Trig, not from m_i64SampleRate, so both must
// be up to date in m_Trig before the call. The previous block is replaced byte for byte by the new
// structure.
void ZUV_LaCapture::MakeStandardLaBlock()
{
    jx::triggers::LaTrigFwBlock fw;
    jx::triggers::BuildLaTrigFwBlock(*LaRecordOf(m_Trig), static_cast<int64_t>(m_Trig.sampleRate), fw);
    const auto *p = reinterpret_cast<const uint8_t *>(&fw);
    m_FwTrigBlock.assign(p, p + sizeof fw);
}

// Sends the same filter twice: as text for the given rate together with an "off" flag, and as the
// raw mask bytes with the byte that follows them.
void ZUV_LaCapture::EmitGlitchFilter(int64_t rate)
{
    GLITCH_FILTER_INFO info;
    static_assert(sizeof info == sizeof m_GlitchFilter, "the filter record is the controller's 24 bytes");
    std::memcpy(&info, m_GlitchFilter, sizeof info);
    emit sig_UpdateGlitchFilter(GlitchFilterText(static_cast<uint64_t>(rate), info), !GlitchFilterOn(info));
    emit sig_UpdateGlitchFilterData(m_GlitchFilter, kGlitchFilterMaskBytes, m_GlitchFilter[kGlitchFilterMaskBytes]);
}

int64_t ZUV_LaCapture::GlitchFilterRate() const
{
    // With analog channels the logic side runs at the analog rate.
    constexpr int64_t kAnalogGlitchRate = 200000000;
    return m_iDsoSel != 0 ? kAnalogGlitchRate : jx::triggers::RoundSampleRate(m_i64SampleRate);
}

void ZUV_LaCapture::EmitGlitchFilterForSelection() { EmitGlitchFilter(GlitchFilterRate()); }

void ZUV_LaCapture::EmitCaptureInfo()
{
    emit sig_UpdateCaptureInfo(&m_Trig, m_iUniqueID, m_i32Threshold, m_i32ClockMode, m_iChWidth, false, false);
}

void ZUV_LaCapture::on_TriggerSetting(int t)
{
    // The table has one slot per type 0 .. 52: anything else is no trigger type at all.
    if (t < 0 || t >= TrigSettingTable::kEntryCount)
        return;
    const uint32_t slot = m_uiSlot[0];
    const bool present = Present();
    const int oldType = static_cast<int>(m_Trig.trigType);
    // Kept aside because loading another type's record overwrites m_Trig. It is written back after
    // acceptance and after a cancel, so the position survives a change of type.
    uint64_t p = m_Trig.triggerPosition;
    const int64_t r0 = m_i64SampleRate;
    QObject *from = sender();
    // A call made through a signal has a sender and shows the dialog. A direct call has none and
    // goes through the same steps with the dialog created but not shown.
    const bool shown = from != nullptr;
    QWidget *parent = qobject_cast<QWidget *>(from);

    if (t != oldType) {
        // The type is written after the record is loaded, and the old block is dropped so that
        // bytes built for the previous type are not kept under the new one.
        m_TrigTable.GetRecord(t, &m_Trig);
        m_Trig.trigType = static_cast<uint32_t>(t);
        m_FwTrigBlock.clear();
    }
    // With analog channels on a series instrument the dialog is built at 250 MHz. The member gets
    // its former rate back once the dialog exists, while m_Trig keeps the 250 MHz.
    if (m_iDsoSel != 0 && m_fSeries) {
        m_Trig.sampleRate = kSeriesAnalogRate;
        m_i64SampleRate = kSeriesAnalogRate;
    } else {
        m_Trig.sampleRate = static_cast<uint64_t>(m_i64SampleRate);
    }

    const TrigTypeEntry *entry = FindTrigTypeEntry(t);
    TrigFamily family = entry ? entry->family : TrigFamily::None;
    // These two types have no condition to set, so their record is put back to its defaults.
    if (t == jx::triggers::kTrigFreeRun || t == jx::triggers::kTrigManual)
        jx::triggers::ResetLaTrigRecordForType(*LaRecordOf(m_Trig), t);
    std::unique_ptr<QDialog> dialog;
    if (family == TrigFamily::Logic || family == TrigFamily::Protocol || family == TrigFamily::Simple) {
        // A dialog family whose dialog is not registered behaves as a type without an entry.
        if (!IsTrigDialogRegistered(t)) {
            family = TrigFamily::None;
        } else {
            // Of the logic types, only width and timeout take their mode from the table here. The
            // others get the common logic mode further down.
            if (family != TrigFamily::Logic || t == jx::triggers::kTrigWidth || t == jx::triggers::kTrigTimeout)
                setLaMode(static_cast<int>(entry->uniqueId), false);
            dialog = BuildTrigDialog(*entry, parent);
            if (!dialog)
                family = TrigFamily::None;
        }
    }
    m_i64SampleRate = r0;
    // The trigger input is switched on for the external type and off for the rest, so leaving the
    // external type also clears it.
    if (present)
        AnalyserPort::paSetTrigIn(slot, t == jx::triggers::kTrigExternal ? 1 : 0);

    // Without a sender this returns true at once, so a direct call counts as accepted with the
    // settings the dialog was created with.
    auto run = [&](QDialog &d) { return !shown || modalDialogs().execDialog(d) == QDialog::Accepted; };
    bool accepted = false, cancelled = false;
    bool mapping = false;
    QStringList names;
    int mapBegin = 0;

    if (family == TrigFamily::Protocol) {
        auto *d = dynamic_cast<VirtualClauseTrig_UI *>(dialog.get());
        if (present) {
            // The modes are switched before the user has decided. After a cancel,
            // rebuildTrigBlocks sets them again for the old type.
            AnalyserPort::paEnablePureLAMode(slot, 1);
            AnalyserPort::paEnableLAMode(slot, 1);
        }
        if (!d || !run(*d)) {
            cancelled = true;
        } else {
            if (!shown) {
                // With no dialog run to do it, the clauses are reset and the settings exchanged
                // here, before the block is built from them.
                d->ResetClauses();
                d->ExchangeSettings(true);
            }
            const int size = d->GetFwBlockSize();
            // Block, channels and mapping are copied out now because the dialog is destroyed
            // before the results are announced.
            m_FwTrigBlock = TakeBlock(d->BuildFwBlock(), size);
            m_TrigChannels = d->usedChannels;
            if (present)
                AnalyserPort::paEnableExtPin(slot, 0);
            mapping = d->IsPortMapping();
            mapBegin = d->GetChMapBegin();
            names = d->GetMappingNames();
            m_Trig.trigType = static_cast<uint32_t>(t);
            m_Trig.triggerPosition = p;
            m_Trig.captureFlags |= kTrigAccepted;
            if (present)
                AnalyserPort::paSetPassCnt(slot, 0);
            SendTrigBlocks(m_FwTrigBlock.data(), static_cast<int32_t>(m_FwTrigBlock.size()));
            accepted = true;
        }
    } else if (family == TrigFamily::Logic || family == TrigFamily::LogicNoDialog) {
        auto *d = dynamic_cast<VirtualMultiTrig_UI *>(dialog.get());
        // Asked only when someone is there to answer and the position is below 99. A position of
        // 50 becomes 99 on Yes and stays 50 on No.
        if (t == jx::triggers::kTrigManual && p < 99 && shown) {
            QMessageBox box(QMessageBox::Question, tr("Manual Trigger"),
                            tr("Do you wish to change the Trigger Position setting to 99% to maximize the "
                               "Pre-Trigger memory size?"),
                            QMessageBox::Yes | QMessageBox::No, parent);
            box.setDefaultButton(QMessageBox::Yes);
            if (modalDialogs().execMessageBox(box) == QMessageBox::Yes)
                p = 99;
        }
        if (t != jx::triggers::kTrigWidth && t != jx::triggers::kTrigTimeout)
            setLaMode(static_cast<int>(kLogicModeId), false);
        if (present) {
            AnalyserPort::paEnablePureLAMode(slot, 0);
            AnalyserPort::paEnableLAMode(slot, 0);
            AnalyserPort::paEnableExtPin(slot, 0);
        }
        if (family == TrigFamily::Logic) {
            // A logic type whose dialog is of another class is handled like a cancel, so the old
            // trigger comes back.
            if (!d) {
                cancelled = true;
            } else {
                LendToTrigDialog(*d, true);
                if (!run(*d)) {
                    cancelled = true;
                } else {
                    // The record must be read back before MakeStandardLaBlock, which encodes
                    // whatever m_Trig holds at that moment.
                    d->GetTrigRecord(LaRecordOf(m_Trig));
                    m_Trig.passCount = d->m_iPassCount;
                    m_Trig.triggerDelayPs = d->m_i64TrigDelay;
                    m_TrigChannels = ToIntList(d->TrigChannelList);
                    accepted = true;
                }
            }
        }
        // Types of the family without a dialog also come through here. They send their block but
        // leave accepted false, so the rate and channel limits below are not applied to them.
        if (!cancelled) {
            MakeStandardLaBlock();
            m_Trig.trigType = static_cast<uint32_t>(t);
            m_Trig.triggerPosition = p;
            // No dialog means no state clock, so state mode is switched off instead of staying on
            // from an earlier trigger.
            if (d)
                TakeStateClock(*d);
            else
                m_fTrigStateMode = false;
            if (present)
                AnalyserPort::paSetPassCnt(slot, m_Trig.passCount);
            SendTrigBlocks(m_FwTrigBlock.data(), static_cast<int32_t>(m_FwTrigBlock.size()));
        }
    } else if (family == TrigFamily::Simple) {
        auto *d = dynamic_cast<VirtualSimpleTrig_UI *>(dialog.get());
        if (present) {
            AnalyserPort::paEnablePureLAMode(slot, 1);
            AnalyserPort::paEnableLAMode(slot, 1);
            AnalyserPort::paEnableExtPin(slot, 0);
        }
        if (!d || !run(*d)) {
            cancelled = true;
        } else {
            const int size = d->GetFwBlockSize();
            m_FwTrigBlock = TakeBlock(d->BuildFwBlock(), size);
            m_TrigChannels = d->TriggerChannelList;
            d->StoreRecord(m_Trig);
            // When the dialog supplies no block, a reset logic record is encoded, so the send
            // below still has a block to pass on.
            if (m_FwTrigBlock.empty()) {
                jx::triggers::ResetLaTrigRecordForType(*LaRecordOf(m_Trig), 0);
                MakeStandardLaBlock();
            }
            m_Trig.trigType = static_cast<uint32_t>(t);
            m_Trig.triggerPosition = p;
            if (present)
                AnalyserPort::paSetPassCnt(slot, 0);
            SendTrigBlocks(m_FwTrigBlock.data(), static_cast<int32_t>(m_FwTrigBlock.size()));
            accepted = true;
        }
    }
    // Destroyed here because the cancel path reloads m_Trig, to which the dialog was given a
    // pointer.
    dialog.reset();

    // The rate is cut to the type's maximum and then, with several instruments, to 200 MHz: 1 GHz
    // with a maximum of 500 MHz on two instruments ends at 200 MHz. A maximum of 0 sets no limit.
    // The channels are checked against the rate that results, so this order matters.
    if (accepted) {
        emit sig_UpdateMappingPort(mapping, names, mapBegin);
        int64_t r = m_i64SampleRate;
        const int64_t max = m_pWindow ? m_pWindow->GetMaxSampleRate(t, 0) : 0;
        if (max > 0)
            r = std::min(r, max);
        if (m_iDevCnt > 1 && r > kSeveralInstrumentsRate)
            r = kSeveralInstrumentsRate;
        if (present)
            AnalyserPort::paSetSampleRate(slot, static_cast<uint64_t>(r));
        m_i64SampleRate = r;
        m_Trig.sampleRate = static_cast<uint64_t>(r);
        LaCaptureConfig filled;
        FillCaptureConfig(&filled);
        const LaCaptureConfig limited = LimitChannelsForSampleRate(filled, t);
        // Applied only when the limit changed something, so an unchanged selection is not set a
        // second time.
        if (!(limited == filled))
            ApplyCaptureConfig(limited);
        updateCaptureInfoPic();
    }
    if (cancelled) {
        // Goes back to the stored record of the old type, which also drops edits made in the
        // dialog when the type itself did not change. The blocks are then made again from that
        // record.
        m_TrigTable.GetRecord(oldType, &m_Trig);
        m_Trig.trigType = static_cast<uint32_t>(oldType);
        m_Trig.triggerPosition = p;
        rebuildTrigBlocks();
    } else {
        // Reached after acceptance and also by types that have no family, whose record is stored
        // although nothing was built for them.
        m_TrigTable.SetRecord(t, &m_Trig);
        EmitGlitchFilter(jx::triggers::RoundSampleRate(m_i64SampleRate));
    }
    EmitCaptureInfo();
}

// ---- Blocks without a dialog on screen -------------------------------------------------------

void ZUV_LaCapture::rebuildTrigBlocks()
{
    // Makes the block and sets the instrument's modes for the current type, but does not call
    // SendTrigBlocks. Callers must have m_Trig complete, including its type, before they come
    // here.
    const uint32_t slot = m_uiSlot[0];
    const bool present = Present();
    const int32_t type = static_cast<int32_t>(m_Trig.trigType);
    const TrigBlockEntry &entry = FindTrigBlockEntry(type);
    TrigRebuild kind = entry.rebuild;
    // The reset kinds need no dialog: their record goes back to defaults and is encoded below.
    // Other kinds get the table's mode when it names one.
    if (kind == TrigRebuild::Reset || kind == TrigRebuild::Reset1)
        jx::triggers::ResetLaTrigRecordForType(*LaRecordOf(m_Trig), kind == TrigRebuild::Reset1 ? 1 : 0);
    else if (entry.uniqueId != 0)
        setLaMode(static_cast<int>(entry.uniqueId), false);
    std::unique_ptr<QDialog> dialog;
    if (kind == TrigRebuild::Logic || kind == TrigRebuild::Protocol || kind == TrigRebuild::Simple) {
        TrigDialogArgs args;
        args.record = &m_Trig;
        // If no dialog comes back, the casts below yield null. A Protocol or Simple type then
        // keeps its previous block, while a Logic type still gets the standard one.
        dialog = CreateTrigDialog(type, args);
    }
    if (present)
        AnalyserPort::paSetTrigIn(slot, type == jx::triggers::kTrigExternal ? 1 : 0);

    if (kind == TrigRebuild::Protocol) {
        if (auto *d = dynamic_cast<VirtualClauseTrig_UI *>(dialog.get())) {
            const int size = d->GetFwBlockSize();
            m_FwTrigBlock = TakeBlock(d->BuildFwBlock(), size);
            m_TrigChannels = d->usedChannels;
            if (present)
                AnalyserPort::paEnableExtPin(slot, 0);
            emit sig_UpdateMappingPort(d->IsPortMapping(), d->GetMappingNames(), d->GetChMapBegin());
            dialog.reset();
            if (present) {
                AnalyserPort::paEnablePureLAMode(slot, 1);
                AnalyserPort::paEnableLAMode(slot, 1);
                AnalyserPort::paSetPassCnt(slot, 0);
            }
        }
    } else if (kind == TrigRebuild::Reset || kind == TrigRebuild::Reset1 || kind == TrigRebuild::Logic) {
        if (present) {
            AnalyserPort::paEnablePureLAMode(slot, 0);
            AnalyserPort::paEnableLAMode(slot, 0);
            AnalyserPort::paEnableExtPin(slot, 0);
        }
        // Null for the reset kinds, which therefore keep the state clock and channel list they
        // had.
        if (auto *d = dynamic_cast<VirtualMultiTrig_UI *>(dialog.get())) {
            LendToTrigDialog(*d, false);
            m_TrigChannels = ToIntList(d->TrigChannelList);
            TakeStateClock(*d);
            dialog.reset();
        }
        const uint32_t id = type == jx::triggers::kTrigTimeout ? 3080
                            : type == jx::triggers::kTrigWidth ? 0x4100096
                                                               : kLogicModeId;
        setLaMode(static_cast<int>(id), false);
        MakeStandardLaBlock();
        if (present)
            AnalyserPort::paSetPassCnt(slot, m_Trig.passCount);
    } else if (kind == TrigRebuild::Simple) {
        if (auto *d = dynamic_cast<VirtualSimpleTrig_UI *>(dialog.get())) {
            if (present) {
                AnalyserPort::paEnablePureLAMode(slot, 1);
                AnalyserPort::paEnableLAMode(slot, 1);
                AnalyserPort::paEnableExtPin(slot, 0);
            }
            const int size = d->GetFwBlockSize();
            m_FwTrigBlock = TakeBlock(d->BuildFwBlock(), size);
            m_TrigChannels = d->TriggerChannelList;
            // Same fallback as after an accepted dialog: an empty block is replaced by an encoded
            // reset record.
            if (m_FwTrigBlock.empty()) {
                jx::triggers::ResetLaTrigRecordForType(*LaRecordOf(m_Trig), 0);
                MakeStandardLaBlock();
            }
            if (present)
                AnalyserPort::paSetPassCnt(slot, m_Trig.passCount);
            emit sig_UpdateMappingPort(false, QStringList(), 0);
            dialog.reset();
        }
    }
    // The first instrument's two thresholds are sent again whichever kind was rebuilt.
    if (present) {
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[0], 0);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[1], 1);
    }
}

bool ZUV_LaCapture::refreshTrigBlocks()
{
    // Encodes the current trigger again for the present rate without touching the instrument
    // through AnalyserPort. False means no dialog matched the type and the block is as before.
    const int64_t r0 = m_i64SampleRate;
    if (m_iDsoSel != 0 && m_fSeries) {
        m_Trig.sampleRate = kSeriesAnalogRate;
        // LendToTrigDialog passes this member to the dialog, so it has to hold the analog rate for
        // the moment. It is restored before returning; m_Trig keeps the new rate.
        m_i64SampleRate = kSeriesAnalogRate;
    } else {
        m_Trig.sampleRate = static_cast<uint64_t>(r0);
    }
    const int32_t type = static_cast<int32_t>(m_Trig.trigType);
    const TrigFamily family = RefreshFamily(type);
    std::unique_ptr<QDialog> dialog;
    if (family != TrigFamily::None) {
        TrigDialogArgs args;
        args.record = &m_Trig;
        args.channels = WindowChannels();
        dialog = CreateTrigDialog(type, args);
    }
    bool refreshed = false;
    if (auto *d = dynamic_cast<VirtualClauseTrig_UI *>(dialog.get()); d && family == TrigFamily::Protocol) {
        // The timing must be updated before the size and the block are read, because both are
        // taken from the dialog afterwards.
        d->UpdateTiming();
        const int size = d->GetFwBlockSize();
        m_FwTrigBlock = TakeBlock(d->BuildFwBlock(), size);
        m_TrigChannels = d->usedChannels;
        refreshed = true;
    } else if (auto *s = dynamic_cast<VirtualSimpleTrig_UI *>(dialog.get()); s && family == TrigFamily::Simple) {
        const int size = s->GetFwBlockSize();
        m_FwTrigBlock = TakeBlock(s->BuildFwBlock(), size);
        m_TrigChannels = s->TriggerChannelList;
        refreshed = true;
    } else if (auto *m = dynamic_cast<VirtualMultiTrig_UI *>(dialog.get()); m && family == TrigFamily::Logic) {
        LendToTrigDialog(*m, true);
        jx::triggers::StateClockRecord clock;
        // The stored clock goes into the dialog first, then the record is encoded again and read
        // back, and only then is the block built. Another order would build it from the old
        // encoding.
        std::memcpy(&clock, m_TrigStateModeBlock, sizeof clock);
        m->SetStateClock(&clock, m_i32ClockMode);
        m->ReencodeRecord();
        m->GetTrigRecord(LaRecordOf(m_Trig));
        m_TrigChannels = ToIntList(m->TrigChannelList);
        if (type == jx::triggers::kTrigTimeout) {
            // The timeout block is the record's own first bytes.
            const auto *p = reinterpret_cast<const uint8_t *>(LaRecordOf(m_Trig));
            m_FwTrigBlock.assign(p, p + jx::triggers::kLaTimeoutFwBlockSize);
        } else {
            MakeStandardLaBlock();
        }
        refreshed = true;
    }
    dialog.reset();
    m_i64SampleRate = r0;
    return refreshed;
}

// ---- Default records for the protocol analyser -----------------------------------------------

namespace {

// Pairs a protocol id with its trigger type: id 2240 gets type 9.
struct DefaultRecordRow
{
    int32_t protocolId;
    int32_t trigType;
};

constexpr DefaultRecordRow kDefaultRecordRows[] = {
    {2240, 9},        {2260, 14},       {2270, 45},       {2280, 8},        {2290, 31},       {2300, 29},
    {2310, 10},       {2320, 11},       {2330, 12},       {2340, 33},       {2350, 28},       {2360, 13},
    {2390, 27},       {2400, 16},       {2410, 22},       {2420, 24},       {2430, 25},       {2450, 30},
    {2460, 32},       {2480, 34},       {2510, 35},       {2520, 36},       {2530, 39},       {0x41004E2, 15},
    {0x4100514, 48},  {0x4100578, 50},  {0x41005AA, 49},
};

constexpr int64_t kDefaultRecordRate = 200000000;
constexpr int kDefaultRecordChannels = 16;

} // namespace

// Fills a caller's record for one protocol and returns the same pointer, null included. A rate of
// zero or less becomes 200 MHz. An id that is not in the table still gives a usable return: a
// zeroed record with the rate and the accepted flag, and trigger type 0.
ClauseTrigRecord *MakeDefaultTrigRecord(ClauseTrigRecord *record, int32_t iProtocolId, int32_t iBitRate,
                                        int64_t i64SampleRate, const int32_t *channelMap, bool fMapping,
                                        const uint8_t *settings, int32_t settingsLength)
{
    if (!record)
        return record;
    const uint64_t rate = static_cast<uint64_t>(i64SampleRate > 0 ? i64SampleRate : kDefaultRecordRate);
    std::memset(record, 0, sizeof *record);
    record->sampleRate = rate;
    for (const DefaultRecordRow &row : kDefaultRecordRows) {
        if (row.protocolId != iProtocolId)
            continue;
        TrigDialogArgs args;
        args.record = record;
        args.channels = kDefaultRecordChannels;
        if (std::unique_ptr<QDialog> dialog = CreateTrigDialog(row.trigType, args)) {
            TrigDefaultArgs defaults{channelMap, iBitRate, fMapping, settings, settingsLength};
            // The operation for the particular type is tried first; when it reports false, a
            // clause dialog writes its own default instead.
            if (!MakeDefaultTrigRecordWith(row.trigType, *dialog, record, defaults))
                if (auto *clause = dynamic_cast<VirtualClauseTrig_UI *>(dialog.get()))
                    clause->MakeDefaultRecord(record);
        }
        // Written after the defaults, so the table's type stands whatever they put there, and also
        // when no dialog could be created.
        record->trigType = static_cast<uint32_t>(row.trigType);
        break;
    }
    // The default-record operations write rates of their own.
    record->sampleRate = rate;
    record->captureFlags |= kTrigAccepted;
    return record;
}
