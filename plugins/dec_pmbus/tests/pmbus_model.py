#!/usr/bin/python3
"""A small model of the PMBus command table (Part II, revision 1.3, as this decoder names the
commands) and of its numeric formats: LINEAR11, LINEAR16 with the VOUT_MODE exponent, VID and
DIRECT. Reads transactions as JSON lines [command, read, [data bytes]] from argv[1] and prints the
Information text each one should give, one per line."""
import json
import sys

TABLE = """00 PAGE; 01 OPERATION; 02 ON_OFF_CONFIG; 03 CLEAR_FAULTS; 04 PHASE; 05 PAGE_PLUS_WRITE;
06 PAGE_PLUS_READ; 07 ZONE_CONFIG; 08 ZONE_ACTIVE; 09-0F Reserved; 10 WRITE_PROTECT; 11 STORE_DEFAULT_ALL;
12 RESTORE_DEFAULT_ALL; 13 STORE_DEFAULT_CODE; 14 RESTORE_DEFAULT_CODE; 15 STORE_USER_ALL; 16 RESTORE_USER_ALL;
17 STORE_USER_CODE; 18 RESTORE_USER_CODE; 19 CAPABILITY; 1A QUERY; 1B SMBALERT_MASK; 1C-1F Reserved; 20 VOUT_MODE;
21 VOUT_COMMAND; 22 VOUT_TRIM; 23 VOUT_CAL_OFFSET; 24 VOUT_MAX; 25 VOUT_MARGIN_HIGH; 26 VOUT_MARGIN_LOW;
27 VOUT_TRANSITION_RATE; 28 VOUT_DROOP; 29 VOUT_SCALE_LOOP; 2A VOUT_SCALE_MONITOR; 2B VOUT_MIN; 2C-2F Reserved;
30 COEFFICIENTS; 31 POUT_MAX; 32 MAX_DUTY; 33 FREQUENCY_SWITCH; 34 POWER_MODE; 35 VIN_ON; 36 VIN_OFF;
37 INTERLEAVE; 38 IOUT_CAL_GAIN; 39 IOUT_CAL_OFFSET; 3A FAN_COFIG_1_2; 3B FAN_COMMAND_1; 3C FAN_COMMAND_2;
3D FAN_CONFIG_3_4; 3E FAN_COMMAND_3; 3F FAN_COMMAND_4; 40 VOUT_OV_FAULT_LIMIT; 41 VOUT_OV_FAULT_RESPONSE;
42 VOUT_OV_WARN_LIMIT; 43 VOUT_UV_WARN_LIMIT; 44 VOUT_UV_FAULT_LIMIT; 45 VOUT_UV_FAULT_RESPONSE;
46 IOUT_OC_FAULT_LIMIT; 47 IOUT_OC_FAULT_RESPONSE; 48 IOUT_OC_LV_FAULT_LIMIT; 49 IOUT_OC_LV_FAULT_RESPONSE;
4A IOUT_OC_WARN_LIMIT; 4B IOUT_UC_FAULT_LIMIT; 4C IOUT_UC_FAULT_RESPONSE; 4D-4E Reserved; 4F OT_FAULT_LIMIT;
50 OT_FAULT_RESPONSE; 51 OT_WARN_LIMIT; 52 UT_WARN_LIMIT; 53 UT_FAULT_LIMIT; 54 UT_FAULT_RESPONSE;
55 VIN_OV_FAULT_LIMIT; 56 VIN_OV_FAULT_RESPONSE; 57 VIN_OV_WARN_LIMIT; 58 VIN_UV_WARN_LIMIT; 59 VIN_UV_FAULT_LIMIT;
5A VIN_UV_FAULT_RESPONSE; 5B IIN_OC_FAULT_LIMIT; 5C IIN_OC_FAULT_RESPONSE; 5D IIN_OC_WARN_LIMIT;
5E POWER_GOOD_ON; 5F POWER_GOOD_OFF; 60 TON_DELAY; 61 TON_RISE; 62 TON_MAX_FAULT_LIMIT;
63 TON_MAX_FAULT_RESPONSE; 64 TOFF_DELAY; 65 TOFF_FALL; 66 TOFF_MAX_WARN_LIMIT;
67 Reserved (Was Used In Rev. 1.0); 68 POUT_OP_FAULT_LIMIT; 69 POUT_OP_FAULT_RESPONSE; 6A POUT_OP_WARN_LIMIT;
6B PIN_OP_WARN_LIMIT; 6C-6F Reserved; 70 Reserved (Test Input Fuse A); 71 Reserved (Test Input Fuse B);
72 Reserved (Test Input OR-ing A); 73 Reserved (Test Input OR-ing B); 74 Reserved (Test Output OR-ing);
75-77 Reserved; 78 STATUS_BYTE; 79 STATUS_WORD; 7A STATUS_VOUT; 7B STATUS_IOUT; 7C STATUS_INPUT;
7D STATUS_TEMPERATURE; 7E STATUS_CML; 7F STATUS_OTHER; 80 STATUS_MFR_SPECIFIC; 81 STATUS_FANS_1_2;
82 STATUS_FANS_3_4; 83 READ_KWH_IN; 84 READ_KWH_OUT; 85 READ_KWH_CONFIG; 86 READ_EIN; 87 READ_EOUT; 88 READ_VIN;
89 READ_IIN; 8A READ_VCAP; 8B READ_VOUT; 8C READ_IOUT; 8D READ_TEMPERATURE_1; 8E READ_TEMPERATURE_2;
8F READ_TEMPERATURE_3; 90 READ_FAN_SPEED_1; 91 READ_FAN_SPEED_2; 92 READ_FAN_SPEED_3; 93 READ_FAN_SPEED_4;
94 READ_DUTY_CYCLE; 95 READ_FREQUENCY; 96 READ_POUT; 97 READ_PIN; 98 PMBUS_REVISION; 99 MFR_ID; 9A MFR_MODEL;
9B MFR_REVISION; 9C MFR_LOCATION; 9D MFR_DATE; 9E MFR_SERIAL; 9F APP_PROFILE_SUPPORT; A0 MFR_VIN_MIN;
A1 MFR_VIN_MAX; A2 MFR_IIN_MAX; A3 MFR_PIN_MAX; A4 MFR_VOUT_MIN; A5 MFR_VOUT_MAX; A6 MFR_IOUT_MAX;
A7 MFR_POUT_MAX; A8 MFR_TAMBIENT_MAX; A9 MFR_TAMBIENT_MIN; AA MFR_EFFICIENCY_LL; AB MFR_EFFICIENCY_HL;
AC MFR_PIN_ACCURACY; AD IC_DEVICE_ID; AE IC_DEVICE_REV; AF Reserved; B0-BF USER_DATA_; C0 MFR_MAX_TEMP_1;
C1 MFR_MAX_TEMP_2; C2 MFR_MAX_TEMP_3; C3 Reserved; C4-FD MFR_SPECIFIC_; FE MFR_SPECIFIC_COMMAND_EXT;
FF PMBUS_COMMAND_EXT"""


def names():
    out = {}
    for entry in TABLE.replace('\n', ' ').split(';'):
        code, name = entry.strip().split(' ', 1)
        lo, _, hi = code.partition('-')
        lo = int(lo, 16)
        hi = int(hi, 16) if hi else lo
        for c in range(lo, hi + 1):
            if name == 'USER_DATA_':
                out[c] = 'USER_DATA_%02d' % (c - lo)
            elif name == 'MFR_SPECIFIC_':
                out[c] = 'MFR_SPECIFIC_%02X' % c
            else:
                out[c] = name
    assert sorted(out) == list(range(256))
    return out


def signed(value, bits):
    return value - (1 << bits) if value & (1 << (bits - 1)) else value


def linear11(lo, hi):
    return signed((hi & 7) << 8 | lo, 11) * 2.0 ** signed(hi >> 3, 5)


UNITS = {0x88: 'V', 0x89: 'A', 0x8A: 'V', 0x8C: 'A', 0x94: '%', 0x95: 'KHz', 0x96: 'W', 0x97: 'W'}


def main():
    table = names()
    mode = exponent = None
    for line in open(sys.argv[1]):
        command, read, data = json.loads(line)
        d = data + [0, 0]
        text = ''
        if command == 0x1A and not read:
            text = '%s (%02X)' % (table[d[1]], d[1])
        elif command == 0x20:
            mode = d[0] >> 5
            exponent = d[0] & 0x1F if mode == 0 else None
            text = {0: 'Mode:ULINEAR16; Exponent(%X)', 1: 'Mode:VID; VID Type(%X)', 2: 'Mode:Direct; Value(%X)'}[mode] % (d[0] & 0x1F)
        elif command in (0x21, 0x8B):
            raw = d[1] << 8 | d[0]
            if mode == 0 and exponent is not None:
                text = 'Voltage(%0.2f V)' % (raw * 2.0 ** signed(exponent, 5))  # LINEAR16
            elif mode == 1:
                text = 'VID(%X)' % raw
            elif mode == 2:
                text = 'Y(%X)' % raw  # DIRECT: the raw value, the coefficients are the device's
            mode = exponent = None
        elif command in UNITS:
            text = '%f %s' % (linear11(d[0], d[1]), UNITS[command])
        elif command in (0x8D, 0x8E, 0x8F, 0xC0, 0xC1, 0xC2):
            text = '%.02f degree C' % linear11(d[0], d[1])
        elif 0x90 <= command <= 0x93:
            text = '%f RPM' % linear11(d[0], d[1])
        print(text)


main()
