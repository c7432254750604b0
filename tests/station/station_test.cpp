// The station's window played by its script language in this process, against fake student
// programs on loopback: what the room's table and count line show, what bad input does, and a
// share folder that vanishes and comes back.
#include "station/station.h"

#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>

#include "app/qt_text.h"
#include "core/platform.h"
#include "core/temporary_folder.h"
#include "station/station_script.h"
#include "station/station_window.h"
#include "teacher/fake_student.h"

namespace lanmora::station {
namespace {

using lanmora::testing::FakeStudent;

// Scripts are played against a Station and its window, and the tests compare the printed text with
// what the room, the share and the fake students then hold. The fixture keeps one station and
// window for a whole test, so a later script goes on from the room an earlier one left. The
// options built here allow a silent student two attempts of 700 ms, which keeps the expected
// failures short.
StationOptions quick() {
  StationOptions options;
  options.replyPort = 0;  // the fake students answer to the port the query came from
  options.every = std::chrono::seconds(0);
  options.delivery.timeout = std::chrono::milliseconds(700);
  options.delivery.attempts = 2;
  options.delivery.marker = "http://lanmora/teacher";
  options.delivery.acknowledgement = "srvack";
  return options;
}

class StationTest : public ::testing::Test {
 protected:
  // Makes a new player for each script but hands it the same window_, so the roster and share
  // folder persist while the returned text covers this script alone. status_ holds the result of
  // the latest script.
  std::string play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    StationScript player(window_, out);
    status_ = player.run(in);
    return out.str();
  }
  std::string path(const std::string& name) const { return pathToUtf8(folder_ / name); }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_.path() / pathFromUtf8(name), std::ios::binary) << bytes;
  }
  std::string line(const FakeStudent& student, const std::string& name) {
    return student.endpoint().text() + " " + name + "\n";
  }

  TemporaryFolder folder_;
  FakeStudent zhang_{0};
  FakeStudent li_{0};
  FakeStudent garbled_{0, {.garbledAnswers = true}};
  // Holds a port on which no code here ever replies, so its row in the room must end as no answer.
  UdpSocket nobody_{0};
  // window_ takes station_ in its constructor, so station_ must be declared first: members are
  // built in this order and destroyed in reverse.
  Station station_{quick()};
  StationWindow window_{station_, false};
  int status_ = -1;
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(StationTest, TheRoomAsTheStudentsAnswerItAndTheWorkSentToIt) {
  write("class.txt", line(zhang_, "张三") + line(li_, "李四") + line(garbled_, "王五") +
                         "127.0.0.1:" + std::to_string(nobody_.port()) + " 赵六\n");
  write("exam.txt", "ping PCA->PCB;50\nping PCA->PCC;50\n");
  // Two of the four are selected, 张三 and the garbled one, so the first send reaches 1 of 2.
  // Announcing and starting go to all four, where the garbled and the silent one fail, which gives
  // 2 of 4.
  std::string out = play("roster load " + path("class.txt") + "\ncount\nrefresh\ncount\nexam " +
                         path("exam.txt") + "\nselect " + zhang_.endpoint().text() + " " +
                         garbled_.endpoint().text() +
                         "\nsend selected\nsend failed\nannounce teacher-pc\nstart 45\nrefresh\n"
                         "table\ncount\n");
  EXPECT_EQ(status_, 0) << out;
  EXPECT_TRUE(has(out, "4 名学生：4 尚未询问\n")) << out;
  EXPECT_TRUE(has(out, "4 名学生：2 未收到考题，1 无法识别的应答，1 无应答\n")) << out;
  EXPECT_TRUE(has(out, "notice: 考题已送达 1 名学生，共 2 名；1 名失败\n")) << out;
  // Only the garbled one failed: it is the one sent to again.
  EXPECT_TRUE(has(out, "notice: 考题已送达 0 名学生，共 1 名；1 名失败\n")) << out;
  EXPECT_TRUE(has(out, "notice: 服务器已宣布给 2 名学生，共 4 名；2 名失败\n")) << out;
  EXPECT_TRUE(has(out, "notice: 考试已在 2 名学生的机器上开始，共 4 名；2 名失败\n")) << out;
  EXPECT_EQ(zhang_.exam(), "ping PCA->PCB;50\nping PCA->PCC;50\n");
  // 李四 was not selected for the exam but still gets the start, hence the duration checked below
  // and the row that reads as not received.
  EXPECT_FALSE(li_.hasExam());
  EXPECT_EQ(zhang_.server(), "teacher-pc");
  EXPECT_EQ(li_.roster(), "李四");
  EXPECT_EQ(li_.duration(), "45");

  const Room& room = station_.room();
  ASSERT_EQ(room.size(), 4u);
  EXPECT_EQ(room.state(0), State::kExamRunning);
  EXPECT_EQ(room.examText(0), "已收到并核对");
  EXPECT_EQ(room.examText(1), "未收到");
  EXPECT_EQ(room.state(2), State::kUnreadable);
  EXPECT_EQ(room.programText(2), "无法识别的应答");
  // A garbled reply is no acknowledgement: the query calls the answer unreadable, while the
  // delivery reports none.
  EXPECT_EQ(room.examText(2), "发送失败：无应答");
  EXPECT_EQ(room.state(3), State::kNoAnswer);
  EXPECT_TRUE(has(out, "4 名学生：1 已收到考题，1 未收到考题，1 无法识别的应答，1 无应答\n"))
      << out;
  EXPECT_TRUE(has(out, "张三  127.0.0.1")) << out;
  EXPECT_TRUE(has(out, "0:00 / 45 分")) << out;

  // The table is sorted as the teacher clicks its headers: ports as numbers.
  window_.table().sortByColumn(kPort, Qt::DescendingOrder);
  QAbstractItemModel* shown = window_.table().model();
  // One above the highest port, so the first row passes. Each later port must be strictly lower;
  // sorted as text, 9000 would stand above 50000 and fail here.
  int previous = 65536;
  for (int row = 0; row < shown->rowCount(); ++row) {
    int port = shown->index(row, kPort).data().toInt();
    EXPECT_LT(port, previous);
    previous = port;
  }
  // Each state its colour and icon.
  EXPECT_NE(stateColour(State::kExamRunning), stateColour(State::kNoAnswer));
  EXPECT_NE(stateIcon(State::kUnreadable).cacheKey(), stateIcon(State::kNoAnswer).cacheKey());
}

TEST_F(StationTest, WhatCannotBeReadIsNamedAndChangesNothing) {
  write("class.txt", line(zhang_, "张三"));
  // The length is given because the literal contains NULs: without it the string would end after 8
  // bytes, and IHDR, which must not show up in the output, would not be in the file at all.
  write("garbage.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  write("points.txt", "ping PCA->PCB;5\nping PCA->PCC;5x\n");
  write("good.txt", "ping PCA->PCB;5\n");
  // The first two commands load a good roster and exam; the bad input after them must leave both
  // in place.
  std::string out =
      play("roster load " + path("class.txt") + "\nexam " + path("good.txt") + "\nroster load " +
           path("absent.txt") + "\nroster load " + path("garbage.txt") + "\nroster load " +
           path("") + "\nexam " + path("points.txt") + "\nexam " + path("absent.txt") +
           "\nroster add pc-two 李四\nroster add " + zhang_.endpoint().text() +
           " 又是张三\nroster edit " + zhang_.endpoint().text() +
           " name a/b\nannounce http-server\nstart 0\ntable\n");
  EXPECT_EQ(status_, 2) << out;  // "start 0" is no exam length
  EXPECT_TRUE(has(out, "message: 无法读取名单 " + path("absent.txt") + "。\n")) << out;
  EXPECT_TRUE(has(out, "message: 名单 " + path("garbage.txt") + " 中没有学生，名单没有改变。\n"))
      << out;
  EXPECT_FALSE(has(out, "IHDR")) << out;
  EXPECT_TRUE(has(out, "message: 考题文件 " + path("points.txt") +
                           " 第 2 行的分值“5x”不是整数，学生的程序无法计分。\n"))
      << out;
  EXPECT_TRUE(has(out, "message: 无法读取考题文件 " + path("absent.txt") + "。\n")) << out;
  EXPECT_TRUE(has(out, "message: “pc-two 李四”不是一名学生")) << out;
  EXPECT_TRUE(has(out, "message: " + zhang_.endpoint().text() + " 已在名单中。\n")) << out;
  EXPECT_TRUE(has(out, "message: 姓名“a/b”不能作为共享中的文件名")) << out;
  EXPECT_TRUE(has(out, "message: “http-server”不能作为服务器名")) << out;
  // Unlike the refusals above, which print a message, a wrong argument is an error that names its
  // script line: start 0 is the twelfth.
  EXPECT_TRUE(has(out, "error: line 12: start needs a number from 1 to 999, not '0'\n")) << out;
  // The roster and the exam are the ones that could be read.
  ASSERT_EQ(station_.room().size(), 1u);
  EXPECT_EQ(station_.room().rows()[0].student.name, "张三");
  EXPECT_EQ(station_.examFile(), folder_ / "good.txt");
  EXPECT_EQ(station_.rosterFile(), folder_ / "class.txt");
  EXPECT_EQ(zhang_.server(), "");
}

TEST_F(StationTest, TheShareWatchedLiveAlsoWhenItVanishesAndComesBack) {
  std::filesystem::path share = folder_ / "qvt";
  std::filesystem::create_directory(share);
  write("class.txt", line(zhang_, "张三") + line(li_, "李四"));
  std::string out = play("roster load " + path("class.txt") + "\nshare folder " +
                         pathToUtf8(share) + "\ncount\n");
  EXPECT_EQ(out, "2 名学生：2 尚未询问\n");
  // A submission lands: the watcher sees it without being asked.
  std::ofstream(share / pathFromUtf8("张三.txt"))
      << "[成绩]\nsum=85\n[submission]\ntime=2026-12-21T10:15:03\nroster=张三\n";
  // 陈七 is not in the roster. The file is listed as unmatched even though its roster field names
  // 李四, who therefore stays unasked in the count.
  std::ofstream(share / pathFromUtf8("陈七.txt"))
      << "[成绩]\nsum=60\n[submission]\ntime=2026-12-21T10:16:00\nroster=李四\n";
  out = play("await submitted 1 10\ncount\nunmatched\n");
  EXPECT_EQ(status_, 0) << out;
  EXPECT_EQ(out, "2 名学生：1 已提交，1 尚未询问\n陈七.txt  李四  60\n");
  EXPECT_EQ(station_.room().totalText(0), "85");
  EXPECT_EQ(station_.room().submittedText(0), "张三.txt 10:15:03");

  std::filesystem::rename(share, folder_ / "away");
  out = play("wait 2500\nshare rescan\ncount\n");
  EXPECT_FALSE(station_.share().exists());
  EXPECT_EQ(out, "2 名学生：2 尚未询问\n");
  std::filesystem::rename(folder_ / "away", share);
  // This file has no submission section and still counts for 李四; 张三.txt returned with the folder,
  // which makes two.
  std::ofstream(share / pathFromUtf8("李四.txt")) << "[成绩]\nsum=70\n";
  // Found again by the periodic look, then watched again.
  out = play("await submitted 2 10\ncount\n");
  EXPECT_EQ(status_, 0) << out;
  EXPECT_TRUE(station_.share().exists());
  EXPECT_EQ(out, "2 名学生：2 已提交\n");
}

TEST_F(StationTest, ShotsOfTheWindowAndThePictureOfTheRoom) {
  std::filesystem::path share = folder_ / "qvt";
  std::filesystem::create_directory(share);
  // 王五 is missing from the roster below but has a file on the share, so the summary counts three
  // people: 95 + 85 + 55 = 235, and 235 / 3 = 78.3 shows as 78.
  for (auto [name, total] : {std::pair{"张三", 95}, {"李四", 85}, {"王五", 55}}) {
    std::ofstream(share / pathFromUtf8(std::string(name) + ".txt"))
        << "[成绩]\nsum=" << total << "\n";
  }
  write("class.txt", line(zhang_, "张三") + line(li_, "李四"));
  std::string out =
      play("roster load " + path("class.txt") + "\nshare folder " + pathToUtf8(share) +
           "\nrefresh\npicture\nsummary simulation\nexport pdf " + path("report.pdf") +
           "\nexport csv " + path("room.csv") + "\nshot " + path("room.png") + "\nshot " +
           path("picture.png") + " picture\nshot " + path("report.png") + " report\n");
  EXPECT_EQ(status_, 0) << out;
  EXPECT_TRUE(has(out, "90+: 1  80–89: 1  70–79: 0  60–69: 0  <60: 1\n3 人，平均 78 分\n")) << out;
  EXPECT_TRUE(has(out, "   1     张三       95")) << out;
  for (const char* picture : {"room.png", "picture.png", "report.png"}) {
    QImage image(app::qtPath(folder_ / picture));
    EXPECT_FALSE(image.isNull()) << picture;
    EXPECT_GT(image.width(), 300) << picture;
  }
  // Binary mode leaves the byte order mark and the CR LF line ends as written; rfind at position 0
  // then tests for a prefix.
  std::ifstream csv(folder_ / "room.csv", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text.rfind("\xEF\xBB\xBF姓名,地址,端口,", 0) == 0) << text;
  EXPECT_TRUE(has(text, "\r\n张三,127.0.0.1,")) << text;
  EXPECT_TRUE(std::filesystem::file_size(folder_ / "report.pdf") > 1000);
}

}  // namespace
}  // namespace lanmora::station
