#pragma once
// The MCTP interpreter: an SMBus transfer with command code 0x0F carries an MCTP packet (byte
// count, source slave address, transport header, message type and, for MCTP control messages,
// the control header, the command code and the command's data). It answers with a line per field
// and builds a few composite texts (an endpoint UUID, an MCTP version, a transmission unit in
// bytes, an I3C address). The tables for MCTP over I3C and the I3C pending-read notification are
// carried too; calls with run flag 0 reach them.
//
// Command data sits where the MCTP base standard places it: a request's data directly after
// the command code, a response's completion code there and its data after it.
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"

#include <cstdint>

namespace SMBus {

class VoMCTP : public cI2CBasedRptDetail
{
public:
    static constexpr int kTables = 3;
    // Transport parts of the state word.
    static constexpr int kSmbus = 0x1000, kI3c = 0x10000, kPendingRead = 0x8000, kControl = 0x2000;

    VoMCTP();
    bool Accepts(int table) const override;
    int Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines) override;
    void Reset() override;

    // The command class of a command code (0 for codes without command rows).
    static int CommandClass(int code);
    // The process-wide tables and the class of the command set each row belongs to (0 for the
    // header rows).
    static DescRow *Table(int t);
    static int RowClass(int table, int row);

    // What the handlers keep; public so that they can be plain functions.
    int incomingUnit = 0, outgoingUnit = 0;
    int pecFlag = 0;
    uint8_t uuid[16] = {};
    int uuidCount = 0;
    int versionCount = 0, major = 0, minor = 0, update = 0, alpha = 0, versionsShown = 0;
    int messageTypeCount = 0, messageTypesShown = 0;
    int updateCount = 0, updatesSeen = 0;
    int addressSize = 0, addressShown = 0;
    int hopResult = 0;
    int interfaceCount = 0, interfacesShown = 0;
    int binding = 0;
    int transport = 0, control = 0, commandClass = 0, tagOwner = 0, request = 0, vendor = 0;
    int promote = 0; // a response's class state, taken on after its completion code
    int runFlag() const { return m_runFlag; }

protected:
    bool Splits() const override { return false; }
    bool EndsOnNegative() const override { return true; }
};

} // namespace SMBus
