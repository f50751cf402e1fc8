/*
 * Tests how CommandLine splits raw arguments into switches and positional arguments, and how a
 * parsed skin_path reaches the paint manager's skin folder through RenderOptionsFromSwitches. A
 * switch name may follow '--', '-' or '/' and matches in any letter case. A later duplicate
 * replaces an earlier one, and '--' ends switch parsing. SwitchValueAscii gives an empty value
 * when the value is not ASCII. The last test pins the exact number ButtonStateValue returns for
 * each state name.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/render_command.h"
#include "paint/paint_manager.h"
#include "render/forced_state.h"

namespace {

TEST(CommandLine, PrefixesCaseAndLaterValues) {
  // The spaces around "  --flag  " are dropped, because the flag is still found below.
  const CommandLine cl({"layout-render", "--BUTTON_STATE=Hover", "-language=ja", "/Skin_Path=C:\\skins",
                        "--language=zh_cn", "positional", "  --flag  "});
  EXPECT_EQ(cl.SwitchValueAscii("button_state"), "Hover") << "the value keeps its case";
  EXPECT_EQ(cl.SwitchValue("LANGUAGE"), u"zh_cn") << "the later value wins";
  EXPECT_EQ(cl.SwitchValue("skin_path"), u"C:\\skins");
  EXPECT_TRUE(cl.HasSwitch("flag"));
  EXPECT_EQ(cl.SwitchValue("flag"), u"") << "no '=' gives an empty value";
  EXPECT_EQ(cl.SwitchValue("missing"), u"");
  EXPECT_EQ(cl.Arguments().back(), u"positional");
}

TEST(CommandLine, DoubleDashEndsSwitches) {
  const CommandLine cl({"layout-render", "--", "--language=ja"});
  EXPECT_FALSE(cl.HasSwitch("language"));
  EXPECT_EQ(cl.Arguments().back(), u"--language=ja");
}

TEST(CommandLine, AsciiValueOnly) {
  const CommandLine cl({"layout-render", "--button_state=h\xC3\xA9", "--language=\xE4\xB8\xAD"});
  EXPECT_EQ(cl.SwitchValueAscii("button_state"), "");
  EXPECT_EQ(cl.SwitchValue("language"), u"中");
}

TEST(CommandLine, SkinFolderGetsSeparator) {
  struct Case {
    const char* argument;
    const char16_t* folder;
  } cases[] = {
      {"/Skin_Path=C:\\skins", u"C:\\skins\\"},
      {"--skin_path=/tmp/my skins/", u"/tmp/my skins/"},
      {"--skin_path", u""},
  };
  for (const auto& c : cases) {
    // A folder that has no trailing separator gains a backslash: C:\skins becomes C:\skins\. One
    // that already ends in '/' is kept as it is, and an empty value stays empty.
    CPaintManagerUI::SetSkinFolder(RenderOptionsFromSwitches(CommandLine({"layout-render", c.argument})).skin_path);
    EXPECT_EQ(CPaintManagerUI::GetSkinFolder(), c.folder) << c.argument;
  }
  // The skin location is process-wide, so it is reset here and later tests do not inherit this
  // folder.
  SkinLocation::Instance().Reset();
}

TEST(RenderCommand, ButtonStateValuesAreExact) {
  EXPECT_EQ(ButtonStateValue("normal"), 0u);
  EXPECT_EQ(ButtonStateValue("hover"), 8u);
  EXPECT_EQ(ButtonStateValue("push"), 16u);
  EXPECT_EQ(ButtonStateValue("disable"), 4u);
  EXPECT_EQ(ButtonStateValue("select"), 2u);
  // Names match case-sensitively, so "Hover" is unknown and falls back to 0, as the empty name
  // does.
  EXPECT_EQ(ButtonStateValue("Hover"), 0u);
  EXPECT_EQ(ButtonStateValue(""), 0u);
}

}  // namespace
