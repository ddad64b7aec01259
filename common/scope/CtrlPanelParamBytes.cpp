// The settings record as tag-length-value records: an int32 tag and an int32 length
// (big-endian, the plain data stream's framing), then the payload. Fixed fields and arrays
// are their little-endian memory images, lists their elements back to back, and the digital
// rows, labels and analysis items one record per element.
#include "common/scope/CtrlPanelParam.h"
#include "common/stream/jXDataStream.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

// A kind selects one branch in Save and one in Take, so a new kind needs a case in both switches.
// For Names, Lines and the three item kinds the same tag is repeated, once per element.
enum class Kind {
    Fixed,        // exact length
    Array,        // up to the field's size; the rest is zeroed
    DeviceList,   // a list of the device tables (QList<int64_t>); not loaded
    Resolutions,  // listResolution; not loaded
    TrigTypes,    // listTrigType, count x 4
    Buses,        // listBus, count x 1,336
    DigitalLevels,// the two thresholds of tag 1053
    Names,        // 256 records of 64 bytes
    Lines,        // one 69-byte record per digital row
    MeasItems,
    MathItems,
    FftItems,
    Version,      // saved as `constant`, loaded into the field
    ModePair,     // tag 1022 of older files: mode flags, then validation mode; never saved
};

// data points into the record that was given to Layout, so an entry must not outlive that record.
// Take consults load for Fixed and Version entries; the device lists are skipped by their kind
// instead.
struct Entry
{
    int32_t tag;
    Kind kind;
    void *data = nullptr;
    int size = 0;
    bool load = true;       // device tables stay those of the running program
    int32_t constant = 0;
};

// The payload length comes from the field's type: 4 bytes for an int32_t, 8 for an int64_t.
// Changing a field's type therefore changes the bytes, and Load refuses records with the former
// length.
template <typename T>
Entry F(int32_t tag, T &field, bool load = true)
{
    return {tag, Kind::Fixed, &field, int(sizeof field), load};
}

// bytes may be smaller than the array. iPanelMask has 258 entries, but 256 x 4 = 1,024 bytes are
// saved, and a load leaves the last two entries as they were.
template <typename T>
Entry A(int32_t tag, T &array, int bytes = int(sizeof(T)))
{
    return {tag, Kind::Array, &array, bytes};
}

Entry K(int32_t tag, Kind kind, void *data = nullptr)
{
    return {tag, kind, data};
}

// Every record in the order Save writes it; Load finds its entry by tag.
std::vector<Entry> Layout(CtrlPanelParam &p)
{
    constexpr int N = CtrlPanelParam::kChannels;
    // Reordering the entries changes the saved bytes but not what Load accepts. The version fields
    // may come before or after the items, because items are decoded in Settle, once all records
    // have been read.
    return {
        F(1001, p.iChannelCount), F(1002, p.iGroupCount), F(1059, p.i64MemorySize),
        K(1003, Kind::Resolutions, &p.listResolution),
        K(1004, Kind::DeviceList, &p.listTimeDiv), K(1005, Kind::DeviceList, &p.listRecordLength),
        K(1006, Kind::DeviceList, &p.listVoltDiv), K(1007, Kind::DeviceList, &p.listOffsetMax),
        K(1008, Kind::DeviceList, &p.listOffsetMin), K(1009, Kind::DeviceList, &p.listOffsetStep),
        K(1010, Kind::DeviceList, &p.listSampleRate), K(1011, Kind::DeviceList, &p.listSampleRateEx),
        F(1012, p.i64MaxRateEx, false), F(1013, p.i64HorzPosMin), F(1014, p.i64HorzPosMax),
        F(1015, p.iDisplayLayout), F(1016, p.iPanelCount), F(1017, p.iParam1017), F(1018, p.iCurChannel),
        F(1078, p.iZoomView), F(1019, p.iHorzMode), F(1020, p.iParam1020), F(1021, p.iRunState),
        F(1076, p.uModeFlags), F(1077, p.iValidationMode),
        F(1023, p.i64SampleRate), F(1024, p.i64TimeDiv), F(1025, p.i64RecordLength), F(1026, p.i64HorzPos),
        F(1027, p.bProtocolTrig), F(1028, p.iTrigType), K(1029, Kind::TrigTypes),
        F(1031, p.iTrigMode), F(1032, p.i64TrigHoldoff), F(1033, p.iTrigCoupling),
        F(1073, p.iAcqMode), F(1074, p.iAvgCount), F(1075, p.iHiResBits), F(1034, p.iAdcBits),
        K(1062, Kind::Names),
        A(1035, p.i64VoltDiv), A(1036, p.dbPosition), A(1037, p.i64ChannelWord), A(1038, p.iProbeType),
        A(1039, p.dbProbeFactor), A(1040, p.iPanelMask, int(N * sizeof(int32_t))),
        A(1041, p.wCursorFlags), A(1060, p.bCursorByteA), A(1061, p.bCursorByteB),
        A(1042, p.fHBar1), A(1043, p.fHBar2), A(1044, p.i64VBar1), A(1045, p.i64VBar2),
        F(1079, p.bCursorVersion), A(1080, p.cCursorSource),
        F(1046, p.iPersistLevel), A(1047, p.bPersistReserved), F(1048, p.i64EffectiveRate),
        F(1049, p.bDigitalPanel), F(1050, p.bDigitalOn), F(1063, p.bDigitalMode),
        F(1051, p.dbDigitalHeight), F(1052, p.dbDigitalPos), K(1053, Kind::DigitalLevels), K(1054, Kind::Lines),
        F(1055, p.bBusPanel), F(1056, p.dbBusHeight), F(1057, p.dbBusPos), K(1058, Kind::Buses),
        F(1064, p.bMeasStatistics), F(1065, p.i64MeasParam1), F(1066, p.i64MeasParam2),
        {1072, Kind::Version, &p.uMeasItemVersion, 4, true, int32_t(kMeasItemVersion)},
        {1070, Kind::Version, &p.uMathItemVersion, 4, true, 0},
        {1071, Kind::Version, &p.uFftItemVersion, 4, true, 0},
        K(1067, Kind::MeasItems), K(1068, Kind::MathItems), K(1069, Kind::FftItems),
        K(1022, Kind::ModePair),
    };
}

// Copies raw memory images, so T must be trivially copyable and its layout is part of the saved
// format. An empty list gives an empty payload.
template <typename T>
QByteArray Elements(const QList<T> &list)
{
    QByteArray bytes(int(list.size() * sizeof(T)), '\0');
    for (int i = 0; i < list.size(); ++i)
        std::memcpy(bytes.data() + i * sizeof(T), &list[i], sizeof(T));
    return bytes;
}

// Bytes left over after the last whole element are dropped; Take refuses such lengths beforehand.
template <typename T>
QList<T> FromElements(const char *p, int n)
{
    QList<T> list;
    for (int at = 0; at + int(sizeof(T)) <= n; at += int(sizeof(T))) {
        T value;
        // Copied rather than read through a cast pointer, because a payload can start at any byte
        // offset and need not be aligned for T.
        std::memcpy(&value, p + at, sizeof(T));
        list.append(value);
    }
    return list;
}

// Appends records to the caller's byte array, which must outlive the writer.
class Writer
{
public:
    explicit Writer(QByteArray &out) : s(&out, QIODevice::WriteOnly) {}
    void record(int32_t tag, const void *data, int size)
    {
        // The two integers go through the stream, which gives them its byte order. The payload is
        // written raw, so no second length prefix appears and its bytes stay as they are in
        // memory.
        s << qint32(tag) << qint32(size);
        s.writeRawData(static_cast<const char *>(data), size);
    }
    void record(int32_t tag, const QByteArray &payload) { record(tag, payload.constData(), payload.size()); }

private:
    jXDataStream s;
};

// A label as Load keeps it: UTF-8 of at most 63 bytes, cut on a character boundary.
void StoreName(char (&slot)[CtrlPanelParam::kNameSize], const QByteArray &payload)
{
    // The payload need not contain a NUL: the scan stops at the payload's end, and at most 64
    // bytes are used.
    const int n = qMin(int(qstrnlen(payload.constData(), uint(payload.size()))), CtrlPanelParam::kNameSize);
    // The round trip through QString replaces malformed sequences, which can change the length, so
    // the cut below is measured on the new bytes.
    QByteArray utf8 = QString::fromUtf8(payload.constData(), n).toUtf8();
    int keep = qMin(utf8.size(), CtrlPanelParam::kNameSize - 1);
    // A continuation byte at the cut means a character would be split. With a two-byte character
    // at offsets 62 and 63, keep goes from 63 to 62 and the whole character is dropped.
    while (keep > 0 && keep < utf8.size() && (uchar(utf8[keep]) & 0xC0) == 0x80)
        --keep;
    std::memset(slot, 0, sizeof slot);
    std::memcpy(slot, utf8.constData(), size_t(keep));
}

// Payloads of the repeated tags in file order. They wait here until Settle because the measurement
// items need uMeasItemVersion, whose record may come later.
struct Collected
{
    QList<QByteArray> lines, names, meas, math, fft;
};

// Unknown is kept apart from Rejected because Load may step over an unknown tag but stops at a
// refused one.
enum class Taken { Accepted, Rejected, Unknown };

// Writes most values straight into p with no rollback, so fields taken before a refusal stay
// changed. The caller guarantees that data holds n bytes.
Taken Take(CtrlPanelParam &p, const Entry *e, const char *data, int n, Collected &c)
{
    if (!e)
        return Taken::Unknown;
    switch (e->kind) {
    case Kind::Fixed:
    case Kind::Version:
        // A field that is not loaded still counts as accepted, whatever its length.
        if (!e->load)
            return Taken::Accepted;
        if (n != e->size)
            return Taken::Rejected;
        std::memcpy(e->data, data, size_t(n));
        return Taken::Accepted;
    case Kind::Array:
        // A shorter payload is valid. If tag 1035 brings 1,024 bytes, that is 128 values, and the
        // memset below leaves channels 128 to 255 at 0 instead of their previous scale.
        if (n > e->size)
            return Taken::Rejected;
        std::memset(e->data, 0, size_t(e->size));
        std::memcpy(e->data, data, size_t(n));
        return Taken::Accepted;
    case Kind::DeviceList:
    case Kind::Resolutions:
        // Skipped without a look at the payload, yet accepted, so such a record alone makes Load
        // answer true.
        return Taken::Accepted;
    case Kind::TrigTypes:
        if (n % 4)
            return Taken::Rejected;
        p.listTrigType = FromElements<int32_t>(data, n);
        return Taken::Accepted;
    case Kind::Buses:
        if (n % int(sizeof(_BUS_DECODE_CFG)))
            return Taken::Rejected;
        p.listBus = FromElements<_BUS_DECODE_CFG>(data, n);
        return Taken::Accepted;
    case Kind::DigitalLevels: {
        if (n > 16)
            return Taken::Rejected;
        // Starts at zero so that an 8-byte payload sets the first threshold and gives 0 for the
        // second.
        int64_t levels[2] = {};
        std::memcpy(levels, data, size_t(n));
        p.i64DigitalLevel1 = levels[0];
        p.i64DigitalLevel2 = levels[1];
        return Taken::Accepted;
    }
    case Kind::ModePair:
        if (n != 8)
            return Taken::Rejected;
        std::memcpy(&p.uModeFlags, data, 4);
        std::memcpy(&p.iValidationMode, data + 4, 4);
        return Taken::Accepted;
    case Kind::Names:
        // Labels past the 256th have no slot.
        if (c.names.size() < CtrlPanelParam::kChannels)
            c.names.append(QByteArray(data, n));
        return Taken::Accepted;
    case Kind::Lines:
        c.lines.append(QByteArray(data, n));
        return Taken::Accepted;
    case Kind::MeasItems:
        c.meas.append(QByteArray(data, n));
        return Taken::Accepted;
    case Kind::MathItems:
        c.math.append(QByteArray(data, n));
        return Taken::Accepted;
    case Kind::FftItems:
        c.fft.append(QByteArray(data, n));
        return Taken::Accepted;
    }
    return Taken::Unknown;
}

// What every load settles, whatever ended the records.
void Settle(CtrlPanelParam &p, const Collected &c)
{
    // The list is emptied even when no record came, so rows from before the load do not survive.
    p.listDigitalLine.clear();
    for (const QByteArray &record : c.lines) {
        LA_CH_SETTING line{};
        line.width = 1;
        // A short record fills the front of the row and leaves the rest at the defaults above;
        // bytes beyond the structure are ignored.
        std::memcpy(&line, record.constData(), size_t(qMin(record.size(), int(sizeof line))));
        p.listDigitalLine.append(line);
    }
    p.listMeasItem.clear();
    p.listMeasState.clear();
    for (const QByteArray &record : c.meas) {
        MeasItem item;
        LoadMeasItem(record, p.uMeasItemVersion, item);
        p.listMeasItem.append(item);
        // listMeasState runs parallel to listMeasItem, so both must grow together.
        p.listMeasState.append(1);
    }
    p.listMathItem.clear();
    for (const QByteArray &record : c.math) {
        MathItem item;
        LoadMathItem(record, item);
        p.listMathItem.append(item);
    }
    // One math item is kept at all times after a load; SetMathVoltDiv works on entry 0.
    if (p.listMathItem.isEmpty())
        p.listMathItem.append(MathItem());
    p.listFftItem.clear();
    for (const QByteArray &record : c.fft) {
        CtrlPanelSubItem item;
        LoadFftItem(record, item);
        p.listFftItem.append(item);
    }
    if (p.listFftItem.isEmpty())
        p.listFftItem.append(CtrlPanelSubItem());
    std::memset(p.szChannelName, 0, sizeof p.szChannelName);
    // Take stops collecting at 256 labels, which keeps i inside szChannelName.
    for (int i = 0; i < c.names.size(); ++i)
        StoreName(p.szChannelName[i], c.names[i]);
    // Files from before the cursor block: one cursor set, following the current channel.
    if (p.bCursorVersion == 0xFF) {
        p.bCursorVersion = 0;
        for (int g = 0; g < CtrlPanelParam::kPanels; ++g) {
            p.cCursorSource[g] = -1;
            // Panel 0 keeps the cursor values the records brought; the other three get defaults,
            // with time bars at -50 µs and +50 µs.
            if (g == 0)
                continue;
            p.wCursorFlags[g] = 0;
            p.bCursorByteA[g] = 0;
            p.bCursorByteB[g] = 0;
            p.fHBar1[g] = -0.5f;
            p.fHBar2[g] = 0.5f;
            p.i64VBar1[g] = -50000000;
            p.i64VBar2[g] = 50000000;
        }
    }
    // Runs last because the rate tables are not loaded and must be rebuilt to match the settings
    // just taken.
    p.UpdateRateTables();
}

} // namespace

QByteArray CtrlPanelParam::Save(const CtrlPanelParam &param)
{
    CtrlPanelParam &p = const_cast<CtrlPanelParam &>(param); // the layout only reads here
    QByteArray out;
    Writer w(out);
    for (const Entry &e : Layout(p)) {
        switch (e.kind) {
        case Kind::Fixed:
        case Kind::Array:
            w.record(e.tag, e.data, e.size);
            break;
        case Kind::Version:
            // Writes the constant of the layout, not the field, which may still hold the version
            // of a loaded file.
            w.record(e.tag, &e.constant, 4);
            break;
        case Kind::DeviceList:
            w.record(e.tag, Elements(*static_cast<const QList<int64_t> *>(e.data)));
            break;
        case Kind::Resolutions:
            w.record(e.tag, Elements(p.listResolution));
            break;
        case Kind::TrigTypes:
            w.record(e.tag, Elements(p.listTrigType));
            break;
        case Kind::Buses:
            w.record(e.tag, Elements(p.listBus));
            break;
        case Kind::DigitalLevels: {
            const int64_t levels[2] = {p.i64DigitalLevel1, p.i64DigitalLevel2};
            w.record(e.tag, levels, int(sizeof levels));
            break;
        }
        case Kind::Names:
            // Each label takes its full 64 bytes, NULs included, so the labels need 256 x 72 =
            // 18,432 bytes with their headers.
            for (const char(&name)[kNameSize] : p.szChannelName)
                w.record(e.tag, name, kNameSize);
            break;
        case Kind::Lines:
            for (const LA_CH_SETTING &line : p.listDigitalLine)
                w.record(e.tag, &line, int(sizeof line));
            break;
        case Kind::MeasItems:
            for (const MeasItem &item : p.listMeasItem)
                w.record(e.tag, SaveMeasItem(item));
            break;
        case Kind::MathItems:
            for (const MathItem &item : p.listMathItem)
                w.record(e.tag, SaveMathItem(item));
            break;
        case Kind::FftItems:
            for (const CtrlPanelSubItem &item : p.listFftItem)
                w.record(e.tag, SaveFftItem(item));
            break;
        // The two values go out under tags 1076 and 1077 instead.
        case Kind::ModePair:
            break;
        }
    }
    return out;
}

bool CtrlPanelParam::Load(CtrlPanelParam &p, const QByteArray &bytes)
{
    // The entries point into p, so Take fills the caller's record directly.
    const std::vector<Entry> layout = Layout(p);
    auto entryOf = [&layout](int32_t tag) -> const Entry * {
        for (const Entry &e : layout) {
            if (e.tag == tag)
                return &e;
        }
        return nullptr;
    };
    // A marker that a record with tag 1079 overwrites; if it is still there in Settle, the cursor
    // defaults apply.
    p.bCursorVersion = 0xFF;
    Collected collected;
    bool result = false;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    qint64 at = 0;
    while (at < size) {
        // A header or payload that the bytes cannot hold is refused: nothing is read past them.
        if (size - at < 8) {
            result = false;
            break;
        }
        const int32_t tag = qFromBigEndian<qint32>(data + at);
        const int32_t length = qFromBigEndian<qint32>(data + at + 4);
        at += 8;
        // A tag outside the range ends the walk without a refusal, so result keeps its value and
        // the bytes that follow are ignored.
        if (tag < 1000 || tag > 1081)
            break;
        // Compared with what is left instead of adding length to at; a negative length must go
        // first, as it would move at backwards.
        if (length < 0 || length > size - at) {
            result = false;
            break;
        }
        const Taken taken = Take(p, entryOf(tag), data + at, length, collected);
        at += length;
        if (taken == Taken::Rejected) {
            result = false;
            break;
        }
        // An unlisted tag in range, such as 1030, is skipped once a record has been accepted. As
        // the first record it ends the load with false.
        if (taken == Taken::Unknown) {
            if (!result)
                break;
            continue;
        }
        result = true;
    }
    // Also runs after a refusal, so the lists and rate tables are consistent even when false is
    // returned.
    Settle(p, collected);
    return result;
}
