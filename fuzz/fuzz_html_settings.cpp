// The HTML report settings loader on any file: it ends with 0 or one of its codes, whatever the
// bytes, and what it read is within the bounds the report writer relies on.
#include "apps/mixscope/protocol/export/PAHtmlSettings.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    cPASaveCSVDat dat;
    const int code = LoadHtmlSettingsBytes(QByteArray(reinterpret_cast<const char *>(data), int(size)), dat);
    const bool known = code == 0 || code == kHtmlSaveTypeError || code == kHtmlTimeRangeError ||
                       code == kHtmlHeightError || code == kHtmlWidthError ||
                       (code > kHtmlTestItemError && code < kHtmlTestItemError + 1000);
    const HtmlReportOptions &o = dat.HtmlOptions;
    if (!known || o.labels.size() != o.labelShown.size() || o.u32Width < 1 || o.u32Width > 2999 ||
        o.u32Height < 1 || o.u32Height > 199 || (dat.iHtmlSaveType != 0 && dat.iHtmlSaveType != 1))
        std::abort();
    if (code != 0 && HtmlSettingsMessage(code).text.isEmpty())
        std::abort();
    return 0;
}
