"""The registers of a DDR5 module's SPD5 hub as the JEDEC hub layout defines them: writes a
register image (MR0 to MR52) and names the fields of chosen registers. Output: one line
"image <53 bytes in hex>", then "<register>|<field>|<high>|<low>|<value in hex>" lines."""

# Fields as the hub's register map defines them (register: [(high, low, name), ...]).
FIELDS = {
    0: [(7, 0, "MSB_DEV_TYPE")],
    1: [(7, 0, "LSB_DEV_TYPE")],
    2: [(5, 4, "DEV_REV_MAJOR"), (3, 1, "DEV_REV_MINOR")],
    5: [(1, 1, "MR6[1] TS_SUPPORT"), (0, 0, "MR6[0] HUB_SUPPORT")],
    6: [(7, 4, "WR_REC_UNIT"), (1, 0, "WR_REC_UNIT_TIME")],
    11: [(3, 3, "I2C_LEGACY_MODE_ADDR"), (2, 0, "I2C_LEGACY_MODE_ADDR_POINTER")],
    12: [(b, b, ("WR_BLK_%d" if b in (4, 7) else "WP_BLK_%d") % b) for b in range(7, -1, -1)],
    13: [(b, b, ("WR_BLK_%d" if b in (4, 7) else "WP_BLK_%d") % (b + 8)) for b in range(7, -1, -1)],
    14: [(5, 5, "LOCAL_INF_PULLUP_CONF")],
    18: [(7, 7, "PEC_EN"), (6, 6, "PAR_DIS"), (5, 5, "INF_SEL"), (4, 4, "DEF_RD_ADDR_POINT_EN"),
         (3, 2, "DEF_RD_ADDR_POINT_START"), (1, 1, "DEF_RD_ADDR_POINT_BL")],
    19: [(3, 3, "CLR_TS_CRIT_LOW"), (2, 2, "CLR_TS_CRIT_HIGH"), (1, 1, "CLR_TS_LOW"), (0, 0, "CLR_TS_HIGH")],
    20: [(7, 7, "CLR_SPD_BUSY_ERROR"), (6, 6, "CLR_WR_NVM_BLK_ERROR"), (5, 5, "CLR_WR_NVM_PRO_REG_ERROR"),
         (1, 1, "CLR_PEC_ERROR"), (0, 0, "CLR_PAR_ERROR")],
    26: [(0, 0, "DIS_TS")],
    27: [(7, 7, "CLR_GLOBAL"), (4, 4, "IBI_ERROR_EN"), (3, 3, "IBI_TS_CRIT_LOW_EN"), (2, 2, "IBI_TS_CRIT_HIGH_EN"),
         (1, 1, "IBI_TS_LOW_EN"), (0, 0, "IBI_TS_HIGH_EN")],
    28: [(7, 0, "TS_HIGH_LIMIT_LOW")],
    29: [(7, 0, "TS_HIGH_LIMIT_HIGH")],
    30: [(7, 0, "TS_LOW_LIMIT_LOW")],
    31: [(7, 0, "TS_LOW_LIMIT_HIGH")],
    48: [(7, 7, "IBI_STATUS"), (3, 3, "WR_OP_STATUS"), (2, 2, "WP_OVERRIDE_STATUS")],
    49: [(7, 0, "TS_SENSE_LOW")],
    50: [(7, 0, "TS_SENSE_HIGH")],
    51: [(3, 3, "TS_CRIT_LOW_STATUS"), (2, 2, "TS_CRIT_HIGH_STATUS"), (1, 1, "TS_LOW_STATUS"), (0, 0, "TS_HIGH_STATUS")],
    52: [(7, 7, "BUSY_ERROR_STATUS"), (6, 6, "WR_NVM_BLK_ERROR_STATUS"), (5, 5, "WR_NVM_PRO_REG_ERROR_STATUS"),
         (1, 1, "PEC_ERROR_STATUS"), (0, 0, "PAR_ERROR_STATUS")],
}


def image():
    mr = [0] * 53
    mr[0], mr[1], mr[2] = 0x51, 0x18, 0x12       # hub with sensor, revision 2.1
    mr[3], mr[4] = 0x80, 0x2C                    # vendor id
    mr[5], mr[6] = 0x03, 0x72                    # sensor and hub, 7 ms write recovery
    mr[11], mr[12], mr[13], mr[14] = 0x0A, 0x81, 0x42, 0x20
    mr[18], mr[19], mr[20] = 0xB6, 0x05, 0xC3
    mr[26], mr[27] = 0x01, 0x95
    mr[28:32] = [0x50, 0x05, 0x00, 0x00]         # high 85 C, low 0 C
    mr[48], mr[49], mr[50], mr[51], mr[52] = 0x88, 0xA0, 0x01, 0x09, 0xA2
    return mr


mr = image()
print("image " + " ".join("%02x" % b for b in mr))
for reg in sorted(FIELDS):
    for high, low, name in FIELDS[reg]:
        value = (mr[reg] >> low) & ((1 << (high - low + 1)) - 1)
        print("%d|%s|%d|%d|%X" % (reg, name, high, low, value))
