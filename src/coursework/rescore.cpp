#include "coursework/rescore.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "core/device.h"
#include "core/encoding.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "coursework/score_summaries.h"
#include "coursework/self_test.h"
#include "coursework/submitted_file.h"
#include "coursework/text_files.h"
#include "coursework/texts.h"
#include "engine/dynamic_routes.h"
#include "workspace/topology_file.h"

namespace lanmora {

namespace {

namespace tx = coursework_texts;

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

// Marks every submission whose value (identity or address) another submission has too.
void markRepeated(std::vector<RescoredSubmission>& submissions,
                  std::string RescoredSubmission::*value, std::string_view mark) {
  std::map<std::string, std::vector<std::size_t>> holders;
  for (std::size_t i = 0; i < submissions.size(); ++i) {
    const std::string& text = submissions[i].*value;
    if (!text.empty()) holders[text].push_back(i);
  }
  for (const auto& [text, who] : holders) {
    if (who.size() < 2) continue;
    for (std::size_t i : who) {
      std::vector<std::string> others;
      for (std::size_t j : who) {
        if (j != i) others.push_back(submissions[j].name);
      }
      submissions[i].marks.push_back(std::string(mark) + joined(others, tx::kNameSeparator) +
                                     std::string(tx::kSameEnd));
    }
  }
}

std::string padded(const std::string& text, std::size_t width, bool right) {
  std::size_t used = displayWidth(text);
  std::string blanks(width > used ? width - used : 0, ' ');
  return right ? blanks + text : text + blanks;
}

bool isNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The device tags in the order the exam names them: routers, switches, hosts, the cloud.
std::vector<std::string> deviceOrder() {
  std::vector<std::string> order;
  for (std::string_view tag : tags::kRouters)
    order.emplace_back(tag);
  for (std::string_view tag : tags::kSwitches)
    order.emplace_back(tag);
  for (std::string_view tag : tags::kHosts)
    order.emplace_back(tag);
  order.emplace_back(tags::kCloud);
  return order;
}

// The ping targets of a device: every key of its section that names one of its ports followed by
// " ip" and holds an address. The scoring reads exactly that key for the target so named.
std::vector<std::string> targetsOf(const Store& store, const std::string& tag) {
  std::vector<std::string> targets;
  for (const auto& [key, value] : store.entries(tag)) {
    const std::size_t ending = keys::kAddressEnding.size();
    if (key.size() < 3 + ending || !equalsIgnoreCase(key.substr(0, 3), tag)) continue;
    if (!equalsIgnoreCase(key.substr(key.size() - ending), keys::kAddressEnding)) continue;
    std::string target = key.substr(0, key.size() - ending);
    if (contains(target, " ") || contains(target, ";") || contains(target, ">")) continue;
    if (trim(before(value + " ", " ")).empty()) continue;
    targets.push_back(tag + target.substr(3));
  }
  return targets;
}

}  // namespace

HeadlessProgram::HeadlessProgram() : folder_("lanmora", scratchParent()) {}

bool HeadlessProgram::load(const std::filesystem::path& file, std::string* refusal) {
  lab_.reset();  // the folder lock is free for the next program
  // The next program deletes the store file as it starts; gone before, it is not read first.
  std::error_code ignored;
  std::filesystem::remove(folder_.path() / Lab::kStoreFile, ignored);
  lab_ = std::make_unique<Lab>(LabOptions{folder_.path(), &shell_});
  OpenedTopologyFile opened = openTopologyFile(file);
  if (!opened.usable()) {
    if (refusal) *refusal = opened.reason();
    lab_->store().deleteFile();
    return false;
  }
  lab_->store().copyFromImage(*opened.store);
  // Loading a file draws the workspace again, and every drawing pass computes the routes anew:
  // the routes a file holds are not taken on trust.
  computeRoutes(*lab_);
  return true;
}

std::vector<RescoredSubmission> rescoreFiles(const std::vector<std::filesystem::path>& files,
                                             const std::vector<std::string>& requirements) {
  std::vector<RescoredSubmission> submissions;
  HeadlessProgram program;
  for (const std::filesystem::path& file : files) {
    RescoredSubmission entry;
    entry.name = fileNameText(file.stem());
    entry.readable = program.load(file, &entry.refusal);
    if (!entry.readable) {
      entry.marks.push_back(entry.refusal);
    } else {
      SubmittedFile submitted = submittedKeysOf(program.lab().store());
      entry.identity = submitted.identity;
      entry.address = submitted.address;
      ScoreSheet sheet = scoreRequirements(program.lab(), requirements);
      entry.total = sheet.total;
      entry.held = std::move(sheet.held);
      if (submitted.isUnscored()) {
        // Not a total of 0: the student's self-test could not count (a bad points value).
        entry.stored = tx::kUnscored;
        entry.marks.push_back(unscoredText(*submitted.unscored));
      } else {
        entry.stored = submitted.sum.value_or("");
        if (entry.stored != std::to_string(entry.total)) {
          entry.marks.emplace_back(tx::kTotalChanged);
        }
      }
    }
    submissions.push_back(std::move(entry));
  }
  for (RescoredSubmission& entry : submissions) {
    if (!entry.readable) continue;
    if (entry.identity.empty()) entry.marks.emplace_back(tx::kNoIdentity);
    if (entry.address.empty()) entry.marks.emplace_back(tx::kNoAddress);
  }
  markRepeated(submissions, &RescoredSubmission::identity, tx::kSameIdentity);
  markRepeated(submissions, &RescoredSubmission::address, tx::kSameAddress);
  return submissions;
}

std::vector<std::vector<std::string>> rescoreTable(std::vector<RescoredSubmission> submissions) {
  // The refused files are not scored: they follow the ranked ones without rank or totals.
  auto refused =
      std::stable_partition(submissions.begin(), submissions.end(),
                            [](const RescoredSubmission& entry) { return entry.readable; });
  std::vector<RescoredSubmission> scored(std::make_move_iterator(submissions.begin()),
                                         std::make_move_iterator(refused));
  rankByScore(scored, &RescoredSubmission::total);
  std::vector<std::vector<std::string>> rows;
  rows.emplace_back(std::begin(tx::kRescoreColumns), std::end(tx::kRescoreColumns));
  for (std::size_t i = 0; i < scored.size(); ++i) {
    const RescoredSubmission& entry = scored[i];
    rows.push_back({std::to_string(i + 1), entry.name, entry.stored, std::to_string(entry.total),
                    entry.identity, entry.address, joined(entry.marks, tx::kMarkSeparator)});
  }
  for (auto entry = refused; entry != submissions.end(); ++entry)
    rows.push_back({"", entry->name, "", "", "", "", joined(entry->marks, tx::kMarkSeparator)});
  return rows;
}

std::string alignedTable(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  std::vector<bool> numeric;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (c >= widths.size()) {
        widths.resize(c + 1, 0);
        numeric.resize(c + 1, true);
      }
      widths[c] = std::max(widths[c], displayWidth(rows[r][c]));
      // A column of numbers (the header aside) lines up on the right.
      if (r > 0 && !rows[r][c].empty() && !isNumber(rows[r][c])) numeric[c] = false;
    }
  }
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += "  ";
      line += padded(row[c], widths[c], numeric[c]);
    }
    text += trimRight(line) + "\n";
  }
  return text;
}

std::string csvText(const std::vector<std::vector<std::string>>& rows) {
  std::string text = "\xEF\xBB\xBF";
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += ',';
      text += csvField(row[c]);
    }
    text += "\r\n";
  }
  return text;
}

bool rescoreSetting(const Lab& lab) {
  std::string value = trim(lab.settings().store().readString("coursework", "rescore"));
  return equalsIgnoreCase(value, "yes") || value == "1" || equalsIgnoreCase(value, "true");
}

std::vector<std::string> examFromNetwork(const std::filesystem::path& topology,
                                         const ExamOptions& options) {
  HeadlessProgram program;
  std::string refusal;
  if (!program.load(topology, &refusal)) {
    throw ExamError("cannot read " + pathToUtf8(topology) + ": " + refusal);
  }
  Lab& lab = program.lab();
  const Store& store = lab.store();

  // Every pair, scored in the order the exam will list them: the engine keeps values from one
  // run to the next, so the exam is scored the way it was made.
  std::vector<std::string> order = deviceOrder();
  std::vector<std::string> targets;
  for (const std::string& tag : order) {
    for (std::string& target : targetsOf(store, tag))
      targets.push_back(std::move(target));
  }
  std::vector<std::string> candidates;
  for (std::string_view host : tags::kHosts) {
    std::string source(host);
    if (store.readString(source, keys::address(source)).empty()) continue;
    candidates.push_back(std::string(tx::kExamPingsFrom) + source + std::string(tx::kExamPingsEnd));
    for (const std::string& target : targets) {
      if (startsWith(target, source)) continue;
      candidates.push_back("ping " + source + "->" + target + ";1");
    }
  }
  ScoreSheet sheet = scoreRequirements(lab, candidates);

  std::vector<std::string> exam = {std::string(tx::kExamHeading)};
  std::string points = std::to_string(options.points);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string& line = candidates[i];
    if (!contains(line, ";")) {
      exam.push_back(line);
      continue;
    }
    std::string rule(before(line, ";"));
    exam.push_back((sheet.points[i] == "0" ? "!" : "") + rule + ";" + points);
  }

  if (!options.configKeys.empty()) exam.emplace_back(tx::kExamConfiguration);
  std::set<std::string> written;
  for (const std::string& wanted : options.configKeys) {
    bool found = false;
    for (const std::string& section : store.sectionNames()) {
      for (const auto& [key, value] : store.entries(section)) {
        if (!equalsIgnoreCase(key, trim(wanted))) continue;
        found = true;
        std::string line = key + "=" + value;
        // A ";" would end the rule early, and a rule naming a ping is taken for a ping rule.
        if (contains(line, ";") || contains(line, "ping")) {
          throw ExamError("the stored line " + line + " cannot be written as a rule");
        }
        if (written.insert(line).second) exam.push_back(line + ";" + points);
      }
    }
    if (!found) throw ExamError("no key " + wanted + " in " + topology.string());
  }
  return exam;
}

}  // namespace lanmora
