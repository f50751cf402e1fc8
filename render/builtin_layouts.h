#pragma once
// The two layouts built into the render command.

// Wraps a "Contain" document: its children go into the VerticalLayoutEx of a 1200 × 800 window.
inline constexpr char16_t kFrameLayout[] =
    u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>\n"
    u"<Window size=\"1200,800\">\n"
    u"  <VerticalLayoutEx />\n"
    u"</Window>\n";

// Rendered when a well-formed input yields no root control.
inline constexpr char16_t kFallbackLayout[] =
    u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>\n"
    u"<Window size=\"390,272\" sizebox=\"4,4,4,4\" showshadow=\"true\" shadowsize=\"9\" "
    u"shadowimage=\"TaskSkin\\bk\\bgshadw.png\" shadowcorner=\"25,25,25,25\">\n"
    u"  <VerticalLayoutEx width=\"390\" height=\"272\" bkcolor=\"#FFFF0000\" roundcorner=\"16\" "
    u"childalign=\"center\" childvalign=\"vcenter\">\n"
    u"    <Text text=\"XML解析失败，或者不是一个Tessel UI XML文件！\" padding=\"0,19,0,0\" "
    u"align=\"center\" multiline=\"true\" width=\"200\" height=\"45\" textcolor=\"#FFFFFFFF\" "
    u"font=\"104\" />\n"
    u"  </VerticalLayoutEx>\n"
    u"</Window>\n";
