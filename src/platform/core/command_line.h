#pragma once
// The command-line parser every program of the project uses, so they all refuse the same things:
// an unknown option, a repeated option, a missing or empty value, a value that is itself an
// option ("--scene --headless"), and a number with anything around it (" 5", "5x", "+5") or
// outside its range. Options are declared one line each, then parse() fills the bound variables.
// Values follow their option as the next argument or after '=' ("--frames=5").
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace spire {

class CommandLine {
 public:
  // Returns an error text for a value the option refuses.
  using Check = std::function<std::optional<std::string>(const std::string& value)>;

  explicit CommandLine(std::string program, std::string summary = {});

  // --name alone sets `out` to true.
  CommandLine& flag(const std::string& name, bool& out, const std::string& help);
  // --name TEXT: any non-empty text; `check` may refuse more.
  CommandLine& text(const std::string& name, std::string& out, const std::string& valueName, const std::string& help,
                    Check check = {});
  // --name N: a whole number in min..max (the default: every 32-bit value).
  CommandLine& integer(const std::string& name, int& out, const std::string& help, int min = std::numeric_limits<int>::min(),
                       int max = std::numeric_limits<int>::max());
  CommandLine& integer(const std::string& name, std::optional<int>& out, const std::string& help,
                       int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
  // A bare argument, in the order declared; required ones must be given.
  CommandLine& positional(const std::string& name, std::string& out, const std::string& help, bool required = true);

  // nullopt when every argument was taken; else the reason, naming the argument. "--help" and
  // "-h" set helpRequested() and stop.
  std::optional<std::string> parse(const std::vector<std::string>& args);
  std::optional<std::string> parse(int argc, char** argv);
  bool helpRequested() const { return help_; }
  // For a program's main: parses, and returns the exit code main should return at once (2 after
  // a refused argument, reported with the usage on standard error; 0 after --help, the usage on
  // standard output), or nothing when the program should go on.
  std::optional<int> parseMain(int argc, char** argv);
  std::string usage() const;
  const std::string& program() const { return program_; }

  // The number rule on its own, for other readers of whole numbers from people.
  static std::optional<long long> parseInteger(const std::string& text);

 private:
  struct Option {
    std::string name, valueName, help;
    bool takesValue = false;
    std::function<std::optional<std::string>(const std::string&)> apply;
  };
  struct Positional {
    std::string name, help;
    bool required = true;
    std::string* out = nullptr;
  };
  const Option* find(const std::string& name) const;

  std::string program_, summary_;
  std::vector<Option> options_;
  std::vector<Positional> positionals_;
  bool help_ = false;
};

}  // namespace spire
