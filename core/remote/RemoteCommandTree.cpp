/*
 * Turns a command text into a command number in two steps. parseCommandText splits off the
 * upper-cased path and the arguments, then matchCommandTree follows the path components down the
 * pre-order rows in one forward pass, without backtracking. Neither function keeps state between
 * calls.
 */
#include "core/remote/RemoteCommandTree.h"

#include <QRegularExpression>

RemoteCommandText parseCommandText(const QString &text)
{
    RemoteCommandText out;
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString head = blank < 0 ? text : text.left(blank);
    out.components = head.toUpper().split(QLatin1Char(':'));
    if (blank < 0)
        return out;

    const QString rest = text.mid(blank + 1);
    const QChar quote = QLatin1Char('"');
    int start = 0;
    bool insideQuotes = false;
    bool quoted = false;
    for (int i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c == quote) {
            insideQuotes = !insideQuotes;
            quoted = true;
        } else if (c == QLatin1Char(' ') && !insideQuotes) {
            const QString token = rest.mid(start, i - start);
            // A quote anywhere in the token costs it its first and last characters, whatever they
            // are: abc"d e"f becomes bc"d e". The last token, handled after the loop, is stripped
            // only when quotes enclose it.
            if (quoted)
                out.arguments.append(token.mid(1, token.size() - 2));
            else if (!token.isEmpty())
                out.arguments.append(token);
            start = i + 1;
            quoted = false;
        }
    }
    QString last = rest.mid(start);
    if (!last.isEmpty()) {
        // A lone quote both starts and ends the token, and becomes an empty argument.
        if (last.startsWith(quote) && last.endsWith(quote))
            last = last.mid(1, last.size() - 2);
        out.arguments.append(last);
    }
    return out;
}

namespace {

bool nameMatches(const RemoteCommandRow &row, const char *name, const QString &component)
{
    if (!name)
        return false;
    const QString word = QString::fromLatin1(name);
    if (row.attributes & RemoteRowPattern) {
        const QRegularExpression pattern(word);
        return pattern.isValid() && pattern.match(component).hasMatch();
    }
    return word.compare(component, Qt::CaseInsensitive) == 0;
}

} // namespace

RemoteCommandMatch matchCommandTree(const RemoteCommandRow *rows, int rowCount, const QStringList &components)
{
    RemoteCommandMatch match;
    if (components.isEmpty())
        return match;
    int depth = 0;
    for (int i = 0; rows && i < rowCount; ++i) {
        const RemoteCommandRow &row = rows[i];
        // A deeper row belongs to the subtree of a sibling that did not match.
        if (row.level > depth)
            continue;
        // A shallower row ends the matched parent's subtree, so no child is left to try. Going on
        // would match components under another parent.
        if (row.level < depth)
            break;
        const QString &component = components.at(depth);
        if (!nameMatches(row, row.longName, component) && !nameMatches(row, row.shortName, component))
            continue;
        if (row.attributes & RemoteRowPattern)
            match.patternMatches.append(component);
        // Flags gathered here stay in the result even when a later component fails.
        match.flags |= row.flags;
        if (++depth == components.size()) {
            match.commandType = row.commandType;
            return match;
        }
    }
    match.commandType = 0;
    return match;
}
