// The recorded SDQ capture (one line at 1 MHz, probe "sdq"): its records in both framings against
// the expected files, and the reset-framed decode against sigrok's onewire_link and
// onewire_network on the same file: the same resets, presence pulses and bytes where that decoder
// reads its pulses (its bits count only after a reset), and every CRC verdict against crcmod's
// 'crc-8-maxim'.
#include "testing/python/RunPython.h"
#include "testing/recorded/RecordedRunner.h"
#include "testing/sigrok/SigrokCli.h"

#include <QStringList>

namespace {

// Reset, Presence and each byte as events; a first event counts them, so that a capture without
// any reset still compares.
std::vector<CrossComparison> onewireCrossCheck(const RecordedRun &run)
{
    CrossComparison c;
    c.what = "resets, presence pulses and bytes";
    int resets = 0, presences = 0;
    std::vector<CrossEvent> ours;
    QStringList transactions;
    QList<int> verdicts;
    for (const Record &r : run.records) {
        const uint32_t code = r.first;
        if (code == 0xD0000000) {
            ++resets;
            ours.push_back({"Reset", r.second});
            transactions << QString();
        } else if (code == 0xC0000000) {
            ++presences;
            ours.push_back({"Presence", r.second});
        } else if ((code >> 28) == 0xE && !transactions.isEmpty()) {
            ours.push_back({QString::asprintf("%02X", code & 0xFF), r.second});
            transactions.back() += QString::asprintf("%02x", code & 0xFF);
            if (((code >> 8) & 0xFF) + 1 == ((code >> 16) & 0xFF))
                verdicts << ((code & 0x02000000) ? -1 : (code & 0x01000000) ? 1 : 0);
        }
    }
    c.ours.push_back({QString("resets %1 presences %2").arg(resets).arg(presences), 0});
    c.ours.insert(c.ours.end(), ours.begin(), ours.end());

    const SigrokResult s = RunSigrokDecoder(QStringList{"-i", run.capturePath}, QString::fromStdString(run.row.sigrok),
                                            "onewire_link=reset:presence:bit");
    int theirResets = 0, theirPresences = 0, bit = 0, value = 0;
    bool open = false;
    std::vector<CrossEvent> theirs;
    for (const SigrokAnnotation &a : s.annotations) {
        if (a.text == "Reset") {
            ++theirResets;
            theirs.push_back({"Reset", a.start});
            open = true;
            bit = value = 0;
        } else if (a.text.startsWith("Slave presence detected")) {
            ++theirPresences;
            theirs.push_back({"Presence", a.start});
        } else if (open && a.text.startsWith("Bit: ")) {
            value |= a.text.mid(5).toInt() << bit;
            if (++bit == 8) {
                theirs.push_back({QString::asprintf("%02X", value), a.start});
                bit = value = 0;
            }
        }
    }
    if (s.ok)
        c.theirs.push_back({QString("resets %1 presences %2").arg(theirResets).arg(theirPresences), 0});
    c.theirs.insert(c.theirs.end(), theirs.begin(), theirs.end());

    // The CRC verdicts by crcmod where the data sheets put a CRC byte (SdqSigrokTest's rule).
    CrossComparison crc;
    crc.what = "CRC verdicts";
    for (int v : verdicts)
        crc.ours.push_back({QString::number(v), 0});
    if (!transactions.isEmpty()) {
        const jxtest::PythonRun p = jxtest::RunPython(
            QStringList{"-c",
                        "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-8-maxim')\n"
                        "for h in sys.argv[1:]:\n b=bytes.fromhex(h); n=len(b); first=None\n"
                        " if n==0: continue\n"
                        " if b[0] in (0x33,0x0f,0x55) and n==9: first=1\n"
                        " else:\n  m={0xcc:1,0x55:9}.get(b[0])\n"
                        "  if m is not None and n>m:\n"
                        "   if b[m] in (0xf0,0xaa,0xc3) and n==m+4: first=m\n"
                        "   if b[m] in (0x0f,0x55) and n==m+5: first=m\n"
                        " print(-1 if first is None else int(f(b[first:n-1])==b[n-1]))"} +
                transactions);
        for (const QString &line : QString::fromLatin1(p.out).split('\n', Qt::SkipEmptyParts))
            crc.theirs.push_back({line, 0});
    }
    std::vector<CrossComparison> out = {c};
    if (!crc.ours.empty())
        out.push_back(crc);
    return out;
}

const RecordedTable &sdqTable()
{
    static const RecordedTable table{
        "dec_sdq",
        JX_SOURCE_DIR "/plugins/dec_sdq/tests/recorded",
        {
            // Models 0 and 2 frame by resets (sigrok's 1-Wire decoders read the same line).
            RecordedRow{"sdq/iphone_se_example_data.sr", {{0, "sdq"}}, {}, "onewire_link:owr=sdq,onewire_network",
                        "iphone_se_example_data_reset_framed.txt"},
            // Model 1 frames its 10 µs bits between idle gaps; no sigrok decoder reads them.
            RecordedRow{"sdq/iphone_se_example_data.sr", {{0, "sdq"}}, {SettingsWord(0, 1u << 12)}, "",
                        "iphone_se_example_data_gap_framed.txt"},
            RecordedRow{"sdq/iphone_se_example_data.sr", {{0, "sdq"}}, {SettingsWord(0, 1u << 12 | 1u << 26)}, "",
                        "iphone_se_example_data_gap_framed_bits.txt"},
        },
        onewireCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Sdq, sdqTable());
