#pragma once
// The texts of a Vendor_Defined message's objects: the VDM header (structured or not), the VDOs of
// Discover Identity, Discover SVIDs and Discover Modes, the DisplayPort VDOs, and the names the
// VDM description file gives when the "VDM" option is on. Lines as the other data objects give
// them: one in the compact form; in the detail form every line but the last ends its report line.

#include "plugins/dec_usb_pd/VdmTable.h"

#include <cstdint>
#include <string>
#include <vector>

// What the report keeps of the VDM being read and of earlier ones.
struct PdVdmState {
    bool headerSeen = false;
    uint32_t svid = 0, command = 0, commandType = 0;
    int vdoCounter = 0;
    int productType = 0, dfpProductType = 0; // of the last ID Header
    bool cablePlug = false, revision3 = false; // from the message header
    bool detail = false;
    const VdmTable *table = nullptr; // the description file, when the option is on and it loaded
    VdmLookup lookup;
    std::vector<uint32_t> describedSvids; // SVIDs the file named, at most kMaxDescribed
    static constexpr size_t kMaxDescribed = 64;

    // A message line opens: the next object is a VDM header.
    void StartMessage()
    {
        headerSeen = false;
        vdoCounter = 0;
    }
};

// The lines of object `w` of a Vendor_Defined message received on ordered set `kind`;
// `invalidSignaling` becomes true when the header's command may not come on that ordered set.
std::vector<std::string> DescribeVdmObject(uint32_t w, int kind, PdVdmState &state, bool &invalidSignaling);

namespace pdtext {
// Appends "USB2.0 ", "USB2.0(Billboard) ", "USB3.2 ", "USB4 " for bits 0-3 of `bits`.
void AppendUsbCapabilities(std::string &text, uint32_t bits);
// The VDOs of a Discover Identity message, "%08Xh ; " and the text.
std::vector<std::string> FormatIdentityVdo(uint32_t v, int index, PdVdmState &state);
} // namespace pdtext
