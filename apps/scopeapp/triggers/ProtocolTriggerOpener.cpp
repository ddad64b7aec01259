// TrigParam_Protocol::OpenTriggerDialog: the settings record's protocol trigger runs its dialog
// here, where the program links the dialogs.
#include "common/scope/TrigParamProtocol.h"

#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "apps/scopeapp/triggers/ProtocolTriggerTable.h"
#include "common/triggers/LaTrigFwBlocks.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/channel/LaTrigSingle.h"
#include "core/triggers/channel/VirtualSimpleTrig_UI.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <QColor>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

namespace {

// The value every protocol dialog constructor takes; the dialogs of this program ignore it.
constexpr int kDialogValue = 1000000;
// The trigger clock the protocol dialogs compute their times for.
constexpr uint64_t kProtocolSampleRate = 250000000;

QByteArray BlockBytes(const uint8_t *block, int size)
{
    if (!block || size <= 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(block), size);
}

} // namespace

bool TrigParam_Protocol::OpenTriggerDialog(const QString &title, int channelCount, int digitalChannelCount,
                                           const QList<QColor> &channelColors, QWidget *parent)
{
    const bool digital = static_cast<uint8_t>(iProtocolFlag) != 0;
    const int channels = digital ? digitalChannelCount : channelCount;
    ClauseTrigRecord *record = pClauseRecord.get();
    record->sampleRate = kProtocolSampleRate;
    JxSpinBox::SetPlainNumbers(digital);
    JxSpinBox::SetChannelColors(channelColors);

    if (iTrigId == kLaChannelTriggerId) {
        auto dialog = std::make_unique<LaTrigSingle>(record, channels, 0, parent, ChannelTrigHost::Oscilloscope);
        if (!title.isEmpty())
            dialog->setWindowTitle(title);
        dialog->SetSampleRate(int64_t(record->sampleRate));
        dialog->m_iPassCount = record->passCount;
        dialog->SetTrigRecord(LaRecordOf(*record));
        dialog->SetTypeSetting(TypeSettingBlock(*record));
        const bool ok = modalDialogs().execDialog(*dialog) == QDialog::Accepted;
        if (ok) {
            dialog->GetTrigRecord(LaRecordOf(*record));
            record->passCount = dialog->m_iPassCount;
            record->triggerDelayPs = dialog->m_i64TrigDelay;
        }
        listChannel.clear();
        for (int channel = 0; channel < digitalChannelCount; ++channel)
            listChannel.append(channel);
        LaTrigFwBlock block{};
        BuildLaTrigFwBlock(*LaRecordOf(*record), int64_t(record->sampleRate), block);
        aProgram = BlockBytes(reinterpret_cast<const uint8_t *>(&block), int(sizeof block));
        return ok;
    }

    if (iTrigId == kI2STriggerId) {
        std::unique_ptr<VirtualSimpleTrig_UI> dialog(CreateI2STriggerDialog(record, kDialogValue, channels, parent));
        if (!dialog)
            return false;
        if (!title.isEmpty())
            dialog->setWindowTitle(title);
        const bool ok = modalDialogs().execDialog(*dialog) == QDialog::Accepted;
        if (ok) {
            dialog->StoreRecord(*record);
            record->passCount = 0;
            record->triggerDelayPs = 0;
            // The dialog names its channels while it builds the block.
            const std::unique_ptr<uint8_t[]> block = dialog->BuildFwBlock();
            listChannel = dialog->TriggerChannelList;
            aProgram = BlockBytes(block.get(), dialog->GetFwBlockSize());
        }
        return ok;
    }

    std::unique_ptr<VirtualClauseTrig_UI> dialog(
        CreateProtocolTriggerDialog(iTrigId, record, kDialogValue, channels, parent));
    if (!dialog)
        return false;
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    const bool ok = modalDialogs().execDialog(*dialog) == QDialog::Accepted;
    // After Cancel too: the record is unchanged, so the channels and the program come back as
    // they were. The block first: the dialogs name their channels while they build it.
    const std::unique_ptr<uint8_t[]> block = dialog->BuildFwBlock();
    aProgram = BlockBytes(block.get(), dialog->GetFwBlockSize());
    listChannel = dialog->GetUsedChannels();
    return ok;
}
