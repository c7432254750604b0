/*
 * Checks what readSubmittedFile makes of a student's file: its values, its total, or the reason it
 * was not read. The tests write small files into a temporary folder and look at the result through
 * its fields and through total(), isUnscored() and notASubmission(). Three outcomes are kept
 * apart: a file with a usable total, a readable file without one, and a file refused as a whole.
 */
#include "coursework/submitted_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/temporary_folder.h"

namespace lanmora {
namespace {

// Returns the path so that a file can be written inside the call that reads it. A name used twice
// replaces the earlier file.
std::filesystem::path write(const TemporaryFolder& folder, const std::string& name,
                            const std::string& bytes) {
  std::filesystem::path file = folder / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

TEST(SubmittedFile, EveryKeyASubmissionWritesIsRead) {
  TemporaryFolder folder;
  SubmittedFile read = readSubmittedFile(
      write(folder, "张三.txt",
            "[ROA]\nhostname:=R1\n[computer]\nid=00E04C000001\nip=192.168.0.11\n[成绩]\nsum=85\n"
            "[submission]\ntime=2026-12-21T10:15:03\ntrigger=exam end\nexam=ended\n"
            "exam started=2026-12-21T08:45:00\nexam duration=90\nroster=张三\nname=张三\n"));
  EXPECT_TRUE(read.readable());
  EXPECT_EQ(read.name, "张三");
  EXPECT_EQ(read.total(), 85);
  EXPECT_FALSE(read.isUnscored());
  EXPECT_EQ(read.identity, "00E04C000001");
  EXPECT_EQ(read.address, "192.168.0.11");
  EXPECT_TRUE(read.hasSubmissionKeys);
  EXPECT_EQ(read.submission.time, "2026-12-21T10:15:03");
  EXPECT_EQ(read.submission.trigger, "exam end");
  EXPECT_EQ(read.submission.exam, "ended");
  EXPECT_EQ(read.submission.examStarted, "2026-12-21T08:45:00");
  EXPECT_EQ(read.submission.examDuration, "90");
  EXPECT_EQ(read.submission.roster, "张三");
  EXPECT_EQ(read.submission.name, "张三");
  // An empty text means that nothing speaks against the file being a submission; otherwise it
  // holds the reason.
  EXPECT_EQ(read.notASubmission(), "");
}

TEST(SubmittedFile, TheTotalIsAWholeNumberOrThereIsNone) {
  TemporaryFolder folder;
  struct Case {
    std::string score;  // the lines of section 成绩
    std::optional<int> total;
    bool unscored;
    bool submission;
  };
  // A sum that is no whole number gives no total, yet the file still counts as a submission. An
  // unscored key outweighs a sum beside it: 90 with unscored=old has no total. An empty section
  // gives 0 but does not pass as a submission.
  const Case cases[] = {
      {"sum=90\n", 90, false, true},
      {"sum=-5\n", -5, false, true},
      {"sum=九十\n", std::nullopt, false, true},
      {"sum=--60\n", std::nullopt, false, true},
      {"sum=+ 5\n", std::nullopt, false, true},
      // Not 0: the self-test could not count, and says why.
      {"unscored=sim.txt 第 5 行：“5x” 不是整数\n", std::nullopt, true, true},
      {"sum=90\nunscored=old\n", std::nullopt, true, true},
      // Files of older classrooms without a total have always counted 0.
      {"", 0, false, false},
  };
  for (const Case& c : cases) {
    SubmittedFile read = readSubmittedFile(write(folder, "李四.txt", "[成绩]\n" + c.score));
    EXPECT_EQ(read.total(), c.total) << c.score;
    EXPECT_EQ(read.isUnscored(), c.unscored) << c.score;
    EXPECT_EQ(read.notASubmission().empty(), c.submission) << c.score;
  }
  SubmittedFile unscored = readSubmittedFile(
      write(folder, "王五.txt", "[成绩]\nunscored=sim.txt 第 5 行：“5x” 不是整数\n"));
  EXPECT_EQ(unscored.unscored, "sim.txt 第 5 行：“5x” 不是整数");
  EXPECT_EQ(unscoredText(*unscored.unscored), "未计分（sim.txt 第 5 行：“5x” 不是整数）");
}

TEST(SubmittedFile, WhatTheLoaderRefusesIsNotReadAndSaysWhy) {
  TemporaryFolder folder;
  std::filesystem::path large = write(folder, "大文件.txt", "[成绩]\nsum=90\n");
  std::filesystem::resize_file(large, 17u * 1024 * 1024);
  struct Case {
    std::filesystem::path file;
    std::string reason;
  };
  // The files are written while the table is built. The explicit length 8 keeps the zero byte in
  // random.txt; without it the string would end after four bytes.
  const Case cases[] = {
      {large, "文件太大（超过 16 MB），不是拓扑文件"},
      {write(folder, "信.txt", "亲爱的老师：\n这不是作业。\n"), "这不是拓扑文件"},
      {write(folder, "random.txt", std::string("\xe0\x9e\x6d\x83\x00\x54\x7f\x49", 8)),
       "这不是拓扑文件"},
      {folder.path(), "这不是拓扑文件"},
      {folder / "missing.txt", "文件无法读取"},
      {write(folder, "place.txt", "[成绩]\nsum=90\n[device]\n3=x,1*\n"),
       "文件中有不能使用的值：[device] 3=x,1*"},
  };
  for (const Case& c : cases) {
    SubmittedFile read = readSubmittedFile(c.file);
    EXPECT_FALSE(read.readable()) << c.file;
    EXPECT_EQ(read.refusal, c.reason) << c.file;
    EXPECT_EQ(read.notASubmission(), c.reason) << c.file;
    // The files 大文件.txt and place.txt both contain sum=90, and neither gives a total: a refusal
    // covers the whole file. Nor does it become the 0 that a readable file without a sum gets.
    EXPECT_EQ(read.total(), std::nullopt) << c.file;
    EXPECT_FALSE(read.sum.has_value()) << c.file;
  }
}

}  // namespace
}  // namespace lanmora
