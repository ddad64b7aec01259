// A decoder plug-in for the customised report's tests: it writes the report text the test hands
// it into the report's shared memory (one record per stored change of the capture), gives no column string, so that the
// settings dialog has to find its columns by a trial decode, and offers a column-width table.
#include "common/plugin/PluginExports.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <mutex>
#include <string>
#include <vector>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::mutex g_mutex;
std::string g_report = "||000000FFFFFF||Clock,Alpha,Beta\r\n";
std::vector<uint32_t> g_codes;
std::vector<int64_t> g_positions;
int32_t g_widths[4] = {40, 60, 80, 0};
std::atomic<int> g_analyses{0};

// The report's shared memory, as the host reads it; unlinked when the next report replaces it
// and when the library unloads.
struct Mapping {
    std::string object;
    ~Mapping() { Drop(); }
    void Drop()
    {
        if (!object.empty())
            ::shm_unlink(object.c_str());
        object.clear();
    }
    void Publish(const char *name, const std::string &text)
    {
        Drop();
        object = PluginReportObjectName(name);
        const int fd = ::shm_open(object.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const size_t size = text.size() + 1;
        if (::ftruncate(fd, off_t(size)) == 0)
            if (void *view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0); view != MAP_FAILED) {
                std::memcpy(view, text.c_str(), size);
                ::munmap(view, size);
            }
        ::close(fd);
    }
} g_mapping;
} // namespace

// The report the next decodes write (a copy is kept).
TEST_EXPORT void JxScriptSetReport(const char *text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_report = text;
}

TEST_EXPORT int JxScriptAnalysisCount() { return g_analyses; }

TEST_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    std::memset(info, 0, sizeof *info);
    info->dwSize = kJxPluginInfoSize;
    info->dwVersion = kJxPluginVersion;
    info->dwFlags = 0x80;
    info->dwInputs = 2;
    info->u64Identity = reinterpret_cast<uint64_t>(g_widths);
    std::strcpy(info->szName, "Scripted");
    return 1;
}

TEST_EXPORT void ConfigDialog(_PLUGINCFG *cfg) { cfg->iDlgResult = 1; }

TEST_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    for (int k = 0; k < 256; ++k)
        cfg->iChannelMap[k] = k;
    cfg->dwInputCount = 2;
    return 1;
}

TEST_EXPORT int32_t DeleteNotify(_PLUGINCFG *) { return 1; }
TEST_EXPORT int32_t SearchPattern() { return 1; }
TEST_EXPORT void SetMsgInfo(uint32_t, void *) {}

TEST_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    ++g_analyses;
    g_codes.clear();
    g_positions.clear();
    uint8_t word[16];
    for (int64_t p = 0; p >= 0;) {
        const int64_t next = cfg->pfnSample(p, word);
        g_codes.push_back(word[0]);
        g_positions.push_back(p);
        p = next;
    }
    cfg->pCodes = g_codes.data();
    cfg->pPositions = g_positions.data();
    if (cfg->szReportName[0]) {
        std::string report;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            report = g_report;
        }
        if (cfg->pfnReportLine) {
            cfg->pfnReportLine(report.data(), uint32_t(report.size()));
            cfg->pfnReportLine(nullptr, 0);
        } else {
            char name[sizeof cfg->szReportName + 1] = {};
            std::memcpy(name, cfg->szReportName, sizeof cfg->szReportName);
            g_mapping.Publish(name, report);
        }
    }
    return int32_t(g_codes.size());
}

TEST_EXPORT int32_t DataConv(_PLUGINCFG *, uint64_t code, char *text, int32_t size)
{
    std::snprintf(text, size_t(size), "%02X", unsigned(code));
    return 1;
}

TEST_EXPORT int32_t ChannelName(_PLUGINCFG *, int32_t index, char *text, int32_t size)
{
    std::snprintf(text, size_t(size), "In%d", index);
    return 1;
}

TEST_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *, char *text, int32_t size)
{
    if (size > 0)
        text[0] = '\0';
    return 1;
}
