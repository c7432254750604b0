// The questions the host shell and the remote login ask the network engine. The defaults are
// the engine's own answers; a test may answer for a network it does not build.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/lab.h"

namespace lanmora {

struct NetworkQueries {
  // Does the address answer a ping from the source?
  std::function<bool(Lab&, const PingSource&, std::string_view)> reachable;
  // Which port owns the address ("" when none)?
  std::function<std::string(Lab&, std::string_view)> owner;

  NetworkQueries();
};

}  // namespace lanmora
