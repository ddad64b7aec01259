#pragma once
// The settings edit cycle the remote-command handlers share: a copy of the active window's
// settings, the change, the copy stored back and the change notice; and the channel checks in
// their fixed order.

#include "apps/scopeapp/remote/RemoteInterpreter.h"

namespace scopeapp::remote {

// Copy, change (answers the change flags), store, notice with `type`. Answers 0.
template <class Change>
int Edit(RemoteInterpreter &in, int type, Change change)
{
    CtrlPanelParam p = in.host().ctrlParam();
    const uint32_t flags = change(p);
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(flags), type);
    return 0;
}

// A channel set command: parameter, pattern word, digit, range, then change(p, c, flags, type),
// which answers 0 or the value's code; only a change that answers 0 is stored and noticed.
template <class Change>
int EditChannel(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, Change change)
{
    CtrlPanelParam p = in.host().ctrlParam();
    const ChannelArg ch = ChannelOf(p, para, reg, true);
    if (ch.code)
        return ch.code;
    uint32_t flags = 0;
    int type = 2;
    if (const int code = change(p, ch.channel, flags, type))
        return code;
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(flags), type);
    return 0;
}

// A channel query: pattern word, digit, range, then the reply text.
template <class Text>
int QueryChannel(RemoteInterpreter &in, const QStringList &reg, QString &reply, Text text)
{
    const CtrlPanelParam p = in.host().ctrlParam();
    const ChannelArg ch = ChannelOf(p, QStringList(), reg, false);
    if (ch.code)
        return ch.code;
    reply = text(p, ch.channel);
    return 1;
}

inline QString OnText(const CtrlPanelParam &p, int c)
{
    return (p.i64ChannelWord[c] & int64_t(CtrlPanelParam::kChannelOff)) ? QStringLiteral("OFF") : QStringLiteral("ON");
}

} // namespace scopeapp::remote
