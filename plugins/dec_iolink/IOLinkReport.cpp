// The IO-Link report: the character records grouped into messages (a master message and the
// device's reply), both check sums checked, the octets split into process data and on-request
// data, the four on-request channels followed (process, page, diagnosis, ISDU), and report lines
// in one of the four analysis modes.
#include "plugins/dec_iolink/IOLinkDecoder.h"
#include "plugins/dec_iolink/IOLinkSettings.h"
#include "plugins/dec_iolink/IOLinkTexts.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/PlainCellText.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace IOLink;

namespace {

constexpr int kNeutral = 7;
constexpr int kOk = 11;
constexpr int kWrong = 14;
constexpr size_t kMaxOctets = 256;
constexpr size_t kMaxCell = 255;
constexpr size_t kMaxText = 65536;

// The report's columns by name; each mode shows some of them.
enum Column {
    // Each enumerator indexes kColumnNames and m_column, so a new column needs its name at the
    // same place in kColumnNames, before kColumnCount.
    kFlagsColumn,
    kStateColumn,
    kTypeColumn,
    kIndexColumn,
    kSubindexColumn,
    kSuccessColumn,
    kErrorCodeColumn,
    kSpeedColumn,
    kInterpretationColumn,
    kPayloadColumn,
    kStatusCodeColumn,
    kActivatedEventsColumn,
    kEventCodeColumn,
    kModeColumn,
    kInstanceColumn,
    kSourceColumn,
    kIsLegacyModeColumn,
    kIServiceColumn,
    kLengthColumn,
    kPayloadLengthColumn,
    kChkpduColumn,
    kRawDataColumn,
    kAccessTypeColumn,
    kChannelColumn,
    kAddressColumn,
    kFrameTypeColumn,
    kCKTColumn,
    kPDOutColumn,
    kODColumn,
    kPDInColumn,
    kPDValidColumn,
    kEventFlagColumn,
    kCKSColumn,
    kOperateStateColumn,
    kCOMSpeedColumn,
    kMasterRawDataColumn,
    kDeviceRawDataColumn,
    kColumnCount
};
// The texts double as keys: Run() finds a column by comparing them with the mode's titles, and a
// name that differs in one letter makes set() skip the column silently.
const char *const kColumnNames[kColumnCount] = {"Flags", "State", "Type", "Index", "Subindex", "Success", "Error Code", "Speed", "Interpretation", "Payload", "StatusCode", "ActivatedEvents", "EventCode", "Mode", "Instance", "Source", "IsLegacyMode", "IService", "Length", "Payload Length", "Chkpdu", "Raw Data", "Access Type", "Channel", "Address", "Frame Type", "CKT", "PD Out", "OD", "PD In", "PD Valid", "Event Flag", "CKS", "Operate State", "COM Speed", "Master Raw Data", "Device Raw Data"};

// A message's octets: further octets than the buffer holds overwrite its last slot.
struct Octets {
    std::vector<uint8_t> v;
    // Overwriting the last slot keeps back() equal to the newest octet, which interpret() takes as
    // the device's CKS.
    void Add(uint8_t x)
    {
        if (v.size() < kMaxOctets)
            v.push_back(x);
        else
            v.back() = x;
    }
};

// The ISDU transfer being collected.
struct Isdu {
    std::vector<uint8_t> octets;
    bool master = false;
    void Clear() { octets.clear(); }
};

// An Overview ISDU line that a request began and its response completes.
struct OverviewIsdu {
    bool filled = false;
    std::string flags, state, type, index, subindex, speed;
    int colour = kNeutral;
};

// Walks the character records once, in order, and writes report lines as messages complete. Run()
// gathers octets per direction and closeMessage() hands them to interpret(), which splits the
// message, routes its octets and calls the handler for its channel. The event and ISDU buffers
// live on between messages because a transfer there can be spread over several of them. The
// handlers fill cells through set(), which ignores columns the mode lacks, and end a line with
// writeLine().
class Interpreter
{
public:
    // The code and position stores are held by reference, so the VoIOLink passed in has to outlive
    // this object. The format contributes only its bit rate, as the speed class text.
    Interpreter(ReportWriter &w, _PLUGINCFG *cfg, VoIOLink &characters, const UartFrameParams &format)
        : m_w(w), m_cfg(cfg), m_codes(characters.Codes(0)), m_positions(characters.Positions(0))
    {
        m_mode = ModeOf(cfg);
        m_speed = SpeedClass(format.bitRate);
        m_dp = ColourIndex(cfg, kDirectParameterColour);
        m_cmd = ColourIndex(cfg, kCmdColour);
        m_ds = ColourIndex(cfg, kDataStorageColour);
        m_event = ColourIndex(cfg, kEventColour);
        VoIOLink::Range(cfg, &m_first, &m_last);
    }

    void Run()
    {
        m_titles = ColumnTitles(m_mode);
        for (size_t c = 0; c < m_titles.size(); ++c)
            m_w.SetColumnName(int(c), m_titles[c].c_str());
        for (int k = 0; k < kColumnCount; ++k) {
            m_column[k] = -1;
            for (size_t c = 0; c < m_titles.size(); ++c)
                if (m_titles[c] == kColumnNames[k])
                    m_column[k] = int(c);
        }
        static const int kNumberWidths[3] = {5, 6, 8};
        for (int table = 0; table < 3; ++table)
            for (uint32_t v = 0; v < (1u << kNumberWidths[table]); ++v) {
                char text[64];
                FormatValue(m_cfg->dwFlags, v, 1, kNumberWidths[table], text, sizeof text, nullptr);
                m_number[table][v] = text;
            }
        // The octets' texts in the display radix, made once.
        for (int v = 0; v < 256; ++v) {
            char text[64];
            FormatValue(m_cfg->dwFlags, uint32_t(v), m_cfg->dwRadix, 8, text, sizeof text, nullptr);
            m_octet[v] = text;
            m_octet[v] += ' ';
        }
        for (int k = 0; k < 16; ++k)
            m_w.SetColorPair(k, CColorPicker::GetTextColor(k), CColorPicker::GetColor(k));
        m_w.WriteHeader();
        resetColours();
        const int64_t count = m_codes.Count();
        // VoIOLink::Progress's stage 3, without its division at every record.
        ProgressGate progress(m_cfg, m_first, 1000, m_last - m_first, 500, 1000, 1000);
        for (int64_t i = 1; i < count; ++i) {
            const int64_t position = m_positions.Get(i);
            // Stopping here skips the final closeMessage(), so a message still being collected
            // gets no line.
            if (!progress.Step(position))
                return;
            const uint32_t code = m_codes.Get(i);
            if ((code & VoIOLink::kKindMask) != VoIOLink::kDataRecord)
                continue;
            const bool device = code & VoIOLink::kDevice;
            // Only a master octet can open a message. A device octet flagged as a start is added
            // to the message in progress as part of its reply.
            if ((code & VoIOLink::kMessageStart) && !device)
                closeMessage();
            // m_clock then stays at this record until closeMessage() clears m_hasData, so a line
            // carries the time of its message's first octet. An event or ISDU line carries the
            // time of the message that completed it.
            if (!m_hasData) {
                m_hasData = true;
                m_clock = position;
            }
            (device ? m_device : m_master).Add(uint8_t(code >> 4));
        }
        // The message the capture ends in.
        closeMessage();
    }

private:
    // ----- texts and cells
    std::string radixText(uint32_t value) const { return m_octet[value & 0xFF].substr(0, m_octet[value & 0xFF].size() - 1); }
    std::string number(uint32_t value, int bits) const
    {
        // The widths of addresses, check sums and octets, made once a report.
        const int table = bits == 5 ? 0 : bits == 6 ? 1 : bits == 8 ? 2 : -1;
        if (table >= 0 && value < (1u << bits))
            return m_number[table][value];
        char text[64];
        FormatValue(m_cfg->dwFlags, value, 1, bits, text, sizeof text, nullptr);
        return text;
    }
    std::string hex(uint32_t value, int bits) const
    {
        char text[64];
        FormatValue(m_cfg->dwFlags, value, 0, bits, text, sizeof text, nullptr);
        return text;
    }
    std::string octetsText(const std::vector<uint8_t> &octets) const
    {
        std::string text;
        for (uint8_t v : octets) {
            if (text.size() >= kMaxText)
                break;
            text += m_octet[v];
        }
        return text;
    }
    // A cell of the pending line; a text past the cell's room leaves it empty.
    void set(Column column, const std::string &text, int colour = -1)
    {
        const int c = m_column[column];
        if (c < 0)
            return;
        if (colour >= 0)
            m_w.SetColumnColor(c, colour);
        // At five characters an octet, blank included, 51 octets make 255 and still show, while 52
        // make 260 and leave the cell empty rather than cut short. The colour above is applied
        // either way.
        if (text.size() > kMaxCell)
            m_w.SetColumnText(c, "");
        else if (PlainCellText(text))
            m_w.SetColumnPlain(c, text.data(), int(text.size()));
        else
            m_w.SetColumnText(c, text.c_str());
    }
    // No byte of the text is one the writer escapes or replaces.
    void resetColours()
    {
        for (int c = 0; c < int(m_titles.size()); ++c)
            m_w.SetColumnColor(c, kNeutral);
    }
    void allColours(int colour)
    {
        for (int c = 0; c < int(m_titles.size()); ++c)
            m_w.SetColumnColor(c, colour);
    }
    void writeLine()
    {
        m_w.SetClock(m_clock);
        m_w.FlushLine();
        resetColours();
    }

    // ----- one message
    struct Message {
        // mc is the first master octet, ckt the second and cks the last device octet; masterData
        // and deviceData are what remains. route() copies those into the process data and
        // on-request data vectors.
        uint8_t mc = 0, ckt = 0, cks = 0;
        bool read = false, hasCkt = false, hasCks = false;
        int channel = 0, address = 0, type = 0;
        std::vector<uint8_t> masterData, deviceData;
        std::vector<uint8_t> pdOut, pdIn, masterOd, deviceOd;
        bool cktOk = true, cksOk = true;
        // Empty again, its buffers kept for the next message.
        void Clear()
        {
            mc = ckt = cks = 0;
            read = hasCkt = hasCks = false;
            channel = address = type = 0;
            for (std::vector<uint8_t> *v : {&masterData, &deviceData, &pdOut, &pdIn, &masterOd, &deviceOd})
                v->clear();
            cktOk = cksOk = true;
        }
    };
    Message m_message;

    // Device octets with no master octet beside them are dropped here, as there is no MC to
    // interpret them by. The buffers are cleared after interpret() since frameLine() still reads
    // them for the raw data columns.
    void closeMessage()
    {
        const bool any = !m_master.v.empty();
        if (any)
            interpret();
        m_master.v.clear();
        m_device.v.clear();
        m_hasData = false;
    }

    void interpret()
    {
        Message &m = m_message;
        m.Clear();
        const std::vector<uint8_t> &master = m_master.v, &device = m_device.v;
        // The master buffer is not empty here because closeMessage() checks it. MC holds the read
        // flag in bit 7, the channel in bits 6 and 5 and the address below: 0xA2 is a read on
        // channel 1, address 2.
        m.mc = master[0];
        m.read = m.mc & 0x80;
        m.channel = (m.mc >> 5) & 3;
        m.address = m.mc & 0x1F;
        // A message of one octet has no CKT, so its type falls back to 0. With CKT present the
        // type is its top two bits, and 0x8F means type 2 with check bits 0x0F.
        m.hasCkt = master.size() >= 2;
        m.ckt = m.hasCkt ? master[1] : 0;
        m.type = m.ckt >> 6;
        if (master.size() > 2)
            m.masterData.assign(master.begin() + 2, master.end());
        m.hasCks = !device.empty();
        if (m.hasCks) {
            m.cks = device.back();
            m.deviceData.assign(device.begin(), device.end() - 1);
        }
        // Check sums: the check bits of CKT and CKS count as 0.
        if (m.hasCkt)
            m.cktOk = Checksum6(master.data(), master.size(), 1) == (m.ckt & 0x3F);
        if (m.hasCks)
            m.cksOk = Checksum6(device.data(), device.size(), device.size() - 1) == (m.cks & 0x3F);
        // Has to run first, as the handlers and frameLine() read the split vectors. Diagnosis and
        // ISDU are followed in every mode, since they keep state across messages; channel 0 has no
        // handler and shows up only in Frame mode.
        route(m);
        switch (m.channel) {
        case 1: page(m); break;
        case 2: diagnosis(m); break;
        case 3: isdu(m); break;
        default: break;
        }
        if (m_mode == kFrame)
            frameLine(m);
    }

    // Splits the data by type, direction and octet counts. Type 1 counts as process data only on
    // channel 0 with exactly two octets on the expected side and none on the other. Whatever is
    // neither that nor type 2 goes to the on-request vectors of its side.
    void route(Message &m)
    {
        const size_t n = m.masterData.size(), k = m.deviceData.size();
        auto all = [](std::vector<uint8_t> &to, const std::vector<uint8_t> &from) { to = from; };
        if (m.type == 1 && m.channel == 0 && !m.read && n == 2 && k == 0) {
            all(m.pdOut, m.masterData);
        } else if (m.type == 1 && m.channel == 0 && m.read && n == 0 && k == 2) {
            all(m.pdIn, m.deviceData);
        } else if (m.type == 2) {
            if (m.read) {
                all(m.pdOut, m.masterData);
                // A type 2 read replies with on-request data first: of 5 octets, 2 are on-request
                // data and 3 process data. min() keeps a shorter reply within its vector.
                const size_t od = std::min<size_t>(2, k);
                m.deviceOd.assign(m.deviceData.begin(), m.deviceData.begin() + long(od));
                m.pdIn.assign(m.deviceData.begin() + long(od), m.deviceData.end());
            } else {
                // On a write the on-request data comes last: 5 octets give 3 of process data and
                // then 2. A single octet leaves pd at 0 and is taken as on-request data.
                const size_t pd = n >= 2 ? n - 2 : 0;
                m.pdOut.assign(m.masterData.begin(), m.masterData.begin() + long(pd));
                m.masterOd.assign(m.masterData.begin() + long(pd), m.masterData.end());
                all(m.pdIn, m.deviceData);
            }
        } else {
            all(m.masterOd, m.masterData);
            all(m.deviceOd, m.deviceData);
        }
    }

    const char *stateText(const Message &m) const { return kStateNames[m.type]; }
    std::string success(const Message &m) const { return (m.cks & 0x40) ? "X" : "O"; }

    // Reports one direct parameter access in Overview. Addresses 0 and 15 are coloured and flagged
    // as commands. The subindex shown is the address plus one, so address 2 reads 3(DP).
    void page(const Message &m)
    {
        if (m_mode != kOverview)
            return;
        // The page octet: the master's on a write, the device's on a read.
        const std::vector<uint8_t> &od = m.read ? m.deviceOd : m.masterOd;
        const bool command = m.address == 0 || m.address == 15;
        allColours(command ? m_cmd : m_dp);
        set(kFlagsColumn, command ? "[DP] [CMD]" : "[DP] ");
        set(kStateColumn, stateText(m));
        set(kTypeColumn, std::string(m.read ? "READ_" : "WRITE_") + "SUBINDEX");
        set(kIndexColumn, "0");
        set(kSubindexColumn, std::to_string(m.address + 1) + "(DP)");
        set(kSuccessColumn, success(m));
        set(kErrorCodeColumn, "");
        set(kSpeedColumn, m_speed);
        if (!od.empty()) {
            set(kInterpretationColumn, DirectParameterText(m.address, od[0]));
            set(kPayloadColumn, radixText(od[0]));
        }
        writeLine();
    }

    // ----- diagnosis: the event memory
    void diagnosis(const Message &m)
    {
        // One master octet is an event confirmation by itself, while a device event takes four
        // octets, one from each of four messages. A master octet arriving while device octets are
        // pending is left aside and the collection goes on.
        if (!m.masterOd.empty() && m_eventDevice.empty() && m_eventMaster.empty())
            m_eventMaster.push_back(m.masterOd[0]);
        else if (!m.deviceOd.empty() && m_eventMaster.empty() && m_eventDevice.size() < 4)
            m_eventDevice.push_back(m.deviceOd[0]);
        if (m_eventMaster.size() == 1) {
            const uint8_t status = m_eventMaster[0];
            m_lastEventDevice = false;
            m_lastEventType = std::string("Event_") + ((status & 0x80) ? "Error" : "Confirm");
            m_eventSeen = true;
            if (m_mode == kEvent) {
                set(kStatusCodeColumn, (status & 0x80) ? "Error" : "Confirm");
                writeLine();
            }
            m_eventMaster.clear();
        } else if (m_eventDevice.size() == 4) {
            deviceEvent();
            m_eventDevice.clear();
        }
        // Nothing is written until a first event or confirmation is complete; from then on each
        // diagnosis message gives a line that pairs the latest event type with its own octets.
        if (m_mode == kOverview && m_eventSeen) {
            allColours(m_event);
            set(kFlagsColumn, m_lastEventDevice ? "[EV]" : "[EV C]");
            set(kStateColumn, stateText(m));
            set(kTypeColumn, m_lastEventType);
            set(kSuccessColumn, success(m));
            set(kSpeedColumn, m_speed);
            set(kPayloadColumn, octetsText(m.read ? m.deviceOd : m.masterOd));
            writeLine();
        }
    }

    // Decodes the four collected octets: status, qualifier and a two-octet code, high octet first.
    // Bit 7 of the status selects the layout; without it the qualifier and code octets are not
    // used, and the code is the low five bits of the status itself.
    void deviceEvent()
    {
        const uint8_t status = m_eventDevice[0], qualifier = m_eventDevice[1];
        m_eventSeen = true;
        m_lastEventDevice = true;
        std::string activated, code, type, mode, instance, source, legacy;
        if (status & 0x80) {
            // The search goes down from bit 5 and stops at the first hit, so one event is named
            // even when several bits are set: status 0x86 gives e3.
            for (int b = 5; b >= 0; --b)
                if (status & (1 << b)) {
                    activated = "e" + std::to_string(b + 1);
                    break;
                }
            code = hex(uint32_t(m_eventDevice[2]) << 8 | m_eventDevice[3], 16);
            // The qualifier holds the mode in bits 7 and 6, the type in 5 and 4, the source in 3
            // and the instance in 2 to 0: 0x74 is mode 1, type 3, source 0, instance 4. The masks
            // bound the subscripts, which requires tables of 4, 4, 2 and 8 entries.
            type = kEventTypes[(qualifier >> 4) & 3];
            mode = kEventModes[(qualifier >> 6) & 3];
            instance = kEventInstances[qualifier & 7];
            source = kEventSources[(qualifier >> 3) & 1];
            legacy = "False";
        } else {
            code = hex(status & 0x1F, 5);
            const bool notification = status & 1;
            type = kEventTypes[notification ? 1 : 0];
            mode = kEventModes[notification ? 1 : 0];
            instance = kEventInstances[notification ? 4 : 0];
        }
        // Remembered before the mode test because diagnosis() needs it for the Overview line.
        m_lastEventType = mode;
        if (m_mode != kEvent)
            return;
        set(kStatusCodeColumn, (status & 0x80) ? "Type_2" : "Type_1");
        set(kActivatedEventsColumn, activated);
        set(kEventCodeColumn, code);
        set(kTypeColumn, type);
        set(kModeColumn, mode);
        set(kInstanceColumn, instance);
        set(kSourceColumn, source);
        set(kIsLegacyModeColumn, legacy);
        writeLine();
    }

    // ----- ISDU
    void isdu(const Message &m)
    {
        // A transfer runs in one direction: the master's request, then the device's response.
        if (!m.masterOd.empty() && !(m_isdu.octets.size() && !m_isdu.master)) {
            m_isdu.master = true;
            for (uint8_t v : m.masterOd)
                isduOctet(m, v);
        } else if (!m.deviceOd.empty() && !(m_isdu.octets.size() && m_isdu.master)) {
            m_isdu.master = false;
            for (uint8_t v : m.deviceOd)
                isduOctet(m, v);
        }
    }

    void isduOctet(const Message &m, uint8_t v)
    {
        if (m_isdu.octets.size() >= kMaxOctets)
            return;
        m_isdu.octets.push_back(v);
        const std::vector<uint8_t> &o = m_isdu.octets;
        const int service = o[0] >> 4, length = o[0] & 15;
        // The low nibble counts the whole transfer, service and check octets included: 0x95 needs
        // five octets. A nibble of 1 with a nonzero service puts the count in the next octet, so
        // 0xD1 0x13 needs 19. A count of 0 completes at once with the single octet.
        size_t total = size_t(length);
        if (length == 1 && service != 0) {
            if (o.size() < 2)
                return;
            total = o[1];
        }
        if (o.size() < total)
            return;
        // The transfer is cleared as soon as it is evaluated, so remaining octets of the same
        // message begin the next one.
        completeIsdu(m);
        m_isdu.Clear();
    }

    // Evaluates one whole transfer. A request leaves its index and subindex behind, because the
    // response is decoded without any of its own. ISDU mode then writes a line per transfer, while
    // Overview joins a read request and its response into one.
    void completeIsdu(const Message &m)
    {
        const std::vector<uint8_t> &o = m_isdu.octets;
        const bool master = m_isdu.master;
        const int service = o[0] >> 4, length = o[0] & 15;
        const bool extended = length == 1 && service != 0;
        int kind = master ? MasterIsduKind(service) : DeviceIsduKind(service);
        // Service 0 depends on the length nibble: 0x01 from the device means busy, 0x00 from the
        // master means idle.
        if (service == 0 && length == 1 && !master)
            kind = kBusy;
        if (service == 0 && length == 0 && master)
            kind = kIdle;
        // Idle and unknown services leave before the last index is touched, so they do not disturb
        // a request awaiting its response.
        if (kind == kNoService || kind == kIdle)
            return;
        size_t header = extended ? 2 : 1;
        int index = -1, subindex = 0;
        if (master) {
            const int indexOctets = IndexOctets(service);
            // Reads past the end give 0, so a transfer shorter than its service implies yields
            // zeros rather than an access beyond the vector.
            auto at = [&o](size_t i) -> int { return i < o.size() ? o[i] : 0; };
            if (indexOctets == 1) {
                index = at(header);
            } else if (indexOctets == 2) {
                index = at(header);
                subindex = at(header + 1);
            } else if (indexOctets == 3) {
                index = at(header) << 8 | at(header + 1);
                subindex = at(header + 2);
            }
            header += size_t(indexOctets);
        }
        std::vector<uint8_t> payload;
        // The last octet is the check octet and stays out. With a header of 3, a transfer of 4
        // octets has no payload and one of 6 has octets 3 and 4.
        if (o.size() > header + 1)
            payload.assign(o.begin() + long(header), o.end() - 1);
        const uint8_t check = o.back();
        // The check octet is included, so the XOR over an intact transfer is 0. The size test
        // rejects a lone 0 octet, which would pass otherwise.
        uint8_t all = 0;
        for (uint8_t x : o)
            all = uint8_t(all ^ x);
        const bool valid = all == 0 && o.size() > 1;
        if (master) {
            m_lastIndex = index;
            m_lastSubindex = subindex;
        }

        if (m_mode == kIsdu) {
            set(kTypeColumn, master ? "Master" : "Device");
            set(kIServiceColumn, std::string(IsduKindText(kind)) + (master ? IndexFormatText(service) : ""));
            set(kLengthColumn, number(uint32_t(kind == kBusy ? o.size() + 1 : (extended ? o[1] : size_t(length))), 8));
            if (master && index >= 0) {
                set(kIndexColumn, number(uint32_t(index), 16));
                if (subindex != 0)
                    set(kSubindexColumn, number(uint32_t(subindex), 8));
            }
            if (!payload.empty()) {
                set(kPayloadLengthColumn, number(uint32_t(payload.size()), 8));
                set(kPayloadColumn, octetsText(payload));
            }
            set(kChkpduColumn, number(check, 8), kind == kBusy ? kNeutral : valid ? kOk : kWrong);
            set(kRawDataColumn, octetsText(o));
            writeLine();
            return;
        }
        if (m_mode != kOverview)
            return;
        const bool readKind = kind == kReadRequest || kind == kReadResponsePlus || kind == kReadResponseMinus;
        // A response borrows the index and subindex of the last request. Index 3 with a nonzero
        // subindex is treated as data storage.
        const int lastIndex = master ? index : m_lastIndex;
        const int lastSub = master ? subindex : m_lastSubindex;
        const bool dataStorage = lastIndex == 3 && lastSub != 0;
        auto fill = [&] {
            m_overview.filled = true;
            m_overview.flags = dataStorage ? "[DS]" : "[ISDU]";
            m_overview.state = stateText(m);
            m_overview.type = std::string(readKind ? "READ_" : "WRITE_") + (lastSub == 0 ? "INDEX" : "SUBINDEX");
            m_overview.index = lastIndex >= 0 ? number(uint32_t(lastIndex), 16) : "";
            m_overview.subindex = dataStorage ? number(uint32_t(lastSub), 8) : "";
            m_overview.speed = m_speed;
            m_overview.colour = dataStorage ? m_ds : kNeutral;
        };
        // A request without payload, such as a read, keeps its line in m_overview until a response
        // brings one; a busy answer has no payload and leaves it waiting. A request with payload
        // writes its line at once.
        if (master)
            fill();
        if (payload.empty())
            return;
        // A response with payload but no kept request still gets a line, built from the last
        // request's index.
        if (!m_overview.filled)
            fill();
        allColours(m_overview.colour);
        set(kFlagsColumn, m_overview.flags);
        set(kStateColumn, m_overview.state);
        set(kTypeColumn, m_overview.type);
        set(kIndexColumn, m_overview.index);
        set(kSubindexColumn, m_overview.subindex);
        set(kSpeedColumn, m_overview.speed);
        set(kSuccessColumn, success(m));
        set(kErrorCodeColumn, "");
        set(kInterpretationColumn, IsduIndexText(lastIndex, lastSub, payload));
        set(kPayloadColumn, octetsText(payload));
        writeLine();
        m_overview = OverviewIsdu();
    }

    // ----- Frame mode
    void frameLine(const Message &m)
    {
        set(kAccessTypeColumn, m.read ? "Access_Read" : "Access_Write");
        set(kChannelColumn, kChannelNames[m.channel]);
        set(kAddressColumn, number(uint32_t(m.address), 5));
        set(kFrameTypeColumn, kTypeNames[m.type]);
        if (m.hasCkt)
            set(kCKTColumn, number(m.ckt & 0x3F, 6) + (m.cktOk ? "" : "(Error)"), m.cktOk ? kOk : kWrong);
        set(kPDOutColumn, octetsText(m.pdOut));
        set(kODColumn, octetsText(m.masterOd) + octetsText(m.deviceOd));
        set(kPDInColumn, octetsText(m.pdIn));
        if (m.hasCks) {
            set(kPDValidColumn, (m.cks & 0x40) ? "Invalid" : "Valid");
            set(kEventFlagColumn, (m.cks & 0x80) ? "Event" : "No Event");
            set(kCKSColumn, number(m.cks & 0x3F, 6) + (m.cksOk ? "" : "(Error)"), m.cksOk ? kOk : kWrong);
        }
        set(kOperateStateColumn, stateText(m));
        set(kCOMSpeedColumn, m_speed);
        set(kMasterRawDataColumn, octetsText(m_master.v));
        set(kDeviceRawDataColumn, octetsText(m_device.v));
        writeLine();
    }

    ReportWriter &m_w;
    _PLUGINCFG *m_cfg;
    CodeStore &m_codes;
    PositionStore &m_positions;
    Mode m_mode = kOverview;
    std::vector<std::string> m_titles;
    int m_column[kColumnCount];   // each column's place in the mode's report, -1 none
    std::string m_octet[256];     // each octet's text in the display radix and a blank
    std::string m_number[3][256]; // decimal texts of 5-, 6- and 8-bit values
    const char *m_speed = "COMx";
    int m_dp = 0, m_cmd = 0, m_ds = 0, m_event = 0;
    int64_t m_first = 0, m_last = 0;

    Octets m_master, m_device; // the message being collected
    bool m_hasData = false;
    int64_t m_clock = 0;       // its first data record

    std::vector<uint8_t> m_eventMaster, m_eventDevice;
    bool m_eventSeen = false, m_lastEventDevice = false;
    std::string m_lastEventType;

    Isdu m_isdu;
    int m_lastIndex = -1, m_lastSubindex = 0; // of the last request
    OverviewIsdu m_overview;
};

} // namespace

// Rebuilds m_format from scratch on each call. Both RunDecode() and ReportRoutine() call it, so
// the report's speed class does not depend on a decode having run first.
void IOLinkDecoder::detect(_PLUGINCFG *cfg)
{
    // COM2 where the line gives no bit rate.
    m_format = UartFrameParams();
    m_format.bitRate = 38400;
    m_format.idleLevel = 1;
    m_characters.AutoDetect(cfg, &m_format, true);
    // IEC 61131-9 fixes the character: 8 data bits, even parity, one stop bit. The detection
    // takes the first error-free frame it tries, and with a single wrong parity among its edges
    // that is 9 data bits without parity, which would misread every character after it.
    m_format.dataBits = 8;
    m_format.parity = 2;
    m_format.stopBits = 1;
}

bool IOLinkDecoder::RunDecode(_PLUGINCFG *cfg)
{
    bool chosen = false;
    const Mode mode = ModeOf(cfg, &chosen);
    if (chosen)
        IOLink::SetReportWidths(ModeWidths(mode));
    detect(cfg);
    SampleCursor cursor;
    // The cursor lives on this stack frame, so it is taken away from m_characters again before the
    // function returns.
    m_characters.SetCursor(&cursor);
    const int decoded = m_characters.DecodeBytes(cfg, m_format);
    m_characters.SetCursor(nullptr);
    return decoded != 0;
}

void IOLinkDecoder::ReportRoutine(_PLUGINCFG *cfg)
{
    detect(cfg);
    BuildReport(cfg);
}

void IOLinkDecoder::BuildReport(_PLUGINCFG *cfg)
{
    // Tested before CloseReport(), so a run without a report leaves the existing one as it is.
    if (cfg->dwFlags & kCfgNoReport)
        return;
    CloseReport();
    ReportWriter w;
    // Lines for the records but the first and the last, and none for fewer.
    if (w.Open(cfg, std::max<int64_t>(0, Positions().Count() - 2), false))
        Interpreter(w, cfg, m_characters, m_format).Run();
    KeepReport(w.Finish());
}
