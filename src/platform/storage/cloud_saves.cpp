/*
 * Keeps save slots as pairs of files in one folder, or turns each request down when that service
 * is not chosen. The disk work happens inside the request itself; only the answer waits in a queue
 * until the pump runs it. A caller opens a slot first and passes the handle it gets to read or
 * write. The helpers report trouble as text, with an empty string for success, and that text
 * travels on to the callback. Client and queue share one process-wide state without a lock, so
 * requests and delivery belong on the same thread.
 */
#include "platform/storage/cloud_saves.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/storage/settings_store.h"

namespace spire {

namespace fs = std::filesystem;

namespace {

// Queued answers carry what they need themselves and hold no pointer to the service, so the
// service may be replaced while answers wait.
struct State {
  std::unique_ptr<CloudSaves> service;
  std::vector<std::function<void()>> queue;
};
State& state() {
  static State s;
  return s;
}

// Temporary file, fsync, rename: a crash leaves the old file or the new one, never half of one.
std::string writeAtomically(const fs::path& target, const void* data, size_t size) {
  // The temporary file sits beside the target because a rename is atomic only within one file
  // system.
  fs::path tmp = target;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot write " + tmp.string() + ": " + std::strerror(errno);
  const auto* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    // A write may take fewer bytes than offered: if 4 of 10 go out, the next round starts at p + 4
    // with 6 left.
    ssize_t n = ::write(fd, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The text is built before close(), which may overwrite errno.
      std::string err = "write failed for " + tmp.string() + ": " + std::strerror(errno);
      ::close(fd);
      return err;
    }
    done += size_t(n);
  }
  // Without this flush the rename could reach the disk before the data and leave a short file
  // under the final name.
  if (::fsync(fd) != 0) {
    std::string err = "fsync failed for " + tmp.string() + ": " + std::strerror(errno);
    ::close(fd);
    return err;
  }
  ::close(fd);
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) return "cannot replace " + target.string() + ": " + ec.message();
  return {};
}

std::string readWhole(const fs::path& p, size_t limit, std::vector<uint8_t>& out) {
  std::error_code ec;
  if (!fs::exists(p, ec)) return {};  // a slot never written holds nothing
  auto size = fs::file_size(p, ec);
  if (ec) return "cannot read " + p.string() + ": " + ec.message();
  if (size > limit) return p.string() + " is larger than a slot may be";
  std::ifstream in(p, std::ios::binary);
  if (!in) return "cannot read " + p.string();
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "read failed for " + p.string();
  return {};
}

}  // namespace

// ---- no service

void NoCloudSaves::open(const std::string&, ConflictResolution, OpenCallback done) {
  cloudSaves::post([done = std::move(done)] { if (done) done(nullptr, kError); });
}

void NoCloudSaves::read(const SavedGameHandle& slot, ReadCallback done) {
  cloudSaves::post([slot, done = std::move(done)] { if (done) done(slot, {}, kError); });
}

void NoCloudSaves::write(const SavedGameHandle& slot, std::vector<uint8_t>, const SavedGameMetadataUpdate&,
                         WriteCallback done) {
  cloudSaves::post([slot, done = std::move(done)] { if (done) done(slot, kError); });
}

// ---- folder of slot files

FolderCloudSaves::FolderCloudSaves(fs::path folder) : folder_(std::move(folder)) {}

// Trouble here is not an error for the caller: a missing, oversized or unparsable file yields the
// bare name with default fields, still marked open, so a new slot can be opened before it has
// files.
SavedGameMetadata FolderCloudSaves::loadMetadata(const std::string& name) const {
  SavedGameMetadata m;
  m.filename = name;
  m.isOpen = true;
  std::vector<uint8_t> bytes;
  if (!readWhole(folder_ / (name + ".meta"), 64 * 1024, bytes).empty() || bytes.empty()) return m;
  // The last argument turns parse exceptions off; bad text gives a discarded value, which the
  // object check below catches.
  auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!j.is_object()) {
    debugLog::warning("cloud saves: unreadable metadata for slot " + name + "; using none");
    return m;
  }
  if (auto it = j.find("description"); it != j.end() && it->is_string()) m.description = it->get<std::string>();
  if (auto it = j.find("playedTimeMillis"); it != j.end() && it->is_number_integer())
    m.totalTimePlayed = std::chrono::milliseconds(it->get<int64_t>());
  return m;
}

void FolderCloudSaves::open(const std::string& name, ConflictResolution, OpenCallback done) {
  SavedGameHandle handle;
  std::string error;
  std::error_code ec;
  // The name becomes part of a path, so it is checked before the disk is touched. After that ec
  // decides, since create_directories also returns false for a folder that already exists.
  if (!SettingsStore::validKey(name)) {
    error = "invalid slot name " + quote(name);
  } else if (fs::create_directories(folder_, ec); ec) {
    error = "cannot create " + folder_.string() + ": " + ec.message();
  } else {
    handle = std::make_shared<const SavedGameMetadata>(loadMetadata(name));
  }
  cloudSaves::post([handle, error, done = std::move(done)] { if (done) done(handle, error); });
}

void FolderCloudSaves::read(const SavedGameHandle& slot, ReadCallback done) {
  std::vector<uint8_t> data;
  std::string error;
  if (!slot || !slot->isOpen || !SettingsStore::validKey(slot->filename)) error = "the slot is not open";
  else error = readWhole(folder_ / (slot->filename + ".bin"), kMaxSlotBytes, data);
  if (!error.empty()) data.clear();
  cloudSaves::post([slot, data = std::move(data), error, done = std::move(done)]() mutable {
    if (done) done(slot, std::move(data), error);
  });
}

void FolderCloudSaves::write(const SavedGameHandle& slot, std::vector<uint8_t> data,
                             const SavedGameMetadataUpdate& update, WriteCallback done) {
  SavedGameHandle result = slot;
  std::string error;
  if (!slot || !slot->isOpen || !SettingsStore::validKey(slot->filename)) {
    error = "the slot is not open";
  } else if (data.size() > kMaxSlotBytes) {
    error = "the data is larger than a slot may be";
  } else {
    // Starts from the handle's own fields, so a field absent from the update keeps the value the
    // handle had. The handle is immutable: a later write through the old one, not the one in the
    // answer, starts from the old fields again.
    SavedGameMetadata m = *slot;
    if (update.description) m.description = *update.description;
    if (update.playedTime) m.totalTimePlayed = *update.playedTime;
    nlohmann::json meta = {{"description", m.description}, {"playedTimeMillis", m.totalTimePlayed.count()}};
    // Replaces invalid UTF-8 in the description, where the default mode would throw.
    std::string metaText = meta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Bytes first: metadata describing bytes that never arrived would be worse than stale metadata.
    error = writeAtomically(folder_ / (m.filename + ".bin"), data.data(), data.size());
    if (error.empty()) error = writeAtomically(folder_ / (m.filename + ".meta"), metaText.data(), metaText.size());
    if (error.empty()) result = std::make_shared<const SavedGameMetadata>(std::move(m));
  }
  cloudSaves::post([result, error, done = std::move(done)] { if (done) done(result, error); });
}

// ---- the process-wide client and its answers

namespace cloudSaves {

// The choice is made once and kept; the returned reference ends with setService() or reset().
CloudSaves& service() {
  State& s = state();
  if (!s.service) {
    SettingsStore settings;
    std::string choice = settings.getString("cloudSaves");
    if (choice == "folder") {
      s.service = std::make_unique<FolderCloudSaves>(settings.folder() / "cloud");
    } else {
      if (!choice.empty() && choice != "none")
        debugLog::warning("cloud saves: unknown service " + quote(choice) + "; using none");
      s.service = std::make_unique<NoCloudSaves>();
    }
  }
  return *s.service;
}

void setService(std::unique_ptr<CloudSaves> svc) { state().service = std::move(svc); }

void post(std::function<void()> answer) { state().queue.push_back(std::move(answer)); }

void deliverPending() {
  std::vector<std::function<void()>> now;
  // Swapping first lets a callback post new requests: they land in the emptied queue instead of
  // growing the vector being walked.
  now.swap(state().queue);
  for (auto& answer : now) {
    try {
      answer();
    } catch (const std::exception& e) {
      debugLog::error(std::string("cloud saves: an answer's callback failed: ") + e.what());
    } catch (...) {
      debugLog::error("cloud saves: an answer's callback failed");
    }
  }
}

size_t pendingCount() { return state().queue.size(); }

void reset() {
  state().queue.clear();
  state().service.reset();
}

}  // namespace cloudSaves

void CloudSavesPump::beginFrame(World&) { cloudSaves::deliverPending(); }

}  // namespace spire
