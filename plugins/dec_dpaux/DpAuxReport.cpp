#include "plugins/dec_dpaux/VoDPAuxCh.h"
void VoDPAuxCh::BuildReport(_PLUGINCFG *) {}
