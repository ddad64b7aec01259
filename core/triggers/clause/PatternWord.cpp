#include "core/triggers/clause/PatternWord.h"

#include "common/triggers/BitPattern.h"

namespace jx::triggers {

void ReadPattern(const QString &text, int width, uint32_t &value, uint32_t &mask)
{
    BitPattern pattern;
    pattern.length = width;
    const QByteArray latin = text.toLatin1();
    pattern.fromText(latin.constData());
    value = 0;
    mask = 0;
    for (int i = 0; i < width; ++i) {
        const char c = pattern.characters[i];
        mask = mask << 1 | (c != 'X' ? 1u : 0u);
        value = value << 1 | (c == '1' ? 1u : 0u);
    }
}

QString PatternText(uint32_t value, uint32_t mask, int width)
{
    BitPattern pattern;
    pattern.length = width;
    for (int i = 0; i < width; ++i) {
        const int bit = width - 1 - i;
        pattern.characters[i] = !((mask >> bit) & 1) ? 'X' : (((value >> bit) & 1) ? '1' : '0');
    }
    char out[BitPattern::kMaxLength + 2];
    pattern.toText(out, 16);
    return QString::fromLatin1(out);
}

} // namespace jx::triggers
