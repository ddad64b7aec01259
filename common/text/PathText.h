#pragma once

#include <QString>

// Path texts for display and for user-given paths. Results use "/" separators, the native form
// here; paths typed or stored in the Windows form ("\") are accepted as input.

// The same text with every "\" turned into "/".
QString NativePath(const QString &path);

// The cleaned path ("." and ".." resolved, repeated separators collapsed) with "/" separators,
// keeping a trailing separator when the input had one.
QString PathFolder(const QString &path);

// The path shortened for display: after the head (up to and including the first separator),
// leading folders are replaced by ".../" until the rest fits in displayLength characters.
QString ElidePath(const QString &path, int displayLength);

// The cleaned path with "/" separators and a kept trailing separator.
QString NormalizePath(const QString &text);

// The part after the last "/" (else the last "\"), normalised; the path itself when it has no
// separator.
QString FileNameOfPath(const QString &path);

// FileNameOfPath of the path, cut before the last occurrence of marker (unchanged when the
// marker does not occur).
QString BaseNameOfPath(const QString &path, const QString &marker);

// name inside folder, joined by one "/" whether or not the folder text ends with separators.
QString PathInFolder(QString folder, const QString &name);
