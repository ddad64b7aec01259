// A stored trigger record of one of the protocol trigger kit's families (2288 bytes from a
// settings file or the trigger table) on any bytes, opened in a family's dialog (SPI, UART,
// SMBus, MIPI RFFE, LIN, MIPI I3C, I2S, eSPI, MII, SD, LPC, MDIO, Modbus, PMBus, SVI2, DUZ3,
// SVID, serial flash and MIPI SPMI in both layouts: decoded with its condition editors), stored
// again through OK's rebuild and turned into the family's firmware block: the block has the
// family's size, its packed program is the stored record's and the bytes behind it are the
// record's own. A family adds itself to the table below.
// The SD/SDIO/eMMC record (both programs' layouts) is decoded and stored again by its clause
// structure, and its block built from what that stored; so is the MII record in both programs'
// encodings; the setup/hold dialog, the I2S dialog and the older serial-flash layout's
// conversion are checks of their own.
// The first byte picks the check (modulo their number), the record follows. One check an input:
// a dialog's editors take far longer than the reading, and every dialog on every input made the
// run too slow to explore anything in CI's half minute. The dialogs are made once for the run.
#include "common/triggers/PackClauseRecord.h"
#include "core/triggers/protocol/espi/eSPI_Trigger.h"
#include "core/triggers/protocol/mii/MII_ClauseStruct.h"
#include "core/triggers/protocol/mii/MII_Record.h"
#include "core/triggers/protocol/mii/MII_Trigger.h"
#include "core/triggers/protocol/rffe/RFFE_Trigger.h"
#include "core/triggers/protocol/sd/SD_ClauseStruct.h"
#include "core/triggers/protocol/sd/SD_TrigObjWidget.h"
#include "core/triggers/protocol/sd/SD_Trigger.h"
#include "core/triggers/protocol/smbus/SMBus_Trigger.h"
#include "core/triggers/protocol/spi/SPI_Trigger.h"
#include "core/triggers/protocol/uart/UART_Trigger.h"
#include "core/triggers/protocol/usb11/USB11_Trigger.h"
#include "core/triggers/protocol/usbpd/USBPD_Trigger.h"
#include "core/triggers/protocol/i2s/I2S_Trigger.h"
#include "core/triggers/protocol/lin/LIN_Trigger.h"
#include "core/triggers/protocol/i3c/I3C_Trigger.h"
#include "core/triggers/protocol/setuphold/SetupHold_Trigger.h"
#include "core/triggers/protocol/sflash/SFlash_Trigger.h"
#include "core/triggers/protocol/spmi/SPMI_Trigger.h"
#include "core/triggers/protocol/svi2/SVI2_Trigger.h"
#include "core/triggers/protocol/duz3/DUZ3_Trigger.h"
#include "core/triggers/protocol/svid/SVID_Trigger.h"
#include "core/triggers/protocol/profibus/ProfiBus_Trigger.h"
#include "core/triggers/protocol/sent/SENT_Trigger.h"
#include "core/triggers/protocol/lpc/LPC_Trigger.h"
#include "core/triggers/protocol/mdio/MDIO_Trigger.h"
#include "core/triggers/protocol/modbus/ModBus_Trigger.h"
#include "core/triggers/protocol/pmbus/PMBus_Trigger.h"
#include "fuzz/FuzzWidgets.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace jx::triggers;

namespace {

struct KitFuzzFamily
{
    std::function<VirtualClauseTrig_UI *(LPTRIG record)> open;
    int blockSize;
    std::vector<std::pair<int, int>> copies;   // record offset, length, behind the program
    uint16_t revision = kClauseLayoutVersionEncoded;   // what the family's store writes at byte 2
};

// One dialog per family for the whole run, each on its own caller record: an input replaces
// that record and the dialog's working copy, and the dialog reads it as on opening.
struct KitFuzzDialog
{
    std::unique_ptr<ClauseTrigRecord> record;
    std::unique_ptr<VirtualClauseTrig_UI> dialog;
    const KitFuzzFamily *family;
};

std::vector<KitFuzzFamily> *g_families = nullptr;
std::vector<KitFuzzDialog> *g_dialogs = nullptr;

void KitFuzzCheck(const KitFuzzDialog &d)
{
    const std::unique_ptr<uint8_t[]> block = d.dialog->BuildFwBlock();
    if (d.dialog->GetFwBlockSize() != d.family->blockSize)
        std::abort();
    uint8_t packed[kPackedClauseProgramSize];
    PackClauseRecord(&d.record->program, packed);
    if (std::memcmp(block.get() + 48, packed, sizeof packed) != 0)
        std::abort();
    int at = 48 + kPackedClauseProgramSize;
    for (const auto &[offset, length] : d.family->copies) {
        if (std::memcmp(block.get() + at, RecordBytes(*d.record) + offset, size_t(length)) != 0)
            std::abort();
        at += length;
    }
    if (at > d.family->blockSize || RecordBytes(*d.record)[2] != d.family->revision)
        std::abort();
}

// The MII record side, in both programs' encodings: decoded, encoded again and turned into
// its block, whose copies are the encoded record's.
void MiiFuzzCheck(const ClauseTrigRecord &input, bool older)
{
    MII_ClauseStruct family(&input, false, older);
    family.EncodeProtocol(false);
    family.m_u64SampleRate = input.sampleRate;
    family.EncodeProtocol(true);
    QList<int> channels;
    const std::unique_ptr<uint8_t[]> block = mii::BuildMiiFwBlock(family.m_Record, false, channels);
    if (channels.size() != mii::kSignalSlots ||
        std::memcmp(block.get() + 137, RecordBytes(family.m_Record) + mii::kEventOffset, 7) != 0 ||
        std::memcmp(block.get() + 144, RecordBytes(family.m_Record) + mii::kEntryOffset, 384) != 0)
        std::abort();
}

void KitFuzzSdRecord(const ClauseTrigRecord &input, const sd::SdRecordLayout &layout)
{
    SD_ClauseStruct family(&input, layout, false);
    family.EncodeProtocol(false);
    family.SetVersion(kClauseLayoutVersionEncoded);
    family.EncodeProtocol(true);
    const std::unique_ptr<uint8_t[]> block = kit::BuildFwBlock(sd::SdFamily(layout), family.m_Record, false);
    const uint8_t *bytes = RecordBytes(family.m_Record);
    if (std::memcmp(block.get() + 137, bytes + 489, size_t(layout.paramCopyLength)) != 0 ||
        std::memcmp(block.get() + 137 + layout.paramCopyLength, bytes + layout.conditionOffset, 288) != 0 ||
        137 + layout.paramCopyLength + 288 != layout.blockSize)
        std::abort();
    // Stored once more from what it stored: the same bytes.
    SD_ClauseStruct again(&family.m_Record, layout, false);
    again.EncodeProtocol(false);
    for (int n = 0; n < kTrigObjectCount; ++n)
        again.GetObject(n)->m_iState = family.GetObject(n)->m_iState;
    again.EncodeProtocol(true);
    if (std::memcmp(bytes + 328, RecordBytes(again.m_Record) + 328, sizeof(ClauseTrigRecord) - 328) != 0)
        std::abort();
}


// The I2S dialog keeps no clause program: its OK writes the record whole, and the block carries
// the record's 30 firmware bytes behind the three channels.
void I2sFuzzCheck(const ClauseTrigRecord &input)
{
    ClauseTrigRecord i2s = input;
    I2S_Trigger dialog(&i2s, 0, 16);
    dialog.on_pbOK_clicked();
    const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
    if (dialog.GetFwBlockSize() != 78 || RecordBytes(i2s)[158] != 1 ||
        std::memcmp(block.get() + 48, RecordBytes(i2s) + 252, 30) != 0 || i2s.sampleRate != input.sampleRate)
        std::abort();
}

// A serial-flash record of the older layout is converted once, whatever its bytes; its
// conditions then decode with at most the four data bytes an entry holds.
void SFlashOldLayoutFuzzCheck(const ClauseTrigRecord &input)
{
    ClauseTrigRecord old = input;
    const bool converted = sflash::ConvertOldConditions(old);
    if (converted != (int16_t(input.version) == sflash::kOldLayoutRevision) || sflash::ConvertOldConditions(old))
        std::abort();
    SFlash_ClauseStruct family(&old, false);
    family.EncodeProtocol(false);
    for (int k = 0; k < kEventObjectCount; ++k)
        if (RecordBytes(old)[sflash::kDataCountOffset + k] > sflash::kDataBytes && converted)
            std::abort();
}

// The setup/hold dialog keeps no clause program: its OK leaves the record accepted with its clock
// and edge, and the block expresses only the channels it has fields for.
void SetupHoldFuzzCheck(const ClauseTrigRecord &input)
{
    ClauseTrigRecord setupHold = input;
    SetupHold_Trigger dialog(&setupHold, 64, 0);
    dialog.on_bnOK_clicked();
    ClauseTrigRecord stored = input;
    dialog.StoreRecord(stored);
    const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
    const uint8_t *bytes = RecordBytes(stored);
    const int clock = bytes[113];
    const int clockMask = block[0] | (block[1] << 8);
    if (dialog.GetFwBlockSize() != 116 || !(bytes[112] & 1) || clock > 15 || clockMask != (1 << clock) ||
        block[48] != ((bytes[112] >> 2) & 3) || std::memcmp(&stored, &input, 112) != 0)
        std::abort();
    for (int i = 0; i < 32; ++i)
        if ((block[52 + 2 * i] | block[53 + 2 * i]) != 0 && !((bytes[114 + i / 8] >> (i % 8)) & 1))
            std::abort();
}

// A family's dialog on the input: its record and working copy replaced, read as on opening,
// stored again and built into its block.
void KitFuzzDialogCheck(KitFuzzDialog &d, const ClauseTrigRecord &input)
{
    std::memcpy(d.record.get(), &input, sizeof input);
    std::memcpy(d.dialog->WorkingRecord(), &input, sizeof input);
    d.dialog->ExchangeSettings(false);
    d.dialog->RebuildRecord();
    KitFuzzCheck(d);
}

std::vector<std::function<void(const ClauseTrigRecord &)>> *g_checks = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_protocol_trig_record");
    // The SD editors find no user command files: the run touches no working folder.
    SD_TrigObjWidget::SetUserCommandFolder([] { return QStringLiteral("/nonexistent-jx-fuzz"); });
    g_families = new std::vector<KitFuzzFamily>{
        {[](LPTRIG r) { return new SPI_Trigger(r, 0, 16); }, 424, {{344, 7}, {351, 280}}},
        {[](LPTRIG r) { return new UART_Trigger(r, 0, 16); }, 416, {{337, 11}, {348, 268}}},
        {[](LPTRIG r) { return new SMBus_Trigger(r, 0, 16); }, 307, {{337, 26}, {363, 144}}},
        {[](LPTRIG r) { return new RFFE_Trigger(r, 0, 16); }, 348, {{337, 3}, {340, 208}}},
        {[](LPTRIG r) { return new LIN_Trigger(r, 0, 16); }, 297, {{332, 8}, {340, 152}}},
        {[](LPTRIG r) { return new I3C_Trigger(r, 0, 16); }, 307, {{337, 26}, {363, 144}}},
        {[](LPTRIG r) { return new I3C_Trigger(r, 0, 16, nullptr, ClauseDialogLayout::Scope); }, 307,
         {{337, 26}, {363, 144}}},
        {[](LPTRIG r) { return new ProfiBus_Trigger(r, 0, 16); }, 399, {{333, 6}, {339, 256}}},
        {[](LPTRIG r) { return new USB11_Trigger(r, 0, 16); }, 297, {{337, 8}, {345, 152}}},
        {[](LPTRIG r) { return new SFlash_Trigger(r, 0, 16); }, 516, {{377, 3}, {380, 376}}, kClauseLayoutVersion},
        {[](LPTRIG r) { return new SFlash_Trigger(r, 0, 16, nullptr, ClauseDialogLayout::Scope); }, 484,
         {{377, 3}, {380, 344}}, kClauseLayoutVersion},
        {[](LPTRIG r) { return new SENT_Trigger(r, 0, 16); }, 288, {{333, 7}, {340, 144}}},
        {[](LPTRIG r) { return new USBPD_Trigger(r, 0, 16); }, 320, {{333, 7}, {340, 176}}},
        {[](LPTRIG r) { return new eSPI_Trigger(r, 0, 16); }, 584, {{357, 7}, {364, 440}}},
        {[](LPTRIG r) { return new eSPI_Trigger(r, 0, 16, nullptr, ClauseDialogLayout::Scope); }, 584,
         {{357, 7}, {364, 440}}},
        {[](LPTRIG r) { return new MII_Trigger(r, 0, 16); }, 528, {{488, 7}, {495, 384}}},
        {[](LPTRIG r) { return new MII_Trigger(r, 0, 16, nullptr, ClauseDialogLayout::Scope); }, 528,
         {{488, 7}, {495, 384}}},
        // The SD dialog in the analyser's layout; the scope layout's record side runs below. Its
        // eight editors rebuild their fields on every input, so one layout keeps the run fast.
        {[](LPTRIG r) { return new SD_Trigger(r, 0, 16); }, 532, {{489, 107}, {596, 288}}},
        {[](LPTRIG r) { return new LPC_Trigger(r, 0, 16); }, 324, {{357, 3}, {360, 184}}},
        {[](LPTRIG r) { return new MDIO_Trigger(r, 0, 16); }, 212, {{336, 3}, {339, 72}}},
        {[](LPTRIG r) { return new ModBus_Trigger(r, 0, 16); }, 416, {{337, 11}, {348, 268}}},
        {[](LPTRIG r) { return new PMBus_Trigger(r, 0, 16); }, 307, {{337, 26}, {363, 144}}},
        {[](LPTRIG r) { return new SPMI_Trigger(r, 0, 16); }, 464, {{341, 7}, {348, 320}}},
        {[](LPTRIG r) { return new SPMI_Trigger(r, 0, 16, nullptr, ClauseDialogLayout::Scope); }, 464,
         {{341, 7}, {348, 320}}},
        {[](LPTRIG r) { return new SVI2_Trigger(r, 0, 16); }, 284, {{345, 3}, {348, 144}}},
        {[](LPTRIG r) { return new DUZ3_Trigger(r, 0, 16); }, 216, {{341, 7}, {348, 72}}},
        {[](LPTRIG r) { return new SVID_Trigger(r, 0, 16); }, 216, {{345, 15}, {360, 64}}},
    };
    g_dialogs = new std::vector<KitFuzzDialog>;
    for (const KitFuzzFamily &family : *g_families) {
        KitFuzzDialog d;
        d.record = std::make_unique<ClauseTrigRecord>();
        std::memset(d.record.get(), 0, sizeof(ClauseTrigRecord));
        d.dialog.reset(family.open(d.record.get()));
        d.family = &family;
        g_dialogs->push_back(std::move(d));
    }
    g_checks = new std::vector<std::function<void(const ClauseTrigRecord &)>>;
    for (KitFuzzDialog &d : *g_dialogs)
        g_checks->push_back([&d](const ClauseTrigRecord &input) { KitFuzzDialogCheck(d, input); });
    g_checks->insert(g_checks->end(),
                     {I2sFuzzCheck, SFlashOldLayoutFuzzCheck, SetupHoldFuzzCheck,
                      [](const ClauseTrigRecord &input) { KitFuzzSdRecord(input, sd::AnalyserSdLayout()); },
                      [](const ClauseTrigRecord &input) { KitFuzzSdRecord(input, sd::ScopeSdLayout()); },
                      [](const ClauseTrigRecord &input) { MiiFuzzCheck(input, false); },
                      [](const ClauseTrigRecord &input) { MiiFuzzCheck(input, true); }});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    ClauseTrigRecord input;
    std::memset(&input, 0, sizeof input);
    std::memcpy(&input, data + 1, std::min(size - 1, sizeof input));
    (*g_checks)[data[0] % g_checks->size()](input);
    // What the dialogs posted is handled within the input: allocations left for the next input
    // to free make the fuzzer look for leaks in the whole heap.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
