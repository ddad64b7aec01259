#pragma once
// What the protocol-module fuzz targets share around one input: the module's session with its
// records on the reused list, the input after its selector byte, and the two readers of a stored
// block (as the parameter block, as the filter block). Each target keeps its own bus and inputs.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "fuzz/FuzzProtocolDecode.h"

#include <QMutex>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzz {

// One input (at least one byte) on a session of the module `id`: a module that refuses the id
// stops the run.
struct ModuleInput
{
    ModuleInput(uint32_t id, const uint8_t *data, size_t size)
        : list(RecordList()), selector(data[0]), body(data + 1), n(size - 1)
    {
        if (session.Create(id) != 1)
            std::abort();
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }

    PAProtocolSession session;
    QMutex lock;
    ReusedRecordList &list;
    const uint8_t selector;   // byte 0: the reader and its options
    const uint8_t *body;      // the bytes after it
    const size_t n;
};

// The blocks asked for after a parameter block: the firmware block without a mode word, the
// hardware block into a whole and a short buffer, and the summary.
inline void AskPlainBlocks(PAProtocolSession &s)
{
    uint8_t *block = nullptr;
    s.GetFwConfig(&block);
    delete[] block;
    uint8_t hw[390];
    char tag[16];
    s.GetHwConfig(hw, sizeof hw, tag, 0);
    s.GetHwConfig(hw, 100, tag, 0);
    char summary[8];
    s.GetParamSummary(summary, sizeof summary);
}

// The blocks asked for after a parameter block of a module with a trigger engine: the firmware
// block for each of the window's mode words and the hardware block.
inline void AskModeBlocks(PAProtocolSession &s)
{
    AskFirmwareBlocks(s);
    uint8_t hw[390];
    char tag[32];
    s.GetHwConfig(hw, sizeof hw, tag, 0);
}

// Every record of the list through the prepared filter.
inline void FilterEveryRecord(PAProtocolSession &s, ReusedRecordList &list)
{
    s.PrepareFilter(0);
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        s.RecordPasses(list.GetAt(i), 0);
}

// The body as a stored block (bit 3 of the selector writes its length as the size word): as the
// parameter block, then ask(session) and decodeBus(session); or, asParam false, as the filter
// block after decodeBus(session), then walk(session, list).
template <typename Decode, typename Ask, typename Walk>
void ReadStoredBlock(ModuleInput &in, bool asParam, Decode &&decodeBus, Ask &&ask, Walk &&walk)
{
    std::vector<uint8_t> stored = StoredBlock(in.body, in.n, (in.selector & 8) != 0);
    if (asParam) {
        in.session.SetParamBlock(stored.data());
        ask(in.session);
        decodeBus(in.session);
    } else {
        decodeBus(in.session);
        in.session.SetFilterBlock(stored.data(), 0);
        walk(in.session, in.list);
    }
}

// The same with the plain blocks asked for and every record through the filter.
template <typename Decode>
void ReadStoredBlock(ModuleInput &in, bool asParam, Decode &&decodeBus)
{
    ReadStoredBlock(in, asParam, decodeBus, AskPlainBlocks, FilterEveryRecord);
}

} // namespace fuzz
