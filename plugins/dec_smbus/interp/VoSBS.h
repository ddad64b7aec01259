#pragma once
// The Smart Battery interpreter: the first byte of a transfer to the battery is a Smart Battery
// Data command, the next two its word (low byte first) or, for the three text commands, a block of
// characters. It answers with a line naming the command and, for a word, a line with its value in
// the command's unit (flag words give a line per flag), through the descriptor walk over its
// command table and one data table per command.
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"

namespace SMBus {

class VoSBS : public cI2CBasedRptDetail
{
public:
    static constexpr int kTables = 64;

    VoSBS();
    bool Accepts(int table) const override;
    int Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines) override;
    void Reset() override;

    // Row handlers.
    static int SetSbsCommand(cI2CBasedRptDetail &self, int value, int row, int table);
    static int FormatWord(cI2CBasedRptDetail &self, int value, int row, int table);
    static int CollectSbsText(cI2CBasedRptDetail &self, int value, int row, int table);

    // The command a data table serves (ManufacturerData has none, so the tables after it move up).
    static int CommandOfTable(int table) { return table <= 0x23 ? table - 1 : table; }
    static int TableOfCommand(int command) { return command <= 0x22 ? command + 1 : command; }
    // The text a word of a command makes in its data row ("*01 [15:0] 3500 mV").
    static std::string WordText(int command, uint16_t word);

protected:
    std::string Body(const DescRow &row, int field, int table) const override;

private:
    char m_block[64] = {};  // a text command's characters (at most 16)
    int m_command = 0;      // 0 before the command byte, then 0x2000 + command
    int m_word = 0;         // the data bytes so far, the first in bits 7..0
    int m_collected = 0;    // data bytes collected for the word or text
};

} // namespace SMBus
