// pcping on any store: the first line is the address pinged, the rest the store file; the ping
// is asked from a host, a router and a switch console.
#include "core/store.h"
#include "engine/reachability.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t end = input.find('\n');
  std::string target(input.substr(0, end));
  std::string_view store =
      end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  lanmora::fuzz::FuzzProgram run;
  lanmora::Lab& lab = run.program().lab();
  lab.store().copyFromBytes(store);
  const lanmora::ConsoleKind kinds[] = {lanmora::ConsoleKind::Host, lanmora::ConsoleKind::Router,
                                        lanmora::ConsoleKind::Switch};
  for (lanmora::ConsoleKind kind : kinds) {
    lanmora::PingSource source;
    source.console = kind;
    lab.dispatch([&] { (void)lanmora::pcping(lab, source, target); });
  }
  return 0;
}
