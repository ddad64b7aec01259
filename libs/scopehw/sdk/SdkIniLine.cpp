#include "libs/scopehw/sdk/SdkIniLine.h"

#include <QList>

#include <cstdlib>

namespace scopesdk {

bool ParseIniLine(QByteArray line, IniLine *out)
{
    for (const char drop : {'\t', ' ', '\r', '\n'})
        line.replace(drop, QByteArray());
    const int comment = line.indexOf(';');
    if (comment >= 0)
        line.truncate(comment);
    const int eq = line.indexOf('=');
    if (eq < 0)
        return false;
    out->key = line.left(eq).toLower();
    const QList<QByteArray> pieces = line.mid(eq + 1).split(',');
    for (int i = 0; i < 10; ++i) {
        out->x[i] = 0;
        if (i < pieces.size()) {
            // A number past the 64-bit range reads as its nearest end, as strtoll gives it.
            out->x[i] = std::strtoll(pieces[i].constData(), nullptr, 10);
        }
    }
    return true;
}

} // namespace scopesdk
