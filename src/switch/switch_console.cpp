#include "switch/switch_console.h"

#include "core/address.h"
#include "core/console_text.h"
#include "core/line_cut.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "switch/switch_displays.h"
#include "switch/switch_interpreter.h"
#include "switch/switch_texts.h"

namespace lanmora {

namespace {

// Past 50 characters after the prompt every key widens the window.
constexpr ConsoleLayout kLayout{.window = WindowId::SwitchConsole,
                                .kind = ConsoleKind::Switch,
                                .left = 180,
                                .top = 40,
                                .width = 450,
                                .height = 680,
                                .title = switch_texts::kTitle,
                                .caption = switch_texts::kCaption,
                                .widening = {50, 8, 4},
                                .promptFromHostname = true};

constexpr PromptSettings kSettings{.device = &Lab::currentSwitch,
                                   .commandTimer = TimerId::SwitchCommand,
                                   .helpTimer = TimerId::SwitchHelp,
                                   .countsReset = switch_texts::kCountsReset,
                                   .f3 = PromptSettings::F3::SystemView,
                                   .lineRead = PromptSettings::LineRead::AsOnScreen,
                                   .tabWithoutWord = PromptSettings::TabWithoutWord::DoesNothing,
                                   .completion = PromptSettings::CompletionWords::OwnWords,
                                   .downAtNewest = PromptSettings::DownAtNewest::WritesSystemView,
                                   .countsZeroed = PromptSettings::CountsZeroed::AtEnter,
                                   .bracketOfBoth = ']',
                                   .helpLine = PromptSettings::HelpLine::WithoutMarkAndOneBlank,
                                   .commandLine = PromptSettings::CommandLine::LastNonEmptyLine};

bool endsInBracket(std::string_view line) {
  return endsWith(line, ">") || endsWith(line, "]");
}

}  // namespace

SwitchConsole::SwitchConsole(Lab& lab) : PromptConsole(lab, kLayout, kSettings) {}

// The help tree key for a line typed so far (without its "?").
std::string SwitchConsole::helpKey(const std::string& line) const {
  std::string_view promptName = lab_.promptName;
  std::string key;
  // The text after "[" + name or "<" + name: the prompt's bracket and whatever follows it.
  std::string afterName = cut::copy(line, static_cast<std::ptrdiff_t>(promptName.size()) + 2);
  if (contains(line, " ")) {
    key = "??" + lastWord(line);
  } else if (contains(line, "]")) {
    key = "??" + (endsWith(line, "]") ? afterName : cut::copy(line, cut::position("]", line)));
  } else {
    key = "??" + (endsWith(line, ">") ? afterName : cut::copy(line, cut::position(">", line)));
  }
  // The interface and VLAN views have one entry each, whatever was typed.
  if (contains(line, "-Ethernet")) key = contains(line, "port") ? "??x]port" : "??Ethernet0/x]";
  if (contains(line, "-Vlan-interface")) key = "??-Vlan-interfacex]";
  if (contains(line, "-vlan")) key = contains(line, "port") ? "??vlanx]port" : "??vlanx]";
  return key;
}

// Password recovery: the super password and the loaded second password are gone, and the
// user starts again in user view; Ctrl+Delete also names the switch "switch".
void SwitchConsole::breakKey(bool withDelete) {
  screen_.clear();
  screen_.addLine(switch_texts::kPasswordCleared);
  screen_.addLine("");
  screen_.write(switch_texts::kClearedPrompt);
  closingBracket_ = '>';
  if (withDelete) lab_.promptName = "switch";
  Store& store = lab_.store();
  Store::Batch batch(store);
  store.deleteKey(lab_.currentSwitch, keys::kSuperPassword);
  store.deleteKey(lab_.currentSwitch, keys::kSecondSuperPassword);
}

PromptConsole::CommandEnd SwitchConsole::command(const std::string& line) {
  if (isRemoteLoginLine(line)) {
    return remoteLogin(line) ? CommandEnd::ConsoleSwitched : CommandEnd::Kept;
  }
  if (runSwitchDisplay(lab_, screen_, line)) {
    // Displays end in the system view, are not kept in the transcript and leave the caption.
    writePrompt(systemView());
    return CommandEnd::NotKept;
  }
  std::string answer = swto(lab_, screen_, line);
  if (answer == line && !endsInBracket(line)) {
    screen_.addLine(switch_texts::kNotRecognised);
    answer = promptPart(line);
  }
  writePrompt(answer);
  if (answer == switch_texts::kRestart) restart();
  return CommandEnd::Kept;
}

void SwitchConsole::restart() {
  lab_.promptName =
      lab_.store().readString(lab_.currentSwitch, keys::kHostname, keys::kDefaultHostname);
  screen_.setText(userView());
  closingBracket_ = '>';
}

}  // namespace lanmora
