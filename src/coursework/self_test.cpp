#include "coursework/self_test.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/address.h"
#include "core/device.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "coursework/text_files.h"
#include "engine/reachability.h"

namespace lanmora {

namespace {

constexpr std::string_view kRequirementsFile = "sim.txt";

// The ping source is the three characters after the first blank; its first letter says which
// console it stands for. A rule that names none pings from the source of the rule before.
PingSource sourceOf(std::string_view requirement, const PingSource& before) {
  std::size_t blank = requirement.find(' ');
  if (blank == std::string_view::npos) return before;
  std::string_view tag = requirement.substr(blank + 1, 3);
  if (startsWith(tag, "P")) return before.askedFrom(ConsoleKind::Host, tag);
  if (startsWith(tag, "S")) return before.askedFrom(ConsoleKind::Switch, tag);
  if (startsWith(tag, "R")) return before.askedFrom(ConsoleKind::Router, tag);
  return before;
}

// The first address of the target: its own key, else its "a" or "b" address, cut at the blank
// before the mask.
std::string targetAddress(const Lab& lab, std::string_view target) {
  std::string section(target.substr(0, 3));
  for (auto key : {keys::address, keys::firstSubAddress, keys::secondSubAddress}) {
    std::string value = lab.store().readString(section, key(target));
    if (!value.empty()) return std::string(before(value + " ", " "));
  }
  return {};
}

bool pingRuleHolds(Lab& lab, PingSource& source, std::string_view requirement) {
  source = sourceOf(requirement, source);
  std::string address = targetAddress(lab, after(requirement, ">"));
  if (address.empty()) return false;
  lab.pingTarget = address;
  bool answered = pcping(lab, source, address);
  return startsWith(requirement, "!") ? !answered : answered;
}

bool isPingRule(std::string_view requirement) {
  return contains(requirement, "ping");
}

// The configuration rules of a requirement list (up to its "end"), each the text before ";".
std::unordered_set<std::string_view> configurationRules(const std::vector<std::string>& lines) {
  std::unordered_set<std::string_view> rules;
  for (const std::string& line : lines) {
    if (line == "end") break;
    std::size_t semicolon = line.find(';');
    if (line.empty() || semicolon == std::string::npos) continue;
    std::string_view requirement = std::string_view(line).substr(0, semicolon);
    if (!isPingRule(requirement)) rules.insert(requirement);
  }
  return rules;
}

// Which of the rules stand as lines of the store file as it is on disk (none when there is no
// file). One pass over the file: a line outside ASCII is decoded first, as in every text file
// the program reads, so that an older file in GBK matches too.
std::unordered_set<std::string_view> rulesFoundOnDisk(
    const std::filesystem::path& file, const std::unordered_set<std::string_view>& rules) {
  std::unordered_set<std::string_view> found;
  if (rules.empty()) return found;
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) return found;
  // Most lines are ASCII and cannot match for their length alone.
  std::vector<bool> ruleLength;
  for (std::string_view rule : rules) {
    if (rule.size() >= ruleLength.size()) ruleLength.resize(rule.size() + 1);
    ruleLength[rule.size()] = true;
  }
  std::string_view rest = *bytes;
  if (startsWith(rest, "\xEF\xBB\xBF")) rest.remove_prefix(3);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool ascii = std::all_of(line.begin(), line.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && (line.size() >= ruleLength.size() || !ruleLength[line.size()])) continue;
    auto rule = ascii ? rules.find(line) : rules.find(decodeStoredText(line));
    if (rule != rules.end()) found.insert(*rule);
  }
  return found;
}

}  // namespace

ExamPointsError::ExamPointsError(std::size_t line, std::string_view points, bool tooLarge)
    : InvalidIntegerError(std::string(points)),
      message_(std::string(kRequirementsFile) + " 第 " + std::to_string(line) + " 行：" +
               (tooLarge ? std::string("总分超出整数范围")
                         : "“" + std::string(points) + "” 不是整数")) {}

const std::vector<std::string>& builtInRequirements() {
  // A trunk port keeps no VLAN key ("SWAf1 trunk=yes" is what the link-type command writes),
  // and the two password rules name the keys the router commands write.
  static const std::vector<std::string> list = {
      "要求:",
      "PCB与PCF在vlan 1",
      "PCE与PCG在vlan 2",
      "",
      "ping PCB->PCE;2",
      "ping PCB->PCF;2",
      "ping PCB->PCG;2",
      "ping PCB->SWA;2",
      "ping PCB->SWB;2",
      "ping PCB->PCA;2",
      "ping PCA->PCB;2",
      "ping PCA->PCE;2",
      "",
      "ping ROA->PCA;5",
      "ping PCA->PCC;5",
      "!ping PCA->PCD;5",
      "ping PCD->PCA;5",
      "",
      "ping PCA->ROAs1;5",
      "ping PCA->ROCs0;5",
      "ping PCA->ROCs1;5",
      "ping PCA->ROBs1;5",
      "ping PCA->RODf1;5",
      "ping PCA->RODf0;5",
      "",
      "ping PCA->PCH;5",
      "ping PCH->PCA;5",
      "",
      "SWAf1 trunk=yes;2",
      "SWAf1 dot1q=yes;2",
      "SWBf2 trunk=yes;2",
      "SWBf2 dot1q=yes;2",
      "SWBf8 trunk=yes;2",
      "SWBf8 dot1q=yes;2",
      "SWAf6=2;2",
      "SWBf6=2;2",
      "",
      "set RouterA",
      "hostname:=first;2",
      "vty-passwd=netlab;2",
      "s-password:=exam;2",
      "IOS=ok!;2",
      "end",
  };
  return list;
}

std::vector<std::string> loadRequirements(const std::filesystem::path& folder) {
  if (auto lines = readTextLines(folder / kRequirementsFile)) return std::move(*lines);
  return builtInRequirements();
}

ScoreSheet scoreRequirements(Lab& lab, const std::vector<std::string>& requirements) {
  // The self-test's pings are no console's: the last ping a console asked stays the one the
  // overview's "为什么?" explains.
  LastPingKept kept(lab);
  PingSource source = lab.pingSource();
  std::unordered_set<std::string_view> configured =
      rulesFoundOnDisk(lab.store().file(), configurationRules(requirements));
  ScoreSheet sheet;
  sheet.requirements = requirements;
  std::size_t number = 0;  // of the line in sim.txt
  for (const std::string& line : requirements) {
    ++number;
    if (line.empty()) {
      sheet.points.emplace_back();
      sheet.held.push_back(false);
      continue;
    }
    if (line == "end") break;
    std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) {
      sheet.points.emplace_back("*");
      sheet.held.push_back(false);
      continue;
    }
    std::string requirement = line.substr(0, semicolon);
    std::string_view pointsText = std::string_view(line).substr(semicolon + 1);
    int points = 0;
    try {
      points = toInteger(pointsText);
    } catch (const InvalidIntegerError&) {
      throw ExamPointsError(number, pointsText);
    }
    bool holds = isPingRule(requirement) ? pingRuleHolds(lab, source, requirement)
                                         : configured.count(requirement) != 0;
    if (!holds) points = 0;
    sheet.points.push_back(std::to_string(points));
    sheet.held.push_back(holds);
    // A total beyond the integer range is as unusable as a points text that is no number.
    if (__builtin_add_overflow(sheet.total, points, &sheet.total)) {
      throw ExamPointsError(number, pointsText, true);
    }
  }
  sheet.points.push_back("sum:=" + std::to_string(sheet.total));
  return sheet;
}

const ScoreSheet& SelfTest::run() {
  ScoreSheet sheet = scoreRequirements(lab_, loadRequirements(lab_.folder()));
  sheet_ = std::move(sheet);
  {
    Store::Batch batch(lab_.store());
    lab_.store().writeInteger(keys::kScoreSection, keys::kScoreSum, sheet_.total);
    lab_.store().deleteKey(keys::kScoreSection, keys::kScoreUnscored);
  }
  lab_.shell().showWindow(WindowId::SelfTestResult);
  return sheet_;
}

std::string SelfTest::runForSubmission() {
  try {
    run();
    return {};
  } catch (const InvalidIntegerError& error) {
    // The teacher reads such a file as not scored, with the reason, never as 0 points.
    std::string reason = error.what();
    Store::Batch batch(lab_.store());
    lab_.store().deleteKey(keys::kScoreSection, keys::kScoreSum);
    lab_.store().writeString(keys::kScoreSection, keys::kScoreUnscored, reason);
    return reason;
  }
}

std::vector<std::string> SelfTest::rows() const {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < sheet_.points.size(); ++i) {
    if (i < sheet_.requirements.size()) {
      rows.push_back(sheet_.requirements[i] + " | " + sheet_.points[i]);
    } else {
      rows.push_back(sheet_.points[i]);
    }
  }
  return rows;
}

}  // namespace lanmora
