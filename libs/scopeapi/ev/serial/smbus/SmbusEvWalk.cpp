// The SMBus test's evaluation of one counted acquisition.
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"

bool SMBUS_EV::EvaluateAcquisition(WAVE_DATA *, CtrlPanelParam *)
{
    return false;
}
