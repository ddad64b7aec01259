#pragma once
// The vocabulary of the remote-control protocol: command words arranged as a tree, stored in
// pre-order (each row followed by its subtree, whose levels are greater). A program hands its
// tree to the server (JxVISA::setCommandTree); the server walks it for every command text.

#include <QString>
#include <QStringList>

#include <cstdint>

struct RemoteCommandRow
{
    int32_t level;           // 0 for a top-level word, one more for each step down
    const char *longName;    // upper case; "?" ends a query
    const char *shortName;   // alternative word tried when the long one fails; null for none
    uint32_t attributes;     // RemoteRowPattern, RemoteRowHidden
    uint32_t flags;          // OR-ed into the command's flags for every row on the matched path
    uint32_t commandType;    // the command's number; RemoteBranchType for a row that only groups
};

// The row's names are regular expressions (matched anywhere in the component, case-sensitive).
constexpr uint32_t RemoteRowPattern = 0x40000000u;
// The row is left out of the command monitor's templates.
constexpr uint32_t RemoteRowHidden = 0x20000000u;
// Command type of a branch row and of a path that stops at one; 0 is "no such command".
constexpr uint32_t RemoteBranchType = 1u;

// What a command text's path resolves to.
struct RemoteCommandMatch
{
    uint32_t commandType = 0;     // 0 when no row path matches
    uint32_t flags = 0;           // OR of the flags of the rows matched (also of a partial path)
    QStringList patternMatches;   // the components that pattern rows matched, in path order
};

// A command text split into its path (upper-cased, split at ":") and its arguments.
struct RemoteCommandText
{
    QStringList components;
    QStringList arguments;
};

// Splits a command text: the path before the first blank, the arguments after it (blanks
// separate them; double quotes group blanks into one argument and are stripped as the protocol
// has always done it).
RemoteCommandText parseCommandText(const QString &text);

// Walks the tree level by level with the components; the first matching sibling wins.
RemoteCommandMatch matchCommandTree(const RemoteCommandRow *rows, int rowCount, const QStringList &components);
