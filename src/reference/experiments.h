// The reference experiments. Each is written once, as a text file of marked lines
// (src/reference/experiments/NN.txt), and everything else comes from it: the text the
// experiments window shows, the network the experiment is built on and the network when all its
// commands have been typed (saved as its two topology files by tools/experiment_topologies.sh),
// and the command sequence a lab script plays to check that every prompt and every result the
// text promises is what the program really does.
//
// Marks at the start of a source line (the mark and its blank are not part of the text):
//   "+ "  a workspace step that builds the network (a lab-script command: add, cable, drag);
//         only cables are shown in the text
//   "> "  the console of a device opens (a device tag)
//   "$ "  a console line: the prompt the program writes, then what the student types
//   "= "  a line the program writes in answer to the console line before it
//   "! "  a key pressed in the console (Ctrl+B ...)
//   "~ "  time passes, in milliseconds (a download)
// Any other line is the text's own prose.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora::reference {

inline constexpr int kExperimentCount = 15;

struct ExperimentStep {
  enum class Kind { Prose, Network, Open, Command, Output, Key, Wait };
  Kind kind = Kind::Prose;
  std::string text;  // the line without its mark
};

// The tab caption, "实验1" .. "实验15". Numbers count from 1.
std::string experimentCaption(int number);
// The experiment's topology file in the experiments folder, "exp01.ini" .. "exp15.ini".
std::string experimentFileName(int number);
// The topology file of the finished network beside it, "exp01-solved.ini" ..
std::string solvedExperimentFileName(int number);
// The experiment's source, line by line with the marks read.
std::vector<ExperimentStep> experimentSteps(int number);
// The text the experiments window shows, line by line.
std::vector<std::string> experimentText(int number);
// The topology file's bytes as shipped (the store's format, as "保存文件" writes it).
std::string_view experimentTopology(int number);
// The same for the finished network.
std::string_view solvedExperimentTopology(int number);

// Writes every experiment's two topology files into the experiments folder where they are
// missing; a file of that name already there (a student's own, perhaps) is never replaced.
void installExperimentFiles(const std::filesystem::path& folder);

}  // namespace lanmora::reference
