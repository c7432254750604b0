// The station's window played from a script (lanmora-teacher --script FILE, offscreen as well),
// for tests and the README's pictures: one command a line, "#" begins a comment. What the
// window would say in a box prints as "message: TEXT", how a piece of work ended as
// "notice: TEXT"; each command waits until the work it started is done. A bad command prints
// "error: line N: …" and the script ends with status 2.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora::station {

class StationWindow;

class StationScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StationScript {
 public:
  StationScript(StationWindow& window, std::ostream& out);
  // 0 when every line ran, 2 after an error.
  int run(std::istream& script);

 private:
  // The words after the command's own, and the rest of the line after it as typed.
  using Handler = std::function<void(const std::vector<std::string>& words, std::string_view rest)>;
  void define(const std::string& name, Handler handler);
  // Lets the window run (its timers, the room's answers) until the work sent is done.
  void settle();
  void letRun(int milliseconds);

  StationWindow& window_;
  std::ostream& out_;
  std::map<std::string, Handler, std::less<>> commands_;
};

}  // namespace lanmora::station
