/*
 * Plays a script line by line: the first word picks a handler from a table, which runs inside the
 * lab's dispatch, and the short timers then fire before the next line is read. Waiting goes
 * through one loop that either jumps simulated time from one due moment to the next or, when live,
 * follows the steady clock and lets the pump listen in between. Timers and the shell's boxes share
 * the lab's clock. A ScriptError ends the script with its line number.
 */
#include "script/script_player.h"

#include <algorithm>
#include <limits>

#include "core/platform.h"
#include "core/text.h"

namespace lanmora {

namespace {
// A runaway timer loop must not hang a script.
constexpr int kMaxFirings = 100000;
}  // namespace

ScriptPlayer::ScriptPlayer(Program& program, ScriptShell& shell, std::ostream& out)
    : program_(program), shell_(shell), out_(out) {
  // The time limits of the boxes run on the program's clock, simulated or real.
  shell_.setClock([this] { return lab().timers().now(); });
}

void ScriptPlayer::define(const std::string& name, Handler handler) {
  // Two groups with the same word would leave one of them unreachable.
  if (!commands_.emplace(name, std::move(handler)).second)
    throw std::logic_error("the script command " + name + " is defined twice");
}

bool ScriptPlayer::isDefined(std::string_view name) const {
  return commands_.find(name) != commands_.end();
}

// Only spaces separate words, and runs of them count as one: " a  b " gives "a" and "b", a tab
// stays inside its word.
std::vector<std::string> ScriptPlayer::words(std::string_view arguments) {
  std::vector<std::string> result;
  std::size_t i = 0;
  while (i < arguments.size()) {
    while (i < arguments.size() && arguments[i] == ' ')
      ++i;
    std::size_t start = i;
    while (i < arguments.size() && arguments[i] != ' ')
      ++i;
    if (i > start) result.emplace_back(arguments.substr(start, i - start));
  }
  return result;
}

std::filesystem::path ScriptPlayer::scriptPath(std::string_view text) {
  std::filesystem::path file = pathFromUtf8(trim(text));
  if (file.is_relative()) file = lab().folder() / file;
  return file;
}

// The clock is set to the due time first, so that what the timer runs reads the moment it was due.
void ScriptPlayer::fire(TimerId id) {
  Timers& timers = lab().timers();
  timers.setNow(timers.dueAt(id));
  lab().dispatch([&] { timers.fire(id); });
}

// Timers that isShortTimer does not accept stay pending for runUntil or runUntilIdle.
void ScriptPlayer::settle() {
  Timers& timers = lab().timers();
  for (int i = 0; i < kMaxFirings; ++i) {
    std::optional<TimerId> next = timers.nextDue(isShortTimer);
    if (!next) return;
    fire(*next);
  }
  throw ScriptError("timers never came to rest");
}

void ScriptPlayer::advance(std::int64_t ms) {
  Timers& timers = lab().timers();
  // Simulated time stops short of the clock's end by the longest timer interval, so that no
  // timer started then is due past it.
  constexpr std::int64_t kLatest =
      std::numeric_limits<std::int64_t>::max() - std::numeric_limits<int>::max();
  // Comparing ms with the time left, instead of adding first, keeps the check itself from
  // overflowing.
  if (ms < 0 || ms > kLatest - timers.now()) {
    throw ScriptError("wait " + std::to_string(ms) + " goes past the end of simulated time (" +
                      std::to_string(kLatest) + " ms)");
  }
  runUntil(timers.now() + ms, nullptr);
}

void ScriptPlayer::playLive(Pump pump) {
  pump_ = std::move(pump);
  // Pairs the lab's time with a steady clock reading, so live time continues from there: started
  // at 5000, liveNow gives 5250 a quarter of a second later.
  liveSince_ = lab().timers().now();
  liveStart_ = std::chrono::steady_clock::now();
}

std::int64_t ScriptPlayer::liveNow() const {
  auto elapsed = std::chrono::steady_clock::now() - liveStart_;
  return liveSince_ + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

// True as soon as done holds, false when until comes without it; an empty done just lets the time
// pass.
bool ScriptPlayer::runUntil(std::int64_t until, const std::function<bool()>& done) {
  Timers& timers = lab().timers();
  auto holds = [&] { return done && done(); };
  int firings = 0;
  while (true) {
    if (holds()) return true;
    if (!live()) {
      if (!fireNext(until)) {
        // Nothing else is due by until, so the clock jumps there and done is asked once more at
        // that time.
        timers.setNow(until);
        return holds();
      }
      if (++firings == kMaxFirings) throw ScriptError("timers never came to rest");
      continue;
    }
    // Real time: what is due now fires, then the network is heard until the next thing is due.
    timers.setNow(std::min(until, liveNow()));
    if (fireNext(timers.now())) continue;
    if (timers.now() >= until) return holds();
    std::int64_t next = until;
    if (std::optional<TimerId> timer = timers.nextDue([](TimerId) { return true; }))
      next = std::min(next, timers.dueAt(*timer));
    if (std::optional<std::int64_t> box = shell_.boxDue()) next = std::min(next, *box);
    // With the next thing due at 1200 and live time at 1150 the pump gets 50 ms; at 1210 it gets
    // 0, never a negative wait.
    pump_(std::chrono::milliseconds(std::max<std::int64_t>(0, next - liveNow())));
  }
}

// Fires at most one box or timer due by until and tells whether it did; the caller asks again,
// since a firing may change what is due next.
bool ScriptPlayer::fireNext(std::int64_t until) {
  Timers& timers = lab().timers();
  std::optional<TimerId> next = timers.nextDue([](TimerId) { return true; });
  std::optional<std::int64_t> box = shell_.boxDue();
  // An input box that gives up goes before a timer due at the same moment.
  if (box && *box <= until && (!next || *box <= timers.dueAt(*next))) {
    timers.setNow(*box);
    lab().dispatch([&] { shell_.expireBox(); });
    return true;
  }
  if (!next || timers.dueAt(*next) > until) return false;
  fire(*next);
  return true;
}

// ExamClock may stay pending: idle means that no other timer waits.
void ScriptPlayer::runUntilIdle() {
  Timers& timers = lab().timers();
  for (int i = 0; i < kMaxFirings; ++i) {
    std::optional<TimerId> next =
        timers.nextDue([](TimerId id) { return id != TimerId::ExamClock; });
    if (!next) return;
    fire(*next);
  }
  throw ScriptError("timers never came to rest");
}

void ScriptPlayer::runLine(std::string_view line) {
  std::size_t blank = line.find(' ');
  std::string_view name = line.substr(0, blank);
  std::string_view arguments =
      blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
  auto command = commands_.find(name);
  if (command == commands_.end()) {
    if (std::ranges::find(kDesktopOnlyCommands, name) != std::end(kDesktopOnlyCommands))
      throw ScriptError(std::string(name) + ": only in the desktop program");
    throw ScriptError("unknown command " + std::string(name));
  }
  lab().dispatch([&] { command->second(arguments); });
  // The hook after a command runs once the short timers have settled; a handler that throws skips
  // both.
  settle();
  if (afterCommand_) afterCommand_();
}

int ScriptPlayer::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    // A file with CRLF line ends would otherwise carry '\r' into the last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view text = line;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
      text.remove_prefix(1);
    if (text.empty() || text.front() == '#') continue;
    try {
      runLine(text);
      if (finished_) break;
    } catch (const ScriptError& error) {
      out_ << "error: line " << number << ": " << error.what() << '\n';
      out_.flush();
      return 2;
    }
  }
  out_.flush();
  return 0;
}

// A word defined by two groups makes define throw here, before a line is played.
void addAllCommands(ScriptPlayer& player) {
  addStoreCommands(player);
  addTimeCommands(player);
  addAnswerCommands(player);
  addConsoleCommands(player);
  addWorkspaceCommands(player);
  addEngineCommands(player);
  addCourseworkCommands(player);
  addReferenceCommands(player);
  addClassroomCommands(player);
}

}  // namespace lanmora
