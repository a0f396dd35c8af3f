#pragma once

#include <QString>

// Copies of a user's file kept before it is written over (a settings file that
// could not be read in full). A backup is never replaced: each new one takes
// the next free name, path + ".bak", then ".bak.2", ".bak.3", and so on.

// The name the next backup of the file at path takes: the first of those names
// that no entry of the folder holds in any letter case (a link that leads
// nowhere holds its name too). Empty when every name up to ".bak.999" is taken.
QString FreeBackupPath(const QString& path);

// Copies the file, written whole, to the first free backup name and gives that
// name in *kept (on a failure the name it last tried). The name is claimed when the copy starts: a
// file that appears under it meanwhile is not written over, and the copy takes the next name.
bool KeepBackup(const QString& path, QString* kept, QString* error = nullptr);
