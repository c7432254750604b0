// Packet filters. A binding is the value of a router port's " in" or " out" key: the access-list
// number, "@", then the rules, each followed by "|", each reduced to its operands ("permit
// 10.0.0.0 0.255.255.255", "deny icmp any 20.0.0.0 0.0.0.255"). Two checks read it: the full
// one matches source and destination and falls back to the router's default action; the basic
// one matches one address and lets unmatched traffic pass.
#pragma once

#include <string>
#include <string_view>

#include "core/lab.h"

namespace lanmora {

// `access`, the full filter check: true when the pair (source, destination) is filtered out. A pair
// no rule matches gets the "firewall default" of lab.reach.hopRouter ("permit", otherwise blocked).
// `rule`, when given, receives the rule that decided ("deny 10.0.0.0 0.0.0.255"), or nothing
// when the default action did.
bool access(Lab& lab, std::string_view source, std::string_view destination,
            std::string_view binding, std::string* rule = nullptr);

// Whether a port's binding (empty: the port has none) lets the pair through the full check.
inline bool fullCheckPasses(Lab& lab, std::string_view source, std::string_view destination,
                            std::string_view binding, std::string* rule = nullptr) {
  return binding.empty() || !access(lab, source, destination, binding, rule);
}

// `bacl`, the basic filter check of one address: true when filtered out. Only lists numbered
// with one or two characters take part; unmatched traffic passes.
bool bacl(std::string_view address, std::string_view binding, std::string* rule = nullptr);

// Whether a port's binding (empty: the port has none) lets the address through the basic check.
inline bool basicCheckPasses(std::string_view address, std::string_view binding,
                             std::string* rule = nullptr) {
  return binding.empty() || !bacl(address, binding, rule);
}

// Whether a rule's destination matches `address` under `mask`.
bool destin(std::string_view ruleDestination, std::string_view address, std::string_view mask);

// Wildcard to mask: "0" is a host; otherwise each part of one to three digits is inverted and
// other parts are dropped. Empty when the last part is no such number: no new mask.
std::string WildtoMask(std::string_view wildcard);

}  // namespace lanmora
