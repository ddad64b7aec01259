// The BT.656 report: a line per eight samples (two pixel pairs), the SAV text in front of a
// line's first samples and the EAV text behind its last; with "Save RAW Data" one file a line of
// active video in the data folder.
#include "plugins/dec_itu656/Itu656Labels.h"
#include "plugins/dec_itu656/Itu656Settings.h"
#include "plugins/dec_itu656/VoITU656.h"

#include "core/seams/ProgramClock.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/notice/PluginNotice.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/Utf8FileStream.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <QDateTime>
#include <QObject>

#include <cstdio>

namespace Itu656 {

namespace {

// The eight samples of a line take columns 1 to 8, between SAV and EAV, so the running sample
// count serves directly as column number.
enum Column { kColSav = 0, kColEav = 9, kColInformation = 10, kColumns = 11 };
// Limit for one line of video: samples past it still appear in the report but are not added to the
// raw file.
constexpr size_t kRawBytes = 65536;

} // namespace

void VoITU656::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

bool VoITU656::writeRawFile(const std::string &bytes, int number)
{
    // Without a folder from the host the name has no path in front and the file goes to the
    // working directory. The last byte is set to zero so that the text is terminated in any case.
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    folder[260] = 0;
    const QDateTime now = programClock().currentDateTime();
    char name[400];
    // The folder is put straight in front of the name with no separator added. The running number
    // keeps files apart that are written within the same millisecond.
    std::snprintf(name, sizeof name, "%sITU656_%s_%s_%d(%d).bin", folder,
                  now.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(),
                  now.toString(QStringLiteral("HHmmss")).toLatin1().constData(), now.time().msec(), number);
    FILE *f = Utf8FOpen(name, "wb+");
    if (!f)
        return false;
    // The write result is kept first so that the file is closed even after a short write. Closing
    // can fail too, when buffered bytes do not reach the disk, and then counts as a failure.
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && whole;
}

void VoITU656::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // Pairs 0 to 5 follow the order of the colour slots in the settings; pair 6 is a fixed colour
    // for the Information column.
    for (int p = 0; p < 6; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(ColourIndex(cfg, p)), CColorPicker::GetColor(ColourIndex(cfg, p)));
    w.SetColorPair(6, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    // Colour pair of each column: 0 SAV, 4 CB, 5 Y, 3 CR, 1 EAV. Pair 2, blanking, has no column.
    static const int kPairs[kColumns] = {0, 4, 5, 3, 5, 4, 5, 3, 5, 1, 6};
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnColor(c, kPairs[c]);

    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t n = codes.Count();
    ProgressGate progress = ProgressGate::Records(cfg, n, 750);
    const bool saveRaw = SaveRawData(cfg);
    int column = 0;
    bool lineFull = false, clockSet = false, rawFailed = false;
    std::string buffer;
    buffer.reserve(4096);
    int fileNumber = 0;
    // The value texts of every word, made once.
    std::vector<std::string> texts(size_t(1) << m_bits);
    for (size_t v = 0; v < texts.size(); ++v)
        texts[v] = WordText(cfg, uint32_t(v), 128);

    // The two bits below the top one give field and blanking, at either width. With 8 bits these
    // are bits 6 and 5: 0xC7 reads "Field 2, elsewhere." and 0xAB "Field 1, Field blanking." A
    // word with an XY error gets no such reading.
    auto referenceText = [&](uint32_t code) {
        const uint32_t value = code & ((1u << m_bits) - 1);
        std::string t = texts[value] + ": ";
        if (code & kXyError)
            return t + "Error";
        t += ((value >> (m_bits - 2)) & 1) ? "Field 2" : "Field 1";
        t += ((value >> (m_bits - 3)) & 1) ? ", Field blanking." : ", elsewhere.";
        return t;
    };

    for (int64_t i = 0; i < n; ++i) {
        if (!progress.Step(i))
            break;
        const uint32_t code = codes.Get(i);
        const uint32_t kind = code & 0xFF000000u;
        const uint32_t value = code & 0xFFF & ((1u << m_bits) - 1);
        const int64_t position = positions.Get(i);
        bool tail = false;
        if (kind == kY || kind == kCr || kind == kCb || kind == kPreamble) {
            // A full line of eight is held back, because an EAV that follows belongs on the same
            // line. Only the next CB shows that the video goes on, and it then starts a new line
            // with its own position.
            if (kind == kCb && lineFull && column == 0) {
                w.FlushLine();
                w.SetClock(position);
            }
            ++column;
            w.SetColumnText(column, texts[value].c_str());
            if (column == 8) {
                column = 0;
                // Preamble words have no EAV to wait for, so their line goes out at once.
                if (kind == kPreamble)
                    w.FlushLine();
                else
                    lineFull = true;
            }
            tail = true;
        } else if (kind == kSav) {
            w.SetClock(position);
            w.SetColumnText(kColSav, referenceText(code).c_str());
            lineFull = false;
        } else if (kind == kEav) {
            w.SetColumnText(kColEav, referenceText(code).c_str());
            // Runs only if no sample came before the first EAV, as the flag is never reset.
            if (!clockSet) {
                clockSet = true;
                w.SetClock(position);
            }
            // Ends the line even with fewer than eight samples; the column restarts so that the
            // next samples begin at column 1.
            w.FlushLine();
            column = 0;
            // The line's active words end here: they go to a file of their own.
            if (saveRaw && !rawFailed && !buffer.empty()) {
                if (writeRawFile(buffer, fileNumber))
                    ++fileNumber;
                else {
                    // Stops further attempts, so the notice appears once a report and not for
                    // every line.
                    rawFailed = true;
                    PluginNotice::Post(QObject::tr("ITU-R BT.656 (CCIR656)"),
                                       QObject::tr("The raw data file cannot be created in the data folder; "
                                                   "no further raw data files are written."));
                }
            }
            // Emptied whether or not a file was written, so that the next file does not begin with
            // this line's samples.
            buffer.clear();
        }
        if (tail) {
            if (!clockSet) {
                clockSet = true;
                w.SetClock(position);
            }
            if (buffer.size() < kRawBytes)
                buffer.push_back(char(value & 0xFF));
        }
    }
}

} // namespace Itu656
