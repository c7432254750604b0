// The shape of both command interpreters: an ordered table of rules, each a name that says what
// it does, a test on the typed line (prompt included, so the prompt decides the view) and an
// action that answers the next prompt. The first rule whose test holds decides.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lanmora {

template <class Command>
struct Rule {
  std::string_view name;
  bool (*test)(std::string_view line);
  std::string (*action)(Command& command);
};

// The answer of the first rule whose test holds for `line`; none when no rule does.
template <class Command>
std::optional<std::string> runFirstRule(std::span<const Rule<Command>> rules, std::string_view line,
                                        Command& command) {
  for (const Rule<Command>& rule : rules) {
    if (rule.test(line)) return rule.action(command);
  }
  return std::nullopt;
}

}  // namespace lanmora
