#pragma once
// The data blocks of extended USB PD messages, byte by byte as the report meets them: each
// message type's handler gathers bytes into fields and gives one text per completed field (or a
// longer pending text for strings and byte dumps); EPR capabilities become PDO texts.

#include "plugins/dec_usb_pd/PdObjectText.h"

#include <cstdint>
#include <string>
#include <vector>

struct PdExtendedHeader {
    bool chunked = false;
    int chunkNumber = 0;
    bool requestChunk = false;
    int dataSize = 0;

    static PdExtendedHeader FromWord(uint32_t v)
    {
        return {((v >> 15) & 1) != 0, int((v >> 11) & 0xF), ((v >> 10) & 1) != 0, int(v & 0x1FF)};
    }
};

class PdExtendedReader
{
public:
    static constexpr size_t kPendingCapacity = 511;

    // What one byte gives: texts for the data column (every one but the last ends its report
    // line), whether the line is complete, and the chunk-size warning for its Information.
    struct Step {
        std::vector<std::string> lines;
        bool complete = false;
        const char *warning = nullptr;
    };

    // An extended message of `type` begins on ordered set `kind` with its extended header.
    void Start(int type, int kind, const PdExtendedHeader &header, PdObjectState &objects, bool detail);
    Step Feed(uint8_t byte);
    bool Active() const { return m_active; }
    void Stop() { m_active = false; }

private:
    bool field(int last, Step &s, uint8_t byte);
    void fieldText(Step &s, std::string text, int next);
    void dumpByte(Step &s, uint8_t byte, const char *prefix, const char *format);
    void scedb(Step &s, uint8_t b);
    void sdb(Step &s, uint8_t b);
    void bcdb(Step &s, uint8_t b);
    void gmidb(Step &s, uint8_t b);
    void midb(Step &s, uint8_t b);
    void ppssdb(Step &s, uint8_t b);
    void skedb(Step &s, uint8_t b);
    void eprCapabilities(Step &s, uint8_t b);
    bool idFields(Step &s, uint8_t b); // VID, PID (and XID, versions when asked)

    bool m_active = false;
    int m_type = 0, m_kind = 0;
    PdExtendedHeader m_header;
    PdObjectState *m_objects = nullptr;
    bool m_detail = false;
    int m_index = 0;      // byte index in the chunk
    int m_fieldStart = 0;
    uint32_t m_acc = 0;
    std::string m_pending;
    bool m_batteryInput = false, m_batteryTarget = false, m_rawBytes = false;
    int m_group = 0;      // bytes of the EPR group gathered
    uint32_t m_groupWord = 0;
};
