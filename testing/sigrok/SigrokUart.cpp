/*
 * Gets reference characters for UART tests by writing the samples to a temporary file, running the
 * sigrok uart decoder over it and pairing each data value with its parity verdict.
 * UartCharactersDiffer then compares such a list with another decoder's and describes the first
 * mismatch.
 */
#include "testing/sigrok/SigrokUart.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <sstream>

SigrokUartRun SigrokUartCharacters(const std::vector<uint8_t> &raw, uint64_t sampleRate, int channel, double baud,
                                   const QString &parity, bool invert)
{
    SigrokUartRun run;
    QTemporaryDir dir;
    const QString path = dir.filePath("uart.bin");
    QFile f(path);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) ||
        f.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size())) != qint64(raw.size())) {
        run.error = "cannot write the samples";
        return run;
    }
    // Closing flushes the buffered samples before sigrok-cli opens the file by its path.
    f.close();
    // The decoder gets the baud rate without its fraction, 10416.7 as 10416, while the bit length
    // below uses the full value.
    QString options = QString("uart:rx=%1:baudrate=%2:parity=%3").arg(channel).arg(qint64(baud)).arg(parity);
    if (invert)
        options += ":invert_rx=yes";
    const SigrokResult r =
        RunSigrokDecoder(SigrokRawInput(path, sampleRate), options, "uart=rx-data:rx-parity-ok:rx-parity-err");
    run.ok = r.ok;
    run.error = r.error;
    // Samples per bit. The data annotation begins after the start bit, so a bit is taken off: at 1
    // MHz and 10000 baud a bit is 100 samples, and data at 600 gives a start of 500.
    const double bit = double(sampleRate) / baud;
    // The data value, then its parity bit's verdict ("Parity bit" or "Parity error").
    for (const SigrokAnnotation &a : r.annotations) {
        bool isHex = false;
        const uint32_t v = a.text.toUInt(&isHex, 16);
        // Three hex digits are enough for nine data bits ("1FF"). An error text marks the
        // character pushed last, which relies on the annotations being sorted by start.
        if (isHex && a.text.size() <= 3)
            run.characters.push_back({v, false, int64_t(std::llround(double(a.start) - bit))});
        else if (a.text.contains("error", Qt::CaseInsensitive) && !run.characters.empty())
            run.characters.back().parityError = true;
    }
    return run;
}

std::string UartCharactersDiffer(const std::vector<UartCharacter> &ours, const std::vector<UartCharacter> &theirs,
                                 int64_t slack)
{
    std::ostringstream out;
    if (ours.size() != theirs.size()) {
        out << ours.size() << " characters against " << theirs.size();
        return out.str();
    }
    for (size_t i = 0; i < ours.size(); ++i) {
        const UartCharacter &a = ours[i], &b = theirs[i];
        if (a.value != b.value || a.parityError != b.parityError || std::llabs(a.start - b.start) > slack) {
            out << "character " << i << ": " << std::hex << a.value << (a.parityError ? " (parity error)" : "") << " at "
                << std::dec << a.start << " against " << std::hex << b.value
                << (b.parityError ? " (parity error)" : "") << " at " << std::dec << b.start;
            return out.str();
        }
    }
    return {};
}
