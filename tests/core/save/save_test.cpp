// The save record and its cloud mirror: what reaches the settings store and when, the text and
// byte forms, and records from outside (cloud slots, byte strings) that must never cost the
// player the record they have.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "core/cloud_save_manager.h"
#include "core/save_game_manager.h"
#include "core/save_transfer.h"
#include "platform/core/log.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"

using namespace spire;
namespace fs = std::filesystem;
using Save = saveGameManager::saveObject;

namespace {

// Counts requests on the way to a real folder service.
class CountingCloud : public CloudSaves {
 public:
  explicit CountingCloud(fs::path dir) : inner(std::move(dir)) {}
  void open(const std::string& n, ConflictResolution r, OpenCallback cb) override { ++opens; inner.open(n, r, std::move(cb)); }
  void read(const SavedGameHandle& s, ReadCallback cb) override { inner.read(s, std::move(cb)); }
  void write(const SavedGameHandle& s, std::vector<uint8_t> d, const SavedGameMetadataUpdate& u, WriteCallback cb) override {
    // A write counts as soon as it is asked for, even when it is about to be turned down, so tests
    // can check the count before any answer is delivered.
    ++writes;
    if (!writeError.empty()) {
      // The refusal is posted, not called directly, so it arrives through deliverPending like an
      // answer from the folder. Handle, callback and text are captured by value because write has
      // returned by the time the lambda runs. The data is dropped and the slot file stays as it
      // was.
      cloudSaves::post([s, cb, e = writeError] { cb(s, e); });
      return;
    }
    inner.write(s, std::move(d), u, std::move(cb));
  }
  FolderCloudSaves inner;
  int opens = 0, writes = 0;
  std::string writeError;  // set: the service turns writes down with this text
};

// Turns a readable byte listing into bytes: pairs of hex digits become one byte, text between
// single quotes is copied as it stands, and other characters are skipped. For example "04 'name'"
// gives 04 6E 61 6D 65. Digits must come in pairs and each quote needs its partner; neither is
// checked.
std::vector<uint8_t> hex(std::string_view s) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '\'') {
      size_t end = s.find('\'', i + 1);
      out.insert(out.end(), s.begin() + i + 1, s.begin() + end);
      i = end + 1;
    } else if (std::isxdigit(static_cast<unsigned char>(s[i]))) {
      // Two digits are taken at a time, so an Int32 is written here in stream order, low byte
      // first: "02000000" gives 02 00 00 00, which is 2.
      out.push_back(uint8_t(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

// Gives each test a settings store in a folder of its own and puts the program-wide state back to
// a fresh start. The record, the slot reference and the queue of cloud answers are static, so
// without the resets one test would see what another left behind.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("spire_save_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    store_ = std::make_shared<SettingsStore>(dir_ / "store");
    saveGameManager::useStore(store_);
    restart();
    // The default is a machine without cloud saves. A test that needs a slot calls useFolderCloud
    // afterwards, which replaces this service.
    cloudSaves::setService(std::make_unique<NoCloudSaves>());
  }
  void TearDown() override {
    // The record and queued answers go first, so nothing still waiting can reach the store or
    // folder once they are gone.
    restart();
    saveGameManager::useStore(nullptr);
    fs::remove_all(dir_);
  }
  // What a new start of the program sees: no record, no slot, no queued answers.
  void restart() {
    // Memory is cleared but the store and its files stay, so the next read has to come from what
    // was really written. Tests call this before a check to prove persistence, not just the state
    // in memory.
    saveGameManager::currentSave.reset();
    cloudSaveManager::savedGameReference.reset();
    cloudSaves::reset();
  }
  CountingCloud& useFolderCloud() {
    auto c = std::make_unique<CountingCloud>(dir_ / "cloud");
    // The reference is taken before the move, since the pointer is null afterwards. The cloud
    // layer owns the object from then on, so the reference is good only while this service stays
    // installed.
    CountingCloud& r = *c;
    cloudSaves::setService(std::move(c));
    return r;
  }
  // A missing slot file and an empty one both give an empty vector, because iterators over a
  // stream that failed to open are at the end at once.
  std::vector<uint8_t> slotBytes() {
    std::ifstream in(dir_ / "cloud" / "ZELT.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void writeSlot(const std::vector<uint8_t>& b) {
    fs::create_directories(dir_ / "cloud");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next line can already read the file.
    std::ofstream(dir_ / "cloud" / "ZELT.bin", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  fs::path dir_;
  std::shared_ptr<SettingsStore> store_;
};

// A record where each field differs from its default, so a field lost on the way shows up in a
// comparison. The settings add up to 3 (1 | 2), and 0.25 and 0.75 are exact in binary, which lets
// tests compare floats and bytes for equality.
Save sampleRecord() {
  Save s;
  s.name = "Zelt";
  s.story = storyFlags::finishedIntro;
  s.settings = gameSettings::batterySaver | gameSettings::buttonPressIndicator;
  s.values[settingValues::musicVolume] = 0.25f;
  s.values[settingValues::sfxVolume] = 0.75f;
  return s;
}

}  // namespace

TEST_F(SaveTest, FirstStartStoresNothingAndReadsDefaults) {
  EXPECT_FALSE(saveGameManager::hasFlag(storyFlags::finishedIntro));
  // None asks for no bit at all, so it counts as set even on an empty record.
  EXPECT_TRUE(saveGameManager::hasFlag(storyFlags::None));
  EXPECT_TRUE(saveGameManager::hasFlag(gameSettings::None));
  EXPECT_FALSE(saveGameManager::hasFlag(gameSettings::batterySaver));
  EXPECT_EQ(saveGameManager::getValue(settingValues::musicVolume), 1.0f);
  EXPECT_EQ(saveGameManager::getValue(settingValues::sfxVolume), 1.0f);
  // Reading must not create the store folder; only a setter may bring it into being.
  EXPECT_FALSE(fs::exists(dir_ / "store"));
  EXPECT_EQ(saveGameManager::currentSave, Save());
}

TEST_F(SaveTest, SettersWriteTheExactTextEveryTime) {
  saveGameManager::setFlag(gameSettings::batterySaver, true);
  EXPECT_EQ(store_->getString("save"), R"({"name":"","story":0,"settings":1})");
  saveGameManager::setFlag(gameSettings::buttonPressIndicator, true);
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  EXPECT_EQ(int32_t(saveGameManager::currentSave->settings), 3);
  EXPECT_EQ(store_->getString("save"), R"({"name":"","story":1,"settings":3})");

  // Clearing a bit that is already clear changes nothing but still writes.
  store_->remove("save");
  // The stored text was removed just before, so the text found by the next check can only come
  // from these calls. A setter that skipped the write when nothing changed would leave the entry
  // missing.
  saveGameManager::setFlag(gameSettings::None, false);
  saveGameManager::setFlag(storyFlags::None, false);
  EXPECT_EQ(store_->getString("save"), R"({"name":"","story":1,"settings":3})");

  restart();
  EXPECT_TRUE(saveGameManager::hasFlag(storyFlags::finishedIntro));
  EXPECT_TRUE(saveGameManager::hasFlag(gameSettings::buttonPressIndicator));
}

TEST_F(SaveTest, ResetAfterTheIntroductionStartsOver) {
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  saveGameManager::setValue(settingValues::musicVolume, 0.5f);
  // The reset has to reach both stored parts, the text and the volumes. The check after the
  // restart would read 0.5 if the volume entry were left in place.
  saveGameManager::resetSave();
  EXPECT_EQ(store_->getString("save"), R"({"name":"","story":0,"settings":0})");
  restart();
  EXPECT_FALSE(saveGameManager::hasFlag(storyFlags::finishedIntro));
  EXPECT_EQ(saveGameManager::getValue(settingValues::musicVolume), 1.0f);
}

// 0.3 has no exact binary form, so the equality after the restart holds only if the stored volume
// brings back the same float bit for bit. The zero shows that a stored 0 is not mistaken for a
// missing value, which would read as 1.0.
TEST_F(SaveTest, VolumesSurviveARestartOutsideTheText) {
  saveGameManager::setValue(settingValues::musicVolume, 0.3f);
  saveGameManager::setValue(settingValues::sfxVolume, 0.0f);
  EXPECT_EQ(store_->getString("save"), R"({"name":"","story":0,"settings":0})");
  restart();
  EXPECT_EQ(saveGameManager::getValue(settingValues::musicVolume), 0.3f);
  EXPECT_EQ(saveGameManager::getValue(settingValues::sfxVolume), 0.0f);
}

TEST_F(SaveTest, TextReadingKeepsDefaultsForWhatIsMissing) {
  struct Case {
    const char* text;
    // Optional, so that a missing name (no value) is told apart from a name that is present but
    // empty.
    std::optional<std::string> name;
    int32_t story, settings;
    bool readable;
  };
  // One bad field drops the whole text: the row with name 7 also loses its good story 1.
  // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, so it has to be refused. 1.0
  // and 3e0 are whole numbers and pass, 1.5 does not. Empty text counts as readable, as on a first
  // start.
  const Case cases[] = {
      {"", std::nullopt, 0, 0, true},
      {R"({"name":"Ann","story":1,"settings":2})", "Ann", 1, 2, true},
      {R"({"story":1})", std::nullopt, 1, 0, true},
      {R"({"settings":3,"story":1,"name":"x","extra":[1]})", "x", 1, 3, true},
      // A wrongly typed value makes the text unreadable (kept aside), not silently defaulted.
      {R"({"story":"1"})", std::nullopt, 0, 0, false},
      {R"({"story":1.5})", std::nullopt, 0, 0, false},
      {R"({"name":7,"story":1})", std::nullopt, 0, 0, false},
      {R"({"name":null})", std::nullopt, 0, 0, false},
      {R"({"settings":true})", std::nullopt, 0, 0, false},
      {R"({"story":4294967297})", std::nullopt, 0, 0, false},
      {R"({"story":1.0,"settings":3e0})", std::nullopt, 1, 3, true},
      {R"({"story":-1})", std::nullopt, -1, 0, true},
      {"{not json", std::nullopt, 0, 0, false},
      {"[1,2]", std::nullopt, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so the check below fails if fromText leaves
    // the flag unset.
    bool readable = !c.readable;
    Save s = saveGameManager::fromText(c.text, &readable);
    EXPECT_EQ(s.name, c.name) << c.text;
    EXPECT_EQ(int32_t(s.story), c.story) << c.text;
    EXPECT_EQ(int32_t(s.settings), c.settings) << c.text;
    EXPECT_EQ(readable, c.readable) << c.text;
    EXPECT_EQ(s.values, Save().values) << c.text;  // the text never carries volumes
  }
  // A name that needs escaping stays one line and reads back.
  Save s;
  s.name = "a\"b\\c\nd";
  EXPECT_EQ(saveGameManager::fromText(saveGameManager::toText(s)).name, s.name);
  EXPECT_EQ(saveGameManager::toText(s).find('\n'), std::string::npos);
}

TEST_F(SaveTest, UnreadableStoredTextIsKeptAsideNotLost) {
  // The text breaks off in the middle of a key, as after a write that was cut short.
  store_->set("save", "{\"name\":\"\",\"sto");
  LogCapture log;
  EXPECT_FALSE(saveGameManager::hasFlag(storyFlags::finishedIntro));
  EXPECT_TRUE(log.contains("not readable"));
  // This write replaces the "save" entry, so the damaged text survives only if the read before it
  // had already put it under another key.
  saveGameManager::setFlag(gameSettings::batterySaver, true);
  EXPECT_EQ(store_->getString("saveUnreadable"), "{\"name\":\"\",\"sto");
}

// The expected bytes are spelled out by hand, so writer and reader are each checked against a
// fixed layout. A round trip alone would still pass if both changed in the same way, and files
// written earlier would then stop loading.
TEST_F(SaveTest, ByteFormHasThePublishedLayoutAndRoundTrips) {
  Save s = sampleRecord();
  const std::string lib = nrbfBinding<Save>::kLibraryName;
  auto expected = hex(
      "00 01000000 FFFFFFFF 01000000 00000000"                  // header, root 1
      "0C 02000000 05");                                        // library 2, name of 5 bytes
  expected.insert(expected.end(), lib.begin(), lib.end());
  // Kept apart from the header so the same body can follow another library name further down.
  // Lengths stand before the names: 1A is 26, the length of saveGameManager+saveObject. FDFFFFFF
  // and FCFFFFFF are the ids -3 and -4, low byte first.
  auto rest = hex(
      "05 01000000 1A 'saveGameManager+saveObject' 04000000"
      "   04 'name' 05 'story' 08 'settings' 06 'values'"
      "   01 04 04 04"                                          // String Class Class Class
      "   1A 'saveGameManager+storyFlags' 02000000"
      "   1C 'saveGameManager+gameSettings' 02000000"
      "   1F 'saveGameManager+settingValueMap' 02000000"
      "   02000000"
      "06 03000000 04 'Zelt'"                                   // name
      "05 FDFFFFFF 1A 'saveGameManager+storyFlags' 01000000 07 'value__' 00 08 02000000 01000000"
      "05 FCFFFFFF 1C 'saveGameManager+gameSettings' 01000000 07 'value__' 00 08 02000000 03000000"
      "09 04000000"                                             // values: reference to 4
      "05 04000000 1F 'saveGameManager+settingValueMap' 02000000 04 'keys' 06 'values' 07 07 08 0B 02000000"
      "09 05000000 09 06000000"
      "0F 05000000 02000000 08 00000000 01000000"               // keys 0, 1
      "0F 06000000 02000000 0B 0000803E 0000403F"               // 0.25, 0.75
      "0B");
  expected.insert(expected.end(), rest.begin(), rest.end());
  // The header above has the name length 05 written in by hand, so a library name of another
  // length would make the expected bytes wrong. Stopping here names the cause before the long byte
  // comparison fails.
  ASSERT_EQ(lib, "spire");

  auto bytes = objectSerialization::SerializeToByteArray(&s);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, expected);
  // Reads the handwritten bytes, not the writer's output, so the reader is tested on its own.
  EXPECT_EQ(objectSerialization::Deserialize<Save>(expected), s);
  // Another (made-up) library name reads the same.
  const std::string other = "Lantern.Records, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
  // 46 is 70, the length of the other library name; it has to be changed together with that name.
  std::vector<uint8_t> foreign = hex("00 01000000 FFFFFFFF 01000000 00000000 0C 02000000 46");
  foreign.insert(foreign.end(), other.begin(), other.end());
  foreign.insert(foreign.end(), rest.begin(), rest.end());
  EXPECT_EQ(objectSerialization::Deserialize<Save>(foreign), s);

  // The byte form keeps an absent name absent. The text form does not: there it comes back as an
  // empty string.
  Save unnamed = sampleRecord();
  unnamed.name.reset();
  EXPECT_EQ(objectSerialization::Deserialize<Save>(objectSerialization::SerializeToByteArray(&unnamed)), unnamed);
  EXPECT_FALSE(objectSerialization::SerializeToByteArray<Save>(nullptr));
  EXPECT_FALSE(objectSerialization::Deserialize<Save>(std::nullopt));
}

TEST_F(SaveTest, BytesThatAreNotASaveRecordLeaveTheRecordAsItWas) {
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  // A copy, because the later checks need the values from before setSave was called.
  const Save before = *saveGameManager::currentSave;
  const std::vector<uint8_t> good = *objectSerialization::SerializeToByteArray(&before);
  // Swaps the first match for text of the same length, so length prefixes and offsets stay right
  // and the stream differs in just the one name or type under test.
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string b(good.begin(), good.end());
    size_t at = b.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    b.replace(at, from.size(), to);
    return std::vector<uint8_t>(b.begin(), b.end());
  };
  nrbf::Writer str;
  str.header(1);
  str.objectString(1, "hello");
  str.messageEnd();

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The trailing \x01 in the enum row picks the enum's own record: in the member list the same
  // name is followed by 02. The first value__ belongs to story, which is written before settings.
  // Patterns with a zero byte are built with an explicit length, since a plain literal would end
  // at the zero.
  const Case cases[] = {
      {"empty", {}},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 9)},
      {"garbage", hex("DE AD BE EF 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F")},
      {"wrong class", replaced("saveGameManager+saveObject", "saveGameManager+saveObjecX")},
      {"a string root", str.take()},
      {"wrong member name", replaced("\x05story", "\x05stori")},
      {"enum of the wrong class", replaced("\x1asaveGameManager+storyFlags\x01", "\x1asaveGameManager+storyFlagX\x01")},
      // The Int32 type of story's value__ turned into Single: still a valid stream, not a record.
      {"wrong member type", replaced(std::string("value__\x00\x08", 9), std::string("value__\x00\x0b", 9))},
      {"volume map keys of the wrong type",
       replaced(std::string("\x07\x07\x08\x0b", 4), std::string("\x07\x07\x0b\x0b", 4))},
  };
  for (const Case& c : cases) {
    // The rows share one record without a restart, so a refused input that changed anything would
    // also show in the rows after it.
    EXPECT_THROW(saveGameManager::setSave(c.bytes), nrbf::Error) << c.what;
    EXPECT_EQ(saveGameManager::currentSave, before) << c.what;
  }
}

TEST_F(SaveTest, AbsentBytesForgetTheRecordUntilTheNextRead) {
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  LogCapture log;
  // Absent bytes are not an error: the record in memory is dropped, the load message is still
  // logged and the stored text is left alone.
  saveGameManager::setSave(std::nullopt);
  EXPECT_FALSE(saveGameManager::currentSave);
  EXPECT_TRUE(log.contains("loaded save from cloud"));
  EXPECT_TRUE(saveGameManager::hasFlag(storyFlags::finishedIntro));  // read again from the text
  // Reading the record asks for the cloud slot as well; its answer waits in the queue until this
  // call.
  cloudSaves::deliverPending();
  EXPECT_TRUE(log.contains("Open saved game failed with error: "));
}

TEST_F(SaveTest, WithoutACloudServiceEverythingSavesLocally) {
  LogCapture log;
  saveGameManager::readSave();
  cloudSaves::deliverPending();
  EXPECT_EQ(log.count("Open saved game failed with error: " + std::string(NoCloudSaves::kError)), 1u);
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  cloudSaves::deliverPending();
  EXPECT_EQ(store_->getString("save"), R"({"name":"","story":1,"settings":0})");
  // No slot was opened, so there is no reference to write through, and the setter's only lasting
  // effect is the local text.
  EXPECT_FALSE(cloudSaveManager::savedGameReference);
}

TEST_F(SaveTest, FirstWriteBeforeTheSlotAnswersIsNotMirroredTheNextIs) {
  CountingCloud& cloud = useFolderCloud();
  LogCapture log;
  saveGameManager::readSave();
  EXPECT_EQ(cloud.opens, 1);
  saveGameManager::setFlag(gameSettings::batterySaver, true);  // the slot has not answered yet
  // Without a slot reference the setter cannot write to the cloud, so it asks for the slot again.
  // That makes two opens, one from readSave and one from setFlag.
  EXPECT_EQ(cloud.opens, 2);
  EXPECT_EQ(cloud.writes, 0);
  cloudSaves::deliverPending();  // both opens answer; each asks for the slot's data
  cloudSaves::deliverPending();  // the slot is empty: the record stays
  EXPECT_EQ(log.count("Saved game opened successfully!"), 2u);
  EXPECT_TRUE(cloudSaveManager::savedGameReference);
  EXPECT_TRUE(saveGameManager::hasFlag(gameSettings::batterySaver));
  EXPECT_TRUE(slotBytes().empty());

  // The slot is open by now, so the setter sends a write at once. It carries the whole record,
  // which is how the batterySaver flag that missed the slot earlier gets there too.
  saveGameManager::setValue(settingValues::sfxVolume, 0.5f);
  EXPECT_EQ(cloud.writes, 1);
  cloudSaves::deliverPending();
  EXPECT_TRUE(log.contains("Saved game data has been written successfully!"));
  EXPECT_EQ(slotBytes(), *objectSerialization::SerializeToByteArray(saveGameManager::currentSave.get()));
  auto meta = cloud.inner;  // the metadata each write carries
  SavedGameHandle h;
  // Opens the slot through a copy of the folder service to see the metadata on its own. The
  // callback fills h through a reference, so h must stay in scope until deliverPending has run.
  meta.open("ZELT", ConflictResolution::UseLongestPlaytime, [&](SavedGameHandle x, std::string) { h = x; });
  cloudSaves::deliverPending();
  EXPECT_EQ(h->description, "New_Description");
  EXPECT_EQ(h->totalTimePlayed, std::chrono::minutes(30));
}

// The service's answer to a write is logged as it is and changes nothing else.
TEST_F(SaveTest, CloudWriteAnswersAreLoggedAndTheLocalRecordStands) {
  struct Case {
    std::string error;
    std::string logged;
  };
  const Case cases[] = {
      {"", "Saved game data has been written successfully!"},
      {"quota exceeded", "Writing saved game data failed with error: quota exceeded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // The store and slot folder are kept between the rows; only memory is cleared. The second row
    // therefore starts with batterySaver already set, and its setter still has to write.
    restart();
    CountingCloud& cloud = useFolderCloud();
    LogCapture log;
    saveGameManager::readSave();
    // Two deliveries are needed: the first answers the open, which then asks for the data, and the
    // second answers that read.
    cloudSaves::deliverPending();
    cloudSaves::deliverPending();
    ASSERT_TRUE(cloudSaveManager::savedGameReference);
    // Set only once the slot is open, so the write made by the setter is the request that gets
    // this answer.
    cloud.writeError = c.error;
    saveGameManager::setFlag(gameSettings::batterySaver, true);
    ASSERT_EQ(cloud.writes, 1);
    cloudSaves::deliverPending();
    EXPECT_EQ(log.count(c.logged), 1u);
    EXPECT_EQ(store_->getString("save"), R"({"name":"","story":0,"settings":1})");
    EXPECT_TRUE(saveGameManager::hasFlag(gameSettings::batterySaver));
    EXPECT_TRUE(cloudSaveManager::savedGameReference) << "the slot stays open";
  }
}

TEST_F(SaveTest, SlotCopyReplacesTheRecordWithoutWritingTheStore) {
  Save cloudCopy = sampleRecord();
  writeSlot(*objectSerialization::SerializeToByteArray(&cloudCopy));
  useFolderCloud();
  LogCapture log;
  // False although the slot holds the flag: the first read answers from the local store, and the
  // slot's copy arrives only with the deliveries below.
  EXPECT_FALSE(saveGameManager::hasFlag(storyFlags::finishedIntro));
  cloudSaves::deliverPending();
  cloudSaves::deliverPending();
  EXPECT_TRUE(log.contains("loaded save from cloud"));
  EXPECT_EQ(saveGameManager::currentSave, cloudCopy);
  EXPECT_EQ(saveGameManager::getValue(settingValues::musicVolume), 0.25f);
  // The slot's copy lives in memory only. Both store entries stay absent until a setter or an
  // import writes the record.
  EXPECT_FALSE(store_->has("save"));
  EXPECT_FALSE(store_->has("saveVolumes"));
}

TEST_F(SaveTest, SlotHoldingSomethingElseIsLoggedAndIgnored) {
  // A well-formed stream whose root is the string "hi", so it parses but is not a save record.
  writeSlot(hex("00 01000000 FFFFFFFF 01000000 00000000 06 01000000 02 'hi' 0B"));
  useFolderCloud();
  // The slot has not answered yet, so this setter does not write to it and the foreign bytes are
  // still there when the read comes.
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  const Save before = *saveGameManager::currentSave;
  LogCapture log;
  // The error from reading the bytes has to be caught inside the cloud callback; otherwise it
  // would escape from deliverPending into whatever code delivers the answers.
  EXPECT_NO_THROW(cloudSaves::deliverPending());
  EXPECT_NO_THROW(cloudSaves::deliverPending());
  EXPECT_TRUE(log.contains("Cloud save ignored, the current record stays"));
  EXPECT_FALSE(log.contains("loaded save from cloud"));
  EXPECT_EQ(saveGameManager::currentSave, before);
}

TEST_F(SaveTest, WritingThroughAClosedSlotIsRefused) {
  LogCapture log;
  // The last field, false, marks the slot as not open. A null handle is refused with the same
  // message.
  auto closed = std::make_shared<const SavedGameMetadata>(SavedGameMetadata{"ZELT", "", {}, false});
  cloudSaveManager::WriteSavedGame(closed, {1, 2, 3});
  cloudSaveManager::WriteSavedGame(nullptr, {1, 2, 3});
  EXPECT_EQ(log.count("You must open the saved game before writing to it."), 2u);
  // A refused write queues nothing, so no answer will follow it.
  EXPECT_EQ(cloudSaves::pendingCount(), 0u);
}

TEST_F(SaveTest, ExportAndImportMoveTheRecordAndRefuseAnythingElse) {
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  saveGameManager::setValue(settingValues::musicVolume, 0.4f);
  const Save exported = *saveGameManager::currentSave;
  fs::path file = dir_ / "backup.bin";
  ASSERT_EQ(saveTransfer::exportSave(file.string()), 0);

  // Another device: a fresh store takes the record, volumes included, and writes it through.
  auto other = std::make_shared<SettingsStore>(dir_ / "other");
  saveGameManager::useStore(other);
  // Drops the record that came from the first store; otherwise the values checked later could come
  // from memory and not from the import.
  restart();
  ASSERT_EQ(saveTransfer::importSave(file.string()), 0);
  EXPECT_EQ(other->getString("save"), R"({"name":"","story":1,"settings":0})");
  // Clears memory once more, so the volume and the record are read back from the new store and
  // prove that the import wrote them.
  restart();
  EXPECT_EQ(saveGameManager::getValue(settingValues::musicVolume), 0.4f);
  Save fromText = exported;
  fromText.name = "";  // the text writes an absent name as "", and reads it back as present
  EXPECT_EQ(saveGameManager::currentSave, fromText);

  // Not records: refused, and the store keeps exactly what it had.
  const std::string textBefore = other->getString("save"), volumesBefore = other->getString("saveVolumes");
  // The right content in the wrong form: import takes the byte form, so the store's own text is
  // refused as well.
  std::ofstream(dir_ / "not_a_save.txt") << R"({"name":"","story":0,"settings":0})";
  auto cut = *objectSerialization::SerializeToByteArray(&exported);
  cut.resize(cut.size() / 2);
  std::ofstream(dir_ / "cut.bin", std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), cut.size());
  // Covers a file of another kind, a record cut in half, a missing path and a folder in place of a
  // file. The restart in each pass makes import begin with no record in memory.
  for (const fs::path& p : {dir_ / "not_a_save.txt", dir_ / "cut.bin", dir_ / "missing.bin", dir_}) {
    restart();
    EXPECT_EQ(saveTransfer::importSave(p.string()), 1) << p;
    EXPECT_EQ(other->getString("save"), textBefore) << p;
    EXPECT_EQ(other->getString("saveVolumes"), volumesBefore) << p;
  }
  EXPECT_EQ(saveTransfer::exportSave((dir_ / "no_such_dir" / "x.bin").string()), 1);
}

// A folder-backed slot holding an older copy once undid the import at the next start: the import
// wrote nothing to the slot.
TEST_F(SaveTest, ImportWritesThroughToTheStoreAndTheSlot) {
  Save older;
  writeSlot(*objectSerialization::SerializeToByteArray(&older));
  const Save imported = sampleRecord();
  const fs::path file = dir_ / "backup.bin";
  const auto bytes = *objectSerialization::SerializeToByteArray(&imported);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  useFolderCloud();
  LogCapture log;
  ASSERT_EQ(saveTransfer::importSave(file.string()), 0);
  // The test has not delivered any answers at this point, so the import itself has to see the slot
  // opened and written before it returns.
  EXPECT_EQ(slotBytes(), bytes);
  EXPECT_EQ(store_->getString("save"), R"({"name":"Zelt","story":1,"settings":3})");
  // Opening the slot must not load its older copy during the import, or that copy would replace
  // the record just imported.
  EXPECT_FALSE(log.contains("loaded save from cloud"));

  restart();  // the next start reads the store, then takes the slot's copy: the import either way
  useFolderCloud();
  saveGameManager::readSave();
  cloudSaves::deliverPending();
  cloudSaves::deliverPending();
  EXPECT_EQ(saveGameManager::currentSave, imported);
}

TEST_F(SaveTest, ImportThatCannotBeStoredFailsAndLeavesNothingBehind) {
  const Save imported = sampleRecord();
  const fs::path file = dir_ / "backup.bin";
  // Nothing has been stored yet, so the test folder may not exist, and the backup file needs it.
  fs::create_directories(dir_);
  const auto bytes = *objectSerialization::SerializeToByteArray(&imported);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  LogCapture log;
  // The data folder is a file.
  std::ofstream(dir_ / "afile") << "x";
  // The store's folder path is a regular file, so no entry can be created below it and the import
  // has to report 1. The file must also still be there afterwards.
  saveGameManager::useStore(std::make_shared<SettingsStore>(dir_ / "afile"));
  restart();
  EXPECT_EQ(saveTransfer::importSave(file.string()), 1);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "afile"));
}

// An import over a stored record that cannot be read keeps that record aside, as a start does,
// instead of replacing it for good.
TEST_F(SaveTest, ImportOverAnUnreadableRecordKeepsItAside) {
  const Save imported = sampleRecord();
  const fs::path file = dir_ / "backup.bin";
  const auto bytes = *objectSerialization::SerializeToByteArray(&imported);
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::function<bool()> keptAside;
  };
  // The first row is valid JSON with a story of the wrong type. The second puts a folder where the
  // store keeps save.txt, so the entry cannot be opened as a file at all; finding "inside" under
  // the new name shows it was moved whole.
  const Case cases[] = {
      {"text that is no record", [&] { store_->set("save", "{\"story\":\"seven\"}"); },
       [&] { return store_->getString("saveUnreadable") == "{\"story\":\"seven\"}"; }},
      {"a save file that cannot be read", [&] { fs::create_directories(dir_ / "store" / "save.txt" / "inside"); },
       [&] { return fs::exists(dir_ / "store" / "saveUnreadable.txt" / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the store is emptied of the previous row's results, then damaged, and
    // memory is cleared last so the import meets the damage as a fresh start would.
    fs::remove_all(dir_ / "store");
    fs::create_directories(dir_);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    c.damage();
    restart();
    ASSERT_EQ(saveTransfer::importSave(file.string()), 0);
    EXPECT_TRUE(c.keptAside());
    EXPECT_EQ(store_->getString("save"), R"({"name":"Zelt","story":1,"settings":3})");
    // Temporary files from writing must be gone as well, not just the final entries right.
    for (const auto& e : fs::directory_iterator(dir_ / "store")) EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path();
  }
}

// Values outside the record's domain are pulled into it, and the import says which.
TEST_F(SaveTest, ImportSaysWhatItClampedOrCleared) {
  Save odd = sampleRecord();
  // 0x40000001 is the known bit 1 plus an unknown high bit, and 0x13 is the known 3 plus 0x10.
  // Import clears the unknown parts, which leaves the story 1 and settings 3 expected in the text
  // below.
  odd.story = storyFlags(0x40000001);
  odd.settings = gameSettings(0x13);
  odd.values[settingValues::musicVolume] = -1.0f;
  odd.values[settingValues::sfxVolume] = 1.5f;
  odd.values[settingValues(7)] = 0.5f;
  const fs::path file = dir_ / "odd.bin";
  fs::create_directories(dir_);
  const auto bytes = *objectSerialization::SerializeToByteArray(&odd);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(saveTransfer::importSave(file.string()), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  for (const char* want : {"musicVolume -1.000000 is outside 0..1; using 0.000000", "sfxVolume 1.500000 is outside 0..1",
                           "value key 7 is no volume", "story flag bits 0x40000000 are unknown; cleared",
                           "setting flag bits 0x10 are unknown; cleared"}) {
    SCOPED_TRACE(want);
    EXPECT_NE(said.find(want), std::string::npos) << said;
  }
  EXPECT_EQ(store_->getString("save"), R"({"name":"Zelt","story":1,"settings":3})");
  restart();
  // The volumes are clamped to the nearer end, -1.0 to 0 and 1.5 to 1, and the clamped values are
  // what was stored.
  EXPECT_EQ(saveGameManager::getValue(settingValues::musicVolume), 0.0f);
  EXPECT_EQ(saveGameManager::getValue(settingValues::sfxVolume), 1.0f);
}

TEST_F(SaveTest, StoredRecordThatCannotBeReadIsMovedAside) {
  // A folder stands where the file should be, with something in it so that the later check can
  // tell a move from a newly made folder.
  fs::create_directories(dir_ / "store" / "save.txt" / "inside");  // reading it fails
  LogCapture log;
  EXPECT_FALSE(saveGameManager::hasFlag(storyFlags::finishedIntro));
  EXPECT_TRUE(log.contains("cannot be read"));
  EXPECT_TRUE(fs::exists(dir_ / "store" / "saveUnreadable.txt" / "inside"));
  // With the old entry moved away its place is free again, so this write succeeds.
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  EXPECT_EQ(store_->getString("save"), R"({"name":"","story":1,"settings":0})");
}

TEST_F(SaveTest, ByteFormValuesOutsideTheirDomain) {
  // Builds the bytes with the real writer, which lets values outside the range through, so the
  // checks tested here are the reader's.
  auto withVolumes = [](const std::map<settingValues, float>& values, int32_t story) {
    Save s;
    s.values = values;
    s.story = storyFlags(story);
    return *objectSerialization::SerializeToByteArray(&s);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A volume that is not finite makes the whole record unreadable, while a finite one outside 0..1
  // is clamped.
  for (float bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(objectSerialization::Deserialize<Save>(withVolumes({{settingValues::musicVolume, bad}}, 0)), nrbf::Error);
  }
  LogCapture log;
  // 1.5 becomes 1.0, -0.25 becomes 0.0, and key 7 is dropped without adding to the two range
  // warnings. Unlike import, plain reading keeps unknown flag bits.
  auto s = objectSerialization::Deserialize<Save>(withVolumes(
      {{settingValues::musicVolume, 1.5f}, {settingValues::sfxVolume, -0.25f}, {settingValues(7), 0.5f}}, 0x40000001));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->values, (std::map<settingValues, float>{{settingValues::musicVolume, 1.0f}, {settingValues::sfxVolume, 0.0f}}));
  EXPECT_EQ(log.count("is outside 0..1"), 2u);
  EXPECT_EQ(int32_t(s->story), 0x40000001);  // flag bits this version does not know are kept

  saveGameManager::setValue(settingValues::musicVolume, nan);  // would come back as 1.0 after a restart
  // Still the default: the setter refused the value, and the records read above were never made
  // the current one.
  EXPECT_EQ(saveGameManager::getValue(settingValues::musicVolume), 1.0f);
  EXPECT_TRUE(log.contains("refused a volume"));
}
