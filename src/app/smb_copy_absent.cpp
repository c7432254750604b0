// Systems without libsmbclient reach the teacher's share by path only (serverShareFolder).
#include "app/app_texts.h"
#include "app/share_copy.h"

namespace lanmora::app {

std::string copyOverSmb(std::string_view /*bytes*/, const ShareTarget& /*target*/,
                        const CopyDeadline& /*deadline*/) {
  return std::string(app_texts::kNoSmbClient);
}

}  // namespace lanmora::app
