#pragma once
// The scene changes' part of a world's session: the wipe's radii (a wipe closed in one scene is
// still closed when the next one first renders), whether a change is under way, its background
// operation and the scene to come back to. The wipe's and the scene loader's statics forward here.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/session.h"

namespace spire {

class transitionSession : public SessionPart<transitionSession> {
 public:
  float wipeRadius = 2;        // 0 or less is closed, about 0.9 is open
  float wipeTargetRadius = 1;  // the radius settles 0.1 below this
  bool wipeAnimates = true;
  bool loading = false;        // a scene change is running
  float transitionRadius = 0;  // circleTransition's shared radius and target
  float transitionTargetRadius = 1;
  // The change's background load; a copy in a new world is replaced before it is read.
  std::shared_ptr<SceneOperation> async;
  std::optional<std::string> previousScene;  // where a won level or a back button returns
};

}  // namespace spire
