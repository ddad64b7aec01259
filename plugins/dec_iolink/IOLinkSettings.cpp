/*
 * Fills a configuration with the decoder's defaults and supplies the report's column titles and
 * widths for each analysis mode. Titles and widths are parallel lists matched by position, so a
 * column added to one must be added to the other. The widths in force live in one static array
 * that SetReportWidths overwrites and ReportWidths exposes.
 */
#include "plugins/dec_iolink/IOLinkSettings.h"

#include <algorithm>

namespace IOLink {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Clears the bits that no field covers before the field defaults go in on top, so this must
    // come first.
    for (int word = 0; word < 3; ++word)
        Word(cfg, word) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(Mode mode)
{
    switch (mode) {
    case kFrame:
        return {"Access Type", "Channel",   "Address",       "Frame Type", "CKT",
                "PD Out",      "OD",        "PD In",         "PD Valid",   "Event Flag",
                "CKS",         "Operate State", "COM Speed", "Master Raw Data", "Device Raw Data"};
    case kIsdu:
        return {"Type", "IService", "Length", "Index", "Subindex", "Error Code", "Payload Length", "Payload", "Chkpdu",
                "Raw Data"};
    case kEvent:
        return {"StatusCode", "ActivatedEvents", "EventCode", "Type", "Mode", "Instance", "Source", "IsLegacyMode"};
    case kOverview:
    default:
        return {"Flags", "State", "Type", "Index", "Subindex", "Success", "Error Code", "Speed", "Interpretation",
                "Payload"};
    }
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg) { return ColumnTitles(ModeOf(cfg)); }

const int32_t *ModeWidths(Mode mode)
{
    // 40 entries each, the unused ones 0.
    static const int32_t overview[40] = {80, 80, 120, 60, 60, 60, 60, 60, 450, 200};
    static const int32_t frame[40] = {100, 70, 60, 80, 40, 80, 80, 80, 70, 70, 40, 100, 90, 200, 200};
    static const int32_t isdu[40] = {60, 200, 50, 50, 60, 70, 100, 200, 50, 300};
    static const int32_t event[40] = {100, 100, 100, 100, 100, 100, 100, 100};
    switch (mode) {
    case kFrame: return frame;
    case kIsdu: return isdu;
    case kEvent: return event;
    case kOverview:
    default: return overview;
    }
}

namespace {
int32_t g_reportWidths[40] = {};
}

const int32_t *ReportWidths() { return g_reportWidths; }

void SetReportWidths(const int32_t *widths)
{
    // Reads exactly 40 entries whatever the mode uses, which is why the tables in ModeWidths are
    // zero-filled to 40. A pointer obtained earlier from ReportWidths sees the new values.
    std::copy(widths, widths + 40, g_reportWidths);
}

} // namespace IOLink
