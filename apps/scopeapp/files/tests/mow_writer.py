"""Writes waveform files of older versions, independently of the program, around a settings
record and an acquisition the test hands over as raw stream bytes:
  mow_writer.py OUT VERSION SETTINGS_FILE WAVE_FILE [COLUMNS] [MARKS]
VERSION 14 ends after the waveform; 15 and later add the measurement table and result bytes,
16 the layout, 17 the renderer state, 20 the mark block, 21 the test count. COLUMNS is the
stored measurement table's column count (7 for the old layout), MARKS 1 writes a mark block.
"""
import struct
import sys


def i8(v): return struct.pack('>b', v)
def i32(v): return struct.pack('>i', v)
def u32(v): return struct.pack('>I', v)
def i64(v): return struct.pack('>q', v)
def boolean(v): return b'\x01' if v else b'\x00'
def array(b): return u32(0xFFFFFFFF) if b is None else u32(len(b)) + b
def string(s): return u32(0xFFFFFFFF) if s is None else array(s.encode('utf-16-be'))


def main():
    out, version, settings_path, wave_path = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    columns = int(sys.argv[5]) if len(sys.argv) > 5 else 8
    marks = len(sys.argv) > 6 and sys.argv[6] == '1'
    settings = open(settings_path, 'rb').read()
    wave = open(wave_path, 'rb').read()
    b = bytearray()
    b += i32(version) + u32(0x16178B13) + i64(0) + u32(0x0001094C) + i32(1)
    b += string('SN0001') + i64(7)
    b += i32(1)
    b += array(settings) + array(None) + i32(0)
    b += boolean(False)
    b += boolean(True) + wave
    if version >= 15:
        rows = [['Freq(CH1)', '1.5kHz', '1.4kHz', '1kHz', '2kHz', '10Hz', '3', '12'],
                ['Vpp(CH1)', '2V', '1.9V', '1.8V', '2.1V', '50mV', '4', '13']]
        b += boolean(True) + i32(len(rows) + 1) + i32(columns)
        for c in range(columns):
            b += string('H%d' % c)
        for row in rows:
            # Seven stored columns drop the reference count: the last is the acquisition count.
            cells = row if columns == 8 else row[:6] + row[7:]
            for c in range(columns):
                b += string(cells[c])
        if version >= 22:
            for _ in rows:
                b += array(None)
        b += array(b'stored-result-bytes')
    if version >= 16:
        b += i32(1200) + i32(800) + i32(2) + i32(700) + i32(500) + i32(2) + i32(300) + i32(900)
        b += i32(2) + i32(640) + i32(160) + i8(1)
    if version >= 17:
        b += array(None)
    if version >= 20:
        if marks:
            b += i8(1) + u32(0x4D464C47) + i32(1) + i8(1) + i32(2)
            b += i32(1) + i32(2) + i32(3) + i32(4) + i32(5) + i32(6) + i32(7) + i32(8)
            b += array(b'first') + array(b'second')
        else:
            b += i8(0)
    if version >= 21:
        b += i64(42)
    struct.pack_into('<q', b, 8, len(b))
    open(out, 'wb').write(b)


if __name__ == '__main__':
    main()
