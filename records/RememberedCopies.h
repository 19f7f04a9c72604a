#pragma once
// The names of the data folder's conflict copies as its last listing found them, kept outside it
// (in the user's cache folder, never synced) with the folder's state then: while no name of the
// folder has been added, removed or renamed since, a look at a few dates takes them from here
// instead of listing a folder of many thousand days. A folder whose entries changed too shortly
// before its listing is not remembered: a change in the same tick of the clock would not change
// its time again.
#include "platform/files/Files.h"

#include <QString>
#include <QStringList>
#include <optional>

// The copies' names, when the folder is as it was when they were remembered.
std::optional<QStringList> RememberedCopyNames(const platform::FolderState &now);

// Keeps the names a listing of the folder in `listed` state found; what cannot be kept is listed
// again next time.
void RememberCopyNames(const platform::FolderState &listed, const QStringList &names);
