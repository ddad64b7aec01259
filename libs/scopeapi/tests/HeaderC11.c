/* The chief header alone in a C11 translation unit. */
#include "libs/scopeapi/scopeapi.h"

int scopeapiHeaderCompiles(void)
{
    return (int)sizeof(&STD_GetWaveform_Raw);
}

/* An I2C settings record filled in C: SCL on channel 0, SDA on 1, 3.3 V working voltage. */
int scopeapiEvSettingsFill(EV_SETTINGS *s)
{
    const uint64_t workingVoltage = 3300000;
    int i;
    s->iBusType = 0;
    s->iLineCount = 2;
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = 10000000;
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    s->limitBlock[0] = 'I';
    s->limitBlock[1] = '2';
    s->limitBlock[2] = 'C';
    s->limitBlock[3] = 'V';
    for (i = 0; i < 8; ++i)
        s->busBlockA[8 + i] = (uint8_t)(workingVoltage >> (8 * i));
    return (int)sizeof *s;
}
