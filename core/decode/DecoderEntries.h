#pragma once
// The entry points a decode host binds by the contract's names; each is null when the library
// does not export it.

#include "common/plugin/PluginExports.h"
#include "core/decode/PluginLibrary.h"

#include <cstring>

struct DecoderEntries {
    PFN_GetPluginInfo GetPluginInfo = nullptr;
    PFN_ConfigDialog ConfigDialog = nullptr;
    PFN_Analysis Analysis = nullptr;
    PFN_DataConv DataConv = nullptr;
    PFN_ChannelName ChannelName = nullptr;
    PFN_DrawItQ DrawItQ = nullptr;
    PFN_DeleteNotify DeleteNotify = nullptr;
    PFN_SearchPattern SearchPattern = nullptr;
    PFN_DefaultSettings DefaultSettings = nullptr;
    PFN_GetReportColumnStr GetReportColumnStr = nullptr;
    PFN_SetMsgInfo SetMsgInfo = nullptr;

    // Resolves all eleven, in the hosts' order, from a loaded library.
    void Bind(const PluginLibrary &library)
    {
        GetPluginInfo = library.Bind<PFN_GetPluginInfo>(PluginExportName::GetPluginInfo);
        ConfigDialog = library.Bind<PFN_ConfigDialog>(PluginExportName::ConfigDialog);
        Analysis = library.Bind<PFN_Analysis>(PluginExportName::Analysis);
        DataConv = library.Bind<PFN_DataConv>(PluginExportName::DataConv);
        ChannelName = library.Bind<PFN_ChannelName>(PluginExportName::ChannelName);
        DrawItQ = library.Bind<PFN_DrawItQ>(PluginExportName::DrawItQ);
        DeleteNotify = library.Bind<PFN_DeleteNotify>(PluginExportName::DeleteNotify);
        SearchPattern = library.Bind<PFN_SearchPattern>(PluginExportName::SearchPattern);
        DefaultSettings = library.Bind<PFN_DefaultSettings>(PluginExportName::DefaultSettings);
        GetReportColumnStr = library.Bind<PFN_GetReportColumnStr>(PluginExportName::GetReportColumnStr);
        SetMsgInfo = library.Bind<PFN_SetMsgInfo>(PluginExportName::SetMsgInfo);
    }
    void Clear() { *this = DecoderEntries(); }

    // The plug-in's settings dialog on the block: true when the user accepted it (iDlgResult 1).
    // `beforeOpen` runs first, and only when there is a dialog.
    template <class BeforeOpen>
    bool RunDialog(_PLUGINCFG &cfg, BeforeOpen beforeOpen) const
    {
        if (!ConfigDialog)
            return false;
        beforeOpen();
        cfg.iDlgResult = 0;
        ConfigDialog(&cfg);
        return cfg.iDlgResult == 1;
    }

    // The plug-in's description, asked for with the hosts' identity word (zeros when unbound).
    _JXPLUGIN Info() const
    {
        _JXPLUGIN info;
        std::memset(&info, 0, sizeof info);
        info.u64Identity = kJxHostIdentityWord;
        if (GetPluginInfo)
            GetPluginInfo(&info);
        return info;
    }
};
