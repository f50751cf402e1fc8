/*
 * Loads a resource index and a text table into the CResourceIndex singleton and looks up image,
 * layout and text entries by id. The fixture resets the singleton before and after each test.
 */
#include "skin/resource_index.h"

#include <gtest/gtest.h>

namespace {

class ResourceIndexTest : public testing::Test {
 protected:
  void SetUp() override { CResourceIndex::GetInstance().Reset(); }
  void TearDown() override { CResourceIndex::GetInstance().Reset(); }
  CResourceIndex& index = CResourceIndex::GetInstance();
};

TEST_F(ResourceIndexTest, AliasesFirstDefinitionWinsAndGroupsNest) {
  ASSERT_TRUE(index.LoadResourceIndex(
      u"<Index><Images><Image id=\"logo\" path=\"a.png\"/><Image id=\"logo\" path=\"b.png\"/>"
      u"<More><Image id=\"deep\" path=\"d.png\"/></More></Images>"
      u"<Image id=\"group\" path=\"g.png\"><X/></Image>"
      u"<Image id=\"nopath\"/><Xml id=\"main\" path=\"main.xml\"/></Index>"));
  // For images the first definition of an id wins and nested groups are searched. An element with
  // children or with no path gives nothing, and keys match case exactly.
  EXPECT_EQ(index.GetImagePath(u"logo"), u"a.png");
  EXPECT_EQ(index.GetImagePath(u"deep"), u"d.png");
  EXPECT_FALSE(index.GetImagePath(u"group")) << "an element with children is a group";
  EXPECT_FALSE(index.GetImagePath(u"nopath"));
  EXPECT_FALSE(index.GetImagePath(u"LOGO")) << "keys are exact";
  EXPECT_EQ(index.GetLayoutPath(u"main"), u"main.xml");
  EXPECT_FALSE(index.LoadResourceIndex(u"<broken"));
  EXPECT_EQ(index.GetImagePath(u"logo"), u"a.png") << "a failed load keeps the aliases";
}

TEST_F(ResourceIndexTest, TextTableLastDefinitionWins) {
  ASSERT_TRUE(index.LoadTextTable(
      u"<Language><Text id=\"ok\" value=\"OK\"/><Text id=\"ok\" value=\"Okay\"/>"
      u"<Text id=\"novalue\"/></Language>"));
  // For texts the last definition wins, and an id with no value or no entry answers the id itself.
  EXPECT_EQ(index.GetText(u"ok"), u"Okay");
  EXPECT_EQ(index.GetText(u"novalue"), u"novalue");
  EXPECT_EQ(index.GetText(u"missing"), u"missing");
  EXPECT_EQ(index.GetText(u""), u"");
  index.ResetTextTable();
  EXPECT_EQ(index.GetText(u"ok"), u"ok");
  EXPECT_FALSE(index.LoadTextTable(u" <Language/>")) << "leading white space makes it a file name";
}

}  // namespace
