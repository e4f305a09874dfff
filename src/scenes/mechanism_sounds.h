#pragma once
// The mechanisms' one-shots on a scene's sound desk: "cannon load", "cannon fire", "bumper",
// "door open" and "torch" (files made by tools/mechsound). The crusher's and the crumbling
// block's are in the desk's own list.
namespace spire {

class audioManager;

void addMechanismSounds(audioManager& desk);

}  // namespace spire
