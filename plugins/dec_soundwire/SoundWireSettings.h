#pragma once
// Where the SoundWire decoder keeps its settings in the host's _PLUGINCFG: eight words from 1688.
//   1688 SwControl: bit 2 hide Ping frames in the report, 3 ignore frame-shape writes on the bus,
//        4 bank at the start, 5 written (valid), 6 packet table, 7 payload data, 8-15 data delay
//        in ns, 16-19 range start choice, 20-23 range end choice, 24-27 version (1 built in, 2
//        written by the dialog)
//   1692 SwAudioRate: bits 0-23 audio rate in Hz
//   1696 SwPdmRate: bits 0-15 PDM rate in kHz, 16-19 drawn port
//   1700 SwAudioView: 8-11 drawn device, 12-15 play length, 16 full scale, 17 playback,
//        18 waveform mode, 19 drawn bank, 20-23 drawn format (0 PCM, 1 PDM)
//   1704 SwFrameShape: 1 keep sample files, 2 WAV full scale, 3 save WAV, 4-12 bank 1 rows,
//        13-17 bank 1 columns, 18-26 bank 0 rows, 27-31 bank 0 columns
//   1708 SwPortTiming, 1712 SwPortLayout: the manual data port
//   1716 SwDrawInfo: written by the decoder in waveform mode
//   408, 412: Clock and Data channels

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace SoundWire {

enum Word { kControl = 0, kAudioRate, kPdmRate, kAudioView, kFrameShape, kPortTiming, kPortLayout, kDrawInfo };

constexpr uint32_t kHidePing = 1u << 2;
constexpr uint32_t kIgnoreFrameCtrl = 1u << 3;
constexpr uint32_t kStartBank = 1u << 4;
constexpr uint32_t kValid = 1u << 5;
constexpr uint32_t kPacketTable = 1u << 6;
constexpr uint32_t kPayloadData = 1u << 7;
constexpr uint32_t kFullScale = 1u << 16;
constexpr uint32_t kPlayback = 1u << 17;
constexpr uint32_t kDisplayAudio = 1u << 18;
constexpr uint32_t kKeepTextFiles = 1u << 1;
constexpr uint32_t kWavFullScale = 1u << 2;
constexpr uint32_t kSaveWav = 1u << 3;

constexpr uint32_t kDefaultControl = 0x01002820;
constexpr uint32_t kDefaultAudioRate = 48000;
constexpr uint32_t kDefaultPdmRate = 0x5CA012C0;
constexpr uint32_t kDefaultAudioView = 0x0C000000;
constexpr uint32_t kDefaultFrameShape = 0x10C04300;

inline uint32_t Control(const _PLUGINCFG *cfg) { return cfg->dwSettings[kControl]; }
inline int DataDelayNs(uint32_t control) { return int((control >> 8) & 0xFF); }

struct Shape {
    int rows = 48;
    int columns = 2;
};
// The bank's shape as stored; Bounded() replaces what the bus cannot carry.
inline Shape StoredShape(uint32_t frameShape, int bank)
{
    Shape s;
    if (bank == 0) {
        s.rows = int((frameShape >> 18) & 0x1FF);
        s.columns = int((frameShape >> 27) & 0x1F);
    } else {
        s.rows = int((frameShape >> 4) & 0x1FF);
        s.columns = int((frameShape >> 13) & 0x1F);
    }
    return s;
}
inline Shape Bounded(Shape s)
{
    if (s.columns < 2 || s.columns > 16 || (s.columns & 1))
        s.columns = 2;
    if (s.rows < 48 || s.rows > 256)
        s.rows = 48;
    return s;
}

// The built-in defaults into the seven words the dialog writes.
void WriteBuiltInDefaults(_PLUGINCFG *cfg);
// DefaultSettings (and the dialog when it opens on a block never written): clock channel 0,
// data channel 1 and the built-in defaults, unless the block's settings are marked valid.
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace SoundWire
