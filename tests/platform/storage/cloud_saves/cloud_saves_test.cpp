// The cloud saved-games client: answers only ever arrive on a later delivery, the folder service
// keeps bytes and metadata across restarts and refuses what a real service would, and the
// settings choose the service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"

using namespace spire;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Each test gets its own folder under the temp directory, named by process id and test name, so
// tests run side by side do not touch each other's slots. The cloudSaves functions work on state
// shared by the whole process, which is why it is reset on both sides of every test.
class CloudSavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("spire_cloud_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // remove_all is no error on a missing path, so this works on a first run as well as over
    // leftovers.
    fs::remove_all(dir_);
    cloudSaves::reset();
  }
  void TearDown() override {
    cloudSaves::reset();
    fs::remove_all(dir_);
  }
  // Opens a slot and waits for the answer.
  SavedGameHandle openSlot(CloudSaves& svc, const std::string& name, std::string* error = nullptr) {
    SavedGameHandle got;
    // Starts as "no answer" so a callback that never ran can be told from one that reported
    // success with an empty error.
    std::string err = "no answer";
    // The lambda writes to locals by reference, which holds only because deliverPending runs it
    // before this function returns.
    svc.open(name, ConflictResolution::UseLongestPlaytime, [&](SavedGameHandle h, std::string e) {
      got = std::move(h);
      err = std::move(e);
    });
    cloudSaves::deliverPending();
    if (error) *error = err;
    return got;
  }
  fs::path dir_;
};

}  // namespace

TEST_F(CloudSavesTest, NoServiceFailsEveryOpenOnALaterDelivery) {
  NoCloudSaves svc;
  bool answered = false;
  svc.open("ZELT", ConflictResolution::UseLongestPlaytime, [&](SavedGameHandle h, std::string e) {
    answered = true;
    EXPECT_EQ(h, nullptr);
    EXPECT_FALSE(e.empty());
  });
  EXPECT_FALSE(answered);  // never inside the request
  EXPECT_EQ(cloudSaves::pendingCount(), 1u);
  cloudSaves::deliverPending();
  EXPECT_TRUE(answered);
}

TEST_F(CloudSavesTest, FolderSlotKeepsBytesAndMetadataAcrossRestarts) {
  {
    // The inner scope destroys this service before the next one opens the same folder, so what the
    // second reads must have come from disk.
    FolderCloudSaves svc(dir_);
    std::string err;
    SavedGameHandle slot = openSlot(svc, "ZELT", &err);
    ASSERT_TRUE(slot) << err;
    EXPECT_TRUE(slot->isOpen);

    // A slot never written reads as empty, without an error.
    std::vector<uint8_t> got{9};
    // got starts as {9}, so finding it empty proves the callback ran and replaced it.
    svc.read(slot, [&](SavedGameHandle, std::vector<uint8_t> d, std::string e) { got = d; err = e; });
    cloudSaves::deliverPending();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(err, "");

    SavedGameHandle updated;
    err = "no answer";
    // The 0 and 255 bytes would expose a slot handled as text or cut at a terminator.
    svc.write(slot, {1, 2, 0, 255}, {"New_Description", 30min}, [&](SavedGameHandle h, std::string e) {
      updated = h;
      err = e;
    });
    EXPECT_EQ(err, "no answer");
    cloudSaves::deliverPending();
    EXPECT_EQ(err, "");
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->description, "New_Description");
    EXPECT_EQ(updated->totalTimePlayed, 30min);
    EXPECT_TRUE(updated->isOpen);  // the handle stays usable for the next write
  }
  FolderCloudSaves again(dir_);
  SavedGameHandle slot = openSlot(again, "ZELT");
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->description, "New_Description");
  EXPECT_EQ(slot->totalTimePlayed, 30min);
  std::vector<uint8_t> got;
  again.read(slot, [&](SavedGameHandle, std::vector<uint8_t> d, std::string) { got = d; });
  cloudSaves::deliverPending();
  EXPECT_EQ(got, (std::vector<uint8_t>{1, 2, 0, 255}));
}

TEST_F(CloudSavesTest, FolderRefusesBadNamesClosedSlotsAndOversizedData) {
  // The service sits one level down, in "cloud", so a "../escape" that got through would land in
  // dir_, where the check below looks and TearDown cleans up.
  FolderCloudSaves svc(dir_ / "cloud");
  for (const char* name : {"../escape", "", "a/b", ".hidden"}) {
    std::string err;
    EXPECT_EQ(openSlot(svc, name, &err), nullptr) << name;
    EXPECT_FALSE(err.empty()) << name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "escape.bin"));

  auto closed = std::make_shared<const SavedGameMetadata>(SavedGameMetadata{"ZELT", "", 0ms, false});
  std::string err;
  svc.write(closed, {1}, {}, [&](SavedGameHandle, std::string e) { err = e; });
  // The first callback assigns and this one appends, so finding both "not open" and "|" needs the
  // answers in the order they were asked.
  svc.write(nullptr, {1}, {}, [&](SavedGameHandle, std::string e) { err += "|" + e; });
  cloudSaves::deliverPending();
  EXPECT_NE(err.find("not open"), std::string::npos);
  EXPECT_NE(err.find("|"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "cloud" / "ZELT.bin"));

  SavedGameHandle slot = openSlot(svc, "ZELT");
  // Cleared so that the earlier refusals cannot satisfy the check on this write.
  err.clear();
  svc.write(slot, std::vector<uint8_t>(FolderCloudSaves::kMaxSlotBytes + 1), {}, [&](SavedGameHandle, std::string e) { err = e; });
  cloudSaves::deliverPending();
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(fs::exists(dir_ / "cloud" / "ZELT.bin"));
}

TEST_F(CloudSavesTest, SettingChoosesTheService) {
  const char* old = std::getenv("SPIRE_DATA_DIR");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards old only tells
  // whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("SPIRE_DATA_DIR", dir_.c_str(), 1);
  struct Case {
    const char* setting;
    bool folder;
  };
  for (Case c : {Case{nullptr, false}, Case{"folder", true}, Case{"none", false}, Case{"bogus", false}}) {
    SettingsStore store;
    if (c.setting) store.set("cloudSaves", c.setting);
    else store.remove("cloudSaves");
    // Reset after the setting is written, so that service() chooses afresh for this case.
    cloudSaves::reset();
    auto* f = dynamic_cast<FolderCloudSaves*>(&cloudSaves::service());
    EXPECT_EQ(f != nullptr, c.folder) << (c.setting ? c.setting : "(unset)");
    if (f) {
      EXPECT_EQ(f->folder(), dir_ / "cloud");
    }
  }
  if (old) ::setenv("SPIRE_DATA_DIR", saved.c_str(), 1);
  else ::unsetenv("SPIRE_DATA_DIR");
}

TEST_F(CloudSavesTest, PumpDeliversOnTheNextFrameAndSurvivesAThrowingCallback) {
  World world;
  world.addSystem<CloudSavesPump>();
  std::vector<std::string> order;
  // Frame one runs "first", which queues "chained" and throws, then still runs "second"; "chained"
  // waits for frame two.
  cloudSaves::post([&] {
    order.push_back("first");
    // An answer that asks again is answered a frame later still.
    cloudSaves::post([&] { order.push_back("chained"); });
    throw std::runtime_error("boom");
  });
  cloudSaves::post([&] { order.push_back("second"); });
  LogCapture log;
  world.frame(1.f / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(log.contains("boom"));
  world.frame(1.f / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "chained"}));
}
