/*
 * Checks scene loading and unloading through a world's frames, then a store that keeps text values
 * under keys in a folder. The scene tests start a load and step frames until the swap shows. The
 * store tests damage or interrupt writes by a byte budget, by SIGKILL or by a competing process,
 * and then read through a fresh store, as a new start of the program would. The rule they share is
 * that keys written together are seen together, wholly old or wholly new.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/settings_store.h"

namespace spire {
namespace {

// The root counts differ per scene, so a test can tell which one was built: level has two, menu
// and side one each.
std::shared_ptr<SceneRegistry> registry() {
  auto r = std::make_shared<SceneRegistry>();
  r->add("menu", [](Scene& s) { s.createObject("menuRoot"); });
  r->add("level", [](Scene& s) {
    s.createObject("levelRoot");
    s.createObject("levelRoot2");
  });
  r->add("side", [](Scene& s) { s.createObject("sideRoot"); });
  return r;
}

TEST(Scenes, SingleLoadReplacesAndAdditiveAdds) {
  World w(registry());
  w.loadSceneNow("menu");
  EXPECT_EQ(w.activeSceneName(), "menu");
  w.loadScene("level");
  EXPECT_EQ(w.activeSceneName(), "menu");  // never inside the call
  w.frame(0.016f);
  EXPECT_EQ(w.activeSceneName(), "level");
  EXPECT_EQ(w.getSceneByName("menu"), nullptr);
  EXPECT_EQ(w.getSceneByName("level")->rootObjects().size(), 2u);

  // An additive load leaves level active and raises the number of loaded scenes to two; unloading
  // side then takes its objects with it.
  auto op = w.loadSceneAsync("side", LoadMode::Additive);
  while (!op->isDone()) w.frame(0.016f);
  EXPECT_EQ(w.loadedScenes().size(), 2u);
  EXPECT_EQ(w.activeSceneName(), "level");
  ASSERT_NE(w.find("sideRoot"), nullptr);

  auto un = w.unloadSceneAsync("side");
  while (!un->isDone()) w.frame(0.016f);
  EXPECT_EQ(w.getSceneByName("side"), nullptr);
  EXPECT_EQ(w.find("sideRoot"), nullptr);
}

TEST(Scenes, HeldActivationStopsAtNinetyPercent) {
  World w(registry());
  w.loadSceneNow("menu");
  auto op = w.loadSceneAsync("level");
  // Without permission to activate, the load parks at 0.9 however many frames pass, and menu stays
  // the active scene.
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) w.frame(0.016f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(w.activeSceneName(), "menu");
  op->allowSceneActivation = true;
  EXPECT_EQ(w.activeSceneName(), "menu");  // allowing does not swap scenes by itself
  w.frame(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(w.activeSceneName(), "level");
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
  World w(registry());
  LogCapture log;
  w.loadSceneNow("menu");
  // An unknown name gives a null operation, so callers must check it before polling isDone().
  EXPECT_EQ(w.loadSceneAsync("nowhere"), nullptr);
  w.loadScene("nowhere");
  w.frame(0.016f);
  EXPECT_EQ(w.activeSceneName(), "menu");
  EXPECT_TRUE(log.contains("nowhere"));
}

TEST(Scenes, ObjectsBelongToTheirSceneAndDieWithIt) {
  World w(registry());
  w.loadSceneNow("menu");
  Ref<SceneObject> m(w.find("menuRoot"));
  // Created after the load, but under a root of menu, so it belongs to that scene and goes when
  // level replaces it.
  SceneObject& extra = w.createObject("extra", w.find("menuRoot"));
  Ref<SceneObject> e(extra);
  w.loadScene("level");
  w.frame(0.016f);
  EXPECT_FALSE(m.alive());
  EXPECT_FALSE(e.alive());
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps the fixture's tests apart. The folder is removed but not
    // created, so each test starts without one and the store must cope with that.
    dir = std::filesystem::temp_directory_path() / ("spire-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(SettingsStoreTest, RoundTripAndMissingReadsEmpty) {
  SettingsStore s(dir);
  EXPECT_FALSE(s.get("save").has_value());  // the folder does not even exist yet
  EXPECT_TRUE(s.set("save", "{\"a\":1}"));
  EXPECT_EQ(s.get("save").value(), "{\"a\":1}");
  SettingsStore again(dir);
  EXPECT_EQ(again.getString("save"), "{\"a\":1}");
}

TEST_F(SettingsStoreTest, InterruptedWriteLeavesTheOldValue) {
  SettingsStore s(dir);
  ASSERT_TRUE(s.set("save", "old value"));
  // Makes the write fail after three bytes. The old value must survive, so the new text can't be
  // written straight over it.
  s.failWriteAfterBytes = 3;
  EXPECT_FALSE(s.set("save", "a much longer new value"));
  s.failWriteAfterBytes.reset();
  EXPECT_EQ(s.get("save").value(), "old value");
}

TEST_F(SettingsStoreTest, KeysCannotEscapeTheFolder) {
  SettingsStore s(dir);
  LogCapture log;
  // Keys become file names, so path separators, empty keys and leading dots are refused for
  // reading as well as writing. A dot inside a key, as in save.volumes, is allowed.
  for (const char* bad : {"../x", "a/b", "", "..", ".hidden", "x\\y"}) {
    EXPECT_FALSE(s.set(bad, "v")) << bad;
    EXPECT_FALSE(s.get(bad).has_value()) << bad;
  }
  EXPECT_TRUE(SettingsStore::validKey("save.volumes"));
}

TEST_F(SettingsStoreTest, UnreadableStoreIsLoggedNotFatal) {
  // The value of key "save" lives in save.txt, so a folder of that name makes both reading and
  // writing fail.
  std::filesystem::create_directories(dir / "save.txt");  // a folder where the file should be
  SettingsStore s(dir);
  LogCapture log;
  EXPECT_FALSE(s.get("save").has_value());
  EXPECT_FALSE(s.set("save", "x"));
  EXPECT_FALSE(log.lines().empty());
}

std::vector<std::string> tempFiles(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().ends_with(".tmp")) out.push_back(e.path().filename().string());
  return out;
}

// A crash after any byte of a two-key write (journal, then each key) leaves both old values or
// both new ones; the next reader finishes a write whose journal was in place.
TEST_F(SettingsStoreTest, CrashAtAnyMomentOfATwoKeyWriteLeavesOldOrNewNeverAMix) {
  const std::vector<std::pair<std::string, std::string>> oldRecord = {{"save", "old text"}, {"saveVolumes", "old volumes"}};
  const std::vector<std::pair<std::string, std::string>> newRecord = {{"save", "the new text"},
                                                                      {"saveVolumes", "the new volumes"}};
  int sawOld = 0, sawNew = 0;
  // Each round moves the simulated crash one byte further, from before the first byte until a
  // write completes. The limit of 200 only stops the loop if that never happens.
  for (size_t crashAt = 0; crashAt < 200; ++crashAt) {
    SCOPED_TRACE(crashAt);
    SettingsStore s(dir);
    // This also has to succeed on top of whatever the previous round's crash left behind.
    ASSERT_TRUE(s.setAll(oldRecord));
    s.failWriteAfterBytes = crashAt;
    const bool finished = s.setAll(newRecord);
    // A separate store without the byte budget does the reading, so it can finish a write whose
    // journal was complete.
    SettingsStore next(dir);  // the next start
    auto r = next.readAll({"save", "saveVolumes"});
    ASSERT_EQ(r[0].status, SettingsStore::ReadStatus::Ok);
    ASSERT_EQ(r[1].status, SettingsStore::ReadStatus::Ok);
    const bool isOld = r[0].text == "old text" && r[1].text == "old volumes";
    const bool isNew = r[0].text == "the new text" && r[1].text == "the new volumes";
    EXPECT_TRUE(isOld || isNew) << r[0].text << " / " << r[1].text;
    sawOld += isOld;
    sawNew += isNew;
    if (finished) break;  // the budget outlasted the whole write
  }
  // Both outcomes must turn up; otherwise the sweep would not have crossed the point where a write
  // takes effect.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_TRUE(SettingsStore(dir).set("other", "x"));  // the next write clears crashed leftovers
  EXPECT_TRUE(tempFiles(dir).empty());
}

// The same with a real SIGKILL wherever it lands in a writer that alternates two records: every
// kill leaves one record whole (which one depends on the moment; either passes).
TEST_F(SettingsStoreTest, SigkillDuringWritesNeverLeavesAMix) {
  // Odd records carry 3000 dots and even ones 2000, so a tail left from the other record changes
  // the text and fails the comparison.
  auto record = [](int n) {
    const std::string tag = n % 2 ? "odd" : "even";
    return std::vector<std::pair<std::string, std::string>>{{"save", tag + std::string(size_t(2000 + 1000 * (n % 2)), '.')},
                                                            {"saveVolumes", tag}};
  };
  ASSERT_TRUE(SettingsStore(dir).setAll(record(0)));
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SettingsStore s(dir);
      // The child never leaves this loop; only the kill ends it.
      for (int n = 1;; ++n) {
        s.setAll(record(n));
        // The byte tells the parent that record 1 is complete, so the kill can't land before any
        // write by the child.
        if (n == 1) (void)!::write(ready[1], "x", 1);
      }
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);  // at least one write done, the next under way
    // Round 0 yields no times and round 19 yields 950 times, which spreads the kills over
    // different stages of a write.
    for (int k = 0; k < round * 50; ++k) ::sched_yield();  // land the kill elsewhere each round
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    auto r = SettingsStore(dir).readAll({"save", "saveVolumes"});
    const bool even = r[0].text == record(0)[0].second && r[1].text == "even";
    const bool odd = r[0].text == record(1)[0].second && r[1].text == "odd";
    EXPECT_TRUE(even || odd) << r[1].text;
  }
}

// Two processes importing into one folder once shared "save.tmp" and left one record's text
// with the tail of another.
TEST_F(SettingsStoreTest, TwoProcessesOnOneFolderTakeTurns) {
  std::filesystem::create_directories(dir);
  // The tag names the writer and the write, and the padding differs in length (500 or 800), so
  // text from two records can't pass as one.
  auto record = [](int who, int n) {
    const std::string tag = "writer " + std::to_string(who) + " write " + std::to_string(n);
    return std::vector<std::pair<std::string, std::string>>{{"save", tag + std::string(size_t(500 + 300 * who), 'x')},
                                                            {"saveVolumes", tag}};
  };
  std::vector<pid_t> children;
  for (int who = 0; who < 2; ++who) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, so it never runs the fixture's TearDown, which would delete
    // the folder the other writer is using.
    if (pid == 0) {
      SettingsStore s(dir);
      bool ok = true;
      // setAll stands before && so that later writes still run after a failure, while ok stays
      // false.
      for (int n = 0; n < 30; ++n) ok = s.setAll(record(who, n)) && ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto r = SettingsStore(dir).readAll({"save", "saveVolumes"});
  // Whichever process wrote last, its final record is number 29, and both keys must come from that
  // same record.
  bool whole = false;
  for (int who = 0; who < 2; ++who)
    whole = whole || (r[0].text == record(who, 29)[0].second && r[1].text == record(who, 29)[1].second);
  EXPECT_TRUE(whole) << r[1].text;
  EXPECT_TRUE(tempFiles(dir).empty());
}

TEST_F(SettingsStoreTest, FailedWritesSayNoAndLeaveNoTemporaryFiles) {
  LogCapture log;
  std::filesystem::create_directories(dir / "save.txt");  // a folder where the value belongs
  SettingsStore s(dir);
  EXPECT_FALSE(s.set("save", "x"));
  // "save" can't be written, so "saveVolumes" must not appear either, although nothing blocks its
  // own file.
  EXPECT_FALSE(s.setAll({{"save", "x"}, {"saveVolumes", "y"}}));
  EXPECT_FALSE(s.has("saveVolumes"));  // all or nothing
  EXPECT_TRUE(tempFiles(dir).empty());
  // Failed tells a value that can't be read from one that was read.
  EXPECT_EQ(s.readAll({"save"})[0].status, SettingsStore::ReadStatus::Failed);
  // Moving the obstacle to another key frees the name, and the next write succeeds.
  EXPECT_TRUE(s.moveAside("save", "saveUnreadable"));
  EXPECT_TRUE(s.set("save", "x"));

  // Here the store's own folder path is a regular file, so no key can be written and reads report
  // a failure.
  std::ofstream(dir / "plain") << "a file, not a folder";
  SettingsStore onFile(dir / "plain");
  EXPECT_FALSE(onFile.set("save", "x"));
  EXPECT_EQ(onFile.readAll({"save"})[0].status, SettingsStore::ReadStatus::Failed);
}

TEST_F(SettingsStoreTest, OneProcessClaimsAFolder) {
  EXPECT_TRUE(SettingsStore::claimFolder(dir));
  // The first claim stays in force after its call returns, even within the same process.
  EXPECT_FALSE(SettingsStore::claimFolder(dir));  // a second claim, as a second instance makes
}

TEST(SettingsFolder, EnvironmentOverride) {
  ::setenv("SPIRE_DATA_DIR", "/tmp/spire-portable", 1);
  // The variable's value is used as the folder unchanged. It is unset afterwards so that it
  // doesn't affect later tests in this process.
  EXPECT_EQ(SettingsStore::dataFolder(), std::filesystem::path("/tmp/spire-portable"));
  ::unsetenv("SPIRE_DATA_DIR");
}

}  // namespace
}  // namespace spire
