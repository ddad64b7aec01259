/* The chief header alone in a C11 translation unit. */
#include "libs/scopeapi/scopeapi.h"

int scopeapiHeaderCompiles(void)
{
    return (int)sizeof(&STD_GetWaveform_Raw);
}
