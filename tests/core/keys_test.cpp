#include "core/keys.h"

#include <gtest/gtest.h>

namespace lanmora {
namespace {

TEST(Keys, CharactersComeFromTheirUsKeys) {
  struct Case {
    const char* character;
    int code;
    bool shift;
  };
  const Case cases[] = {{"a", 65, false}, {"Q", 81, true},   {"0", 48, false},  {" ", 32, false},
                        {"?", 191, true}, {"/", 191, false}, {".", 190, false}, {">", 190, true},
                        {"#", 51, true},  {"]", 221, false}, {"[", 219, false}, {"-", 189, false},
                        {":", 186, true}, {"|", 220, true}};
  for (const Case& c : cases) {
    std::optional<Key> key = keyForCharacter(c.character);
    ASSERT_TRUE(key) << c.character;
    EXPECT_EQ(key->code, c.code) << c.character;
    EXPECT_EQ(key->shift, c.shift) << c.character;
    EXPECT_EQ(key->text, c.character);
  }
  EXPECT_FALSE(keyForCharacter("\t"));
  EXPECT_EQ(keyForCharacter("路")->text, "路");
}

TEST(Keys, NamedKeys) {
  EXPECT_EQ(keyNamed("Enter")->code, 13);
  EXPECT_EQ(keyNamed("F3")->code, 114);
  std::optional<Key> ctrlZ = keyNamed("Ctrl+Z");
  ASSERT_TRUE(ctrlZ);
  EXPECT_EQ(ctrlZ->code, 90);
  EXPECT_TRUE(ctrlZ->ctrlOnly());
  EXPECT_TRUE(keyNamed("Ctrl+Break")->ctrlOnly());
  EXPECT_EQ(keyNamed("Ctrl+Break")->code, 3);
  EXPECT_FALSE(keyNamed("Hyper"));
}

}  // namespace
}  // namespace lanmora
