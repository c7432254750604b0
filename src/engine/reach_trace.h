// Why a ping answered as it did: the steps of one reachability decision as short sentences a
// student reads, naming devices and ports as the workspace shows them. A run records only when
// it is given a trace; without one it builds no text at all.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/lab.h"

namespace lanmora {

class ReachTrace {
 public:
  // A step of the decision.
  void step(std::string line) { lines_.push_back(std::move(line)); }
  // The step that decided the answer.
  void decide(std::string line) {
    deciding_ = line;
    decided_ = true;
    lines_.push_back(std::move(line));
  }
  // A step that explains a failure further on unless a later step decides: the last one met
  // stands as the cause when the search runs out.
  // A weak suspect only stands when no other was met: "no route here" says less than "the port
  // there is shut".
  void suspect(std::string line, bool weak = false) {
    if (!weak || suspect_.empty()) suspect_ = line;
    lines_.push_back(std::move(line));
  }
  // Ends the trace with the answer; a run that found no deciding step names its last suspect.
  void finish(bool reachable);

  const std::vector<std::string>& lines() const { return lines_; }
  // The line that decided (after finish, never empty).
  const std::string& decidingLine() const { return deciding_; }
  // What a person is shown: the steps, then the deciding one again, marked.
  std::vector<std::string> report() const;

 private:
  std::vector<std::string> lines_;
  std::string deciding_;
  std::string suspect_;
  bool decided_ = false;
};

// A trace sentence: each "{}" of `pattern` takes the next of `values`.
std::string say(std::string_view pattern, std::initializer_list<std::string_view> values);

// The name of a port as the workspace shows it: "ROA E0", "ROA S0", "SWA E0/3", "PCB"; the
// cloud is "Internet".
std::string portName(std::string_view port);

struct Link;
// What a link met by a layer-2 walk in `vlan` is: an access link of one VLAN, a trunk carrying
// the VLAN, or else what each switch end is (an access port of its VLAN, a trunk that carries
// the VLAN or one that does not), as the switch displays call them.
std::string linkSentence(const Store& store, std::string_view near, std::string_view far,
                         const Link& link, std::string_view vlan);

// pcping, recording its steps into `trace` when one is given. The answer and the values left
// in lab.reach are the same with and without a trace.
bool pcping(Lab& lab, const PingSource& source, std::string_view target, ReachTrace* trace);

// The trace of the last question put to pcping, asked again from the same source with the
// values the engine held before it; the engine's values and the last question are left as they
// were. The first line names the question; a configuration changed since then is explained as
// it is now.
ReachTrace explainLastPing(Lab& lab);

}  // namespace lanmora
