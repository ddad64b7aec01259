#pragma once
// The two builds of the DPCD description catalogue, generated at build time from
// common/displayport/data/DpcdCatalogue.txt. The AUX decoder plug-in links common_dpcd_plugin and
// the analyser program common_dpcd_analyser; they differ in exactly three places (the eDP masks of
// the DSC capability registers, the MAX_LINK_RATE records of 00001h, and the plug-in's two-byte
// codes for U+2013, U+00B1 and U+2019), marked in the data file.

#include "common/displayport/DpcdRecords.h"

namespace jx::dpcd {

namespace plugin {
extern const DescTextRow EmptyTextRow;
extern const DpcdFieldDesc DefaultFieldList[];
extern const DpcdAddressEntry DpcdCatalogue[kDpcdEntryCount];
extern const DpcdCatalogueData Catalogue;
extern const DpcdTableSpan NakReasonTable; // the sideband NACK reply's Reason_For_NAK texts
} // namespace plugin

namespace analyser {
extern const DescTextRow EmptyTextRow;
extern const DpcdFieldDesc DefaultFieldList[];
extern const DpcdAddressEntry DpcdCatalogue[kDpcdEntryCount];
extern const DpcdCatalogueData Catalogue;
extern const DpcdTableSpan NakReasonTable;
} // namespace analyser

} // namespace jx::dpcd
