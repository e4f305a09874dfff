#pragma once
// The story's own clips (the narrator's blip, the book's music), decoded once for the run.
#include <memory>
#include <string>

namespace spire {

class AudioClip;

// "blip" -> sounds/story-blip.ogg, "music-book" -> sounds/music-book.ogg; null (logged) when missing.
std::shared_ptr<AudioClip> storySound(const std::string& name);

}  // namespace spire
