#pragma once
// Writing a whole file so that a failure is reported and leaves nothing half-written: the bytes
// go to a temporary file beside the target, are flushed and synced, then renamed over it. A full
// disk, a missing folder or a read-only target answer false with the reason; the old file (if
// any) stays as it was. A target that exists but is no regular file (a device such as /dev/full,
// a pipe) is written in place, never replaced, with every write checked.
#include <filesystem>
#include <string>
#include <string_view>

namespace spire {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);

}  // namespace spire
