/*
 * Supplies the constant rows behind the AUX names; the name helpers find a reply by row position,
 * so an AUX code of 2 reads row 8 + 2, and moving a row changes what they return.
 */
#include "apps/mixscope/protocol/modules/dpaux/DPAuxCommandTable.h"

const DPAuxCommandRow DPAuxCommandTable[16] = {
    {0, "I2C Write", 0x00, 0xFF},
    {1, "I2C Read", 0x10, 0xFF},
    {2, "Write_Status_Update_Request", 0x20, 0xFF},
    {3, "MOT I2C Write", 0x40, 0xFF},
    {4, "MOT I2C Read", 0x50, 0xFF},
    {5, "MOT Write_Status_Update_Request", 0x60, 0xFF},
    {6, "Native Write", 0x08, 0xFF},
    {7, "Native Read", 0x09, 0xFF},
    {0, "AUX ACK", 0, 0xFF},
    {1, "AUX NACK", 1, 0xFF},
    {2, "AUX DEFER", 2, 0xFF},
    {3, "Reserved", 3, 0xFF},
    {0, "I2C ACK", 0x00, 0xFF},
    {1, "I2C NACK", 0x10, 0xFF},
    {2, "I2C DEFER", 0x20, 0xFF},
    {3, "Reserved", 0x30, 0xFF},
};
