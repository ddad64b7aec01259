/*
 * Turns staged blocks of 32-bit words into output words in the read context. chooseParser picks a
 * kind from the device's family, ids and mode, makeParser builds it, and parse then runs once per
 * block. The parsers share the context's trigger state, and those that locate a trigger themselves
 * hand over the words before it, mark it, and then continue. The merging parser also remembers its
 * last value between blocks, so one object must serve the whole stream.
 */
#include "libs/acqlink/readqueue/BlockParsers.h"

#include "libs/acqlink/readqueue/PA_ReadThreadCtx.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <cstring>
#include <vector>

namespace acqlink {

namespace {

constexpr uint32_t kRepeat = 0xC0000000u;
// A repeat word has its top two bits set and its count in the low 29 bits, so longer runs need
// several words.
constexpr uint32_t kRepeatMax = 0x1FFFFFFFu;

// Reads the bytes in place, so the block must be aligned for 32-bit access and hold words in the
// host's byte order.
const uint32_t *wordsOf(const uint8_t *block) { return reinterpret_cast<const uint32_t *>(block); }

// Collects output words and hands them to the context in runs, split at the trigger.
class Emitter
{
public:
    explicit Emitter(PA_ReadThreadCtx &ctx) : ctx_(ctx) { out_.reserve(16384); }
    // Hands over what is left when parse returns, so the emitter must not outlive the context it
    // refers to.
    ~Emitter() { flush(); }
    void put(uint32_t w) { out_.push_back(w); }
    void repeat(uint32_t count) { out_.push_back(count | kRepeat); }
    void trigger(uint64_t subPos)
    {
        // Words collected so far belong before the trigger and must reach the context before the
        // mark is set.
        flush();
        ctx_.markTrigger(subPos);
    }
    void flush()
    {
        ctx_.append(out_.data(), out_.size());
        out_.clear();
    }

private:
    PA_ReadThreadCtx &ctx_;
    std::vector<uint32_t> out_;
};

class CopyParser : public BlockParser
{
public:
    bool parse(PA_ReadThreadCtx &ctx, const uint8_t *block, int32_t length) override
    {
        const uint64_t n = static_cast<uint64_t>(length) / 4;
        ctx.appendRaw(wordsOf(block), n);
        // This parser advances the count itself and caps it at the buffer's capacity. The separate
        // load and store would lose an update made in between by another thread.
        ctx.validWords.store(std::min(ctx.validWords.load() + n, ctx.capacityWords));
        return true;
    }
};

class WordParser : public BlockParser
{
public:
    bool parse(PA_ReadThreadCtx &ctx, const uint8_t *block, int32_t length) override
    {
        const uint32_t *w = wordsOf(block);
        const uint64_t n = static_cast<uint64_t>(length) / 4;
        // Once the trigger is known, the search for it is skipped and words are appended directly.
        if (ctx.triggered.load())
            ctx.append(w, n);
        else
            ctx.appendFindingTrigger(w, n);
        return true;
    }
};

class FrameParser : public BlockParser
{
public:
    bool parse(PA_ReadThreadCtx &ctx, const uint8_t *block, int32_t length) override
    {
        const uint64_t n = static_cast<uint64_t>(length) / 4;
        if (n < 4)
            return true;   // no whole trailer: not a frame
        const uint32_t *w = wordsOf(block);
        const uint32_t last = w[n - 1];
        // The low 13 bits hold the position negated and shifted by 5: 7936 gives 8192 - 7936 - 5 =
        // 251. The upper bits pass through unchanged.
        const uint32_t pos = (last & ~0x1FFFu) | ((0u - last - 5u) & 0x1FFFu);
        const uint32_t flags = w[n - 2];
        // The last four words are the trailer and never reach the output.
        const uint64_t data = n - 4;
        // Bit 0 marks the final frame: its data is still appended, but false ends the parser. The
        // read counts as finished only if the buffer holds valid words.
        if (flags & 1u) {
            ctx.append(w, data);
            if (ctx.validWords.load())
                ctx.finished = 1;
            return false;
        }
        if (ctx.triggered.load() || !(flags & 2u)) {
            ctx.append(w, data);
            return true;
        }
        const uint64_t at = pos & 0x1FFFu;
        // A position beyond the data can't split the frame, so the words go out without a mark.
        if (at >= data) {
            ctx.append(w, data);
            return true;
        }
        ctx.append(w, at);
        ctx.markTrigger((pos >> 16) & 7u);
        ctx.append(w + at, data - at);
        return true;
    }
};

class TokenParser : public BlockParser
{
public:
    bool parse(PA_ReadThreadCtx &ctx, const uint8_t *block, int32_t length) override
    {
        const uint32_t *w = wordsOf(block);
        const int32_t n = length / 4;
        Emitter out(ctx);
        uint32_t p = 0;
        for (int32_t i = 0; i < n; ++i) {
            const uint32_t t = w[i];
            // Words without the top bit are not tokens and are dropped.
            if (!(t & 0x80000000u))
                continue;
            if ((t >> 30) == 3u) {
                const uint32_t c = t & kRepeatMax;
                // Adjacent repeats are summed. Both terms are below 2^29, so the sum can't
                // overflow 32 bits; if it exceeds the field, the old run is written and a new one
                // starts.
                if (p + c <= kRepeatMax) {
                    p += c;
                } else {
                    out.repeat(p);
                    p = c;
                }
                continue;
            }
            // The run belongs to the previous token, so it must be written before the trigger mark
            // and the new token.
            if (p)
                out.repeat(p);
            p = 0;
            if ((t & 0x10000000u) && !ctx.triggered.load())
                out.trigger(0);
            out.put(t);
        }
        // The run is not carried into the next block; one that spans two blocks yields two repeat
        // words.
        if (p)
            out.repeat(p);
        return true;
    }
};

class MergingTokenParser : public BlockParser
{
public:
    bool parse(PA_ReadThreadCtx &ctx, const uint8_t *block, int32_t length) override
    {
        const uint32_t *w = wordsOf(block);
        const int32_t n = length / 4;
        Emitter out(ctx);
        uint32_t pending = 0;
        for (int32_t i = 0; i < n; ++i) {
            uint32_t t = w[i];
            if (!(t & 0x80000000u))
                continue;
            if ((t >> 30) == 3u) {
                // Explicit repeat tokens pass through unchanged, after the merged run that
                // precedes them.
                if (pending)
                    out.repeat(pending);
                pending = 0;
                out.put(t);
                continue;
            }
            const uint32_t value = t & 0xFFFFu;
            const uint32_t count = (t >> 16) & 0xFFFu;
            const bool mark = (t & 0x10000000u) && !ctx.triggered.load();
            // Equal values collapse into one run: after a token of value 0x12, two more with
            // counts 3 and 5 become the single repeat word 0xC0000008.
            if (haveLast_ && value == last_) {
                if (pending + count > kRepeatMax) {
                    out.repeat(pending);
                    pending = count;
                } else {
                    pending += count;
                }
                // A trigger inside a run closes it: the pending count is written after the mark
                // and counting restarts at zero.
                if (mark) {
                    out.trigger(0);
                    out.repeat(pending);
                    pending = 0;
                }
                continue;
            }
            // No run can be pending here, since counts are gathered only once a value is known.
            if (!haveLast_)
                t &= ~0x0FFF0000u;
            else if (pending)
                out.repeat(pending);
            pending = 0;
            if (mark)
                out.trigger(0);
            out.put(t);
            last_ = value;
            haveLast_ = true;
        }
        if (pending)
            out.repeat(pending);
        return true;
    }

private:
    uint32_t last_ = 0;
    bool haveLast_ = false;   // no token seen yet: the first one loses its count
};

} // namespace

uint32_t effectiveParserId(uint32_t protocolId, uint32_t modelId)
{
    if (modelId >= 130 && protocolId > 0xFFFFu) {
        // Integer division maps a range of 50 ids to one number: low halves 1050-1099 give 21, and
        // 10000-10049 give 200.
        const uint32_t q = (protocolId & 0xFFFFu) / 50;
        return q == 21 ? 0x110041Au : q;
    }
    return protocolId;
}

ParserKind chooseParser(int32_t family, uint32_t protocolId, uint32_t modelId, bool laMode)
{
    if (family == kFamilyRavolen) {
        const uint32_t id = effectiveParserId(protocolId, modelId);
        // The caller gets no parser for this id, as makeParser answers None with a null pointer.
        if (id == 201)
            return ParserKind::None;
        if (id == 200 || id == 0x110041Au)
            return ParserKind::MergingToken;
        return ParserKind::Token;
    }
    // Must precede the next test, which would otherwise give this family the word parser in LA
    // mode too.
    if (family == kFamilyZuv && laMode)
        return ParserKind::Frame;
    if (family == kFamilyLumarik || family == kFamilyZuv)
        return ParserKind::Word;
    return ParserKind::Copy;
}

std::unique_ptr<BlockParser> makeParser(ParserKind kind)
{
    switch (kind) {
    case ParserKind::MergingToken: return std::make_unique<MergingTokenParser>();
    case ParserKind::Token: return std::make_unique<TokenParser>();
    case ParserKind::Frame: return std::make_unique<FrameParser>();
    case ParserKind::Word: return std::make_unique<WordParser>();
    case ParserKind::Copy: return std::make_unique<CopyParser>();
    case ParserKind::None: break;
    }
    return nullptr;
}

} // namespace acqlink
