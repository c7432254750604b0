// collect against a small share folder: a room's submissions made on time, by the exam clock
// and by hand, late, under another name, from one machine twice, and files that are none.
#include "teacher/collect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/platform.h"
#include "core/temporary_folder.h"
#include "teacher/roster.h"
#include "teacher/subcommands.h"

namespace lanmora::teacher {
namespace {

// A submitted store file as the students' programs write it.
std::string submission(const std::string& score, const std::string& id, const std::string& time,
                       const std::string& trigger, const std::string& exam,
                       const std::string& started, const std::string& roster,
                       const std::string& name) {
  // The machine's address takes the first character of the id, so "1A" gives 10.0.0.1. An empty
  // start also empties the duration, as for a program whose exam clock was not started.
  return "[ROA]\nROAf0 ip=10.0.0.1 255.0.0.0\n[成绩]\n" + score + "\n[computer]\nip=10.0.0." +
         id.substr(0, 1) + "\nid=" + id + "\n[submission]\ntime=" + time + "\ntrigger=" + trigger +
         "\nexam=" + exam + "\nexam started=" + started +
         "\nexam duration=" + (started.empty() ? "" : "90") + "\nroster=" + roster +
         "\nname=" + name + "\n";
}

// Each test gets a fresh share folder with the same files. The roster, name.txt and sim.txt lie in
// it beside the submissions, yet no table is expected to list them; the roster's path is handed to
// collectSubmissions for that call.
class Collect : public ::testing::Test {
 protected:
  void SetUp() override {
    // Started at 09:00:00 with 90 minutes, so this one is two seconds past its own end of
    // 10:30:00. Its trigger is the exam clock, which keeps it out of the late table.
    write("张三.txt", submission("sum=85", "1A", "2026-12-21T10:30:02", "exam end", "ended",
                                 "2026-12-21T09:00:00", "张三", "张三"));
    // This start, 09:00:05, is the latest of all and so sets the room's end. The text after
    // "unscored=" is expected in the score column in place of a number.
    write("李四.txt",
          submission("unscored=sim.txt 第 5 行：“5x” 不是整数", "2B", "2026-12-21T10:20:00", "menu",
                     "running", "2026-12-21T09:00:05", "李四", "李四"));
    // Restarted after the exam's end, and submitted again by hand.
    write("王五.txt",
          submission("sum=70", "3C", "2026-12-21T10:50:00", "menu", "none", "", "王五", "王五"));
    // From 张三's machine, under another name, with 赵六's roster name.
    write("孙七.txt", submission("sum=90", "1A", "2026-12-21T10:29:00", "menu", "running",
                                 "2026-12-21T09:00:01", "赵六", "孙七"));
    // Store syntax without a submission section: readable, but still not a submission.
    write("notes.txt", "[ROA]\nROAf0 ip=10.0.0.1 255.0.0.0\n");
    // The length 13 counts the literal's closing zero byte as well: 4 bytes, 8 characters and the
    // zero. It has to follow any change to the text.
    write("random.txt", std::string("\x01\x02\xff\xfe garbage", 13));
    write("name.txt", "张三:1001;88\n");
    write("sim.txt", "ping PCA->PCB;5\n");
    // The last line has an address and no name; such a student shows as "-" in the missing table.
    const std::string roster =
        "10.0.0.1 张三\n10.0.0.2 李四\n10.0.0.3 王五\n10.0.0.4 赵六\n10.0.0.5\n";
    write("class.txt", roster);
    // The same text is parsed here and written to class.txt, so tests through the function and
    // through the command see one roster. 7079 is the port for lines that give none.
    roster_ = parseRoster(roster, 7079).students;
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(share_ / name, std::ios::binary) << content;
  }
  // Drops the first row, the column headings, so the table must have at least that row.
  std::vector<std::vector<std::string>> rowsOf(const Collection& collection,
                                               std::string_view table) {
    const std::vector<std::vector<std::string>>& rows = collection.table(table).rows;
    return {rows.begin() + 1, rows.end()};
  }

  std::filesystem::path rosterFile() const { return share_ / "class.txt"; }

  TemporaryFolder share_;
  std::vector<Student> roster_;
};

TEST_F(Collect, EachTableOfTheRoom) {
  // With no end given, it is worked out from the submissions. 王五's file carries no start and adds
  // nothing to it, but is measured against it: 10:50:00 is past 10:30:05.
  Collection collection = collectSubmissions(share_.path(), roster_, std::nullopt, {rosterFile()});
  // The latest end the submissions carry: 09:00:05 and 90 minutes.
  EXPECT_EQ(collection.examEnd, "2026-12-21T10:30:05");
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(rowsOf(collection, "submitted"),
            (Rows{{"张三", "张三.txt", "2026-12-21T10:30:02", "85", ""},
                  {"李四", "李四.txt", "2026-12-21T10:20:00",
                   "未计分（sim.txt 第 5 行：“5x” 不是整数）", ""},
                  {"王五", "王五.txt", "2026-12-21T10:50:00", "70", "late"}}));
  // 孙七.txt has 赵六 as its roster name but 孙七 as the name submitted under. That does not count as
  // 赵六's submission; it earns a note here and a row among the unmatched.
  EXPECT_EQ(rowsOf(collection, "missing"),
            (Rows{{"赵六", "10.0.0.4:7079", "a file carries this roster name: 孙七.txt"},
                  {"-", "10.0.0.5:7079", ""}}));
  EXPECT_EQ(rowsOf(collection, "unmatched"),
            (Rows{{"孙七.txt", "赵六", "2026-12-21T10:29:00", "90"}}));
  // Grouped by the id of the [computer] section, which both files give as 1A.
  EXPECT_EQ(rowsOf(collection, "shared"), (Rows{{"1A", "孙七.txt, 张三.txt"}}));
  // The reasons must be there, but their wording is left open; only the file names and their order
  // are fixed.
  Rows none = rowsOf(collection, "not-submissions");
  ASSERT_EQ(none.size(), 2u);
  EXPECT_EQ(none[0][0], "notes.txt");
  EXPECT_EQ(none[1][0], "random.txt");
  EXPECT_FALSE(none[0][1].empty());
  EXPECT_EQ(rowsOf(collection, "late"),
            (Rows{{"王五.txt", "2026-12-21T10:50:00",
                   "submitted after the exam ended at 2026-12-21T10:30:05"}}));
  EXPECT_EQ(collection.summary(),
            "5 on the roster: 3 submitted, 2 missing; 1 matching no roster name, 1 machines with "
            "several names, 2 not submissions, 1 late; the exam ended at 2026-12-21T10:30:05\n");
}

TEST_F(Collect, AnEndGivenAndAFileMadeByHandAfterTheTimeWasUp) {
  // Replaces the file SetUp wrote. The exam state is now "ended" and the trigger "menu": made by
  // hand one minute after 10:30:00.
  write("王五.txt", submission("sum=70", "3C", "2026-12-21T10:31:00", "menu", "ended",
                               "2026-12-21T09:00:00", "王五", "王五"));
  Collection collection =
      collectSubmissions(share_.path(), roster_, "2026-12-21T10:25:00", {rosterFile()});
  using Rows = std::vector<std::vector<std::string>>;
  // The given end of 10:25:00 replaces the computed 10:30:05, so 孙七's 10:29:00 becomes late. 王五 is
  // past that end too, but gets one row, with the reason about submitting by hand. 李四's 10:20:00
  // is still in time.
  EXPECT_EQ(
      rowsOf(collection, "late"),
      (Rows{{"孙七.txt", "2026-12-21T10:29:00",
             "submitted after the exam ended at 2026-12-21T10:25:00"},
            {"王五.txt", "2026-12-21T10:31:00", "submitted by hand after the exam time was up"}}));
  // The exam clock's own submission is never late.
  EXPECT_EQ(rowsOf(collection, "submitted")[0][4], "");
}

TEST_F(Collect, TheCommandPrintsTheTablesAndWritesEachAsCsv) {
  const Subcommand* collect = findSubcommand("collect");
  ASSERT_NE(collect, nullptr);
  std::ostringstream out;
  std::ostringstream err;
  // This path is a pattern and not a file of its own: each table's name goes in before the
  // extension, as in room-missing.csv.
  std::string csv = pathToUtf8(share_ / "room.csv");
  EXPECT_EQ(collect->run({pathToUtf8(share_.path()), "--roster", pathToUtf8(share_ / "class.txt"),
                          "--csv", csv},
                         out, err),
            0)
      << err.str();
  EXPECT_NE(out.str().find("Submitted: 3\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Missing: 2\n"), std::string::npos);
  EXPECT_NE(out.str().find("5 on the roster: 3 submitted, 2 missing;"), std::string::npos);
  // Binary mode keeps the carriage returns and the byte order mark as they were written.
  std::ifstream in(share_ / "room-missing.csv", std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), {});
  // The file opens with the UTF-8 byte order mark, and lines end in CR LF. The escape \xBF stops
  // at the "n" because that is no hex digit; a first heading starting with a to f would be
  // swallowed by it.
  EXPECT_EQ(written,
            "\xEF\xBB\xBFname,address,note\r\n赵六,10.0.0.4:7079,a file carries this "
            "roster name: 孙七.txt\r\n-,10.0.0.5:7079,\r\n");
  for (const char* table : {"submitted", "unmatched", "shared", "not-submissions", "late"})
    EXPECT_TRUE(std::filesystem::exists(share_ / ("room-" + std::string(table) + ".csv")));

  // A stream of its own, so that "no roster" can only come from the refused call.
  std::ostringstream bad;
  EXPECT_EQ(collect->run({pathToUtf8(share_.path())}, out, bad), 2);
  EXPECT_NE(bad.str().find("no roster"), std::string::npos);
  EXPECT_EQ(collect->run({pathToUtf8(share_.path()), "--roster", "x", "--end", "10:30"}, out, bad),
            2);
}

TEST(LocalTime, SecondsAndBack) {
  // 2000 is a leap year although it ends in 00, so its 29 February must survive the way there and
  // back.
  for (const char* text : {"2026-12-21T10:30:05", "2000-02-29T00:00:00", "1970-01-01T00:00:00",
                           "2027-01-01T23:59:59"}) {
    std::optional<long long> seconds = secondsOfLocalTime(text);
    ASSERT_TRUE(seconds) << text;
    EXPECT_EQ(localTimeOfSeconds(*seconds), text);
  }
  // Only differences are compared, which leaves open where the count of seconds begins. Here an
  // hour crosses midnight.
  EXPECT_EQ(*secondsOfLocalTime("2026-12-22T00:00:00") - *secondsOfLocalTime("2026-12-21T23:00:00"),
            3600);
  // 90 minutes are 5400 seconds: from 23:30 they pass midnight and the year's end together.
  EXPECT_EQ(localTimeOfSeconds(*secondsOfLocalTime("2026-12-31T23:30:00") + 90 * 60),
            "2027-01-01T01:00:00");
  // In order: empty, a space for the T, month 13, no seconds, hour 24, and a letter in the year.
  for (const char* bad : {"", "2026-12-21 10:30:05", "2026-13-21T10:30:05", "2026-12-21T10:30",
                          "2026-12-21T24:00:00", "20x6-12-21T10:30:05"}) {
    EXPECT_FALSE(secondsOfLocalTime(bad)) << bad;
  }
}

}  // namespace
}  // namespace lanmora::teacher
