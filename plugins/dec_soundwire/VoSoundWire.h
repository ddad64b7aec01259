#pragma once
// The SoundWire decoder: a clock and an NRZI data line sampled a set delay after every clock
// edge. The static sync word 0xB1 found on the falling-edge bits locks the frame; each frame of
// rows x columns bits carries the 48-bit control word in column 0 of rows 0-47 (Ping, Read,
// Write and reserved opcodes, static and dynamic sync, parity, NAK and ACK). Successful writes
// to the frame-control registers change the shape of the frames that follow.
//
// Two store pairs: the labels (the base's stores: what the host draws) and the details (every
// record at the position of row 0 of its frame: what the report reads).

#include "plugins/dec_soundwire/SwDataPorts.h"
#include "plugins/dec_soundwire/SwRegisterTexts.h"

#include "plugins/framework/audio/WaveImage.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ReportWriter;

namespace SoundWire {
enum Kind : uint32_t {
    kPreq = 0x01,
    kOpcode = 0x02,
    kReserved = 0x03,
    kSsp = 0x04,
    kBreq = 0x05,
    kBrel = 0x06,
    kStaticSync = 0x07,
    kPhySync = 0x08,
    kDynamicSync = 0x09,
    kSlaveStatFirst = 0x0A, // 0x0A .. 0x15: devices 11 .. 0
    kSlaveStatLast = 0x15,
    kDevAddr = 0x17,
    kPortHeader = 0x1F,
    kCwEnd = 0xA4,
    kNoSync = 0xA5,
    kRegData = 0xB0,
    kRegAddr = 0xC0,
    kPar = 0xD0,
    kNak = 0xE0,
    kAck = 0xF0,
    kRowMap = 0xFF,
};
inline uint32_t Code(uint32_t kind, uint32_t value) { return kind << 24 | (value & 0xFFFFFF); }
// The position of a 4-bit dynamic sync value in the 15-step sequence.
int DynamicSyncIndex(uint32_t value);
// The device a slave-status kind reports (11 for 0x0A .. 4 for 0x11, 3 for 0x12 .. 0 for 0x15).
int SlaveStatDevice(uint32_t kind);
extern const int kRowTable[32];
extern const int kColumnTable[8];
} // namespace SoundWire

class VoSoundWire : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Decode(cfg) ? 1 : 0; }
    void ReportRoutine(_PLUGINCFG *cfg) override { WriteReport(cfg); }

    // One decode pass; false when the host's data check refused it or the capture cannot be
    // decoded (no usable channel, no sample rate): the stores are then empty.
    bool Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

    // Outside hosts: label positions 0, label codes 1, detail positions 3, detail codes 4.
    void BindHostStreams(const HostStreams *streams);
    void ReleaseStores();

    CodeStore &DetailCodes() { return m_detailCodes; }
    PositionStore &DetailPositions() { return m_detailPositions; }
    int64_t RangeFirst() const { return m_rangeFirst; }
    int64_t RangeLast() const { return m_rangeLast; }
    // What register descriptions remember; kept from one decode to the next.
    RegisterModel &Registers() { return m_registers; }
    // The data ports payload extraction used last (samples included).
    const std::vector<SoundWire::DataPortState> &ActivePorts() const { return m_activePorts; }
    // The sample files this decode wrote, in order (emptied when the report deletes them).
    const std::vector<std::string> &WrittenFiles() const { return m_writtenFiles; }

    // One port's samples as a WAV image: PCM words as they are (sign-extended to the container),
    // PDM words through the CIC as signed 16-bit samples, optionally scaled to full scale; false
    // when there is nothing to write (fewer than two samples, no channel, a width of 0 or above
    // 32 bits, an unknown format). `keep` cuts the sample list first (playback lengths).
    static bool BuildWavImage(WaveImage *image, std::vector<uint32_t> words, std::vector<int64_t> positions,
                              uint32_t bits, uint32_t audioRate, uint32_t pdmKhz, const std::vector<int> &channels,
                              uint32_t format, bool fullScale, size_t keep = SIZE_MAX);
    // The samples a playback length code keeps of a port with `channels` channels at `rate`:
    // SIZE_MAX (all) for code 0 and unknown codes.
    static size_t PlayLengthSamples(uint32_t code, uint32_t rate, size_t channels);

private:
    struct Frame; // the frame loop's state
    bool frameLoop();
    void edge(Frame &f, int64_t position, bool falling, bool level, bool bit);
    bool syncSearch(Frame &f, bool bit);
    void controlBit(Frame &f, int row, bool bit, int64_t position);
    void pingField(Frame &f, int row, bool bit, int64_t position);
    void readWriteField(Frame &f, int row, bool bit, int64_t position);
    void reservedField(Frame &f, int row, bool bit, int64_t position);
    void controlWordEnd(Frame &f, int64_t position);
    void frameEnd(Frame &f);
    void applyRegisterWrite(Frame &f);
    bool applyDeviceWrite(Frame &f, uint32_t device, bool first);
    void applyPortRegister(uint32_t port, uint32_t offset, uint32_t device, uint32_t data, bool keepOnly);
    void switchBank(bool first);
    void extractPayloadBit(Frame &f, SoundWire::DataPortState &e, int row, int column, bool bit, int64_t position);
    // Sample files, WAV files, the audio view and playback.
    std::string sampleFolder() const;
    void flushPorts();
    void writePortFile(const SoundWire::DataPortState &e);
    void deleteWrittenFiles();
    void mergePortFiles();
    bool readDrawPortFiles(SoundWire::DataPortState *e);
    void prepareAudioView();
    void playDrawPort();
    bool exportWav(const std::vector<uint32_t> &words, const std::vector<int64_t> &positions, uint32_t bits,
                   uint32_t audioRate, const std::vector<int> &channels, uint32_t format, bool fullScale,
                   uint32_t port, uint32_t device, uint32_t bank);
    bool playPort(const std::vector<uint32_t> &words, const std::vector<int64_t> &positions, uint32_t bits,
                  uint32_t audioRate, const std::vector<int> &channels, uint32_t format, uint32_t playLength);
    void label(uint32_t code, int64_t position);
    void detail(uint32_t code, int64_t position);
    void record(uint32_t code, int64_t labelPosition, int64_t framePosition);

    _PLUGINCFG *m_cfg = nullptr;
    CodeStore m_detailCodes;
    PositionStore m_detailPositions;
    int64_t m_rangeFirst = 0, m_rangeLast = 0;
    int32_t m_clock = 0, m_data = 1;
    uint32_t m_control = 0;
    bool m_writeLabels = true;
    bool m_packetTable = false, m_ignoreFrameCtrl = false;
    int m_bankRows[2] = {48, 48}, m_bankColumns[2] = {2, 2};
    int m_activeBank = 0;
    int64_t m_dataDelayPs = 0;
    int64_t m_psPerSample = 0;
    RegisterModel m_registers;
    bool m_payloadData = false, m_displayAudio = false;
    bool m_payloadStarted = false;
    int64_t m_bitSlotPs = 0;
    std::vector<SoundWire::DataPortState> m_activePorts, m_bankPorts[2];
    uint32_t m_wordLengthTable[192] = {};
    uint32_t m_drawBank = 0, m_drawDevice = 0, m_drawPort = 0, m_drawFormat = 0;
    bool m_keepTextFiles = false, m_saveWav = false, m_wavFullScale = false;
    bool m_fullScale = false, m_playback = false;
    uint32_t m_playLength = 0, m_pdmKhz = 0, m_audioRate = 0;
    std::string m_dataFolder;
    std::vector<std::string> m_writtenFiles, m_drawFiles, m_waveParamLines;
    bool m_filesKept = true; // whether m_writtenFiles were written to be kept
    CodeStore m_audioCodes;
    PositionStore m_audioPositions;
};
