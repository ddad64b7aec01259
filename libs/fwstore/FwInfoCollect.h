#pragma once
// The store's state: the one open pack, its path, the patch table and the image sizes last
// reported. The exports of fwstore.h forward to one process-wide instance; tests make their own.
// No lock: callers serialise their calls.

#include "FwPackLayout.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cFwInfoCollect
{
public:
    cFwInfoCollect();
    ~cFwInfoCollect();
    cFwInfoCollect(const cFwInfoCollect &) = delete;
    cFwInfoCollect &operator=(const cFwInfoCollect &) = delete;

    // Opens `name` (null: the default pack) as given, else inside the library's folder.
    bool Open(const char *name);
    // Closes the open pack; the pack path stays.
    void Close();
    bool IsOpen() const { return m_open; }
    const std::string &PackPath() const { return m_packPath; }

    int32_t ModeCount() const;
    bool ValidIndex(int32_t index) const;
    uint32_t UniqueId(int32_t index);
    // -1 for an unknown uid, 0 when no pack is open.
    int32_t IndexOf(uint32_t uid);
    int32_t Type(int32_t index);
    int32_t Name(int32_t index, char *destination16);
    int32_t CodeSize(int32_t index);
    int32_t Code(int32_t index, uint8_t *destination);
    int32_t DemoSize(int32_t index);
    int32_t Demo(int32_t index, uint8_t *destination);
    int32_t Frequencies(int32_t index, bool trMode, uint32_t *destination);
    int32_t ChannelModes(int32_t index, bool trMode, char *destination);
    int32_t TriggerList(int32_t index, const char **destination);

    // Patch list (in the patch folder): LoadPatchList refills the patch table; the two lookups
    // read it again each time.
    bool LoadPatchList();
    bool GetExternalFwSize(int32_t uid, int32_t &size);
    // Reads the listed file whole into `destination` when it holds at most `capacity` bytes.
    bool GetExternalFw(int32_t uid, uint8_t *destination, int32_t capacity, int32_t &size);
    const std::map<int32_t, std::string> &PatchTable() const { return m_patchTable; }
    void ClearPatchTable() { m_patchTable.clear(); }

    // The folder of the patch list and log; empty (the default) means fwPatchFolder().
    void SetPatchFolder(const std::string &folder) { m_patchFolder = folder; }
    // The folder searched when a pack name does not open as given; empty means the library's own.
    void SetModuleFolder(const std::string &folder) { m_moduleFolder = folder; }

private:
    std::string patchFolder() const;
    // Size of the external file for uid, or -1; logs as GetExternalFwSize does when `log`.
    int64_t externalSize(int32_t uid, bool log);
    int32_t codeSizeNow(int32_t index, bool log);
    bool TriggerMaskOf(int32_t index, uint32_t mask[8]);

    bool m_open = false;
    std::string m_packPath;                       // path FW_Init last found, at most 259 characters
    std::unique_ptr<FwPackLayout> m_pack;         // the open pack, either layout
    std::map<int32_t, std::string> m_patchTable;  // uid -> replacement image path
    std::map<int32_t, int32_t> m_reportedCodeSize; // index -> size CodeSize last reported
    std::string m_patchFolder;
    std::string m_moduleFolder;
};
