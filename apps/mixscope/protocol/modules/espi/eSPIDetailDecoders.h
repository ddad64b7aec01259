#pragma once
// What an eSPI transaction carries beyond its header, collected while its cell list is built:
// the status word, a configuration register's value, virtual wires, accesses to the embedded-
// and keyboard-controller ports, OOB (tunneled SMBus) messages and RPMC fields of flash-channel
// packets. A flush turns what is held into detail rows of the report (name and value cells
// marked as detail).

#include "apps/mixscope/protocol/modules/espi/eSPIRpmcDecoder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

using eSPICellList = std::vector<std::pair<QVariant, uint32_t>>;

// The virtual wire entry last seen; complete when its index is one the groups decode.
struct eSPIVirtualWireDecoder
{
    bool pending = false;
    uint8_t index = 0;
    uint8_t data = 0;

    void Set(uint8_t i, uint8_t d);
    bool Complete() const;
};

// The bytes of an OOB message, collected while the cycle type carries one.
struct eSPIOobDecoder
{
    bool armed = false;
    bool requestForm = false;
    bool hasData = false;
    std::vector<uint8_t> bytes;

    void Arm(bool payload, bool request);
    void Append(uint8_t byte);
    void Clear();
};

// The detail state of one transaction.
struct eSPIDetailState
{
    int32_t status = -1;          // -1 none
    bool statusPending = false;
    bool registerAccess = false;  // a configuration read or write
    int64_t registerAddress = -1;
    uint32_t registerValue = 0;   // the data bytes, little-endian
    bool registerPresent = false;
    int registerShift = 0;
    bool read = false;            // a read whose port access is armed by its response
    bool ecArmed = false;
    bool ecRead = false;          // the port access is a read
    uint8_t ecCommand = 0xFF;     // the controller command the data byte's token carries
    uint64_t address = 0;
    uint8_t lastData = 0;
    eSPIVirtualWireDecoder vw;
    eSPIOobDecoder oob;
    // The channel's RPMC decoder (it outlives the transaction); data bytes reach it only while
    // the packet's cycle type was read on the flash channel.
    eSPIRpmcDecoder *rpmc = nullptr;
    bool flashPacket = false;
    uint32_t heldRead = 0; // the flags of a flash read request waiting for its response

    // A cycle-type token: its row's flags (0 without a row), whether the header was read on the
    // flash channel, and whether it is the request's header (before the response).
    void CycleType(uint32_t flags, bool flashChannel, bool request);
    // The final response of the transaction (not a WAIT_STATE): taken is ACCEPT or DEFER.
    void Response(bool taken);
    // A request or response data byte.
    void DataByte(uint8_t byte, uint8_t ecCommandOfToken);
    // Appends the detail rows (row ends and cell codes of the cell list) and clears what they
    // showed.
    void Flush(eSPICellList &out);
};

// The name lists the flush shows, one function per decoder.
QStringList eSPIStatusTexts(uint32_t status);
void eSPIRegisterLists(uint32_t address, uint32_t value, QStringList &names, QStringList &values);
void eSPIVirtualWireLists(uint8_t index, uint8_t data, QStringList &names, QStringList &values);
struct eSPIEcKbcLists
{
    QStringList names, values, status;
};
eSPIEcKbcLists eSPIEcKbcDetail(uint64_t address, bool read, uint8_t command, uint8_t data);
void eSPIOobLists(const std::vector<uint8_t> &bytes, bool requestForm, QStringList &names, QStringList &values);
