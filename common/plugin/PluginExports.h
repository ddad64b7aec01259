#pragma once
// The entry points a decoder plug-in exports (C linkage, bound by name), their types, and the
// records the host passes with SetMsgInfo.

#include "common/plugin/HostStreams.h"
#include "common/plugin/PluginContract.h"

#include <string>

extern "C" {

struct GraphicsList;
struct PluginRect { int32_t left, top, right, bottom; };

typedef int32_t (*PFN_GetPluginInfo)(_JXPLUGIN *info);
typedef int32_t (*PFN_GetDisplayName)(char *text);
typedef int32_t (*PFN_GetQuickSetInfo)(DECODE_QUICKSET *quick);
typedef void (*PFN_ConfigDialog)(_PLUGINCFG *cfg);
typedef int32_t (*PFN_DefaultSettings)(_PLUGINCFG *cfg);
typedef int32_t (*PFN_Analysis)(_PLUGINCFG *cfg);
typedef int32_t (*PFN_DataConv)(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size);
typedef int32_t (*PFN_ChannelName)(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size);
typedef int32_t (*PFN_GetReportColumnStr)(_PLUGINCFG *cfg, char *text, int32_t size);
typedef void (*PFN_SetMsgInfo)(uint32_t type, void *data);
// The device context of the original interface is a QPainter* here.
typedef int32_t (*PFN_DrawIt)(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last);
typedef int32_t (*PFN_DrawItQ)(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first,
                               uint64_t last, int32_t records);
typedef int32_t (*PFN_DeleteNotify)(_PLUGINCFG *cfg);
typedef int32_t (*PFN_SearchPattern)();
typedef void (*PFN_ClearDataArray)();
// Outside-host entries.
typedef int32_t (*PFN_InitProc)(void *ignored, const HostStreams *streams);
typedef int32_t (*PFN_DecodeProc)(_PLUGINCFG *cfg, const HostStreams *streams);
typedef int32_t (*PFN_ReportProc)(_PLUGINCFG *cfg, const HostStreams *streams);

} // extern "C"

// Export names, as hosts bind them.
namespace PluginExportName {
constexpr const char *GetPluginInfo = "GetPluginInfo";
constexpr const char *GetDisplayName = "GetDisplayName";
constexpr const char *GetQuickSetInfo = "GetQuickSetInfo";
constexpr const char *ConfigDialog = "ConfigDialog";
constexpr const char *DefaultSettings = "DefaultSettings";
constexpr const char *Analysis = "Analysis";
constexpr const char *DataConv = "DataConv";
constexpr const char *ChannelName = "ChannelName";
constexpr const char *GetReportColumnStr = "GetReportColumnStr";
constexpr const char *SetMsgInfo = "SetMsgInfo";
constexpr const char *DrawIt = "DrawIt";
constexpr const char *DrawItQ = "DrawItQ";
constexpr const char *DeleteNotify = "DeleteNotify";
constexpr const char *SearchPattern = "SearchPattern";
constexpr const char *ClearDataArray = "ClearDataArray";
constexpr const char *InitProc = "InitProc";
constexpr const char *DecodeProc = "DecodeProc";
constexpr const char *ReportProc = "ReportProc";
} // namespace PluginExportName

// The POSIX shared-memory object that carries the report named at _PLUGINCFG offset 264
// ("TMP%08X_%s" in the hosts of the suite): the name behind a "/", with no further "/".
inline std::string PluginReportObjectName(const char *name)
{
    std::string object = "/";
    for (const char *p = name; p && *p; ++p)
        object += *p == '/' ? '_' : *p;
    return object;
}

// SetMsgInfo message types (low 16 bits of the type word; type 5 carries its key in the high 16).
enum PluginMsgType : uint32_t {
    kMsgDataFolder = 0,    // NUL-terminated text
    kMsgChannelList = 2,   // int32 list ended by -1, at most 16
    kMsgKeyedValue = 5,    // int32, key in the high 16 bits (0..24)
    kMsgHostValue6 = 6,    // int32
    kMsgHostValues7 = 7,   // four uint64
    kMsgChannelTable = 8,  // address of a word holding the channel-description table's address
    kMsgHostIdentity = 10, // text
    kMsgDeviceFamily = 11, // no data
    kMsgTimingBlock = 12,  // PluginTimingBlock
};

constexpr uint32_t kMsgKeyCount = 25;
constexpr char kMsgHostIdentityText[] = "LA Tormex"; // compared with its NUL (10 bytes)

// One entry of the channel-description table of message 8 (256 entries, ended by kind 0).
struct PluginChannelDesc {
    int32_t iChannel;      // 0: capture channel
    uint8_t reserved4[8];  // 4
    char szLabel[32];      // 12: owning label's name (first entry of each label)
    uint8_t reserved44[44];// 44
    int32_t iKind;         // 88: 1 single, 2 first of a bus, 3 middle, 9999 last
    uint8_t reserved92[20];// 92
};
static_assert(sizeof(PluginChannelDesc) == 112);
static_assert(offsetof(PluginChannelDesc, szLabel) == 12);
static_assert(offsetof(PluginChannelDesc, iKind) == 88);

// The capture timing block of message 12 (the host sends 96 bytes, plug-ins keep 88).
struct PluginTimingBlock {
    uint32_t dwLength;          // 0: 96 as sent, 88 as kept
    uint8_t reserved4[4];       // 4
    uint64_t u64SampleRate;     // 8
    uint64_t u64PsPerSample;    // 16: 10^12 / rate, at least 1
    uint64_t u64StartMs;        // 24: capture start time in ms, 0 when unknown
    uint64_t u64FirstTs;        // 32: ps of the first stored change
    uint64_t u64LastTs;         // 40: ps of the last stored change
    uint64_t u64StartUs;        // 48
    uint64_t u64EndUs;          // 56
    uint64_t u64TriggerTs;      // 64
    uint64_t u64TriggerUs;      // 72
    uint64_t u64FirstSample;    // 80
    uint64_t u64LastSample;     // 88
};
static_assert(sizeof(PluginTimingBlock) == 96);
static_assert(offsetof(PluginTimingBlock, u64FirstSample) == 80);
constexpr uint32_t kTimingBlockKept = 88;
