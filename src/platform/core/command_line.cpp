/*
 * Turns an argument list into writes to variables bound beforehand. Each option declaration stores
 * a closure that checks one text and assigns it through a captured reference, and positionals keep
 * a raw pointer, so the bound variables must outlive every parse. parse() walks the arguments left
 * to right and stops at the first refusal; whatever was assigned before that stays assigned.
 * parseMain adds the printing and exit codes.
 */
#include "platform/core/command_line.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/core/quote.h"

namespace spire {


CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

std::optional<long long> CommandLine::parseInteger(const std::string& s) {
  // Decimal digits with an optional leading '-'; no spaces, no '+', at most 18 digits so the
  // sum below cannot overflow.
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  // Catches both the empty text (0 == 0) and a lone "-" (1 == 1). The sign is not counted among
  // the 18 digits, but leading zeros are.
  if (i == s.size() || s.size() - i > 18) return std::nullopt;
  long long v = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
    v = v * 10 + (s[k] - '0');
  }
  return i ? -v : v;
}

CommandLine& CommandLine::flag(const std::string& name, bool& out, const std::string& help) {
  options_.push_back({name, "", help, false, [&out](const std::string&) -> std::optional<std::string> {
                        out = true;
                        return std::nullopt;
                      }});
  return *this;
}

CommandLine& CommandLine::text(const std::string& name, std::string& out, const std::string& valueName,
                               const std::string& help, Check check) {
  options_.push_back({name, valueName, help, true, [&out, check](const std::string& v) -> std::optional<std::string> {
                        if (check)
                          if (auto err = check(v)) return err;
                        out = v;
                        return std::nullopt;
                      }});
  return *this;
}

CommandLine& CommandLine::integer(const std::string& name, int& out, const std::string& help, int min, int max) {
  options_.push_back({name, "N", help, true, [&out, min, max](const std::string& v) -> std::optional<std::string> {
                        auto n = parseInteger(v);
                        // The range is compared in long long, before the narrowing cast, so
                        // 3000000000 is refused rather than wrapped. The returned text is only the
                        // middle of a message: parse() puts the option name before it and the
                        // refused value after it.
                        if (!n || *n < min || *n > max)
                          return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
                        out = static_cast<int>(*n);
                        return std::nullopt;
                      }});
  return *this;
}

CommandLine& CommandLine::integer(const std::string& name, std::optional<int>& out, const std::string& help, int min,
                                  int max) {
  // out is written only when the option is given and valid, so an optional that starts empty lets
  // the caller tell "not given" from every number.
  options_.push_back({name, "N", help, true, [&out, min, max](const std::string& v) -> std::optional<std::string> {
                        auto n = parseInteger(v);
                        if (!n || *n < min || *n > max)
                          return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
                        out = static_cast<int>(*n);
                        return std::nullopt;
                      }});
  return *this;
}

CommandLine& CommandLine::positional(const std::string& name, std::string& out, const std::string& help, bool required) {
  positionals_.push_back({name, help, required, &out});
  return *this;
}

const CommandLine::Option* CommandLine::find(const std::string& name) const {
  // The pointer refers into options_, so declaring another option may invalidate it. If a name was
  // declared twice, the first declaration wins.
  for (const Option& o : options_)
    if (o.name == name) return &o;
  return nullptr;
}

std::optional<std::string> CommandLine::parse(int argc, char** argv) {
  // Skips the program name: argc 3 yields argv[1] and argv[2]. An argc of zero or less yields an
  // empty list.
  return parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 0)));
}

std::optional<int> CommandLine::parseMain(int argc, char** argv) {
  // Errors are tested before help, and parse() stops at whichever comes first: "--bogus --help"
  // returns 2, while "--help --bogus" prints the usage and returns 0.
  if (auto err = parse(argc, argv)) {
    std::fprintf(stderr, "%s: %s\n%s", program_.c_str(), err->c_str(), usage().c_str());
    return 2;
  }
  if (help_) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  return std::nullopt;
}

std::optional<std::string> CommandLine::parse(const std::vector<std::string>& args) {
  std::set<std::string> seen;
  size_t nextPositional = 0;
  bool onlyPositionals = false;  // after "--"
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!onlyPositionals && a == "--") {
      onlyPositionals = true;
      continue;
    }
    // Returning here leaves later arguments unread and skips the check for required positionals,
    // so help works without them.
    if (!onlyPositionals && (a == "--help" || a == "-h")) {
      help_ = true;
      return std::nullopt;
    }
    // A lone "-" counts as a positional, and so does an empty argument, which is then refused
    // under the positional's name. A bare "-5" is looked up as an option unless "--" came before
    // it.
    if (onlyPositionals || a.empty() || a[0] != '-' || a == "-") {
      if (nextPositional >= positionals_.size()) return "unexpected argument " + quote(a);
      const Positional& p = positionals_[nextPositional++];
      if (a.empty()) return p.name + " must not be empty";
      *p.out = a;
      continue;
    }
    // Only the first '=' splits, so "--name=a=b" gives the value "a=b". Without one, eq is npos
    // and substr takes the whole argument.
    const size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    const Option* o = find(name);
    if (!o) return "unknown option " + quote(name);
    // A repeated option would silently take the last value; the user meant one of them.
    if (!seen.insert(name).second) return name + " is given more than once";
    std::string value;
    if (!o->takesValue) {
      if (eq != std::string::npos) return name + " takes no value";
    } else if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else {
      if (i + 1 >= args.size()) return name + " needs " + o->valueName;
      // Advancing i consumes the value, so the loop does not read it again as an argument. A
      // single leading dash passes, which lets "--offset -5" reach a number option. Values
      // attached with '=' do not go through the double-dash test below.
      value = args[++i];
      // "--scene --headless" means a forgotten value, not a scene named "--headless".
      if (value.size() > 1 && value[0] == '-' && value[1] == '-') return name + " needs " + o->valueName + " before " + quote(value);
    }
    if (o->takesValue && value.empty()) return name + " needs " + o->valueName + ", not an empty text";
    if (auto err = o->apply(value)) return name + ": " + *err + ", got " + quote(value);
  }
  // Positionals fill in declaration order, so everything from nextPositional on was not given;
  // optional ones keep their variable's earlier value.
  for (size_t k = nextPositional; k < positionals_.size(); ++k)
    if (positionals_[k].required) return positionals_[k].name + " is missing";
  return std::nullopt;
}

std::string CommandLine::usage() const {
  std::string s = "usage: " + program_;
  for (const Positional& p : positionals_) s += p.required ? " " + p.name : " [" + p.name + "]";
  s += " [options]\n";
  if (!summary_.empty()) s += summary_ + "\n";
  // Help texts start in one column: a left part of 10 characters gets 12 spaces, and one of 22 or
  // more gets just two.
  auto line = [&](const std::string& left, const std::string& help) {
    s += "  " + left;
    s += left.size() < 22 ? std::string(22 - left.size(), ' ') : std::string("  ");
    s += help + "\n";
  };
  for (const Positional& p : positionals_) line(p.name, p.help);
  for (const Option& o : options_) line(o.takesValue ? o.name + " " + o.valueName : o.name, o.help);
  line("--help", "print this text");
  return s;
}

}  // namespace spire
