// The SPI NAND report is not written yet: a decode publishes its records only.
#include "plugins/dec_spi_nand/VoSPINAND.h"

void VoSPINAND::BuildReport(_PLUGINCFG *)
{
    CloseReport();
}
