/*
 * Joins packets into messages, keeping one open context per key. Take starts or continues a
 * context, adds the packet's body bytes, and moves the context to the caller's closed list at the
 * end packet or the size limit. Contexts pushed out by fresh go to the same list, so one call can
 * close two messages.
 */
#include "apps/mixscope/protocol/modules/mctp/MctpReassembly.h"

#include "apps/mixscope/protocol/modules/mctp/MctpRecordCells.h"

#include <algorithm>

// Only a new key can push out the oldest context, as reusing a key does not grow the table. A
// context already under the key is reset in place and not reported.
MctpMessageContext &MctpReassembly::fresh(uint32_t key, std::vector<MctpMessageContext> &closed)
{
    auto it = m_table.find(key);
    if (it == m_table.end() && m_table.size() >= kMaxInProgress) {
        auto oldest = std::min_element(m_table.begin(), m_table.end(), [](const auto &a, const auto &b) {
            return a.second.order < b.second.order;
        });
        oldest->second.truncated = 1;
        closed.push_back(std::move(oldest->second));
        m_table.erase(oldest);
    }
    MctpMessageContext &c = m_table[key];
    c = MctpMessageContext();
    c.order = m_order++;
    return c;
}

int32_t MctpReassembly::Take(const MctpPacketView &p, std::vector<MctpMessageContext> &closed)
{
    const uint8_t *t = p.t;
    const int n = p.n, b = p.b;
    // Leaves out the last byte, the received PEC: with n = 12 and from = 9, bytes 9 and 10 are
    // taken.
    const auto bodyFrom = [&](int from) {
        const int len = n - 1 - from;
        return len > 0 ? QByteArray(reinterpret_cast<const char *>(t + from), len) : QByteArray();
    };
    int32_t packetType = -1;
    MctpMessageContext *c = nullptr;
    QByteArray add;
    if (p.som) {
        c = &fresh(p.key, closed);
        c->type = t[b] & 0x7F;
        c->ic = uint8_t(t[b] >> 7);
        add = bodyFrom(b + 1);
        if (b + 1 < n - 1)
            MctpCommandName(c->type, t + b + 1, n - 1 - (b + 1), c->name, c->code);
        c->time = p.time;
        c->sequence = p.sequence;
        c->pecError = p.pecGood ? 0 : 1;
        packetType = c->type;
    } else {
        auto it = m_table.find(p.key);
        if (it == m_table.end()) {
            c = &fresh(p.key, closed);
            c->time = p.time;
            c->noSom = 1;
            c->sequence = p.sequence;
            c->pecError = p.pecGood ? 0 : 1;
        } else {
            c = &it->second;
            packetType = c->type;
            // Sequence numbers wrap at 4, so 0 is expected after 3. The error flag stays set for
            // the rest of the message.
            if (c->sequence >= 0 && p.sequence != (c->sequence + 1) % 4)
                c->sequenceError = 1;
            c->sequence = p.sequence;
            if (!p.pecGood)
                c->pecError = 1;
        }
        add = bodyFrom(b);
    }
    c->receivedPec = n > 0 ? t[n - 1] : 0;
    c->computedPec = p.computedPec;
    const int room = kMaxBody - c->body.size();
    if (add.size() > room) {
        c->body.append(add.constData(), room);
        c->truncated = 1;
    } else {
        c->body.append(add);
    }
    // A truncated message closes at once; its later packets find no context and open one marked
    // noSom. After the erase c is dangling, so packetType was copied earlier.
    if (p.eom || c->truncated) {
        closed.push_back(std::move(*c));
        m_table.erase(p.key);
    }
    return packetType;
}

void MctpReassembly::Clear()
{
    m_table.clear();
    m_order = 0;
}

int64_t MctpReassembly::BodyBytes() const
{
    int64_t sum = 0;
    for (const auto &e : m_table)
        sum += e.second.body.size();
    return sum;
}
