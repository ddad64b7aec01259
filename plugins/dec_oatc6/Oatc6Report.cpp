// The report pass of the TC6 decoder.
#include "plugins/dec_oatc6/VoOATC6.h"

void VoOATC6::BuildReport(_PLUGINCFG *)
{
}
