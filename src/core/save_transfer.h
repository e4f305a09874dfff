#pragma once
// Backing up and restoring the save record from the command line, as its byte form.
#include <string>

namespace spire::saveTransfer {

// Writes the current record's byte form to path. 0 on success, else 1 with a message.
int exportSave(const std::string& path);
// Reads a byte form from path, makes it the current record and writes it through. Anything that
// is not a save record is refused with a message and the stored record is left untouched.
int importSave(const std::string& path);

}  // namespace spire::saveTransfer
