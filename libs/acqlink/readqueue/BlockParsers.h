// The parsers that turn staged blocks into the sample words of the caller's buffer: the token
// parsers of family 0 (plain and merging), the frame parser of the LA-mode family-4 devices, the
// word parser of families 3 and 4, and the plain copy of every other family.
#pragma once

#include <cstdint>
#include <memory>

namespace acqlink {

struct PA_ReadThreadCtx;

enum class ParserKind { None, MergingToken, Token, Frame, Word, Copy };

// The parser a device's stream needs (None: the stream reaches no buffer).
ParserKind chooseParser(int32_t family, uint32_t protocolId, uint32_t modelId, bool laMode);

// Family-0 id that picks the parser: the protocol id, or for models from 130 with extended ids
// the id's low 16 bits / 50 (0x110041A when that is 21).
uint32_t effectiveParserId(uint32_t protocolId, uint32_t modelId);

class BlockParser
{
public:
    virtual ~BlockParser() = default;
    // Parses one staged block of `length` bytes into the context; false ends the parser.
    virtual bool parse(PA_ReadThreadCtx &ctx, const uint8_t *block, int32_t length) = 0;
};

std::unique_ptr<BlockParser> makeParser(ParserKind kind);

} // namespace acqlink
