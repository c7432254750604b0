// The picture of the room: the five bands of the totals and the requirements most missed first.
#include "station/room_picture.h"

#include <gtest/gtest.h>

namespace lanmora::station {
namespace {

TEST(RoomPicture, TheTotalsInTheirBands) {
  // The totals sit on both sides of each band limit, 90 and 89 down to 60 and 59, so a limit moved
  // by one changes the counts. The lowest band also takes 0 and the negative total.
  RoomPicture picture = pictureOfTotals({100, 90, 89, 80, 79, 70, 69, 60, 59, 0, -5});
  EXPECT_EQ(picture.bands, (std::array<std::size_t, 5>{2, 2, 2, 2, 3}));
  EXPECT_EQ(picture.students, 11u);
  // Integer division drops the fraction: 691 / 11 gives 62.
  EXPECT_EQ(picture.average, (100 + 90 + 89 + 80 + 79 + 70 + 69 + 60 + 59 + 0 - 5) / 11);
  EXPECT_FALSE(picture.rescored);
  // An empty room has to give 0 without dividing by the number of students.
  EXPECT_EQ(pictureOfTotals({}).average, 0);
}

TEST(RoomPicture, EachRequirementWithHowManyMetItTheMostMissedFirst) {
  // The held flags run parallel to these lines, so the comment and the blank line take up a place,
  // always false here. The list stops at "end", and the points after the semicolon are not part of
  // the text shown.
  std::vector<std::string> requirements = {
      "# pings", "ping PCA->PCB;40", "", "ping PCA->ROAf0;30", "hostname:=r1;30", "end", "after;5"};
  auto scored = [](std::string name, int total, std::vector<bool> held) {
    RescoredSubmission entry;
    entry.name = std::move(name);
    entry.total = total;
    entry.held = std::move(held);
    return entry;
  };
  RescoredSubmission refused;
  refused.readable = false;
  std::vector<RescoredSubmission> room = {scored("张三", 100, {false, true, false, true, true}),
                                          scored("李四", 70, {false, true, false, false, true}),
                                          scored("王五", 40, {false, true, false, false, false}),
                                          refused};
  RoomPicture picture = pictureOfRescoring(room, requirements);
  EXPECT_TRUE(picture.rescored);
  // The unreadable submission counts nowhere: the average is 210 / 3 = 70, and "of" is 3.
  EXPECT_EQ(picture.students, 3u);
  EXPECT_EQ(picture.bands, (std::array<std::size_t, 5>{1, 0, 1, 0, 1}));
  ASSERT_EQ(picture.requirements.size(), 3u);
  // Sorted by how many met it, 1, 2, 3, which differs from the order of the lines.
  EXPECT_EQ(picture.requirements[0].requirement, "ping PCA->ROAf0");
  EXPECT_EQ(picture.requirements[0].met, 1u);
  EXPECT_EQ(picture.requirements[1].requirement, "hostname:=r1");
  EXPECT_EQ(picture.requirements[1].met, 2u);
  EXPECT_EQ(picture.requirements[2].requirement, "ping PCA->PCB");
  EXPECT_EQ(picture.requirements[2].met, 3u);
  EXPECT_EQ(picture.requirements[2].of, 3u);
  EXPECT_EQ(pictureLines(picture),
            (std::vector<std::string>{"90+: 1  80–89: 0  70–79: 1  60–69: 0  <60: 1",
                                      "3 人，平均 70 分", "1/3  ping PCA->ROAf0",
                                      "2/3  hostname:=r1", "3/3  ping PCA->PCB"}));
}

}  // namespace
}  // namespace lanmora::station
