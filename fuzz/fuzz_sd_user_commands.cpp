// The SD and eMMC user-defined command files ("SD_UserDef.kzr", "MMC_UserDef.kzr") on any
// bytes: the reader gives one description per describable number of each card type, and the
// descriptions written again (without line breaks, which the writer turns into blanks, and
// within the reader's 64 KiB) read back the same.
#include "core/triggers/protocol/sd/SD_UserCommands.h"

#include <QByteArray>

#include <cstdlib>

using namespace jx::triggers::sd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(std::min<size_t>(size, 1 << 20)));
    for (bool sd : {true, false}) {
        const QList<int32_t> &numbers = UserCommandNumbers(sd);
        const QStringList descriptions = ParseUserCommands(bytes, numbers);
        if (descriptions.size() != numbers.size())
            std::abort();
        bool plain = true;
        for (const QString &d : descriptions)
            if (d.contains(QLatin1Char('\r')) || d.contains(QLatin1Char('\n')) || d.contains(QChar(0)))
                plain = false;
        // The reader looks at the first 64 KiB only.
        const QByteArray again = FormatUserCommands(numbers, descriptions);
        if (plain && again.size() <= 64 * 1024 && ParseUserCommands(again, numbers) != descriptions)
            std::abort();
        if (UserCommandEntries(numbers, descriptions).size() > numbers.size())
            std::abort();
    }
    return 0;
}
