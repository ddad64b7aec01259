/*
 * Gathers the bytes of a transfer per protocol and turns them into report lines. CreateSlots fills
 * the empty places of the table from the option word, AddByte stores bytes as the records are
 * walked, and Run replays them one by one through the interpreter. Reset has to come between
 * transfers, or the byte count and the interpreter's state carry on into the next one.
 */
#include "plugins/dec_smbus/report/ProtocolSlot.h"
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/interp/VoMCTP.h"
#include "plugins/dec_smbus/interp/VoSBS.h"
#include "plugins/dec_smbus/interp/VoSPD.h"
#include "plugins/dec_smbus/interp/VoSPD5.h"

namespace SMBus {

void ProtocolSlot::Reset()
{
    lines.clear();
    count = second = state = 0;
    if (interpreter)
        interpreter->Reset();
}

void ProtocolSlot::AddByte(int value)
{
    // The count goes on past kBytes while the byte itself is dropped, so Run has to clamp it
    // before indexing.
    if (count < cI2CBasedRptDetail::kBytes) {
        bytes[count] = value;
        if (interpreter)
            interpreter->bytes[count] = value;
    }
    ++count;
    ++second;
}

void ProtocolSlot::Run(bool read, bool pec, ReportWriter &w, int column, int memoryType)
{
    if (!interpreter)
        return;
    const int n = count < cI2CBasedRptDetail::kBytes ? count : cI2CBasedRptDetail::kBytes;
    auto one = [&](int i) {
        InterpretCall call;
        call.index = i;
        call.value = bytes[i];
        call.read = read;
        call.pec = pec;
        call.count = count;
        call.memoryType = kind == kSlotSpd ? memoryType : -1;
        // The state returned for one byte is passed in with the next, so the bytes must run in
        // order.
        state = interpreter->Interpret(call, state, lines);
        for (const std::string &line : lines) {
            w.SetColumnText(column, line.c_str());
            w.FlushLine();
        }
        lines.clear();
    };
    // The hub's byte 0 is the address byte; on a read the saved word is fetched right after it,
    // before the other bytes run.
    if (kind == kSlotSpd5) {
        if (second <= 0 || count >= cI2CBasedRptDetail::kBytes)
            return;
        one(0);
        if (read)
            saved = interpreter->SavedWord();
        for (int i = 1; i < n; ++i)
            one(i);
        return;
    }
    for (int i = 0; i < n; ++i)
        one(i);
}

std::unique_ptr<cI2CBasedRptDetail> MakeInterpreter(int kind)
{
    if (kind == kSlotSpd5)
        return std::make_unique<VoSPD5>();
    if (kind == kSlotMctp)
        return std::make_unique<VoMCTP>();
    if (kind == kSlotSbs)
        return std::make_unique<VoSBS>();
    if (kind == kSlotSpd)
        return std::make_unique<VoSPD>();
    return nullptr;
}

void CreateSlots(SlotArray &slotTable, uint16_t options)
{
    static const struct {
        uint16_t mask;
        int kind;
    } kTable[] = {{kOptSpd, 0}, {kOptMctp, 1}, {kOptSbs, 2}, {kOptSpd, 3}, {kOptSpd, 4}, {kOptSpd, 5}, {kOptSpd, 6}};
    for (const auto &row : kTable) {
        // A slot already made is kept, and none is removed when its option is cleared; the
        // report's active flags decide which are used. kOptSpd also fills kinds 4 to 6, which get
        // no interpreter, so Run returns at once for them.
        if (!(options & row.mask) || slotTable[size_t(row.kind)])
            continue;
        auto slot = std::make_unique<ProtocolSlot>();
        slot->kind = row.kind;
        slot->pec = kPecFlag.from(options);
        slot->interpreter = MakeInterpreter(row.kind);
        slotTable[size_t(row.kind)] = std::move(slot);
    }
}

} // namespace SMBus
