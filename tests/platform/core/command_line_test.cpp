/*
 * Checks how CommandLine turns arguments into values and what it refuses. Options are first bound
 * to variables, then parse() fills those in and returns an error text, or nothing on success. Most
 * tests share one set of options, built anew for each parse so that nothing carries over from an
 * earlier one.
 */
#include <gtest/gtest.h>

#include "platform/core/command_line.h"

namespace spire {
namespace {

// parse() writes straight into these fields, so a Parsed must outlive the CommandLine bound to it.
struct Parsed {
  bool flag = false;
  std::string text;
  int count = 3;
  std::optional<int> seed;
  std::string file;
};

// The closing false makes FILE optional. Were it required, most of the bad argument lists below
// would be refused for lacking it, whatever their real fault.
CommandLine makeLine(Parsed& p) {
  CommandLine c("prog");
  c.flag("--flag", p.flag, "a switch")
      .text("--text", p.text, "TEXT", "a text")
      .integer("--count", p.count, "a count", 0, 100)
      .integer("--seed", p.seed, "a seed")
      .positional("FILE", p.file, "a file", false);
  return c;
}

TEST(CommandLine, TakesValuesInBothFormsAndTheWholeIntRange) {
  Parsed p;
  auto c = makeLine(p);
  auto err = c.parse({"--flag", "--text=a b", "--count", "100", "--seed", "-2147483648", "map.tmx"});
  ASSERT_FALSE(err) << *err;
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.text, "a b");
  EXPECT_EQ(p.count, 100);
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int literal.
  EXPECT_EQ(p.seed, -2147483647 - 1);
  EXPECT_EQ(p.file, "map.tmx");

  Parsed q;
  auto d = makeLine(q);
  ASSERT_FALSE(d.parse({"--seed=2147483647", "--", "--odd-name"}));
  EXPECT_EQ(q.seed, 2147483647);
  // After a bare "--" even an argument with leading dashes is taken as the positional.
  EXPECT_EQ(q.file, "--odd-name");
}

TEST(CommandLine, RefusesWhatEveryProgramRefuses) {
  // The numbers sit just outside their limits: -1 and 101 for a count of 0 to 100, and one past
  // either end of int for the seed.
  const std::vector<std::vector<std::string>> bad = {
      {"--text"},                      // missing value
      {"--text", ""},                  // empty value
      {"--text="},                     // empty value after '='
      {"--text", "--flag"},            // an option where the value belongs
      {"--text", "a", "--text", "b"},  // repeated
      {"--flag", "--flag"},
      {"--flag=yes"},                  // a switch takes no value
      {"--count", " 5"}, {"--count", "5 "}, {"--count", "+5"}, {"--count", "5x"}, {"--count", "0x10"},
      {"--count", "-1"}, {"--count", "101"},
      {"--seed", "2147483648"}, {"--seed", "-2147483649"}, {"--seed", "99999999999999999999999"},
      {"--seed", "-"}, {"--seed", "1e3"},
      {"--what"}, {"a.tmx", "b.tmx"},
  };
  for (const auto& args : bad) {
    std::string shown;
    for (const auto& a : args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    Parsed p;
    auto c = makeLine(p);
    EXPECT_TRUE(c.parse(args).has_value());
  }
}

TEST(CommandLine, RequiredPositionalsAndHelp) {
  std::string file;
  CommandLine c("prog");
  c.positional("FILE", file, "a file");
  EXPECT_EQ(c.parse(std::vector<std::string>{}), std::optional<std::string>("FILE is missing"));

  CommandLine h("prog");
  h.positional("FILE", file, "a file");
  // Asking for help is no error, even with the required FILE absent.
  EXPECT_FALSE(h.parse({"--help"}));
  EXPECT_TRUE(h.helpRequested());
  EXPECT_NE(h.usage().find("FILE"), std::string::npos);
}

TEST(CommandLine, MessagesShowArgumentsCutAndWithoutControlCharacters) {
  Parsed p;
  auto c = makeLine(p);
  // The escape sequence would clear a terminal if echoed raw, and the name runs past 500
  // characters, while the whole message must stay under 120.
  auto err = c.parse({"--te\x1b[2Jxt" + std::string(500, 'x')});
  ASSERT_TRUE(err);
  EXPECT_EQ(err->find('\x1b'), std::string::npos);
  EXPECT_LT(err->size(), 120u);
}

}  // namespace
}  // namespace spire
