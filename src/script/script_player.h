// Plays a lab script against the program: one command per line, output as a person would see
// it. Each subsystem adds its commands with define(); the desktop program adds its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "script/script_shell.h"

namespace lanmora {

// A bad command or argument; the run stops with "error: line N: <what>".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The commands only the desktop program knows (pictures, sizes and the clipboard of its real
// windows). Elsewhere they are an error that says so.
inline constexpr std::string_view kDesktopOnlyCommands[] = {"shot",  "title",  "size",
                                                            "place", "resize", "paste"};

class ScriptPlayer {
 public:
  // The command's arguments: everything after the first blank of the line, as typed.
  using Handler = std::function<void(std::string_view arguments)>;

  ScriptPlayer(Program& program, ScriptShell& shell, std::ostream& out);

  // Adds a command; a name already defined is a fault of the program (std::logic_error), found
  // as it starts.
  void define(const std::string& name, Handler handler);
  bool isDefined(std::string_view name) const;
  // Runs after every command, once its timers have settled (the desktop shell repaints its
  // windows from the models there).
  void setAfterCommand(std::function<void()> after) { afterCommand_ = std::move(after); }

  // Plays the whole script; 0 when every line ran, 2 after an error.
  int run(std::istream& script);
  // Plays one command line as if it stood in the script (a command that plays others).
  void play(std::string_view line) { runLine(line); }
  // The program ended (its exit command): the lines after the current one are not played.
  void finish() { finished_ = true; }

  Program& program() { return program_; }
  Lab& lab() { return program_.lab(); }
  ScriptShell& shell() { return shell_; }
  std::ostream& out() { return out_; }

  // Fires the short timers in the order they come due, as before a person's next key.
  void settle();
  // Moves the clock on by `ms`, firing every timer that comes due on the way.
  void advance(std::int64_t ms);
  // Lets the program run until `done` holds (checked between events) or its clock reaches
  // `until`: timers and the time limits of boxes fire as they come due, and when the script
  // plays live the network is heard meanwhile. True when `done` held.
  bool runUntil(std::int64_t until, const std::function<bool()>& done);

  // Plays live: the clock runs on real time, and while it runs `pump` waits at most the given
  // time for datagrams and hands what came to the program (a live student for tests and
  // classrooms: lanmora-lab --listen, lanmora --script --listen). No pump: simulated time again.
  using Pump = std::function<void(std::chrono::milliseconds)>;
  void playLive(Pump pump);
  bool live() const { return static_cast<bool>(pump_); }
  // Fires timers until none but the exam clock is pending.
  void runUntilIdle();

  // A path given in a script: relative paths are taken from the program folder.
  std::filesystem::path scriptPath(std::string_view text);

  // Splits arguments into blank-separated words.
  static std::vector<std::string> words(std::string_view arguments);

 private:
  void fire(TimerId id);
  // Fires what comes due first up to `until` (a timer, or an input box's time limit); false
  // when nothing does.
  bool fireNext(std::int64_t until);
  void runLine(std::string_view line);

  Program& program_;
  ScriptShell& shell_;
  std::ostream& out_;
  std::map<std::string, Handler, std::less<>> commands_;
  bool finished_ = false;
  std::function<void()> afterCommand_;
  // Playing live: the pump, and where the clock stood when real time began.
  Pump pump_;
  std::int64_t liveSince_ = 0;
  std::chrono::steady_clock::time_point liveStart_;
  std::int64_t liveNow() const;
};

// Command groups, one per subsystem.
void addStoreCommands(ScriptPlayer& player);
void addTimeCommands(ScriptPlayer& player);
void addAnswerCommands(ScriptPlayer& player);
void addConsoleCommands(ScriptPlayer& player);
void addWorkspaceCommands(ScriptPlayer& player);
void addEngineCommands(ScriptPlayer& player);
void addCourseworkCommands(ScriptPlayer& player);
void addReferenceCommands(ScriptPlayer& player);
void addClassroomCommands(ScriptPlayer& player);

// Every command group that exists, in the order they are added.
void addAllCommands(ScriptPlayer& player);

}  // namespace lanmora
