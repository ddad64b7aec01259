#pragma once
// The ISO 7816-3 / 7816-4 vocabulary of the smart-card report: the Fi and Di tables, the
// instruction names and purposes with the meaning of their P3, the parameter explanations and
// the status-word meanings.

#include <cstdint>
#include <string>

namespace CardVocabulary {

// printf into a text of at most 639 characters (the report's explanation buffer).
[[gnu::format(printf, 1, 2)]] std::string Format(const char *format, ...);
// "" for 1, "s" otherwise.
inline const char *Plural(int n) { return n == 1 ? "" : "s"; }

int Fi(int code);
int Di(int code);
// "character-oriented", "block-oriented", "non-ISO (proprietary)" or "RFU".
const char *ProtocolType(int t);

// Null when the instruction has no name (purpose: no purpose).
const char *InsName(int ins);
const char *InsPurpose(int ins);
// P3 is Lc (command data follows) / Le (response data follows).
bool IsCommandDataIns(int ins);
bool IsResponseDataIns(int ins);

std::string ExplainParameter(int ins, int n, int value);
const char *StatusWord1Meaning(int sw1);
std::string ExplainStatusWord2(int sw1, int sw2);

} // namespace CardVocabulary
