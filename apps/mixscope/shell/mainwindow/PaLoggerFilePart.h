#pragma once
// The protocol-analyser logger's two needs of the program's project files: the project header
// at the head of every logger part (so that the part opens as a project), and the opening of a
// finished part into a window of its own when the user asked for its data to be processed.

void RegisterPaLoggerFilePart();
