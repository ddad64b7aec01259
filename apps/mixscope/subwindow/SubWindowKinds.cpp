/*
 * Keeps the factory of each window kind in a map inside a function, built on first use, so that a
 * registration made during static initialisation finds it ready; create looks the kind up and
 * calls its factory.
 */
#include "apps/mixscope/subwindow/SubWindowKinds.h"

#include <map>

namespace SubWindowKinds {
namespace {

std::map<int, Factory> &factories()
{
    static std::map<int, Factory> table;
    return table;
}

} // namespace

void registerKind(int kind, Factory factory)
{
    if (factory)
        factories()[kind] = std::move(factory);
    else
        factories().erase(kind);
}

bool isRegistered(int kind)
{
    return factories().count(kind) != 0;
}

VirtualSubWindow *create(int kind, SubWindowHost *host, QWidget *parent)
{
    const auto it = factories().find(kind);
    return it == factories().end() ? nullptr : it->second(host, parent);
}

} // namespace SubWindowKinds
