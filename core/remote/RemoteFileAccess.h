#pragma once
// Which files a remote command may use. The local socket is open to this user only, and the
// monitor is the user at the keyboard: their commands use any path, as the user may. The network
// hosts (TCP, the outside RPC library) check no peer, so anyone who reaches the port would act as
// the user on every file; their commands reach only the files inside the program's working folder
// and the folders the user chose for saving. Both programs' file commands ask here before they
// touch a path, and answer a refusal with the code they give a file they cannot use.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace RemoteFileAccess {

// The folders a network client's file commands may reach, asked at every check (the user may
// change them meanwhile). The first is the working folder: a relative name is taken inside it.
// Until a program sets its source, a network client reaches no file at all.
using FolderSource = std::function<QStringList()>;
void setFolderSource(FolderSource source);

// The command being run: the interpreter opens one around each command's handler, so that the
// checks know which host handed the job in. A command run inside another's event loop opens its
// own; the outer one holds again once it ends. GUI thread only, as the interpreters are.
class CommandScope
{
public:
    explicit CommandScope(uint32_t jobId);
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

    // True when the job came in through a network host.
    bool confined() const { return m_confined; }

private:
    bool m_confined;
    CommandScope *m_outer;
};

// Whether the running command may use `path`, and the path it is to use: the path as given for a
// command of the local socket or the monitor (or when no command runs); for a network client's
// command the checked absolute path (insideFolders over the folder source). False, usable
// untouched, when it is refused.
bool usablePath(const QString &path, QString *usable);

// The rule for a network client: "\" is read as "/"; a name with a ".." step, an empty name, or
// one that lies outside every folder once symbolic links are followed (its deepest existing part
// made canonical; a dangling link is refused) gives a null text. Otherwise the canonical absolute
// path, a relative name taken inside the first folder; a folder itself counts as inside.
QString insideFolders(const QString &path, const QStringList &folders);

} // namespace RemoteFileAccess
