/*
 * Passes an address to openURL and keeps it with the result.
 */
#include "worldmap/open_url_button.h"

#include "platform/render/open_url.h"

namespace spire {

void openURLButton::open(const std::string& URL) {
  lastOpened = URL;
  lastAccepted = openURL(URL);
}

}  // namespace spire
