/*
 * Ties the protocol's classes to a session through a table of functions. Registration hands that
 * table over under the protocol id; creation then fills a session with its columns, decoder,
 * parameters, statistics and filter. The remaining functions find their objects through the
 * session. Loading a stored block also picks the column list that matches its age, so columns and
 * parameters change together.
 */
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"

#include "apps/mixscope/protocol/modules/usbpd/USB_PDPages.h"
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <memory>

namespace B = PAParamBlock;
namespace P = USB_PDParamBlock;

// The head holds nine columns and the tail three plus an all-zero end row, so the arrays need 14
// entries with the extra column between them and 13 without. A column added here changes both
// lists, their sizes and the positions after it.
#define USB_PD_COLUMNS_HEAD                                                                        \
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {2, 1, "Sequence", 200, 0, {}},          \
        {10, 9, "Message Type", 200, 0, {}}, {2, 1, "Port Data/Power Role", 130, 0, {}},           \
        {10, 9, "Cable Plug", 80, 0, {}}, {10, 9, "Rev.", 40, 0, {}}, {1, 2, "Message ID", 80, 0, {}}, \
        {1, 2, "Object(s) Count", 100, 0, {}}, {10, 9, "Extended", 60, 0, {}}
#define USB_PD_COLUMNS_TAIL                                                                        \
    {3, 4, "Data Object(s)", 120, 1, {}}, {2, 1, "Error", 70, 0, {}}, {2, 1, "Information", 200, 0, {}}, \
        {0, 0, "", 0, 0, {}}

const PAColumnDesc kUSB_PDColumnList13[14] = {USB_PD_COLUMNS_HEAD, {2, 1, "Extended Msg Hdr", 130, 0, {}},
                                              USB_PD_COLUMNS_TAIL};
const PAColumnDesc kUSB_PDColumnList12[13] = {USB_PD_COLUMNS_HEAD, USB_PD_COLUMNS_TAIL};

const int32_t kUSB_PDColumnOrder[8] = {7, 0, 1, 2, 3, 7, 8, 10};

namespace {

int usbpdCreate(PAProtocolSession *s, uint32_t id)
{
    // The columns must exist first because the decoder is built with their count. Likewise the
    // parameter object has to be there before the protocol id is written into its block.
    s->m_pColumns = std::make_unique<PAColumnTable>(kUSB_PDColumnList13);
    s->m_pFwData = std::make_unique<cPAUSB_PD_FWData>(s, s->m_pColumns->Count());
    s->m_pParam = std::make_unique<cUSB_PDParam>();
    s->m_pStat = std::make_unique<cUSB_PDStat>(s);
    s->m_pFilter = std::make_unique<cUSB_PDFilter>(s);
    B::Put<uint32_t>(s->m_pParam->Block(), B::kProtocolId, id);
    s->m_columnOrder.assign(kUSB_PDColumnOrder, kUSB_PDColumnOrder + 8);
    return 1;
}

int usbpdFwConfig(PAProtocolSession *s, uint8_t **block)
{
    // A null session or missing parameters ends in a zero return with the output pointer
    // untouched.
    auto *p = static_cast<cUSB_PDParam *>(s ? s->m_pParam.get() : nullptr);
    if (!p || !block)
        return 0;
    // Ownership of the array passes to the caller, which must release it with delete[]. The
    // returned length is what the builder reports, not the allocated size.
    auto *out = new uint8_t[P::kFwSize];
    const int length = p->BuildFwConfig(out);
    *block = out;
    return length;
}

// A block saved before the "Extended Msg Hdr" column existed keeps the shorter list.
bool usbpdSetParamBlock(PAProtocolSession *s, const uint8_t *stored)
{
    auto *p = static_cast<cUSB_PDParam *>(s ? s->m_pParam.get() : nullptr);
    if (!p)
        return false;
    // A null block leaves the current columns alone but is still passed on to LoadParam, whose
    // result becomes the return value.
    if (stored && s->m_pColumns)
        PAProtocolSession::ReplaceColumns(s, stored[P::kLayoutMark] >= P::kLayoutMarkValue ? kUSB_PDColumnList13
                                                                                            : kUSB_PDColumnList12,
                                          kUSB_PDColumnOrder);
    return p->LoadParam(stored);
}

} // namespace

PAProtocolOps USB_PDModuleOps()
{
    PAProtocolOps ops;
    ops.CreateProtocolModule = &usbpdCreate;
    ops.RunProtocolDecode = &cPAUSB_PD_FWData::RunProtocolDecode;
    ops.GetFwConfig = &usbpdFwConfig;
    ops.CreateSettingWidget = &USB_PDCreateSettingWidget;
    ops.CreateFilterWidget = &USB_PDCreateFilterWidget;
    ops.SetParamBlock = &usbpdSetParamBlock;
    ops.GetRecordTypeName = &USB_PDRecordTypeName;
    ops.GetCellText = &USB_PDGetCellText;
    return ops;
}

// Registration happens when this is called, not at static initialisation, and the table's own
// result is passed back.
bool RegisterUsbPdModule() { return PARegisterProtocolModule(P::kProtocolId, USB_PDModuleOps()); }
