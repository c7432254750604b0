#include "core/store.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mount.h>
#endif

#include <fstream>
#include <random>

#include "core/encoding.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/temporary_folder.h"

namespace lanmora {
namespace {

std::string fileText(const std::filesystem::path& file) {
  return readWholeFile(file).value_or("<missing>");
}

TEST(Store, ReadsWhatWasWrittenWithProfileSemantics) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("ROF", "hostname:", "R6");
  store.writeString("ROA", "ROAf0 ip", " 10.0.0.1 255.0.0.0 ");
  store.writeString("ROA", "  f0-shutdown ", "up");
  store.writeString("Edit", "edit1", "");

  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"ROf", "hostname:", "R6"},                 // sections compare without case
      {"rof", "HOSTNAME:", "R6"},                 // keys too
      {"ROA", "ROAf0 ip", "10.0.0.1 255.0.0.0"},  // blanks around a value are dropped
      {"ROA", "f0-shutdown", "up"},               // and around a key name
      {"ROA", "ROAf1 ip", "<default>"},           // absent key reads as the caller's default
      {"ROB", "hostname:", "<default>"},          // so does an absent section
      {"Edit", "edit1", ""},                      // an empty value is a key, not an absence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.readString(c.section, c.key, "<default>"), c.expected)
        << c.section << "/" << c.key;
  }
  EXPECT_TRUE(store.hasKey("edit", "EDIT1"));
  EXPECT_EQ(store.sectionNames(), (std::vector<std::string>{"ROF", "ROA", "Edit"}));
}

TEST(Store, EveryWriteIsInTheFileAtOnceInWrittenOrder) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("SWA", "vlan", "1|");
  EXPECT_EQ(fileText(folder / "sim.ini"), "[SWA]\nvlan=1|\n");
  store.writeString("SWA", "1", "SWAf1|");
  store.writeString("ROA", "x", "1");
  store.writeString("swa", "VLAN", "1|10|");  // replaces in place, keeps the first spelling
  EXPECT_EQ(fileText(folder / "sim.ini"), "[SWA]\nvlan=1|10|\n1=SWAf1|\n\n[ROA]\nx=1\n");
  store.deleteKey("SWA", "vlan");
  store.eraseSection("roa");
  EXPECT_EQ(fileText(folder / "sim.ini"), "[SWA]\n1=SWAf1|\n");
  EXPECT_FALSE(store.hasSection("ROA"));
}

TEST(Store, ReadsAreCutAt2047Characters) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("S", "ascii", std::string(3000, 'x'));
  std::string chinese;
  for (int i = 0; i < 2100; ++i)
    chinese += "路";
  store.writeString("S", "wide", chinese);
  EXPECT_EQ(store.readString("S", "ascii").size(), 2047u);
  EXPECT_EQ(store.readString("S", "wide"), chinese.substr(0, 2047 * 3));
  // The file keeps the whole value.
  Store reread(folder / "sim.ini");
  EXPECT_EQ(reread.entries("S")[0].second.size(), 3000u);
}

TEST(Store, IntegersReadTheirDefaultWhenNotANumber) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeInteger("Edit", "edit7w", 120);
  store.writeInteger("Edit", "edit6w", -8);
  store.writeString("Edit", "edit5w", "12px");
  EXPECT_EQ(store.readInteger("Edit", "edit7w", 1), 120);
  EXPECT_EQ(store.readInteger("Edit", "edit6w", 1), -8);
  EXPECT_EQ(store.readInteger("Edit", "edit5w", 1), 1);
  EXPECT_EQ(store.readInteger("Edit", "editFw", 1), 1);
}

TEST(Store, LineBreaksInAValueCannotAddKeysOrSections) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("Edit", "edit0", "note\n[ROA]\nhostname:=evil");
  Store reread(folder / "sim.ini");
  EXPECT_FALSE(reread.hasSection("ROA"));
  EXPECT_EQ(reread.readString("Edit", "edit0"), "note [ROA] hostname:=evil");
}

TEST(Store, KeysAndSectionsCannotChangeTheFilesStructure) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("ROA", "[x", "1");
  store.writeString("ROA", "a=b", "2");
  store.writeString("ROA", " [[y] ", "3");
  store.writeString("RO]B", "k", "4");
  store.writeString("ROA", "after", "still ROA");
  Store reread(folder / "sim.ini");
  EXPECT_EQ(reread.sectionNames(), (std::vector<std::string>{"ROA", "RO B"}));
  EXPECT_EQ(reread.entries("ROA"),
            (std::vector<std::pair<std::string, std::string>>{
                {"x", "1"}, {"a b", "2"}, {"y]", "3"}, {"after", "still ROA"}}));
  EXPECT_EQ(reread.readString("RO B", "k"), "4");
  EXPECT_EQ(store.entries("ROA"), reread.entries("ROA"));
}

TEST(Store, EachLineIsDecodedOnItsOwn) {
  TemporaryFolder folder;
  {
    // A UTF-8 file with one line cut inside a character, and one line in GBK ("路由器").
    std::ofstream out(folder / "mixed.ini", std::ios::binary);
    out << "\xEF\xBB\xBF[ROA]\nhostname:=路由器\ns0 clock=1234567\xE4\xB8\n"
        << "[Edit]\nedit0=你好，笔记\nedit1=\xC2\xB7\xD3\xC9\xC6\xF7\n";
  }
  Store store(folder / "mixed.ini");
  EXPECT_EQ(store.readString("ROA", "hostname:"), "路由器");
  EXPECT_EQ(store.readString("Edit", "edit0"), "你好，笔记");
  EXPECT_EQ(store.readString("Edit", "edit1"), "路由器");
  // The cut line alone is read as GBK; what comes before the cut stays.
  EXPECT_EQ(store.readString("ROA", "s0 clock").substr(0, 7), "1234567");
  EXPECT_TRUE(isValidUtf8(store.serialize()));
}

TEST(Store, ParsesFilesWrittenElsewhere) {
  TemporaryFolder folder;
  {
    std::ofstream out(folder / "in.ini", std::ios::binary);
    out << "\xEF\xBB\xBF"
        << "junk before any section\r\n[ ROA ]\r\n  hostname: = R1 \r\n"
        << "no equals sign\r\nhostname:=second is shadowed\r\n[roa]\r\nip routing=yes\r\n"
        << "[SWA]\r\nvlan=1|\r\n";
  }
  Store store(folder / "in.ini");
  EXPECT_EQ(store.readString("ROA", "hostname:"), "R1");
  EXPECT_EQ(store.readString("ROA", "ip routing"), "yes");
  EXPECT_EQ(store.sectionNames(), (std::vector<std::string>{"ROA", "SWA"}));
}

TEST(Store, ReadsGbkFilesFromOlderClassrooms) {
  TemporaryFolder folder;
  std::filesystem::copy_file(std::filesystem::path(LANMORA_TEST_DATA) / "gbk_store.ini",
                             folder / "old.ini");
  Store store(folder / "old.ini");
  EXPECT_EQ(store.readString("成绩", "sum"), "85");
  EXPECT_EQ(store.readString("Edit", "edit0"), "路由器实验");
  EXPECT_EQ(store.readInteger("Edit", "edit0w", 1), 120);
  // The next write turns the file into UTF-8.
  store.writeString("成绩", "sum", "90");
  EXPECT_EQ(fileText(folder / "old.ini"),
            "[成绩]\nsum=90\n\n[Edit]\nedit0=路由器实验\nedit0w=120\n");
}

TEST(Store, ReadsComeFromTheImageNotTheFile) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("ROA", "hostname:", "R1");
  {
    std::ofstream out(folder / "sim.ini", std::ios::trunc);
    out << "[ROA]\nhostname:=changed behind the store's back\n";
  }
  EXPECT_EQ(store.readString("ROA", "hostname:"), "R1");
}

TEST(Store, AWriteThatFailsKeepsTheImageTellsOnceAndTriesAgain) {
  TemporaryFolder folder;
  std::filesystem::path place = folder / "place";
  std::filesystem::create_directories(place);
  Store store(place / "sim.ini");
  std::vector<std::string> told;
  store.setErrorHandler([&](const std::string& text) { told.push_back(text); });
  store.writeString("ROA", "a", "1");
  // The folder goes away under the store: every write now fails in the system.
  std::filesystem::remove_all(place);
  store.writeString("ROA", "b", "2");
  {
    Store::Batch batch(store);
    store.writeString("ROA", "c", "3");
    store.writeString("ROA", "d", "4");
  }
  // The system's own words follow the file's name (Windows says "Path not found").
  const std::string named = "无法写入 " + pathToUtf8(place / "sim.ini") + "：";
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].substr(0, named.size()), named);
  EXPECT_GT(told[0].size(), named.size());
  EXPECT_TRUE(store.unwritten());
  EXPECT_EQ(store.readString("ROA", "d"), "4");
  // Reopened on another file and back (the saved-configuration display), nothing is lost.
  store.reopen(folder / "sims.ini");
  EXPECT_FALSE(store.hasKey("ROA", "b"));
  store.reopen(place / "sim.ini");
  EXPECT_EQ(store.readString("ROA", "b"), "2");
  store.reopen(place / "sim.ini");
  EXPECT_EQ(store.readString("ROA", "c"), "3");
  // The next write once the folder is back writes everything.
  std::filesystem::create_directories(place);
  store.writeString("ROA", "e", "5");
  EXPECT_FALSE(store.unwritten());
  EXPECT_EQ(fileText(place / "sim.ini"), "[ROA]\na=1\nb=2\nc=3\nd=4\ne=5\n");
  EXPECT_EQ(told.size(), 1u);
  // A new failure after a success is told again.
  std::filesystem::remove_all(place);
  store.writeString("ROA", "f", "6");
  EXPECT_EQ(told.size(), 2u);
}

#ifdef __linux__  // mount is Linux's own
// The disk itself full: a 64 KiB file system (it takes the right to mount one).
TEST(Store, AFullDiskLosesNoChange) {
  TemporaryFolder folder;
  std::filesystem::path disk = folder / "disk";
  std::filesystem::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small file system here";
  }
  {
    Store store(disk / "sim.ini");
    std::vector<std::string> told;
    store.setErrorHandler([&](const std::string& text) { told.push_back(text); });
    const std::string big(1000, 'x');
    for (int i = 0; i < 40; ++i)
      store.writeString("BIG", "k" + std::to_string(i), big);
    store.writeString("ROA", "late", "only in memory");
    EXPECT_EQ(told, std::vector<std::string>{"无法写入 " + pathToUtf8(disk / "sim.ini") +
                                             "：No space left on device"});
    store.reopen(disk / "sims.ini");
    store.reopen(disk / "sim.ini");
    EXPECT_EQ(store.readString("ROA", "late"), "only in memory");
    EXPECT_EQ(store.readString("BIG", "k39"), big);
    // Room again: the next write takes everything to the disk.
    store.eraseSection("BIG");
    EXPECT_FALSE(store.unwritten());
  }
  EXPECT_EQ(Store(disk / "sim.ini").readString("ROA", "late"), "only in memory");
  ::umount2(disk.c_str(), MNT_DETACH);
}
#endif

TEST(Store, WholeFileOperations) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("ROA", "hostname:", "R1");

  ASSERT_TRUE(store.copyTo(folder / "sims.ini"));
  EXPECT_EQ(fileText(folder / "sims.ini"), "[ROA]\nhostname:=R1\n");

  store.writeString("ROA", "hostname:", "R2");
  ASSERT_TRUE(store.copyFrom(folder / "sims.ini"));
  EXPECT_EQ(store.readString("ROA", "hostname:"), "R1");
  EXPECT_EQ(fileText(folder / "sim.ini"), "[ROA]\nhostname:=R1\n");

  EXPECT_FALSE(store.copyFrom(folder / "missing.ini"));
  EXPECT_EQ(store.readString("ROA", "hostname:"), "R1");

  store.deleteFile();
  EXPECT_FALSE(std::filesystem::exists(folder / "sim.ini"));
  EXPECT_FALSE(store.hasSection("ROA"));
  EXPECT_EQ(store.readString("ROA", "hostname:", "Quidway"), "Quidway");
  // A store without a file has nothing to copy; the target stays as it was.
  EXPECT_FALSE(store.copyTo(folder / "sims.ini"));
  EXPECT_EQ(fileText(folder / "sims.ini"), "[ROA]\nhostname:=R1\n");
  // The next write recreates the file with just that key.
  store.writeString("SWA", "vlan", "1|");
  EXPECT_EQ(fileText(folder / "sim.ini"), "[SWA]\nvlan=1|\n");

  // A file already read into a store on no file replaces the store as its bytes would.
  Store image(Store::Text{"[ROB]\r\nhostname:=R3\r\n[PCA]\nPCA ip=10.0.0.2 255.0.0.0\n"});
  store.copyFromImage(image);
  EXPECT_EQ(store.readString("rob", "HOSTNAME:"), "R3");
  EXPECT_FALSE(store.hasSection("SWA"));
  EXPECT_EQ(fileText(folder / "sim.ini"),
            "[ROB]\nhostname:=R3\n\n[PCA]\nPCA ip=10.0.0.2 255.0.0.0\n");
  EXPECT_FALSE(image.hasSection("ROB"));
}

TEST(Store, ReopenSwitchesToAnotherFile) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  store.writeString("ROA", "hostname:", "live");
  {
    Store saved(folder / "sims.ini");
    saved.writeString("ROA", "hostname:", "saved");
  }
  store.reopen(folder / "sims.ini");
  EXPECT_EQ(store.readString("ROA", "hostname:"), "saved");
  store.reopen(folder / "sim.ini");
  EXPECT_EQ(store.readString("ROA", "hostname:"), "live");
}

TEST(Store, BatchWritesTheFileOnceAtTheEnd) {
  TemporaryFolder folder;
  Store store(folder / "sim.ini");
  {
    Store::Batch batch(store);
    store.writeString("A", "1", "x");
    {
      Store::Batch inner(store);
      store.writeString("A", "2", "y");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "sim.ini"));
    EXPECT_EQ(store.readString("A", "2"), "y");
    // A whole-file operation inside a batch sees every write made so far.
    ASSERT_TRUE(store.copyTo(folder / "copy.ini"));
    EXPECT_EQ(fileText(folder / "copy.ini"), "[A]\n1=x\n2=y\n");
  }
  EXPECT_EQ(fileText(folder / "sim.ini"), "[A]\n1=x\n2=y\n");
}

TEST(Store, WriteFailuresAreReported) {
  TemporaryFolder folder;
  Store store(folder / "no-such-folder" / "sim.ini");
  std::string reported;
  store.setErrorHandler([&](const std::string& error) { reported = error; });
  store.writeString("ROA", "hostname:", "R1");
  EXPECT_NE(reported.find("no-such-folder"), std::string::npos);
  EXPECT_EQ(store.readString("ROA", "hostname:"), "R1");
}

#ifndef _WIN32  // the kill needs fork; the platform tests check the replace on Windows
// A program killed in the middle of writing leaves a file that holds the state before or after
// some write, never a torn one.
TEST(Store, KillingAWriterNeverLeavesATornFile) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder / "sim.ini";
  // About 20 KB, so that a file written in place would often be caught half written.
  const std::string padding(2000, 'p');
  constexpr int kPaddingKeys = 10;
  std::mt19937 random(7);
  long last = -1;
  for (int round = 0; round < 40; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Store store(file);
      // Resume after the last complete round.
      long n = std::stol(store.readString("counter", "b", "0"));
      while (true) {
        ++n;
        store.writeString("counter", "a", std::to_string(n));
        for (int k = 0; k < kPaddingKeys; ++k) {
          store.writeString("padding", std::to_string(k), padding + std::to_string(n % 2));
        }
        store.writeString("counter", "b", std::to_string(n));
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + random() % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Store reread(file);
    if (!reread.hasKey("counter", "a")) continue;  // killed before its first write
    long a = std::stol(reread.readString("counter", "a"));
    long b = std::stol(reread.readString("counter", "b", "0"));
    EXPECT_TRUE(a == b || a == b + 1) << "a=" << a << " b=" << b;
    if (reread.hasKey("counter", "b")) {
      // Between the writes of a and b the padding keys turn over one by one.
      int k = 0;
      if (a != b) {
        while (k < kPaddingKeys &&
               reread.readString("padding", std::to_string(k)) == padding + std::to_string(a % 2)) {
          ++k;
        }
      }
      for (; k < kPaddingKeys; ++k) {
        EXPECT_EQ(reread.readString("padding", std::to_string(k)), padding + std::to_string(b % 2))
            << "key " << k << " a=" << a << " b=" << b;
      }
    }
    EXPECT_GE(a, last);
    last = a;
  }
  EXPECT_GT(last, 0);
}
#endif

}  // namespace
}  // namespace lanmora
