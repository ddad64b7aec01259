/*
 * Joins a fixed list of protocols with the operations that modules register at run time.
 * PARegisterProtocolModule checks a module's operations against the fixed row, fills the gaps with
 * defaults that work on the session's objects, and stores the result in g_table at the same index.
 * Sessions then find a row by id and call through it, so a protocol can be selected only between
 * its registration and its removal. The table is shared by all sessions and has no locking of its
 * own.
 */
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstring>

namespace {

constexpr uint32_t kCell = PASlotGetCellText;
// Listing this slot only says that the module supplies GetCapabilities; whether PCAP is supported
// is decided by the word that operation returns.
constexpr uint32_t kPcap = PASlotGetCapabilities;

// A row's position is its index in g_table and in a session's m_iEntry, so both arrays must keep
// the same order. The closing row with id 0 stops the search in fixedIndex and must stay last.
const PAProtocolFixed kFixed[kPAProtocolCount + 1] = {
    {2240, 0, 0, "I2C"},
    {2460, 0, kCell, "I3C"},
    {2260, 0, 0, "SPI"},
    {2270, 0, 0, "BiSS-C"},
    {2290, 0, 0, "DALI"},
    {2280, 0, 0, "CAN"},
    {68158690, 0, 0, "UART"},
    {2330, 0, 0, "MDIO"},
    {2320, 0, 0, "LIN"},
    {2310, 0, 0, "I2S"},
    {2340, 0, kCell, "Modbus"},
    {2360, 0, 0, "PROFIBUS"},
    {2400, 0, kCell, "USB 1.1"},
    {2390, 0, 0, "SMBus"},
    {2350, 0, kCell, "PMBus"},
    {2300, 0, 0, "HID over I2C"},
    {2370, 0, PASlotAttachChart, "PWM"},
    {2410, 0, PASlotAdjustCellText | kCell, "eSPI"},
    {2430, 0, kCell, "USB PD"},
    {2420, 0x10, 0, "SVID"},
    {2520, 0x20, kCell, "DUZ3"},
    {2450, 0, kCell, "SPMI"},
    {2480, 0, kCell, "DP AUX"},
    {2530, 0, kCell | kPcap, "MII"},
    {2510, 0, kCell, "RFFE"},
    {68158740, 0, kCell | kPcap, "10BASE-T1S"},
    {68158840, 0, kCell | PASlotHandleDetailLink, "MCTP over SMBus/I2C"},
    {68158890, 0, kCell | PASlotHandleDetailLink, "MCTP over I3C"},
    {68158990, 0, kCell, "LTPI"},
    {0, 0, 0, nullptr},
};

PAProtocolEntry g_table[kPAProtocolCount + 1];

// ---- The shared defaults, over the module objects in the session ----------------------------

void noPreCreate(PAProtocolSession *) {}

int defaultGetParamBlock(PAProtocolSession *s, uint8_t *buffer, int size)
{
    return s->m_pParam ? s->m_pParam->SaveParam(buffer, size) : 0;
}

bool defaultSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    return s->m_pParam && s->m_pParam->LoadParam(stored);
}

uint8_t *defaultGetParamData(PAProtocolSession *s) { return s->m_pParam ? s->m_pParam->Block() : nullptr; }

void defaultGetParamSummary(PAProtocolSession *s, char *buffer, int size)
{
    if (s->m_pParam)
        s->m_pParam->GetSummary(buffer, size);
}

// The table number is ignored and the first table's statistics are returned, so a module with
// separate statistics for a second table needs its own operation. The filter block defaults
// likewise use only m_pFilter.
PAStatList *defaultGetStatData(PAProtocolSession *s, int) { return s->m_pStat ? s->m_pStat->Tree() : nullptr; }

void defaultPrepareDecode(PAProtocolSession *s, void *a, void *b, PAWaveSink *sink, void *)
{
    if (s->m_pFwData)
        s->m_pFwData->SetOutputs(a, b, sink, nullptr);
}

int defaultGetFilterBlock(PAProtocolSession *s, uint8_t *buffer, int size, int)
{
    return s->m_pFilter ? s->m_pFilter->SaveBlock(buffer, size) : 0;
}

bool defaultSetFilterBlock(PAProtocolSession *s, const uint8_t *stored, int)
{
    return s->m_pFilter && s->m_pFilter->LoadFilter(stored);
}

void defaultPrepareFilter(PAProtocolSession *s, int table)
{
    if (s->m_pFilter)
        s->m_pFilter->PrepareFilter(table);
}

bool defaultRecordPasses(PAProtocolSession *s, const PAReportRecord *record, int table)
{
    // Without a filter object no record passes.
    return s->m_pFilter && s->m_pFilter->RecordPasses(record, table);
}

int defaultGetHwConfig(PAProtocolSession *s, uint8_t *buffer, int size, char *tag, int extra)
{
    return s->m_pParam ? s->m_pParam->GetHwConfig(buffer, size, tag, extra) : 0;
}

cPAFWData *defaultGetFwData(PAProtocolSession *s) { return s->m_pFwData.get(); }

// A module without record type names shows an empty type text.
QString defaultGetRecordTypeName(PAProtocolSession *, int) { return QString(); }

void defaultResetDecode(PAProtocolSession *s)
{
    if (s->m_pFwData)
        s->m_pFwData->ResetState();
    if (s->m_pStat)
        s->m_pStat->ResetTree();
}

// F is deduced from both arguments, so a default whose signature differs from its slot does not
// compile.
template <typename F>
void fillDefault(F &slot, F fallback)
{
    if (!slot)
        slot = fallback;
}

// Whether an optional slot is filled exactly as the fixed data says.
template <typename F>
bool optionalMatches(F slot, uint32_t listed, uint32_t bit)
{
    // Both directions count as a mismatch: a listed slot left null, and a filled slot that is not
    // listed.
    return (slot != nullptr) == ((listed & bit) != 0);
}

int fixedIndex(uint32_t id)
{
    // Id 0 is never found, because the loop stops at the closing row before comparing it.
    for (int i = 0; kFixed[i].id != 0; ++i)
        if (kFixed[i].id == id)
            return i;
    return -1;
}

} // namespace

const PAProtocolFixed &PAProtocolFixedEntry(int i)
{
    return i >= 0 && i < kPAProtocolCount ? kFixed[i] : kFixed[kPAProtocolCount];
}

bool PARegisterProtocolModule(uint32_t id, const PAProtocolOps &given)
{
    const int i = fixedIndex(id);
    if (i < 0)
        return false;
    // Works on a copy and writes the table only after every check, so a refused registration
    // leaves the existing row as it was.
    PAProtocolOps ops = given;
    // These five have no default to fall back on, so a module must bring them itself.
    if (!ops.CreateProtocolModule || !ops.RunProtocolDecode || !ops.GetFwConfig || !ops.CreateSettingWidget
        || !ops.CreateFilterWidget)
        return false;
    const uint32_t listed = kFixed[i].optionalSlots;
    if (!optionalMatches(ops.AttachChart, listed, PASlotAttachChart)
        || !optionalMatches(ops.AdjustCellText, listed, PASlotAdjustCellText)
        || !optionalMatches(ops.GetCellText, listed, PASlotGetCellText)
        || !optionalMatches(ops.BackgroundHook, listed, PASlotBackgroundHook)
        || !optionalMatches(ops.GetCapabilities, listed, PASlotGetCapabilities)
        || !optionalMatches(ops.CreateRuntimeWidget, listed, PASlotCreateRuntimeWidget)
        || !optionalMatches(ops.Unused26, listed, PASlotUnused26)
        || !optionalMatches(ops.GetItemTexts, listed, PASlotGetItemTexts)
        || !optionalMatches(ops.HandleDetailLink, listed, PASlotHandleDetailLink))
        return false;
    fillDefault(ops.PreCreateProtocol, &noPreCreate);
    fillDefault(ops.GetParamBlock, &defaultGetParamBlock);
    fillDefault(ops.SetParamBlock, &defaultSetParamBlock);
    fillDefault(ops.GetParamData, &defaultGetParamData);
    fillDefault(ops.GetParamSummary, &defaultGetParamSummary);
    fillDefault(ops.GetStatData, &defaultGetStatData);
    fillDefault(ops.PrepareDecode, &defaultPrepareDecode);
    fillDefault(ops.GetFilterBlock, &defaultGetFilterBlock);
    fillDefault(ops.SetFilterBlock, &defaultSetFilterBlock);
    fillDefault(ops.PrepareFilter, &defaultPrepareFilter);
    fillDefault(ops.RecordPasses, &defaultRecordPasses);
    fillDefault(ops.GetRecordTypeName, &defaultGetRecordTypeName);
    fillDefault(ops.GetHwConfig, &defaultGetHwConfig);
    fillDefault(ops.GetFwData, &defaultGetFwData);
    fillDefault(ops.ResetDecode, &defaultResetDecode);
    // The fixed list decides the product flags; a value set by the module is overwritten.
    ops.ProductFlags = kFixed[i].productFlags;
    g_table[i].id = id;
    g_table[i].ops = ops;
    g_table[i].registered = true;
    return true;
}

void PAUnregisterProtocolModule(uint32_t id)
{
    const int i = fixedIndex(id);
    // A session that still has this module selected gets null from Entry afterwards and answers as
    // if it had none, but it keeps the module's objects until they are freed.
    if (i >= 0)
        g_table[i] = PAProtocolEntry();
}

int PAFindProtocolEntry(uint32_t id)
{
    if (id == 0)
        return -1;
    const int i = fixedIndex(id);
    return i >= 0 && g_table[i].registered ? i : -1;
}

const PAProtocolEntry &PAProtocolTableEntry(int i)
{
    // An index out of range yields the spare last row, which is never registered and whose
    // operations are null, so callers must check before calling through it.
    return i >= 0 && i < kPAProtocolCount ? g_table[i] : g_table[kPAProtocolCount];
}

bool PAProtocolOffered(uint32_t id, uint32_t productMask)
{
    const int i = PAFindProtocolEntry(id);
    if (i < 0)
        return false;
    // One shared bit is enough: flags 0x10 match a mask of 0x30 but not 0x20. Flags of 0 match any
    // mask, though the module must still be registered.
    const uint32_t flags = g_table[i].ops.ProductFlags;
    return flags == 0 || (flags & productMask) != 0;
}
