/*
 * Converts between a channel number and its text, with the display flags choosing the form. Both
 * directions test the port-letter flag first, so it wins when both flags are set.
 */
#include "plugins/framework/dialog/ChannelText.h"

#include "common/plugin/PluginContract.h"

namespace {

constexpr uint32_t kPortLetters = 0x1000; // +156 bit 12
constexpr uint32_t kDsoNumbers = 0x100;   // +156 bit 8

} // namespace

QString ChannelText(uint32_t displayFlags, int n)
{
    // 32 channels per port: n = 35 gives letter B and number 3, so " B3".
    if (displayFlags & kPortLetters)
        return QStringLiteral(" %1%2").arg(QChar(char('A' + n / 32))).arg(n % 32);
    if (displayFlags & kDsoNumbers)
        return QStringLiteral("DSO %1").arg(n + 1);
    return QString::number(n);
}

int ParseChannelText(uint32_t displayFlags, const QString &text)
{
    int port = -1;
    int64_t value = 0;
    bool digits = false;
    for (const QChar c : text) {
        const char a = c.toLatin1();
        if (a >= '0' && a <= '9') {
            digits = true;
            value = value * 10 + (a - '0');
            // Stopping here also keeps a long run of digits from overflowing value.
            if (value > 0xFFFF)
                return 0; // no capture has such a channel
        } else if (port < 0 && (displayFlags & kPortLetters)) {
            // The first letter a-d sets the port and later ones are ignored; " B3" gives 3 + 32 =
            // 35.
            if (a >= 'a' && a <= 'd')
                port = a - 'a';
            else if (a >= 'A' && a <= 'D')
                port = a - 'A';
        }
    }
    if (!digits)
        return 0;
    if (displayFlags & kPortLetters)
        return port < 0 ? 0 : int(value) + 32 * port;
    return int(value);
}
