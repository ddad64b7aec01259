// ZD5T_HW: the calibration records in memory: defaults, derived tables and the channel lookup.
#include "libs/scopehw/core/ZD5T_HW.h"

#include "libs/scopehw/core/cUSB3.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace scopehw {

namespace {
// Sums every byte from offset 40 to the end of the record. Changes confined to the first 40 bytes
// do not alter the sum, while an edit beyond them must be followed by another call before the
// record is stored.
void recomputeChecksum(CalibrationRecord &r)
{
    const auto *b = reinterpret_cast<const uint8_t *>(&r);
    int32_t sum = 0;
    for (size_t i = 40; i < sizeof r; ++i)
        sum += b[i];
    r.checksum = sum;
}

// isnormal turns away zero, subnormals, infinities and NaN, so a blank or corrupt entry fails
// here. Negative gains down to -10 pass.
bool normalGain(double g)
{
    return std::isnormal(g) && g >= -10 && g <= 10;
}
} // namespace

// Buckets are 2 degrees wide and start at 14 degrees: 25.0 gives d = 11 and bucket 5. The result
// is always 0 to 31, so callers index the 32-row tables without a further check.
int ZD5T_HW::TemperatureBucket(double t)
{
    // The negated comparison also sends NaN to bucket 0. The upper limit is tested before the
    // cast, so the conversion to int sees only values from 0 up to 64.
    const double d = t - 14;
    if (!(d >= 0))
        return 0;
    if (d >= 64)
        return 31;
    return static_cast<int>(d) >> 1;
}

// Fills the caller's whole record, whatever it held before, so it can follow a failed read. The
// gains depend on the current resolutionMode_, and the result is always true.
bool ZD5T_HW::DefaultCalibrationRecord(CalibrationRecord &r, bool computedOnly) const
{
    (void)computedOnly;   // no measured default record ships: the computed one serves
    std::memset(&r, 0, sizeof r);
    // The computed entries are the first 144: 3 blocks of 4 channels with 12 rows each. The 48
    // behind them get a byte pattern instead of usable values.
    std::memset(&r.entries[144], 0xFE, sizeof(CalibrationEntry) * 48);
    r.fineGainTemp = 32;
    // The record is packed: its members are reached by name and index, never by reference.
    for (int b = 0; b < 32; ++b) {
        r.drift1[b] = 1.0;
        r.drift2[b][0] = r.drift2[b][1] = 1.0;
        for (int g = 0; g < 4; ++g)
            r.drift4[b][g] = 1.0;
    }
    for (int block = 0; block < 3; ++block)
        for (int ch = 0; ch < 4; ++ch)
            for (int row = 0; row < 12; ++row) {
                CalibrationEntry &e = r.entries[block * 48 + ch * 12 + row];
                e.gain = block == 0 ? double(0.0445f) : double(0.0415f);
                const uint16_t att = AttenuatorOfRow(row);
                e.dacStep = att == 2 ? 25 : att == 1 ? 2.5 : 0.25;
                e.dacCentre = 8192;
            }
    r.revision = 2;
    r.timeStamp = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch());
    static const double kDivisor[5] = {1, 1.096, 1.11, 1.113, 1.08};
    for (int block = 0; block < 3; ++block)
        for (int ch = 0; ch < 4; ++ch) {
            CalibrationEntry *row = &r.entries[block * 48 + ch * 12];
            // Rows 10 and 11 take the DAC step of row 9, overriding what their own attenuator
            // setting gave in the loop above.
            row[10].dacStep = row[11].dacStep = row[9].dacStep;
            for (int k = 0; k < 12; ++k)
                if (resolutionMode_ >= 1 && resolutionMode_ <= 4)
                    row[k].gain /= kDivisor[resolutionMode_];
        }
    // Must come last, since the sum covers the entries filled above.
    recomputeChecksum(r);
    return true;
}

// Returns the code whose factor lies nearest to the ratio. Ratios beyond the factors of codes 63
// and 64 are clamped to those codes; otherwise the search covers all 128, and a tie keeps the
// lower code.
int ZD5T_HW::FineGainCode(double r) const
{
    if (r > fineGainFactor_[63])
        return 63;
    if (r < fineGainFactor_[64])
        return 64;
    int best = 0;
    for (int c = 1; c < 128; ++c)
        if (std::fabs(fineGainFactor_[c] - r) < std::fabs(fineGainFactor_[best] - r))
            best = c;
    return best;
}

// Turns one temperature row of eight values into eight gain codes that pull each value towards its
// group's level, packed one per byte. m is the number of groups: 1, 2 or 4. The group levels are
// appended to `levels`, so the caller passes an empty vector if it wants to index them by group. A
// bucket out of range returns 0 and appends nothing.
uint64_t ZD5T_HW::PackFineGainWord(const int16_t table[32][8], int m, int bucket, std::vector<double> &levels) const
{
    if (bucket < 0 || bucket >= 32)
        return 0;
    double s[8];
    // Table values are negative hundredths: -1000 becomes 10.0.
    for (int i = 0; i < 8; ++i)
        s[i] = -table[bucket][i] / 100.0;
    const int per = 8 / m;
    int codes[8];
    for (int g = 0; g < m; ++g) {
        const double *v = s + g * per;
        // The level is the midpoint of the extremes, not the mean. With m = 4, a pair of 10.0 and
        // 10.2 gives 10.1, hence ratios of 1.01 and about 0.990.
        const double level = (*std::max_element(v, v + per) + *std::min_element(v, v + per)) / 2;
        levels.push_back(level);
        for (int i = 0; i < per; ++i)
            // An empty bucket (level and value 0) is no drift: the ratio is 1, code 0.
            codes[g * per + i] = FineGainCode(v[i] != 0 ? level / v[i] : 1.0);
    }
    // Codes stay within 0 to 127, so each fits its byte. The 64-bit result lets the callers shift
    // by up to 48 without losing bits.
    auto word16 = [](int lo, int hi) { return uint64_t(uint16_t(lo | hi << 8)); };
    uint64_t w = 0;
    if (m == 1) {
        // The byte order differs with the group count. From the lowest byte up, one group is laid
        // out as codes 0, 2, 5, 7, 3, 1, 6, 4; two groups as 0, 2, 1, 3 within each 32-bit half;
        // four groups in plain order.
        w = word16(codes[0], codes[2]) | word16(codes[5], codes[7]) << 16 | word16(codes[3], codes[1]) << 32
            | word16(codes[6], codes[4]) << 48;
    } else if (m == 2) {
        for (int g = 0; g < 2; ++g) {
            const int *c = codes + 4 * g;
            w |= word16(c[0], c[2]) << (32 * g) | word16(c[1], c[3]) << (32 * g + 16);
        }
    } else {
        for (int g = 0; g < 4; ++g)
            w |= word16(codes[2 * g], codes[2 * g + 1]) << (16 * g);
    }
    return w;
}

// Rebuilds the packed words and drift factors for one, two and four groups from the measured gain
// tables. Gaps are filled in a scratch copy only, so the record's own gain tables keep just what
// was measured.
void ZD5T_HW::DeriveCalibrationTables(CalibrationRecord &r) const
{
    for (int m : {1, 2, 4}) {
        int16_t scratch[32][8];
        const size_t at = m == 1 ? offsetof(CalibrationRecord, gain1) : m == 2 ? offsetof(CalibrationRecord, gain2)
                                                                     : offsetof(CalibrationRecord, gain4);
        std::memcpy(scratch, reinterpret_cast<const uint8_t *>(&r) + at, sizeof scratch);
        bool filled[32];
        for (int b = 0; b < 32; ++b)
            filled[b] = std::any_of(scratch[b], scratch[b] + 8, [](int16_t v) { return v != 0; });
        // Only rows measured at the start may spread. Without this snapshot, a row filled during a
        // pass would be copied onward in the same pass and could displace a nearer measurement.
        bool was[32];
        std::copy(filled, filled + 32, was);
        // Distance grows from 1, so each empty row takes its nearest measured one, and the lower
        // bucket wins a tie. With rows 4 and 8 measured, row 6 copies row 4 and row 7 copies row
        // 8.
        for (int d = 1; d < 32; ++d)
            for (int b = 0; b < 32; ++b) {
                if (!was[b])
                    continue;
                for (int t : {b - d, b + d})
                    if (t >= 0 && t < 32 && !filled[t]) {
                        std::memcpy(scratch[t], scratch[b], sizeof scratch[b]);
                        filled[t] = true;
                    }
            }
        std::vector<double> reference;
        // fineGainTemp is in sixteenths of a degree. The levels in its bucket are the reference,
        // so drift there is 1; the default of 32 means 2 degrees and selects bucket 0.
        PackFineGainWord(scratch, m, TemperatureBucket(r.fineGainTemp / 16.0), reference);
        for (int j = 0; j < 32; ++j) {
            std::vector<double> levels;
            const uint64_t word = PackFineGainWord(scratch, m, j, levels);
            if (m == 1)
                r.word1[j] = word;
            else if (m == 2)
                r.word2[j] = word;
            else
                r.word4[j] = word;
            for (int g = 0; g < m; ++g) {
                // No measured level (the computed defaults): no drift.
                const double q = reference[size_t(g)] != 0 ? levels[size_t(g)] / reference[size_t(g)] : 1.0;
                if (m == 1)
                    r.drift1[j] = q;
                else if (m == 2)
                    r.drift2[j][g] = q;
                else
                    r.drift4[j][g] = q;
            }
        }
    }
}

// Picks the calibration entry for the channel's present setting and corrects its gain for drift
// and board temperature. An early false leaves the outputs untouched, whereas an abnormal stored
// gain returns false after they are written.
bool ZD5T_HW::LookupChannelCalibration(int c, const RegisterImage &img, double &gain, int32_t &centre, double &step,
                                       double &residual, double &spare) const
{
    if (c < 0 || c > 3)
        return false;
    const int row = VoltDivRowOf(img.frontEnd(c));
    if (row < 0)
        return false;
    const uint32_t M = img.channelMask();
    const int enabled = __builtin_popcount(M);
    int block, group = 0;
    // Decimation, control bit 26 or three or more channels select block 2 even when fewer channels
    // are on.
    if (img.u32(reg::Decimation) != 0 || img.bit(reg::Control, 26) || enabled >= 3) {
        block = 2;
    } else if (enabled == 2) {
        block = 1;
        // The group is 1 when a lower-numbered channel is also on: with mask 0b1010, channel 1
        // uses group 0 and channel 3 group 1.
        group = (M & ((1u << c) - 1u)) != 0 ? 1 : 0;
    } else {
        block = 0;
    }
    const int a = img.resolutionCode();
    const CalibrationRecord &rec = cal_[a == 0 ? 0 : a == 1 ? 1 : 2];
    const int bucket = TemperatureBucket(boardTemp_);
    const CalibrationEntry &e = EntryOf(rec, block, c, row);
    const double q = block == 0 ? rec.drift1[bucket] : block == 1 ? rec.drift2[bucket][group] : rec.drift4[bucket][c];
    double g = q != 0 ? e.gain / q : e.gain;
    const double T = boardTemp_;
    // Outside 0 to 100 degrees no temperature correction is made. Entries without a previousTemp
    // use a fixed slope around 49 degrees: at 39 the factor is 1.01. latestTemp is in hundredths
    // of a degree.
    if (T > 0 && T < 100)
        g = e.previousTemp != 0 ? g * ((e.latestTemp / 100.0 - T) * e.tempCoefficient + 1) : g * ((49 - T) * 0.001 + 1);
    gain = g;
    centre = e.dacCentre;
    step = e.dacStep;
    residual = e.residual;
    spare = 0;
    return std::isnormal(e.gain);
}

QString ZD5T_HW::serialText() const
{
    QString serial;
    if (usb_)
        usb_->GetSerialNumber(device_, serial);
    return serial;
}

// Reads or replaces one byte range of the cache file, which holds three slots of kSlotBytes.
// Reading fails if the file is too short for the range; writing creates or extends it.
bool ZD5T_HW::AccessCalibrationCache(const QString &folder, int slotOffset, uint8_t *buffer, int length,
                                     const QString &serial, bool read)
{
    constexpr int kFileBytes = 3 * kSlotBytes;
    if (slotOffset < 0 || length < 0 || slotOffset + length > kFileBytes || !buffer)
        return false;
    // The folder text ends with its separator; nothing is added.
    const QString path = folder + QStringLiteral("CabFile") + serial + QStringLiteral(".bin");
    QFile f(path);
    if (read) {
        if (!f.open(QIODevice::ReadOnly) || f.size() < slotOffset + length || !f.seek(slotOffset))
            return false;
        return f.read(reinterpret_cast<char *>(buffer), length) == length;
    }
    QByteArray whole;
    if (f.open(QIODevice::ReadOnly))
        whole = f.read(kFileBytes);
    f.close();
    // A missing or short file is padded with zeros. A zero slot has length 0, which
    // ReadCalibrationRecord rejects.
    whole.append(QByteArray(kFileBytes - whole.size(), '\0'));
    std::memcpy(whole.data() + slotOffset, buffer, static_cast<size_t>(length));
    // The other slots survive a failed write whole.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(whole) == kFileBytes && out.commit();
}

// With a valid index the destination is always overwritten: with the stored record if it proves
// good, otherwise with defaults. False therefore means defaults were loaded, not that nothing
// changed, and source 2 always returns false.
bool ZD5T_HW::ReadCalibrationRecord(int source, CalibrationRecord *record, int index)
{
    if (index < 0 || index > 2)
        return false;
    CalibrationRecord &dest = record ? *record : cal_[index];
    // Transfer results are not checked here. The slot starts as zeros, and the length, inflation,
    // revision and checksum tests below decide whether its content counts.
    std::vector<uint8_t> slot(kSlotBytes, 0);
    if (source == 0)
        AccessCalibrationCache(workFolder_, index * kSlotBytes, slot.data(), kSlotBytes, serialText(), true);
    else if (source == 1 && usb_)
        usb_->ReadEepromBlock(device_, 4096 + static_cast<uint32_t>(index) * kSlotBytes, slot.data(), kSlotBytes, true);
    std::unique_ptr<CalibrationRecord> scratch(new CalibrationRecord);
    std::memset(scratch.get(), 0, sizeof *scratch);
    int32_t L;
    std::memcpy(&L, slot.data(), 4);
    bool ok = false;
    // A slot is a 4-byte length followed by the zlib stream, so at most 6140 of its 6144 bytes are
    // compressed data.
    if (source != 2 && L >= 1 && L <= kMaxCompressed) {
        uLongf inflated = sizeof *scratch;
        ok = uncompress(reinterpret_cast<Bytef *>(scratch.get()), &inflated, slot.data() + 4, static_cast<uLong>(L)) == Z_OK
             && inflated != 0 && scratch->revision >= 2 && scratch->revision <= 10;
        if (ok) {
            // The stated sum is saved first because recomputeChecksum overwrites it.
            const int32_t stated = scratch->checksum;
            recomputeChecksum(*scratch);
            ok = stated == scratch->checksum;
        }
    }
    if (!ok)
        DefaultCalibrationRecord(*scratch, false);
    DeriveCalibrationTables(*scratch);
    dest = *scratch;
    return ok;
}

// Works on a copy, so the caller's record keeps its own revision, time stamp and checksum.
// Destination 1 reports success once the record has compressed, without writing.
bool ZD5T_HW::StoreCalibrationRecord(int destination, const CalibrationRecord *record, int index, int32_t revision)
{
    if ((destination != 0 && destination != 1) || index < 0 || index > 2)
        return false;
    std::unique_ptr<CalibrationRecord> copy(new CalibrationRecord(record ? *record : cal_[index]));
    std::memset(copy->ident, 0, sizeof copy->ident);
    std::memcpy(copy->ident, "ZD5T H/W Calibration", 20);
    copy->revision = revision;
    copy->timeStamp = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch());
    recomputeChecksum(*copy);
    std::vector<uint8_t> slot(kSlotBytes, 0);
    // On entry L is the room available; on return it is the compressed length.
    uLongf L = kMaxCompressed;
    // A record that does not compress into its slot is not stored, and says so.
    if (compress(slot.data() + 4, &L, reinterpret_cast<const Bytef *>(copy.get()), sizeof *copy) != Z_OK)
        return false;
    const int32_t length = static_cast<int32_t>(L);
    std::memcpy(slot.data(), &length, 4);
    if (destination == 1)
        return true;   // the EEPROM keeps the factory data
    return AccessCalibrationCache(workFolder_, index * kSlotBytes, slot.data(), kSlotBytes, serialText(), false);
}

// Stops at the first unreadable record, which then holds defaults, while earlier ones stay
// reloaded. A failed cache write does not fail the reload, as the record is already in memory.
bool ZD5T_HW::ReloadFactoryCalibration()
{
    for (int k = 0; k < 3; ++k) {
        if (!ReadCalibrationRecord(1, nullptr, k))
            return false;
        StoreCalibrationRecord(0, nullptr, k, cal_[k].revision);
    }
    return true;
}

void ZD5T_HW::BringUpCalibration()
{
    // The instrument's revision decides whether the cached copies are current.
    std::unique_ptr<CalibrationRecord> factory(new CalibrationRecord);
    // If the instrument's record cannot be read, R is the default's revision, 2.
    ReadCalibrationRecord(1, factory.get(), 0);
    const int32_t R = factory->revision;
    for (int k = 0; k < 3; ++k) {
        // A cached copy is kept only if it is valid and at least as new as R. Otherwise the
        // instrument's record replaces it and is cached under R, so the next start accepts it.
        if (ReadCalibrationRecord(0, nullptr, k) && cal_[k].revision >= R)
            continue;
        if (!ReadCalibrationRecord(1, nullptr, k))
            break;
        StoreCalibrationRecord(0, nullptr, k, R);
    }
    for (const CalibrationRecord &r : cal_)
        for (int block = 0; block < 3; ++block)
            for (int ch = 0; ch < 4; ++ch)
                for (int row = 0; row < 12; ++row)
                    if (!normalGain(EntryOf(r, block, ch, row).gain))
                        calibrationState_ = 4135;
    // The shared correction tables of record 0 serve all three records.
    const size_t at = offsetof(CalibrationRecord, gain4);
    // Copies gain4 and every member behind it, and has to follow the loading, which replaces whole
    // records. The checksums are not renewed here; StoreCalibrationRecord computes its own.
    for (int k = 1; k < 3; ++k)
        std::memcpy(reinterpret_cast<uint8_t *>(&cal_[k]) + at, reinterpret_cast<const uint8_t *>(&cal_[0]) + at,
                    sizeof(CalibrationRecord) - at);
}

} // namespace scopehw
