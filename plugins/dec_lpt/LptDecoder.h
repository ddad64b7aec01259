#pragma once
// The LPT (EPP) decoder object, on Data0..Data7, /nWrite, /nWait, /nDStrb and /nAStrb. A strobe
// falling edge opens a cycle; at its rising edge the byte is sampled and the cycle is a read
// (/nWrite high) or a write, of an address (/nAStrb) or data (/nDStrb); /nWait falling ends it.
// Every record is one code, kind in bits 0-15 and the byte in bits 16-31 (LptKind), at the last
// strobe falling edge; the end of each /nWait cycle is an idle marker of its own.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;

enum LptKind : uint32_t {
    kLptReadAddress = 0, kLptWriteAddress, kLptReadData, kLptWriteData, kLptIdle, kLptError, kLptKindCount
};

class LptDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published when the decode failed or left either store empty.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    void reportPass(ReportWriter &w, _PLUGINCFG *cfg);
    void addressReportPass(ReportWriter &w, _PLUGINCFG *cfg);
    void defineColumns(ReportWriter &w, _PLUGINCFG *cfg, bool addressTable);

    _PLUGINCFG *m_cfg = nullptr;
};
