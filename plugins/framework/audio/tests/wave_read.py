"""Independent readers of the WAVE files the audio decoders write.

  wave_read.py header FILE   the header fields by struct, as name=value lines
  wave_read.py frames FILE   the samples by soundfile (libsndfile), one frame a line, each sample
                             as the integer the file holds (container width)
  wave_read.py wave FILE     the samples by Python's wave module (plain PCM files only), likewise
"""
import struct
import sys


def header(path):
    data = open(path, 'rb').read()
    (riff, riff_size, form, fmt, fmt_size, tag, channels, rate, byte_rate, align, bits, ext, valid,
     mask) = struct.unpack_from('<4sI4s4sIHHIIHHHHI', data, 0)
    guid = data[44:60].hex()
    chunk, data_size = struct.unpack_from('<4sI', data, 60)
    fields = dict(riff=int(riff == b'RIFF'), riff_size=riff_size, wave=int(form == b'WAVE'),
                  fmt=int(fmt == b'fmt '), fmt_size=fmt_size, tag=tag, channels=channels, rate=rate,
                  byte_rate=byte_rate, align=align, bits=bits, ext=ext, valid=valid, mask=mask,
                  pcm_guid=int(guid == '0100000000001000800000aa00389b71'), data=int(chunk == b'data'),
                  data_size=data_size, file_size=len(data))
    for k, v in fields.items():
        print('%s=%d' % (k, v))


def frames(path):
    import soundfile
    info = soundfile.info(path)
    width = {'PCM_S8': 8, 'PCM_U8': 8, 'PCM_16': 16, 'PCM_24': 24, 'PCM_32': 32}[info.subtype]
    data, rate = soundfile.read(path, dtype='int32', always_2d=True)
    print('rate=%d' % rate)
    print('channels=%d' % info.channels)
    print('width=%d' % width)
    for row in data:
        print(' '.join(str(int(v) >> (32 - width)) for v in row))


def wave_frames(path):
    import wave
    w = wave.open(path, 'rb')
    width, ch = w.getsampwidth(), w.getnchannels()
    # A streaming writer leaves the data size open (0xFFFFFFFF): the frames the file holds count.
    raw = w.readframes(w.getnframes())
    n = len(raw) // (width * ch)
    print('rate=%d' % w.getframerate())
    print('channels=%d' % ch)
    print('width=%d' % (8 * width))
    for f in range(n):
        row = []
        for c in range(ch):
            at = (f * ch + c) * width
            row.append(int.from_bytes(raw[at:at + width], 'little', signed=width > 1))
        print(' '.join(str(v) for v in row))


if __name__ == '__main__':
    {'header': header, 'frames': frames, 'wave': wave_frames}[sys.argv[1]](sys.argv[2])
