#pragma once
// A picture book as data: its pages (a picture, optional animation frames and the narration
// lines typed under it), its music and the narrator's voice. Books are named; the name is what a
// play-once book is remembered by for the rest of the run.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "story/dialogue_object.h"

namespace spire {

class AudioClip;

struct pictureBook {
  struct page {
    std::string name;                  // the narration when `lines` is empty
    std::optional<Sprite> image;
    std::vector<Sprite> animatedImage;  // frames shown in turn; empty: a still picture
    std::vector<std::string> lines;     // one line per tap
  };
  std::string title;
  std::vector<page> pages;
  std::shared_ptr<AudioClip> BGM;     // optional
  dialogueObject dialogueOptions;     // voice and text personality; lines are filled per page
};

}  // namespace spire
