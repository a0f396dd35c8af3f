#pragma once

#include <QString>
#include <QStringList>

#include "output/SaveJob.h"

// Making the folders of a mirror's result tree (mirror/ResultPaths.h names them).

// Makes textpath (its last component only: its parents must exist),
// textpath/mirror and then each of the given levels below it, one after the
// other, ignoring failures (a level that exists already fails harmlessly).
// Returns the deepest folder, or an empty text without making anything when
// textpath is empty or mirror is not a usable folder name.
QString MakeResultFolders(const QString& textpath, const QString& mirror,
                          const QStringList& levels);

// A path of the save's tree as messages show it: textpath, the mirror's name and
// the rest joined with '/', spelled as this program writes them. Given the path of the file that
// was (or was to be) written, its name is shown as on disk: an existing file
// whose name differs in letter case is the one written.
QString ShownResultPath(const SaveJob& s, const QString& below, const QString& written = QString());

// Why no file of the tree can be written: no result folder is set, or the mirror
// name is no folder name; empty when it can.
QString ResultTreeProblem(const SaveJob& s);

// A writer's failure message: its text and, on a line of its own when known, why
// the write failed.
QString WithCause(const QString& text, const QString& why);
