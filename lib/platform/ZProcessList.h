#pragma once

#include <QString>

// The running processes of the machine, as /proc lists them.
namespace ZProcessList {

// Whether a process of the current user whose name (the kernel's command name, as
// /proc/<pid>/comm gives it) is p_sName runs. Processes of other users never count.
bool IsRunningForUser(const QString& p_sName);
// The command name of this process.
QString OwnName();

} // namespace ZProcessList
