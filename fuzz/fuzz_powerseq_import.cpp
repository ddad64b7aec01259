// The oscilloscope's power-sequence settings file from any bytes: sections or an error text,
// never both, never a crash; what reads is applied to a settings record, which a failure
// leaves as it was.
#include "apps/scopeapp/reports/PowerSeqSettingsImport.h"
#include "common/scope/CtrlPanelParam.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PowerSeqSettingsImport import;
    QList<PowerSeqSection> list;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const bool ok = import.readBytes(bytes, list);
    if (ok == list.isEmpty() || ok != import.errorText().isEmpty())
        std::abort();
    for (const PowerSeqSection &s : list)
        if (s.secondCode <= 0 || s.values.size() % s.secondCode != 0)
            std::abort();
    if (!ok)
        return 0;
    CtrlPanelParam param;
    param.SetChannelLayout(1, 4);
    const QByteArray before = CtrlPanelParam::Save(param);
    if (!import.apply(list, param) && CtrlPanelParam::Save(param) != before)
        std::abort();
    if (import.message().isEmpty())
        std::abort();
    return 0;
}
