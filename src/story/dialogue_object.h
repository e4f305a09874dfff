#pragma once
// One speaker's dialogue as plain data: its lines, the markup put in front of each (a speed
// command, say) and its talking blip. A picture book keeps one and refills its lines per page.
#include <memory>
#include <string>
#include <vector>

namespace spire {

class AudioClip;

struct dialogueObject {
  std::string line;                // the text when `lines` is empty
  std::vector<std::string> lines;
  std::string textPersonality;     // prefix of every line
  std::shared_ptr<AudioClip> talkingSound;  // none: the manager's default blip
  int talkingSoundLength = 5;      // letters between blips

  std::vector<std::string> getLines() const {
    std::vector<std::string> out;
    if (lines.empty()) {
      out.push_back(textPersonality + line);
      return out;
    }
    out.reserve(lines.size());
    for (const auto& l : lines) out.push_back(textPersonality + l);
    return out;
  }
};

}  // namespace spire
