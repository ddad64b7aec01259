#pragma once
// The protocol-table row the SMBus-family modules (SMBus, and PMBus with its pages and commands
// on the same bus) fill alike: the session's parts from the module's classes, the firmware
// block copied out of the parameter set's buffer, the stored block's address mode choosing the
// column list, and the record type names. A module names its classes, its column lists and its
// statistics root in a Traits record.
//
//   struct Traits {
//       using Reader, Param, Stat, Filter, SettingPage, FilterPage;
//       static constexpr const char *kStatRoot;              // the statistics tree's root
//       static const PAColumnDesc *Columns(int32_t addressMode);
//       static const int32_t *ColumnOrder();                 // 8 entries
//   };

#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"

#include <QString>

#include <cstring>

// 0 "Start", 1 "Repeat Start", 2 "Rd", 3 "Wr", 4 "S", 5 "RS", 6 "P"; empty outside.
QString SMBusFamilyRecordTypeName(int type);

template <typename Traits>
struct SMBusFamilyModule
{
    static typename Traits::Param *ParamOf(PAProtocolSession *s)
    {
        return s ? static_cast<typename Traits::Param *>(s->m_pParam.get()) : nullptr;
    }

    static int Create(PAProtocolSession *s, uint32_t id)
    {
        s->m_pColumns = std::make_unique<PAColumnTable>(Traits::Columns(0));
        s->m_pFwData = std::make_unique<typename Traits::Reader>(s, s->m_pColumns->Count());
        s->m_pParam = std::make_unique<typename Traits::Param>();
        s->m_pStat = std::make_unique<typename Traits::Stat>(s, Traits::kStatRoot);
        s->m_pFilter = std::make_unique<typename Traits::Filter>(s);
        PAParamBlock::Put<uint32_t>(s->m_pParam->Block(), PAParamBlock::kProtocolId, id);
        s->m_columnOrder.assign(Traits::ColumnOrder(), Traits::ColumnOrder() + 8);
        return 1;
    }

    // One block serves every capture mode: the caller's mode word is not read.
    static int FwConfig(PAProtocolSession *s, uint8_t **block)
    {
        typename Traits::Param *p = ParamOf(s);
        if (!p || !block)
            return 0;
        const int length = p->BuildFwConfig();
        auto *copy = new uint8_t[SMBusFamilyParamBlock::kFwBufferSize];
        std::memcpy(copy, p->FwBuffer(), SMBusFamilyParamBlock::kFwBufferSize);
        *block = copy;
        return -length;
    }

    static void SelectColumns(PAProtocolSession *s, int32_t addressMode)
    {
        if (s && s->m_pColumns)
            PAProtocolSession::ReplaceColumns(s, Traits::Columns(addressMode), Traits::ColumnOrder());
    }

    static bool SetParamBlock(PAProtocolSession *s, const uint8_t *stored)
    {
        typename Traits::Param *p = ParamOf(s);
        if (!p)
            return false;
        // The address title follows the stored block's addressing, read only from a block that
        // holds it.
        if (stored && PAParamBlock::Get<int32_t>(stored, PAParamBlock::kSize) >= SMBusFamilyParamBlock::kAddrMode + 4)
            SelectColumns(s, PAParamBlock::Get<int32_t>(stored, SMBusFamilyParamBlock::kAddrMode));
        return p->LoadParam(stored);
    }

    static QString TypeName(PAProtocolSession *, int type) { return SMBusFamilyRecordTypeName(type); }

    static PAProtocolOps Ops()
    {
        PAProtocolOps ops;
        ops.CreateProtocolModule = &Create;
        ops.RunProtocolDecode = &Traits::Reader::RunProtocolDecode;
        ops.GetFwConfig = &FwConfig;
        ops.CreateSettingWidget = &MakeI2CFamilySettingPage<typename Traits::SettingPage, typename Traits::Param>;
        ops.CreateFilterWidget = &MakeI2CFamilyFilterPage<typename Traits::FilterPage, typename Traits::Filter>;
        ops.SetParamBlock = &SetParamBlock;
        ops.GetRecordTypeName = &TypeName;
        return ops;
    }
};
