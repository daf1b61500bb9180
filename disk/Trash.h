// The desktop's trash, as file managers share it (the freedesktop.org trash):
// a file moved there can be restored from any file manager. Free of Qt;
// paths are bytes, so every name the file system holds can be trashed.
#pragma once

#include <string>

namespace disk {

// Moves the file at path into the trash of its own file system: the home
// trash ($XDG_DATA_HOME/Trash) when the file lives on the home's file
// system, otherwise the trash at the top of the file's file system
// (.Trash/<uid> when the administrator made one, else .Trash-<uid>). Returns
// where it went. Throws FileError (the file stays) when the file cannot be
// moved there; the file is never copied, so nothing is lost either way.
std::string MoveToTrash(const std::string &path);

} // namespace disk
