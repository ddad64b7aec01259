#pragma once
// One eSPI packet condition (objects 0-7 of the eSPI clause structure): the command op-code and
// header bytes, the response code and header, the status and up to eight data bytes of the
// command or of the response at an offset (fixed, or "Any Ofs": at the offset or later), each
// as value and care mask. It encodes itself into its 55-byte entry at record offset 364 + 55 n
// and keeps the editor's four table selections in the record's protocol area.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class eSPI_TrigObjWidget;

class eSPI_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kHeaderBytes = 11;
    static constexpr int kRespHeaderBytes = 2;
    static constexpr int kDataBytes = 8;
    static constexpr int kMaxOffset = 4095;   // 12 bits in the entry

    // withEditor false: no editor widget.
    eSPI_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // Storing takes the editor's controls first (which enables the condition).
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    eSPI_TrigObjWidget *EditorWidget() const;
    // Every value and mask of both packets cleared.
    void ClearCommand();
    void ClearResponse();

    uint8_t m_u8CmdCycle = 0;
    uint8_t m_u8OpCodeType = 0;
    uint8_t m_u8RespType = 0;
    uint8_t m_u8RespCycle = 0;
    uint8_t m_u8OpCode = 0;
    uint8_t m_u8OpCodeMask = 0;
    uint8_t m_CmdHeader[kHeaderBytes] = {};
    uint8_t m_CmdHeaderMask[kHeaderBytes] = {};
    uint8_t m_u8RespCode = 0;
    uint8_t m_u8RespCodeMask = 0;
    uint8_t m_RespHeader[kRespHeaderBytes] = {};
    uint8_t m_RespHeaderMask[kRespHeaderBytes] = {};
    uint8_t m_CmdData[kDataBytes] = {};
    uint8_t m_CmdDataMask[kDataBytes] = {};
    uint8_t m_RespData[kDataBytes] = {};
    uint8_t m_RespDataMask[kDataBytes] = {};
    uint16_t m_u16Status = 0;
    uint16_t m_u16StatusMask = 0;
    bool m_fRespDirection = false;   // the data bytes belong to the response
    bool m_fAnyOfs = true;
    int m_iDataOffset = 0;
    bool m_fFlags[4] = {};           // entry byte 0 bits 7, 6, 5, 4, carried unchanged
    int m_iCmdHeaderLength = 0;
    int m_iDataLength = 0;
    int m_iRespHeaderLength = 0;
};
