"""Independent reader of the mode settings in a stored parameter block: the fields at their
offsets, read with struct, one name=value line each."""
import struct
import sys

block = open(sys.argv[1], 'rb').read()

FIELDS = [
    ('iOperatingMode', 276, '<i'),
    ('iUsablePcMemoryKB', 280, '<i'),
    ('fRTRepeat', 284, '<B'),
    ('iRTRepeatTimes', 288, '<I'),
    ('fPCRamLimit', 292, '<B'),
    ('iPCRamLimitPercent', 296, '<I'),
    ('fRTDeviceRamLimit', 300, '<B'),
    ('iRTDeviceRamPercent', 304, '<I'),
    ('reserved', 308, '<I'),
    ('fLineLimit', 312, '<B'),
    ('iLineLimitMode', 316, '<I'),
    ('iLineLimitCustom', 320, '<I'),
    ('iLogSplitSize', 324, '<I'),
    ('fLogProcessAfterStop', 328, '<B'),
    ('fMTRepeat', 332, '<B'),
    ('iMTRepeatTimes', 336, '<I'),
    ('fMTDeviceRamLimit', 340, '<B'),
    ('iMTDeviceRamPercent', 344, '<I'),
    ('iMTTriggerPosition', 348, '<i'),
    ('iMTWaitMode', 352, '<i'),
    ('iMTTriggeredAction', 392, '<i'),
    ('iMTWaitSeconds', 396, '<i'),
]

for name, offset, fmt in FIELDS:
    (value,) = struct.unpack_from(fmt, block, offset)
    print('%s=%d' % (name, value))
# The bytes between the one-byte flags and the next field stay as they were.
pads = [b for off in (285, 286, 287, 293, 294, 295, 301, 302, 303, 313, 314, 315, 329, 330, 331,
                      333, 334, 335, 341, 342, 343) for b in block[off:off + 1]]
print('padding_sum=%d' % sum(pads))
