// The submission as a run of steps: what it hands the shell, and what it waits for.
#include "coursework/submission.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/temporary_folder.h"
#include "program/program.h"
#include "support/fake_shell.h"

namespace lanmora {
namespace {

// A shell whose name box and copy stay open until the test ends them.
class WaitingShell : public testing::FakeShell {
 public:
  void notice(std::string_view shown) override { messages.emplace_back(shown); }
  // Keeps the callback instead of calling it, so a set box means that the name question is still
  // open. The offered name and the time limit are recorded for the tests to compare.
  void askText(std::string_view, std::string_view, std::string_view initial,
               std::chrono::milliseconds limit, TextAnswer answered) override {
    offered = std::string(initial);
    nameWait = limit;
    box = std::move(answered);
  }
  // Returns with the copy still pending. Targets are collected in a list, so a test can tell how
  // many copies were begun as well as where they went.
  void copyToShareInBackground(const std::filesystem::path& copied, const ShareTarget& target,
                               std::function<void(std::string)> done) override {
    copiedFile = copied;
    targets.push_back(target);
    copy = std::move(done);
  }
  // The member is emptied before the callback runs. Whatever the callback opens next is therefore
  // kept, and a box found set afterwards is a new one.
  void answer(std::string name) { std::exchange(box, nullptr)(std::move(name)); }
  // An empty error stands for a copy that succeeded; other text is the reason it failed. It may be
  // called only while a copy is pending, since an empty std::function throws
  // std::bad_function_call.
  void finishCopy(std::string error = "") { std::exchange(copy, nullptr)(std::move(error)); }

  std::string offered;
  // -1 means that no name was asked for yet. 0 could not say so, because it is a limit the
  // settings accept.
  std::chrono::milliseconds nameWait{-1};
  TextAnswer box;
  std::function<void(std::string)> copy;
  std::filesystem::path copiedFile;
  std::vector<ShareTarget> targets;
};

class SubmissionTest : public ::testing::Test {
 protected:
  Program& start(const std::string& settings = "") {
    if (!settings.empty()) std::ofstream(folder_ / "settings.ini") << settings;
    program_ = std::make_unique<Program>(LabOptions{folder_.path(), &shell_});
    link().receive("10.0.0.9", "teacher-pchttp://lanmora/teacher");
    return *program_;
  }
  TeacherLink& link() { return program_->teacherLink(); }
  Store& store() { return program_->lab().store(); }
  // Matches a whole message, not a part of one, so the blanks in " 考试时间到！" count.
  bool told(std::string_view text) const {
    return std::find(shell_.messages.begin(), shell_.messages.end(), text) != shell_.messages.end();
  }
  // The exam clock's seconds up to the end of an exam of one minute.
  void examOfOneMinute() {
    // The duration is in minutes and a tick is one second, so the 60th tick ends the exam and
    // opens the name box. On return the submission waits for its answer.
    link().receive("10.0.0.9", "kstime:1");
    for (int i = 0; i < 60; ++i)
      program_->examTick();
  }

  TemporaryFolder folder_;
  WaitingShell shell_;
  // Declared last and so destroyed first, while the shell and the folder it was built with still
  // exist.
  std::unique_ptr<Program> program_;
};

TEST_F(SubmissionTest, TheServerCheckedAtTheStartIsTheOneUsed) {
  Program& program = start();
  program.submission().start(HomeworkSubmission::Trigger::Menu);
  ASSERT_TRUE(shell_.box);
  // The teacher announces another server while the name box is open.
  link().receive("10.0.0.9", "..\\evilhttp://lanmora/teacher");
  shell_.answer("Zhang");
  ASSERT_EQ(shell_.targets.size(), 1u);
  EXPECT_EQ(shell_.targets[0].server, "teacher-pc");
  EXPECT_EQ(shell_.targets[0].fileName, "Zhang.txt");
  shell_.finishCopy();
  EXPECT_TRUE(told("作业文件已提交到服务器!"));
  // The next submission is the one that meets the new server, and refuses it.
  program.submission().start(HomeworkSubmission::Trigger::Menu);
  // answer() emptied the box, so this shows that the second submission was refused before it asked
  // for a name.
  EXPECT_FALSE(shell_.box);
  EXPECT_TRUE(told("教师机名称不是主机名或 IPv4 地址，不能提交: ..\\evil"));
  EXPECT_EQ(link().lastSubmission().outcome, SubmissionReport::Outcome::Failed);
}

TEST_F(SubmissionTest, TheExamsEndWaitsForTheCopyBeforeTimeIsUp) {
  start("[teacher]\nname wait=5\nshare timeout=0\n");
  examOfOneMinute();
  EXPECT_EQ(shell_.nameWait, std::chrono::milliseconds(5000));
  // Input is already closed while the name box is open, so the student cannot go on working during
  // the wait.
  EXPECT_FALSE(program_->workspace().acceptsInput());
  // An empty answer does not stop the submission: the machine's address takes the place of the
  // name.
  shell_.answer("");
  ASSERT_TRUE(shell_.copy);
  EXPECT_EQ(shell_.targets[0].fileName, "127.0.0.1.txt");  // the machine's address
  EXPECT_EQ(shell_.targets[0].timeout, std::chrono::milliseconds(0));
  // The copy takes the store as it stood, in ks.txt, whatever the store becomes meanwhile.
  EXPECT_EQ(shell_.copiedFile, folder_ / "ks.txt");
  // The order under test: name, copy, result of the copy, and only then the notice that time is
  // up. A failed copy must not hold that notice back, as the last message below shows.
  EXPECT_FALSE(told(" 考试时间到！"));
  EXPECT_EQ(link().lastSubmission().outcome, SubmissionReport::Outcome::Running);
  EXPECT_NE(link().statusText().find("正在提交作业…"), std::string::npos);
  shell_.finishCopy("教师机没有回应");
  EXPECT_TRUE(told("作业文件提交失败：教师机没有回应"));
  ASSERT_FALSE(shell_.messages.empty());
  EXPECT_EQ(shell_.messages.back(), " 考试时间到！");
  EXPECT_EQ(link().lastSubmission().outcome, SubmissionReport::Outcome::Failed);
  EXPECT_EQ(link().lastSubmission().reason, "作业文件提交失败：教师机没有回应");
  EXPECT_EQ(link().lastSubmission().fileName, "127.0.0.1.txt");
  EXPECT_EQ(link().statusText().find("正在提交作业…"), std::string::npos);
}

TEST_F(SubmissionTest, TheFileCarriesTheMachineAndHowItWasSubmitted) {
  start();
  // Set after the Program was built, so the identity must be taken when the submission runs, not
  // at the start.
  program_->lab().machineIdentity = "0A1B2C3D4E5F";
  link().receive("10.0.0.9", "lanmora:name 张三");
  examOfOneMinute();
  EXPECT_EQ(shell_.offered, "张三");
  EXPECT_EQ(shell_.nameWait, std::chrono::milliseconds(60000));  // the default
  shell_.answer("张三");
  // The copy is still pending here, so these keys are in the store by the time the copy has been
  // handed over.
  EXPECT_EQ(store().readString("computer", "id"), "0A1B2C3D4E5F");
  EXPECT_EQ(store().readString("computer", "ip"), "127.0.0.1");
  EXPECT_EQ(store().readString("submission", "trigger"), "exam end");
  EXPECT_EQ(store().readString("submission", "exam"), "ended");
  EXPECT_EQ(store().readString("submission", "exam duration"), "1");
  EXPECT_EQ(store().readString("submission", "roster"), "张三");
  EXPECT_EQ(store().readString("submission", "name"), "张三");
  // The time depends on the clock of the machine, so it is only required to be there.
  EXPECT_FALSE(store().readString("submission", "time").empty());
  EXPECT_EQ(store().readString("submission", "exam started"), link().examStartedAt());
  EXPECT_EQ(shell_.targets.at(0).timeout, std::chrono::milliseconds(15000));  // the default
}

TEST_F(SubmissionTest, AnIdentityTheFileHasStays) {
  start();
  store().writeString("computer", "id", "0A1B2C3D4E5F");
  program_->lab().machineIdentity = "";  // a machine without a network adapter
  program_->submission().start(HomeworkSubmission::Trigger::Menu);
  // Checked before the name is answered: an empty machine identity must not have replaced the
  // stored one when the submission began.
  EXPECT_EQ(store().readString("computer", "id"), "0A1B2C3D4E5F");
  shell_.answer("Li");
  EXPECT_EQ(store().readString("submission", "trigger"), "menu");
  EXPECT_EQ(store().readString("submission", "exam"), "none");
}

TEST_F(SubmissionTest, UnusableTimeSettingsKeepTheirDefaults) {
  struct Case {
    const char* settings;
    std::chrono::seconds nameWait;
    std::chrono::seconds shareTimeout;
  };
  // 0 is a usable value and is kept. A negative number or a word falls back to the default of that
  // key, 60 or 15 seconds.
  const Case cases[] = {
      {"", std::chrono::seconds(60), std::chrono::seconds(15)},
      {"name wait=0\nshare timeout=0\n", std::chrono::seconds(0), std::chrono::seconds(0)},
      {"name wait=-1\nshare timeout=soon\n", std::chrono::seconds(60), std::chrono::seconds(15)},
      {"name wait=120\nshare timeout=30\n", std::chrono::seconds(120), std::chrono::seconds(30)},
  };
  for (const Case& c : cases) {
    // Opening the file truncates it, so no key of the case before is left when Settings reads it.
    std::ofstream(folder_ / "settings.ini") << "[teacher]\n" << c.settings;
    Settings settings(folder_ / "settings.ini");
    TeacherSettings teacher = readTeacherSettings(settings);
    EXPECT_EQ(teacher.nameWait, c.nameWait) << c.settings;
    EXPECT_EQ(teacher.shareTimeout, c.shareTimeout) << c.settings;
  }
}

}  // namespace
}  // namespace lanmora
