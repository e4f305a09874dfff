#pragma once
// Types a dialogue's lines into one text field, letter by letter in real time (so it goes on
// while the game is frozen), with its markup, word wrapping decided before each word, talking
// blips, and a tap that first completes the line and then moves to the next. The picture-book
// viewer drives it. Typing is a routine started by startDialogue and Next.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "story/dialogue_object.h"

namespace spire {

class AudioClip;
class AudioSource;
class UiText;

class dialogueManager : public Behaviour<dialogueManager> {
 public:
  // ---- scene data
  Ref<AudioSource> dialogueSound;
  std::shared_ptr<AudioClip> defaultTalkingSound;
  int defaultTalkingSoundLength = 5;
  Ref<UiText> dialogueBox;
  float letterDelay = 0.02f;       // real seconds per letter until a speed command
  float firstLineDelay = 0.2f;     // real seconds before a dialogue's first line starts

  // ---- run time
  std::optional<std::vector<std::string>> lines;  // none: no dialogue
  int currentLine = 0;
  std::string dialogue;         // the current line, markup included
  std::string dialogueCurrent;  // the visible text built so far
  bool routineRunning = false;
  bool silentText = false;
  bool skipText = false;
  int blipDelay = 0;
  int currentBlip = 0;  // kept across lines
  int soundlength = 5;
  int blipsPlayed = 0;  // talking blips since the scene started

  void startDialogue(const dialogueObject& obj);
  // The tap: true when it completed a line or started the next one, false when the dialogue is
  // over (or there is none) and the caller moves on.
  bool Next();
  void endDialogue();
  // Whether the text field would overflow with the next word after the visible text.
  bool doesNextWordWrap(const std::string& textParagraph, const std::string& entireTextParagraph,
                        size_t index) const;
  bool textOverflows(const std::string& candidate) const;
  // The text the field shows now ("" without a field).
  std::string shownText() const;
  // Switched off mid-line (its routine stops with the object): the line is shown whole, so the
  // next tap moves on instead of waiting for a letter that never comes.
  void onDisable() override;

 private:
  Routine TextUpdate();
  void startTyping();
};

}  // namespace spire
