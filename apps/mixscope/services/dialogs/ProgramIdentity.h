#pragma once
// How the analyser program names itself to the user (about box, crash report mail).

inline constexpr char kProgramShortName[] = "ZUV";
inline constexpr char kProgramVersion[] = "1.9.76";
