#include "engine/reach_trace.h"

#include "core/device.h"
#include "core/store_keys.h"
#include "engine/delivery.h"
#include "engine/reachability.h"
#include "engine/texts.h"

namespace lanmora {

namespace tt = engine_texts::trace;

void ReachTrace::finish(bool reachable) {
  if (decided_) return;
  decided_ = true;
  if (!reachable && !suspect_.empty()) {
    deciding_ = suspect_;
  } else if (!lines_.empty()) {
    deciding_ = lines_.back();
  } else {
    deciding_ = std::string(tt::kNone);
  }
}

std::vector<std::string> ReachTrace::report() const {
  std::vector<std::string> shown = lines_;
  if (!lines_.empty()) shown.push_back(say(tt::kDeciding, {deciding_}));
  return shown;
}

std::string say(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string line;
  const std::string_view* value = values.begin();
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern.compare(at, 2, "{}") == 0 && value != values.end()) {
      line += value->empty() ? tt::kNone : *value;
      ++value;
      ++at;
    } else {
      line += pattern[at];
    }
  }
  return line;
}

std::string portName(std::string_view port) {
  std::string_view device = deviceOf(port);
  std::string_view interfaceTag = interfaceOf(port);
  switch (kindOf(port)) {
    case DeviceKind::Router: {
      // The Ethernet ports are E0 and E1 on the router's picture.
      std::string name(interfaceTag);
      if (!name.empty() && name[0] == 'f') name[0] = 'e';
      for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      return std::string(device) + " " + name;
    }
    case DeviceKind::Switch:
      if (interfaceTag.size() == 2 && interfaceTag[0] == 'f') {
        return std::string(device) + " E0/" + std::string(interfaceTag.substr(1));
      }
      return std::string(port);
    case DeviceKind::Cloud:
      return "Internet";
    case DeviceKind::Host:
    case DeviceKind::None:
      break;
  }
  return std::string(port);
}

std::string linkSentence(const Store& store, std::string_view near, std::string_view far,
                         const Link& link, std::string_view vlan) {
  // A port the switch displays show with "port link-type trunk".
  auto trunkPort = [&store](std::string_view port) {
    return store.readString(deviceOf(port), keys::trunk(port)) == "yes";
  };
  // The walk's trunk flag of an end says whether that end carries the VLAN.
  auto end = [&](std::string_view port, const std::string& access, const std::string& carries) {
    std::string name = portName(port);
    if (!trunkPort(port)) return std::pair{name, say(tt::kAccessPort, {access})};
    return std::pair{name, say(carries == "yes" ? tt::kTrunkPort : tt::kTrunkPortWithout, {vlan})};
  };
  auto [nearName, nearEnd] = end(near, link.nearVlan, link.nearTrunk);
  std::string what;
  if (kindOf(far) != DeviceKind::Switch) {
    // A router, host or the cloud at the far end has no VLAN of its own.
    what = say(tt::kOneEnd, {nearName, nearEnd});
  } else if (link.trunk()) {
    what = say(tt::kTrunkLink, {vlan});
  } else if (!trunkPort(near) && !trunkPort(far) && link.nearVlan == link.farVlan) {
    what = say(tt::kAccessLink, {link.nearVlan});
  } else {
    auto [farName, farEnd] = end(far, link.farVlan, link.farTrunk);
    what = say(tt::kBothEnds, {nearName, nearEnd, farName, farEnd});
  }
  return say(tt::kLink, {portName(near), portName(far), what});
}

ReachTrace explainLastPing(Lab& lab) {
  ReachTrace trace;
  const PingQuestion question = lab.lastPing;
  if (!question.asked) return trace;
  trace.step(say(tt::kQuestion, {question.source.device(), question.target}));

  // Ask again from the same source with the engine's values as they were, and leave them as
  // they are now.
  LastPingKept kept(lab);
  const ReachabilityValues now = lab.reach;
  lab.reach = question.before;
  bool answer = pcping(lab, question.source, question.target, &trace);
  lab.reach = now;

  if (answer != question.answer) trace.step(std::string(tt::kChangedSince));
  return trace;
}

}  // namespace lanmora
