#include "core/save_transfer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/save_game_manager.h"

namespace spire::saveTransfer {

namespace {
// Far above any record; keeps a mistaken path (a disk image, a video) from being read whole.
constexpr uintmax_t kMaxFileBytes = 1 << 20;
}

int exportSave(const std::string& path) {
  saveGameManager::init();
  auto bytes = objectSerialization::SerializeToByteArray(saveGameManager::currentSave);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  if (out) out.close();
  if (!out) {
    std::fprintf(stderr, "spire: could not write the save record to %s\n", path.c_str());
    return 1;
  }
  std::printf("spire: exported the save record to %s (%zu bytes)\n", path.c_str(), bytes->size());
  return 0;
}

int importSave(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "spire: %s is not a file; the stored record is unchanged\n", path.c_str());
    return 1;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    std::fprintf(stderr, "spire: %s is not a save record (too large); the stored record is unchanged\n", path.c_str());
    return 1;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "spire: could not read %s; the stored record is unchanged\n", path.c_str());
    return 1;
  }
  saveGameManager::init();
  try {
    saveGameManager::setSave(bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spire: %s is not a save record (%s); the stored record is unchanged\n", path.c_str(), e.what());
    return 1;
  }
  saveGameManager::writeSave();
  std::printf("spire: imported the save record from %s\n", path.c_str());
  return 0;
}

}  // namespace spire::saveTransfer
