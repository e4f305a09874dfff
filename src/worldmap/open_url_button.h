#pragma once
// A button's web link: open(URL) hands the address to the platform's opener, which takes only
// http and https addresses and never goes through a shell (platform/render/open_url.h). The
// scene binds a button's click to open with the address it gives.
#include <string>

#include "platform/core/component.h"

namespace spire {

class openURLButton : public Behaviour<openURLButton> {
 public:
  std::string lastOpened;  // the address last asked for
  bool lastAccepted = false;
  void open(const std::string& URL);
};

}  // namespace spire
