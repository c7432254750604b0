#include "engine/filters.h"

#include <vector>

#include "core/address.h"
#include "core/store_keys.h"
#include "core/text.h"

namespace lanmora {

namespace {

bool startsWithDigit(std::string_view text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// One rule of a binding: its action word and the rest of it, trimmed. A rule without a blank
// has no action and takes no part in either check.
struct Rule {
  std::string action;
  std::string rest;
};

// The rules are the text after the first "@" (all of it when there is none), cut at each "|";
// what follows the last "|" is not a rule.
std::vector<Rule> rulesOf(std::string_view binding) {
  std::size_t at = binding.find('@');
  std::vector<Rule> rules;
  for (const std::string& item :
       listItems(at == std::string_view::npos ? binding : binding.substr(at + 1))) {
    std::size_t blank = item.find(' ');
    if (blank == 0 || blank == std::string::npos) continue;
    rules.push_back({item.substr(0, blank), trim(item.substr(blank + 1))});
  }
  return rules;
}

// Takes the word before the next blank off `text` (the whole text when it has no blank).
std::string takeWord(std::string_view& text) {
  std::size_t blank = text.find(' ');
  std::string taken(text.substr(0, blank));
  text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
  return taken;
}

// "host" before an address: five characters ("host ") that say nothing the address does not.
void dropHostWord(std::string_view& text) {
  if (startsWith(text, "h")) text.remove_prefix(std::min<std::size_t>(5, text.size()));
}

// Whether `address` matches a rule's address under `mask`.
bool addressMatches(std::string_view ruleAddress, std::string_view address, std::string_view mask) {
  if (ruleAddress == address || ruleAddress == "any" || ruleAddress == "0.0.0.0") return true;
  std::string m(mask);
  return netid(std::string(address) + " " + m) == netid(std::string(ruleAddress) + " " + m);
}

// A new mask from a wildcard that begins with a digit; otherwise, or when the wildcard yields
// none, the mask stays as it was.
void applyWildcard(std::string_view wildcard, std::string& mask) {
  if (!startsWithDigit(wildcard)) return;
  std::string converted = WildtoMask(wildcard);
  if (!converted.empty()) mask = std::move(converted);
}

}  // namespace

std::string WildtoMask(std::string_view wildcard) {
  if (wildcard == "0") return "255.255.255.255";
  std::string mask;
  std::string_view rest = wildcard;
  for (std::size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
    std::string_view part = rest.substr(0, dot);
    rest.remove_prefix(dot + 1);
    if (isUpToThreeDigits(part)) mask += std::to_string(toInteger(part) ^ 255) + ".";
  }
  if (!isUpToThreeDigits(rest)) return {};
  return mask + std::to_string(toInteger(rest) ^ 255);
}

bool destin(std::string_view ruleDestination, std::string_view address, std::string_view mask) {
  return addressMatches(ruleDestination, address, mask);
}

bool access(Lab& lab, std::string_view source, std::string_view destination,
            std::string_view binding, std::string* decidingRule) {
  const bool blockedByDefault =
      lab.store().readString(lab.reach.hopRouter, keys::kFirewallDefault) != "permit";
  // A rule that leaves out a wildcard or a destination is evaluated with what the previous rule
  // of the binding left; the rule builder gives every rule its own, so this shows only for
  // rules typed without one.
  std::string sourceWildcard = "0.0.0.0";
  std::string destinationWildcard = "0.0.0.0";
  std::string sourceMask = "255.255.255.255";
  std::string destinationMask = "255.255.255.255";
  std::string ruleDestination;  // empty: the rule names no destination
  for (const Rule& rule : rulesOf(binding)) {
    std::string text = rule.rest;
    if (startsWith(text, "h")) text = trim(text.substr(std::min<std::size_t>(5, text.size()), 22));
    std::string ruleSource;
    if (startsWithDigit(text) || startsWith(text, "a")) {
      // No protocol word: a basic rule, source and wildcard only.
      std::size_t blank = text.find(' ');
      if (startsWith(text, "a")) {
        ruleSource = "any";
      } else if (blank != std::string::npos) {
        ruleSource = text.substr(0, blank);
        sourceWildcard = trim(text.substr(blank + 1));
      } else {
        ruleSource = text;
      }
    } else {
      // The protocol word is never compared: "permit icmp" and "permit ip" act alike.
      std::size_t blank = text.find(' ');
      std::string_view rest = blank == std::string::npos ? std::string_view{}
                                                         : std::string_view(text).substr(blank + 1);
      dropHostWord(rest);
      std::size_t sourceEnd = rest.find(' ');
      if (sourceEnd != std::string_view::npos) {
        ruleSource = std::string(rest.substr(0, sourceEnd));
        rest.remove_prefix(sourceEnd + 1);
      }
      if (ruleSource != "any") {
        // The word after a named source is its wildcard when it looks like one, and is passed
        // over in any case.
        std::string_view next = rest;
        if (startsWith(next, "0")) sourceWildcard = takeWord(next);
        takeWord(rest);
      }
      dropHostWord(rest);
      ruleDestination = takeWord(rest);
      if (ruleDestination != "any" && startsWith(rest, "0")) destinationWildcard = takeWord(rest);
    }
    applyWildcard(sourceWildcard, sourceMask);
    applyWildcard(destinationWildcard, destinationMask);
    bool sourceMatches = addressMatches(ruleSource, source, sourceMask);
    bool destinationMatches =
        ruleDestination.empty() || destin(ruleDestination, destination, destinationMask);
    if (!sourceMatches || !destinationMatches) continue;
    if (rule.action != "permit" && rule.action != "deny") continue;
    if (decidingRule != nullptr) *decidingRule = rule.action + " " + rule.rest;
    return rule.action == "deny";
  }
  return blockedByDefault;
}

bool bacl(std::string_view address, std::string_view binding, std::string* decidingRule) {
  // Advanced lists (numbers of three or more characters) are for the full check only.
  if (before(binding, "@").size() > 2) return false;
  std::string wildcard = "0.0.0.0";
  std::string mask = "255.255.255.255";
  std::string ruleSource;  // kept from the previous rule when a rule names none
  for (const Rule& rule : rulesOf(binding)) {
    const std::string& text = rule.rest;
    if (startsWith(text, "a")) {
      ruleSource = "any";
    } else if (startsWithDigit(text)) {
      std::size_t blank = text.find(' ');
      if (blank != std::string::npos) {
        ruleSource = text.substr(0, blank);
        wildcard = trim(text.substr(blank + 1));
      } else {
        ruleSource = text;
      }
    }
    applyWildcard(wildcard, mask);
    if (!addressMatches(ruleSource, address, mask)) continue;
    if (decidingRule != nullptr) *decidingRule = rule.action + " " + rule.rest;
    return rule.action == "deny";
  }
  return false;
}

}  // namespace lanmora
