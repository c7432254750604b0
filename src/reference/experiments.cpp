#include "reference/experiments.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "core/text.h"

namespace lanmora::reference {

extern const std::string_view kExperimentSources[kExperimentCount];
extern const std::string_view kExperimentTopologies[kExperimentCount];
extern const std::string_view kExperimentSolvedTopologies[kExperimentCount];

namespace {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::size_t indexOf(int number) {
  return static_cast<std::size_t>(number >= 1 && number <= kExperimentCount ? number - 1 : 0);
}

std::string twoDigits(int number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

// "SWAf3" -> "SWA 的 Ethernet0/3 口", "ROAs0" -> "ROA 的 Serial0 口", "PCA" -> "PCA".
std::string portName(std::string_view port) {
  if (port.size() <= 3) return std::string(port);
  std::string device(port.substr(0, 3));
  std::string_view tag = port.substr(3);
  std::string name;
  if (startsWith(device, "SW")) {
    name = "Ethernet0/" + std::string(tag.substr(1));
  } else if (tag == "f0" || tag == "f1") {
    name = "Ethernet" + std::string(tag.substr(1));
  } else if (tag == "s0" || tag == "s1") {
    name = "Serial" + std::string(tag.substr(1));
  } else {
    name = tag == "aux" ? "Aux" : "Console";
  }
  return device + " 的 " + name + " 口";
}

std::string deviceName(std::string_view tag) {
  if (startsWith(tag, "RO")) return "路由器 " + std::string(tag);
  if (startsWith(tag, "SW")) return "交换机 " + std::string(tag);
  return "计算机 " + std::string(tag);
}

// The line of the text that shows a step; nothing for the workspace steps a student does not
// read (which device is added first, where it is dragged).
std::optional<std::string> shownLine(const ExperimentStep& step) {
  constexpr std::string_view kIndent = "    ";
  switch (step.kind) {
    case ExperimentStep::Kind::Prose:
      return step.text;
    case ExperimentStep::Kind::Network: {
      std::vector<std::string> words = split(step.text, ' ');
      if (words.size() != 3 || words[0] != "cable") return std::nullopt;
      return std::string(kIndent) + "连线：" + portName(words[1]) + " —— " + portName(words[2]);
    }
    case ExperimentStep::Kind::Open:
      return "  在" + deviceName(step.text) + " 上（双击 " + step.text + " 打开终端）：";
    case ExperimentStep::Kind::Command:
    case ExperimentStep::Kind::Output:
      return std::string(kIndent) + step.text;
    case ExperimentStep::Kind::Key:
      return std::string(kIndent) + "（按 " + step.text + " 键）";
    case ExperimentStep::Kind::Wait:
      return std::string(kIndent) + "（等待，直到传送完成）";
  }
  return std::nullopt;
}

// Writes `topology` as `file` unless a file of that name is there already.
void installFile(const std::filesystem::path& file, std::string_view topology) {
  std::error_code ignored;
  if (topology.empty() || std::filesystem::exists(file, ignored)) return;
  // Written beside its place and renamed, so that no half file ever stands under the name
  // (it would never be replaced). Not flushed to disk: every start writes what is missing,
  // and a folder that cannot be written only means the experiments are not there to load.
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(topology.data(), static_cast<std::streamsize>(topology.size()));
    out.flush();
  }
  if (!std::filesystem::exists(part, ignored) ||
      std::filesystem::file_size(part, ignored) != topology.size()) {
    std::filesystem::remove(part, ignored);
    return;
  }
  std::filesystem::rename(part, file, ignored);
  if (ignored) std::filesystem::remove(part, ignored);
}

}  // namespace

std::string experimentCaption(int number) {
  return "实验" + std::to_string(number);
}

std::string experimentFileName(int number) {
  return "exp" + twoDigits(number) + ".ini";
}

std::string solvedExperimentFileName(int number) {
  return "exp" + twoDigits(number) + "-solved.ini";
}

std::vector<ExperimentStep> experimentSteps(int number) {
  static constexpr std::pair<std::string_view, ExperimentStep::Kind> kMarks[] = {
      {"+ ", ExperimentStep::Kind::Network}, {"> ", ExperimentStep::Kind::Open},
      {"$ ", ExperimentStep::Kind::Command}, {"= ", ExperimentStep::Kind::Output},
      {"! ", ExperimentStep::Kind::Key},     {"~ ", ExperimentStep::Kind::Wait}};
  std::vector<ExperimentStep> steps;
  std::string_view source = kExperimentSources[indexOf(number)];
  if (endsWith(source, "\n")) source.remove_suffix(1);
  for (std::string line : split(source, '\n')) {
    // A checkout with Windows line ends reads the same.
    if (endsWith(line, "\r")) line.pop_back();
    ExperimentStep step{ExperimentStep::Kind::Prose, line};
    for (const auto& [mark, kind] : kMarks) {
      if (startsWith(line, mark)) step = {kind, line.substr(mark.size())};
    }
    // "=" alone: an empty line the program writes.
    if (line == "=") step = {ExperimentStep::Kind::Output, ""};
    steps.push_back(std::move(step));
  }
  return steps;
}

std::vector<std::string> experimentText(int number) {
  std::vector<std::string> lines;
  for (const ExperimentStep& step : experimentSteps(number)) {
    if (std::optional<std::string> line = shownLine(step)) lines.push_back(std::move(*line));
  }
  return lines;
}

std::string_view experimentTopology(int number) {
  return kExperimentTopologies[indexOf(number)];
}

std::string_view solvedExperimentTopology(int number) {
  return kExperimentSolvedTopologies[indexOf(number)];
}

void installExperimentFiles(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  for (int number = 1; number <= kExperimentCount; ++number) {
    installFile(folder / experimentFileName(number), experimentTopology(number));
    installFile(folder / solvedExperimentFileName(number), solvedExperimentTopology(number));
  }
}

}  // namespace lanmora::reference
