// Process-wide state of the run time (one instance per loaded library).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace acqlink {

class PA_DevMng;
class PA_USBList;
class JxFWMng;

struct RuntimeState
{
    std::unique_ptr<PA_DevMng> manager;    // null until paInit / paInitExt
    // The attached instruments. Device objects and their read and logger threads use it
    // through this one owner, so it is never replaced while an instrument is connected.
    std::unique_ptr<PA_USBList> usbList;
    uint8_t viewerMode = 0;                // read by the manager constructor only
    uint8_t diagMode = 0;                  // only while the self test runs
    std::string diagReport;                // internal error texts of the self test (4096 bytes at most)
    std::array<std::unique_ptr<JxFWMng>, 10> fwClients; // one store client per model family
    int32_t liveDevices = 0;               // constructed device objects that reached a firmware state
    std::string currentPack;               // pack file name last opened (32 characters at most)
    std::array<uint32_t, 33> modeTable{};  // mode last downloaded per list index; 0x80000000 none
    bool modeTableUsed = false;
    int32_t dgFamily = 0;                  // data-generator family selector (RWCtrlB type 9)
    // Unique ids the pack was found without and the user was told of: a mode the host selects
    // again and again (a repeating measurement, every start) fails quietly after the first box.
    std::mutex missingModesMutex;
    std::set<uint32_t> missingModesReported;
};

// True the first time this run time meets the unique id missing from the pack.
bool firstReportOfMissingMode(uint32_t uid);

RuntimeState &rt();

// A fresh USB list in place of the old one, whose instruments are closed first, with the
// attached instruments listed; their count.
int32_t makeUsbList(uint64_t window, std::vector<uint8_t> startup0 = {}, std::vector<uint8_t> startup1 = {});

// Appends an internal error text to the self test's report (diagnostic mode only).
void diagError(const char *text);

// Unloads every family's store client (the last device object went away).
void releaseStoreClients();

// Mode-table entry of a list index (demo devices use entry 0).
uint32_t &slotMode(int32_t listIndex);

} // namespace acqlink
