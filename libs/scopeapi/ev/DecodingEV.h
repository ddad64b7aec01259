// The EV tests that measure through a bus decoder (I2C, UART, SPI, MIPI RFFE, I2S, PDM) keep the
// decoder of their current analysis here, and SetUpDecodeHandler makes it the same way for all.
#pragma once

#include "libs/scopeapi/ev/VirtualEV.h"

#include <QString>

class CtrlPanelParam;
struct WFM_LIST;
struct _BUS_DECODE_CFG;
namespace dso {
class LaDecodeHandler;
}

class DecodingEV : public VirtualEV
{
public:
    // The decoder of the test's current analysis; null before the first. The test class owns
    // it and decides when it goes (it may keep it for the result views after the commit).
    dso::LaDecodeHandler *activeDecoder() const { return m_pActiveDecoder; }

protected:
    friend void SetUpDecodeHandler(DecodingEV *test, WFM_LIST *waveforms, CtrlPanelParam *param,
                                   const QString &folder);
    dso::LaDecodeHandler *m_pActiveDecoder = nullptr;
};

// Creates the test's decoder for one analysis from the first bus decode of `param` over the change
// list `waveforms`, with the plug-in the catalogue of `folder` names for it, and makes it the
// test's current decoder. The previous one is left to the test class. Without settings or a bus
// decode the decoder binds no plug-in, so its decode finds nothing.
void SetUpDecodeHandler(DecodingEV *test, WFM_LIST *waveforms, CtrlPanelParam *param, const QString &folder);

// A decoder for one analysis from the decode entry `entry` over the change list `waveforms`, with
// the plug-in the catalogue of `folder` names for it; the caller owns it.
dso::LaDecodeHandler *MakeDecodeHandler(const _BUS_DECODE_CFG &entry, WFM_LIST *waveforms, CtrlPanelParam *param,
                                        const QString &folder);
// Names the decoder after the entry with its plug-in file `pluginFile` and hands it the entry's
// settings, the change list, the sample rate, 16 channels and trigger position 0.
void ConfigureDecodeHandler(dso::LaDecodeHandler *handler, const _BUS_DECODE_CFG &entry, const QString &pluginFile,
                            WFM_LIST *waveforms, CtrlPanelParam *param);
