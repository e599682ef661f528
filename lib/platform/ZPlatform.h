#pragma once

#include "ZMessageLibExport.h"

#include <QString>

// Where the library lives and keeps its files, and who is running it.
//
// The library directory is the directory of libZMessageLib.so (for the project's own programs,
// which link the library's code in, the library folder beside the program's folder). Everything
// else is found from it: the plug-in directory is <library>/plugin/chara and the user data
// directory is <library>/Data/<login name>. When the environment variable ZMESSAGELIB_LIBRARY_DIR is set and
// not empty, its value is used as the library directory instead; tests point it at a temporary
// directory, and installations whose library directory is read-only point it at a writable one
// that holds (or links to) the plug-in folder.
namespace ZPlatform {

inline constexpr const char* LibraryDirectoryOverrideVariable = "ZMESSAGELIB_LIBRARY_DIR";

// The library directory, absolute, without a trailing slash.
ZM_EXPORT QString LibraryDirectory();
// <library directory>/plugin/chara
ZM_EXPORT QString PluginDirectory();
// <library directory>/Data/<login name>
ZM_EXPORT QString UserDataDirectory();
// The login name of the user running the process.
ZM_EXPORT QString LoginName();

// Joins a base directory and a path as the system stores it: "\" becomes "/", and an absolute
// path replaces the base entirely. The path is not cleaned, so "." and ".." segments stay.
ZM_EXPORT QString CombinePath(const QString& p_sBase, const QString& p_sPath);

} // namespace ZPlatform
