/*
 * Runs a dialogue as one typing routine per line. startDialogue() loads the lines and sound and
 * starts the first; Next() either asks the running routine to finish its line or starts another.
 * The two sides talk through routineRunning and skipText: the tap sets skipText, and the routine
 * answers after its current letter's wait. LineTyper decides what each step shows, while this code
 * does the waiting, the text field and the blips.
 */
#include "story/dialogue_manager.h"

#include <nlohmann/json.hpp>

#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/render/text.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "story/dialogue_markup.h"

namespace spire {

namespace {
// The control port's view of the narration: the first manager on an active object.
const StateBlock kDialogueBlock("dialogue", [](World& w) -> nlohmann::json {
  for (auto* m : w.enabled<dialogueManager>().list()) {
    const std::string shown = m->shownText();
    return {{"visible", !shown.empty()}, {"typing", m->routineRunning}, {"text", shown},
            {"line", m->currentLine}, {"lines", m->lines ? int(m->lines->size()) : 0}};
  }
  return nullptr;
});
}  // namespace

void dialogueManager::startDialogue(const dialogueObject& obj) {
  stopAllRoutines();
  lines = obj.getLines();
  // The dialogue must have at least one line, since the first is taken without a check.
  dialogue = lines->front();
  if (auto* source = dialogueSound.get()) source->clip = obj.talkingSound ? obj.talkingSound : defaultTalkingSound;
  soundlength = obj.talkingSound ? obj.talkingSoundLength : defaultTalkingSoundLength;
  currentLine = 0;
  if (auto* field = dialogueBox.get()) field->text.clear();
  // Ending a dialogue leaves skipText set; without this reset the new first line would be
  // completed after one letter.
  skipText = false;
  startTyping();
}

bool dialogueManager::Next() {
  if (!lines) return false;
  if (routineRunning) {
    // Only a request: TextUpdate shows the whole line and clears both flags.
    skipText = true;
    return true;
  }
  // With two lines, the tap after the first makes this 1 and types the second; the tap after that
  // makes it 2, drops the lines and returns false.
  currentLine += 1;
  if (currentLine < int(lines->size())) {
    dialogue = (*lines)[size_t(currentLine)];
    startTyping();
    return true;
  }
  lines.reset();
  skipText = true;
  return false;
}

void dialogueManager::endDialogue() {
  lines.reset();
  // A routine still typing sees this after its next shown letter and completes the line it holds.
  skipText = true;
}

bool dialogueManager::doesNextWordWrap(const std::string& textParagraph, const std::string& entireTextParagraph,
                                       size_t index) const {
  return textOverflows(textParagraph + dialogueMarkup::getNextWord(entireTextParagraph, index));
}

bool dialogueManager::textOverflows(const std::string& candidate) const {
  auto* field = dialogueBox.get();
  auto* rect = field ? field->object().getComponent<RectTransform>() : nullptr;
  // Without a field or its rectangle there is no width to compare with, so nothing wraps.
  if (!rect) return false;
  return rect->size().x < text::preferredWidth(candidate, field->fontSize, field->bold, field->font);
}

std::string dialogueManager::shownText() const {
  auto* field = dialogueBox.get();
  return field ? field->text : std::string();
}

void dialogueManager::onDisable() {
  if (!routineRunning) return;
  // The lines and currentLine are kept, so a later Next() carries on with the following line.
  if (auto* field = dialogueBox.get()) field->text = dialogueMarkup::skippedLine(dialogue);
  routineRunning = false;
  skipText = false;
}

void dialogueManager::startTyping() {
  // A line typed before is still marked running if its routine was stopped from outside.
  stopAllRoutines();
  routineRunning = true;
  startRoutine(TextUpdate());
}

Routine dialogueManager::TextUpdate() {
  bool firstVowel = true;
  routineRunning = true;
  blipDelay = soundlength;
  dialogueCurrent.clear();
  // Only a dialogue's first line waits here; a tap during the wait takes effect after the first
  // shown letter.
  if (currentLine == 0) co_await waitRealSeconds(firstLineDelay);

  LineTyper typer(dialogue, letterDelay);
  Ref<dialogueManager> me(this);
  auto wraps = [me](const std::string& visible, const std::string& word) {
    auto* m = me.get();
    return m && m->textOverflows(visible + word);
  };
  TypingStep step;
  while (typer.next(step, wraps)) {
    if (step.kind == TypingStep::Kind::Speed) {
      // Slow speech blips on every letter, quick speech every few.
      blipDelay = currentBlip = step.seconds <= 0.1f ? soundlength : 0;
      continue;
    }
    dialogueCurrent = typer.visible();
    if (step.kind == TypingStep::Kind::Break) {
      // The field is not written here: the line break reaches it with the space typed in the next
      // step.
      co_await waitRealSeconds(typer.letterDelay());
      continue;
    }
    // Flipped before the blip test below, so the ~ that mutes is itself silent. The state carries
    // over to later lines.
    if (step.toggleSilence) silentText = !silentText;
    if (auto* field = dialogueBox.get()) field->text = dialogueCurrent;
    co_await waitRealSeconds(typer.letterDelay());
    // Tested after the wait and before the blip, so a skipped line ends without another sound.
    if (skipText) {
      if (auto* field = dialogueBox.get()) field->text = dialogueMarkup::skippedLine(dialogue);
      skipText = false;
      routineRunning = false;
      co_return;
    }
    if (!silentText && dialogueMarkup::blip(step.shown, firstVowel, currentBlip, blipDelay)) {
      if (auto* source = dialogueSound.get(); source && source->clip) source->playOneShot(source->clip);
      // Counts blips that were due, even when there is no source or clip to play them.
      ++blipsPlayed;
    }
  }
  routineRunning = false;
}

}  // namespace spire
