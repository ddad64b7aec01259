// The recorded S/PDIF captures as a table: each decodes to its expected records and, after
// sigrok's lock-in, to the preambles (to the sample), 24-bit audio words and parity bits of
// sigrok-cli's spdif decoder on the same recording. sigrok measures the line's pulses once, from
// the first changes it sees: a recording whose line starts up (the USB attach: idle, then a
// while at another pulse width) is handed to it from a sample after the start-up, and its
// positions are moved back by that offset.
#include "testing/recorded/RecordedRunner.h"
#include "testing/sigrok/SigrokCli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Where sigrok-cli is started on each recording (0: at its start).
int64_t sigrokStart(const std::string &capture)
{
    return capture.find("attach_usb") != std::string::npos ? 20900000 : 0;
}

RecordedRow spdifRow(const char *capture, const char *probe)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, probe}};
    // 24-bit words (aux and audio as one sample, as sigrok shows them), no playback.
    row.settings = {DecoderFlagsWord(0x0046, 0x01C7)};
    row.sigrok = std::string("spdif:data=") + probe;
    return row;
}

std::vector<CrossComparison> spdifCrossCheck(const RecordedRun &run)
{
    const std::vector<Record> &r = run.records;
    const int64_t offset = std::min<int64_t>(sigrokStart(run.row.capture), run.session.SampleCount());
    const int channel = run.session.Probe(QString::fromStdString(run.row.channels[0].probe));
    QTemporaryDir dir;
    const QString raw = dir.filePath("line.bin");
    {
        QFile f(raw);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(run.session.samples.mid(int(offset * run.session.unitSize)));
    }
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(raw, run.session.sampleRate, 8 * run.session.unitSize),
                                             QStringLiteral("spdif:data=%1").arg(channel), "");
    std::vector<CrossEvent> theirs, ours;
    CrossEvent pending;
    bool open = false;
    for (const SigrokAnnotation &a : sr.annotations) {
        if (a.text.startsWith("Preamble ")) {
            pending = {a.text.mid(9), a.start + offset};
            open = true;
        } else if (open && a.text.startsWith("Audio 0x")) {
            pending.text += " " + QString::number(a.text.mid(8).toUInt(nullptr, 16), 16);
        } else if (open && a.text.startsWith("P: ")) {
            pending.text += " P" + a.text.mid(3);
            theirs.push_back(pending);
            open = false;
        }
    }
    const char *letters[3] = {"B", "M", "W"};
    for (size_t i = 1; i + 9 <= r.size(); i += 9) {
        if ((r[i + 8].first & 0xFFFF) != 6 || (r[i].first >> 16) > 2)
            break;
        const uint32_t sample = (r[i + 4].first << 4) | (r[i + 2].first >> 16);
        ours.push_back({QString(letters[r[i].first >> 16]) + " " + QString::number(sample, 16) + " P" +
                            QString::number((r[i + 8].first >> 16) & 1),
                        r[i].second});
    }
    // Each side from the first subframe both decoded: sigrok locks in on its own pulses.
    auto from = [](std::vector<CrossEvent> &list, int64_t position) {
        size_t k = 0;
        while (k < list.size() && list[k].position < position - 1)
            ++k;
        list.erase(list.begin(), list.begin() + long(k));
    };
    if (!ours.empty() && !theirs.empty()) {
        const int64_t start = std::max(ours.front().position, theirs.front().position);
        from(ours, start);
        from(theirs, start);
    }
    return {{"preambles, audio words and parity bits", ours, theirs, 1}};
}

const RecordedTable &spdifTable()
{
    static const RecordedTable table{
        "dec_spdif",
        JX_SOURCE_DIR "/plugins/dec_spdif/tests/recorded",
        {
            spdifRow("spdif/pcm2707/pcm2707_100ksamples_24mhz.sr", "5"),
            spdifRow("spdif/pcm2707/pcm2707_attach_usb_24mhz.sr", "S/PDIF"),
        },
        spdifCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Spdif, spdifTable());
