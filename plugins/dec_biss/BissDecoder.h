#pragma once
// cJxBiSSDecoder: the BiSS encoder interface from its two lines, MA (the master's clock) and SLO
// (the slave's data), sampled once per MA rising edge (shifted by the SLO phase). It finds the
// frames, decodes each frame's single-cycle data (acknowledge, start, CDS, the position words
// with nE, nW and CRC), recognises frames cut off early, reads the master's CDM bit in the pause
// after a frame, can detect the data length itself, and steps the register-access control frame
// that CDM and CDS carry one bit a frame. One code and one position per field go into the two
// stores; the sensor records are written in single-cycle mode, the control records in the two
// register modes.

#include "plugins/dec_biss/BissSettings.h"
#include "plugins/framework/samples/SampleStore.h"

#include <cstdint>
#include <vector>

namespace Biss {

// Record kinds (bits 24-31) and codes.
constexpr uint32_t kAck = 0xE0000000u;
constexpr uint32_t kStart = 0xD0000000u;
constexpr uint32_t kCds = 0xC0000000u;
constexpr uint32_t kMultiTurnTop = 0xBF000000u, kMultiTurnMiddle = 0xB9000000u, kMultiTurnLow = 0xBE000000u;
constexpr uint32_t kSingleTurnTop = 0xBD000000u, kSingleTurnMiddle = 0xB8000000u, kSingleTurnLow = 0xBC000000u;
constexpr uint32_t kDataTop = 0xBB000000u, kDataMiddle = 0xB7000000u, kDataLow = 0xBA000000u;
constexpr uint32_t kRegisterByte = 0xB0000000u;
constexpr uint32_t kError = 0xAF000000u;
constexpr uint32_t kWarning = 0xAE000000u;
constexpr uint32_t kCrc = 0x90000000u, kCrcMismatch = 0x100u;
constexpr uint32_t kStop = 0x80000000u;
constexpr uint32_t kCdm = 0x70000000u;
constexpr uint32_t kCts = 0x60000000u;
constexpr uint32_t kIdl = 0x51000000u;
constexpr uint32_t kId = 0x50000000u, kIds = 0x50010000u;
constexpr uint32_t kAddress = 0x40000000u;
constexpr uint32_t kCommand = 0x30000000u;
constexpr uint32_t kReadWrite = 0x20000000u, kReadWriteEqual = 0x100u;
constexpr uint32_t kEnd = 0xFF000000u;
constexpr uint32_t kReading = 0xFF000001u;
constexpr uint32_t kBusy = 0xFF000002u;
constexpr uint32_t kIncomplete = 0xFF000003u;
constexpr uint32_t kWordBoundary = 0xFF000004u;
constexpr uint32_t kTimeout = 0xFF000005u;
constexpr uint32_t kInformation = 0xF1000000u;
constexpr uint32_t kClock = 0xF0000000u;

inline uint32_t Kind(uint32_t code) { return code >> 24; }

} // namespace Biss

class cJxBiSSDecoder
{
public:
    // The Analysis step: the column widths for the settings, both stores decoded (one record,
    // position 0 and code 0, when the decode fails), finished and published; the record count.
    int32_t Analysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes);
    bool Decode(PluginSettingsV2 *settings);

    CodeStore &Codes() { return m_codes; }
    PositionStore &Positions() { return m_positions; }

    // The longest pulse train DetectDataLength reads of a frame, and the frames it keeps.
    static constexpr int kDetectBits = 80;
    static constexpr int kDetectFrames = 24;

private:
    struct Snapshot {
        int ma = 0, slo = 1;
        int mode = Biss::kSingleCycle;
        int framing = 12;       // bits per data word
        bool autoLength = true;
        int alignment = 0;
        int positionBits = 12;
        int singleTurn = 8;
        int multiTurn = 4;
        int crcWidth = 6;
        uint32_t poly = 0x43, init = 0, mask = 0x3F;
        bool combine = false;
        int phase = 0;          // samples after the MA rising edge at which SLO is read
        bool cds = true;        // BiSS-C: a CDS bit follows the start bit
        int dataChannels = 1;   // data words a frame
        double rate = 0;        // samples per second
    };
    struct Sensor {
        int state = 0;
        int bits = 0;           // data bits received of the word
        uint64_t data = 0;
        int nE = 0, nW = 0;
        uint32_t crc = 0;
        int crcBits = 0;
        int64_t firstData = 0, firstSingleTurn = 0, crcAt = 0;
        int ackCount = 0;
        int64_t ackStart = 0, ackDuration = 0;
        int wordsDone = 0;
    };
    struct Timeout {
        bool active = false;
        int64_t longest = 0;    // longest MA level stretch since the last CRC bit
        int level = 1;          // and its level
        bool longStretch = false;
        int64_t cdmAt = 0;      // the CDM record's place: last CRC bit + 2 periods
        int64_t lastCrc = 0;
    };
    // The register-access control frame.
    struct Control {
        int state = 0;
        int bits = 0;
        int cts = 0;
        uint32_t header = 0;
        uint32_t crc = 0;
        int r = 0, w = 0;
        uint32_t data = 0;
        uint32_t cdsShift = 0;
        int cdsFill = 0;
        int byteIndex = 0;
        int pairs = 0;
        int64_t field = 0, idAt = 0, addressAt = 0, ctsAt = 0, waitStart = 0;
    };

    void takeSnapshot(cJxBiSSSettings &s);
    bool walk(int64_t start, int64_t end);
    int DetectDataLength(int64_t start, int64_t end);

    // Positions only grow: one at or before the last stored is moved behind it.
    void append(uint32_t code, int64_t position);
    void sensor(uint32_t code, int64_t position)
    {
        if (m_sensorForm)
            append(code, position);
    }
    void control(uint32_t code, int64_t position)
    {
        if (m_controlForm)
            append(code, position);
    }
    void sensorTriple(uint32_t top, uint32_t middle, uint32_t low, uint64_t value, int64_t position);

    void historyAdd(int64_t position, int level);
    int sloAt(int64_t time) const;
    void stepSensorFrame(int64_t position, int bit);
    void splitPosition();
    uint32_t incompleteCode() const;
    void resetSensor() { m_sensor = Sensor(); }
    void timeoutStretch(int oldLevel, int64_t from, int64_t to);
    void finishTimeout();
    void stepControlFrame(int cdm, int cds, int64_t position);
    void resetControl() { m_control = Control(); }
    void schedule(int64_t edge);
    void runPending(int64_t upTo);

    CodeStore m_codes;
    PositionStore m_positions;
    Snapshot m_snap;
    bool m_sensorForm = true, m_controlForm = false;
    bool m_slaveView = false;
    int64_t m_count = 0;        // records appended
    int64_t m_lastPosition = 0;
    // Clock tracking.
    int64_t m_period = 0;       // average MA period in samples, 0 until measured
    int64_t m_periods = 0;      // periods measured
    int64_t m_lastReported = 0; // period of the last clock record
    int64_t m_detectedPeriod = 0;
    // SLO levels at their changes, the newest eight.
    struct Level {
        int64_t position;
        int level;
    };
    Level m_history[8] = {};
    int m_historyNext = 0, m_historyFill = 0;
    // Sample times of MA rising edges whose SLO level is read later (a positive phase).
    int64_t m_pending[8] = {};
    int m_pendingFirst = 0, m_pendingCount = 0;
    Sensor m_sensor;
    bool m_crcSeen = false;
    Timeout m_timeout;
    // The CDM bit waiting for the next frame's CDS bit.
    bool m_cdmWaiting = false;
    int m_cdm = 0;
    int64_t m_cdmAt = 0;
    Control m_control;
    bool m_firstFrame = true;
};
