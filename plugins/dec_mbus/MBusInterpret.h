#pragma once
// The information texts of the M-Bus advanced report: each user-data byte of a long frame, given
// with its item code (MBusTelegram.h), adds to what is known of the fixed data structure, the
// variable data header or the current data record (DIF, DIFE, VIF, VIFE, LVAR, data) and returns
// a text when it completes something worth a line (else an empty text). Texts are UTF-8, at most
// 95 bytes.

#include <cstdint>
#include <string>

namespace MBus {

class Interpreter
{
public:
    // The longest text Interpret returns.
    static constexpr size_t kMaxText = 95;
    // A record's DIFE chain as the standard allows it; later DIFEs add nothing to the record.
    static constexpr int32_t kMaxDife = 10;

    // Everything back to the state of a new decoder (at the start of every decode and report).
    void Reset() { *this = Interpreter(); }
    // At every telegram start: the block counter and what the last VIF announced.
    void StartTelegram();
    // Bit 6 of the telegram's C field: true for a telegram from the master.
    void SetDirection(bool fromMaster) { m_fromMaster = fromMaster; }

    std::string Interpret(uint8_t item, uint8_t b);

private:
    std::string dif(uint8_t b);
    std::string dife(uint8_t b);
    void vif(uint8_t b);
    std::string vife(uint8_t b);
    std::string data(uint8_t b);
    std::string lvar(uint8_t b);
    std::string counterByte(uint8_t item, uint8_t b);
    void clearVifFlags();

    uint32_t m_identification = 0, m_fabrication = 0;
    uint32_t m_counter = 0;
    bool m_countersBcd = false, m_actualValues = false;
    uint32_t m_mediumUnit = 0;
    uint32_t m_unit1 = 0, m_unit2 = 0, m_medium = 0;
    uint32_t m_manufacturer = 0;
    int32_t m_blocks = 0;
    int32_t m_difeCount = 0;
    uint64_t m_storage = 0;
    uint32_t m_tariff = 0, m_unitNumber = 0;
    bool m_moreDife = false;
    bool m_bcd = false;
    int32_t m_recordLength = 0;
    int32_t m_dataIndex = 0;
    int32_t m_vifeCount = 0;
    bool m_plainText = false, m_primary = false, m_mainExtension = false, m_alternateExtension = false,
         m_manufacturerVife = false;
    uint8_t m_slots[9] = {};
    char m_vifeText[16] = {};
    std::string m_unit, m_description;
    double m_multiplier = 0;
    bool m_fromMaster = false;
};

} // namespace MBus
