// Whole-file writes: a failure is reported with its reason and leaves the old file and no
// temporary behind; a device target is written in place, never replaced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/file_write.h"

namespace spire {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct FileWrite : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("spire_file_write_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  size_t entries() const { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
};

TEST_F(FileWrite, ReplacesWholeOrReportsAndKeepsTheOldFile) {
  std::string err;
  fs::path target = dir / "shot.png";
  ASSERT_TRUE(writeFileAtomically(target, "first", &err)) << err;
  ASSERT_TRUE(writeFileAtomically(target, "second", &err)) << err;
  EXPECT_EQ(slurp(target), "second");
  EXPECT_EQ(entries(), 1u);  // no temporary left beside it

  EXPECT_FALSE(writeFileAtomically(dir / "missing" / "shot.png", "x", &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(writeFileAtomically(dir, "x", &err));  // a folder is never replaced
  EXPECT_EQ(err, "is a folder");
  EXPECT_EQ(slurp(target), "second");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(FileWrite, AFullDeviceIsAFailureAndStaysADevice) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string err;
  EXPECT_FALSE(writeFileAtomically("/dev/full", std::string(70000, 'x'), &err));
  EXPECT_NE(err.find("No space"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(writeFileAtomically("/dev/null", "x", &err)) << err;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace spire
