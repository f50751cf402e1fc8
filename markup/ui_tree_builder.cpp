/*
 * Turns a layout document into a tree of controls for a paint manager. Create loads markup text or
 * a file, then registers the document's resource elements and, for a Window root, the window's
 * attributes with the manager. BuildChildren then walks the elements depth first: each element
 * becomes a control from the factory or the callback, and its children are built before it is
 * attached to its own parent and given its attributes. Include elements and child layouts run
 * nested builders that share one Budget through a shared_ptr, so depth, document loads, parsed
 * text and control count are bounded for the whole window.
 */
#include "markup/ui_tree_builder.h"

#include <array>
#include <functional>

#include "controls/container.h"
#include "controls/control.h"
#include "controls/layouts/child_layout.h"
#include "controls/lists/tree_view.h"
#include "markup/build_limits.h"
#include "markup/control_factory.h"
#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "platform/system/number_text.h"
#include "platform/system/warning_sink.h"
#include "skin/load_source.h"
#include "skin/nesting_limit.h"
#include "skin/resource_index.h"

using platform::EqualsIgnoreCase;
using platform::ReadBool;
using platform::ReadInt;

// What is left to build for one window's tree, shared by the builders of its includes.
struct CUiTreeBuilder::Budget {
  // Each counter is lowered by whichever builder spends it; once it reaches 0, the next request of
  // that kind is refused with a limit report.
  int controls = kMaxControlsPerBuild;
  int include_loads = kMaxIncludeLoads;
  int64_t include_text = kMaxIncludeText;
};

namespace {

// The longest count or source value Include reads into its buffer; the buffer has one unit more,
// which stays zero.
constexpr size_t kMaxIncludeAttributeLength = 499;

bool NameIs(const CLayoutXmlNode& node, UiStringView name) { return EqualsIgnoreCase(node.GetName(), name); }

// These elements are handled by RegisterResources; BuildChildren skips them, so they never become
// controls. Names are compared ignoring case.
bool IsResourceElement(const CLayoutXmlNode& node) {
  for (UiStringView name : {u"Image", u"Font", u"Default", u"Style", u"style2", u"Import"}) {
    if (NameIs(node, name)) return true;
  }
  return false;
}

platform::Rect ReadRect(UiStringView value) {
  const auto v = platform::ReadIntList<4>(value);
  return {v[0], v[1], v[2], v[3]};
}

platform::Size ReadPair(UiStringView value) {
  const auto v = platform::ReadIntList<2>(value);
  return {v[0], v[1]};
}

// Narrowed to 8 bits: 0 to 255 pass through unchanged, and other values wrap, so 256 gives 0 and
// -1 gives 255.
uint8_t ReadOpacity(UiStringView value) { return static_cast<uint8_t>(ReadInt(value)); }

struct WindowAttribute {
  std::u16string_view name;
  bool exact;  // matched with case
  void (*apply)(CPaintManagerUI&, UiStringView);
};

void SetDefault(CPaintManagerUI& m, DefaultColor which, UiStringView v) {
  m.SetDefaultColor(which, ParseHexColor(v), false);
}

// ApplyWindowAttributes looks up each attribute of the Window element here, and the first entry
// whose name matches applies. Synonyms share a setter (opacity and alpha, layered and bktrans), so
// when both appear, the later attribute in the element wins.
const WindowAttribute kWindowAttributes[] = {
    {u"size", false,
     [](CPaintManagerUI& m, UiStringView v) {
       // Only the initial size is scaled here, with the manager's ScaleValue; the other entries
       // hand their numbers over as written.
       const platform::Size size = ReadPair(v);
       m.SetInitSize(m.ScaleValue(size.cx), m.ScaleValue(size.cy));
     }},
    {u"sizebox", false, [](CPaintManagerUI& m, UiStringView v) { m.SetSizeBox(ReadRect(v)); }},
    {u"caption", false, [](CPaintManagerUI& m, UiStringView v) { m.SetCaptionRect(ReadRect(v)); }},
    {u"roundcorner", false,
     [](CPaintManagerUI& m, UiStringView v) {
       const platform::Size s = ReadPair(v);
       m.SetRoundCorner(s.cx, s.cy);
     }},
    {u"mininfo", false,
     [](CPaintManagerUI& m, UiStringView v) {
       const platform::Size s = ReadPair(v);
       m.SetMinInfo(s.cx, s.cy);
     }},
    {u"maxinfo", false,
     [](CPaintManagerUI& m, UiStringView v) {
       const platform::Size s = ReadPair(v);
       m.SetMaxInfo(s.cx, s.cy);
     }},
    {u"showdirty", false, [](CPaintManagerUI& m, UiStringView v) { m.SetShowUpdateRect(ReadBool(v)); }},
    {u"opacity", false, [](CPaintManagerUI& m, UiStringView v) { m.SetOpacity(ReadOpacity(v)); }},
    {u"alpha", false, [](CPaintManagerUI& m, UiStringView v) { m.SetOpacity(ReadOpacity(v)); }},
    {u"layeredopacity", true, [](CPaintManagerUI& m, UiStringView v) { m.SetLayeredOpacity(ReadOpacity(v)); }},
    {u"layered", true, [](CPaintManagerUI& m, UiStringView v) { m.SetLayered(ReadBool(v)); }},
    {u"bktrans", true, [](CPaintManagerUI& m, UiStringView v) { m.SetLayered(ReadBool(v)); }},
    {u"layeredimage", true, [](CPaintManagerUI& m, UiStringView v) { m.SetLayeredImage(v); }},
    {u"noactivate", true, [](CPaintManagerUI& m, UiStringView v) { m.SetNoActivate(ReadBool(v)); }},
    {u"disabledfontcolor", false,
     [](CPaintManagerUI& m, UiStringView v) { SetDefault(m, DefaultColor::kDisabledText, v); }},
    {u"defaultfontcolor", false, [](CPaintManagerUI& m, UiStringView v) { SetDefault(m, DefaultColor::kText, v); }},
    {u"linkfontcolor", false, [](CPaintManagerUI& m, UiStringView v) { SetDefault(m, DefaultColor::kLink, v); }},
    {u"linkhoverfontcolor", false,
     [](CPaintManagerUI& m, UiStringView v) { SetDefault(m, DefaultColor::kLinkHover, v); }},
    {u"selectedcolor", false,
     [](CPaintManagerUI& m, UiStringView v) { SetDefault(m, DefaultColor::kSelectedBackground, v); }},
    {u"shadowsize", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().size = ReadInt(v); }},
    {u"shadowsharpness", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().sharpness = ReadInt(v); }},
    {u"shadowdarkness", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().darkness = ReadInt(v); }},
    {u"shadowposition", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().position = ReadPair(v); }},
    {u"shadowcolor", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().color = ParseHexColor(v); }},
    {u"shadowcorner", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().corner = ReadRect(v); }},
    {u"shadowrect", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().image_rect = ReadRect(v); }},
    {u"shadowimage", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().image = v; }},
    {u"showshadow", false, [](CPaintManagerUI& m, UiStringView v) { m.Shadow().shown = ReadBool(v); }},
    {u"gdiplustext", false, [](CPaintManagerUI& m, UiStringView v) { m.SetUseGdiplusText(ReadBool(v)); }},
    {u"textrenderinghint", false,
     [](CPaintManagerUI& m, UiStringView v) { m.SetGdiplusTextRenderingHint(ReadInt(v)); }},
    {u"tooltiphovertime", false, [](CPaintManagerUI& m, UiStringView v) { m.SetHoverTime(ReadInt(v)); }},
};

// "item" children with a name and a value make the list a="1" b="2" (with a trailing space).
UiString Style2List(const CLayoutXmlNode& node) {
  // Items name="width" value="10" and name="height" value="5" give width="10" height="5" plus a
  // space. Children not named item, or lacking either attribute, are skipped.
  UiString list;
  for (CLayoutXmlNode item = node.GetChild(); item.IsValid(); item = item.GetSibling()) {
    if (!NameIs(item, u"item") || !item.HasAttribute(u"name") || !item.HasAttribute(u"value")) continue;
    list.append(item.GetAttributeValue(u"name")).append(u"=\"");
    list.append(item.GetAttributeValue(u"value")).append(u"\" ");
  }
  return list;
}

// The child list of a parent; none when the parent is not a container.
IContainerUI* ChildListOf(CControlUI* parent) {
  return static_cast<IContainerUI*>(parent->AsInterface(u"IContainer"));
}

int DepthOf(const CControlUI* control) {
  // Counts the control and its ancestors: nullptr gives 0, a root gives 1 and its child gives 2.
  int depth = 0;
  for (; control; control = control->GetParent()) ++depth;
  return depth;
}

void ReportIncludeDepthLimit() {
  platform::ReportLimit("includes and child layouts within each other", kMaxIncludeDepth);
}

void ReportIncludeTextLimit() {
  platform::ReportLimit("text of included and child-layout documents parsed for one window", kMaxIncludeText >> 20,
                        "Mi characters");
}

void ReportIncludeLoadsLimit() {
  platform::ReportLimit("included and child-layout documents loaded for one window, repetitions (count) counted",
                        kMaxIncludeLoads);
}

void ReportLeftOut(const CLayoutXmlNode& node, platform::WarningCode code, const char* why) {
  platform::WarningSink::ReportAt(code, [&] { return node.Place(); }, [&] { return node.Label() + ": " + why; });
}

}  // namespace

// Starts a fresh Budget at the limits of build_limits.h, for a window's top-level build.
CUiTreeBuilder::CUiTreeBuilder() : budget_(std::make_shared<Budget>()) {}

// Used for includes and child layouts: the budget pointer is shared, so their spending counts
// against the whole window.
CUiTreeBuilder::CUiTreeBuilder(std::shared_ptr<Budget> budget, int include_depth, int tree_depth, const char* role)
    : budget_(std::move(budget)), include_depth_(include_depth), tree_depth_(tree_depth), role_(role) {}

CUiTreeBuilder::~CUiTreeBuilder() = default;

CControlUI* CUiTreeBuilder::Create(UiStringView source, IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                   CControlUI* parent) {
  UiString resolved(source);
  // Text starting with < is markup and is kept as it is. Anything else may be a layout name that
  // the resource index maps to a path, and it is used as given when no mapping exists.
  if (resolved.empty() || resolved.front() != u'<') {
    if (auto alias = CResourceIndex::GetInstance().GetLayoutPath(resolved)) resolved = *alias;
  }
  // Included documents spend the window's text budget; the one that crosses it is the last.
  if (include_depth_ > 0 && budget_->include_text <= 0) {
    ReportIncludeTextLimit();
    return nullptr;
  }
  const bool loaded = LoadMarkupOrFile(document_, resolved);
  // Charged after the load, whether or not it succeeded. With 1 Mi characters left, a 5 Mi
  // document still loads and leaves -4 Mi, and the next include is refused at the check above.
  if (include_depth_ > 0) budget_->include_text -= static_cast<int64_t>(document_.LastTextLength());
  if (!loaded) {
    // A parse error has been reported by the parser, with its place.
    if (document_.ReadFailed()) {
      // Only a failure that ReadFailed reports is warned about here, under the warning code that
      // matches the builder's role.
      const auto code = std::string_view(role_) == "child layout"
                            ? platform::WarningCode::kMissingChildLayout
                            : platform::WarningCode::kMissingInclude;
      platform::WarningSink::Report(code, [&] {
        return std::string(role_) + " " + platform::Quoted(resolved) + " not loaded: " +
               platform::UiToUtf8(document_.GetLastErrorMessage());
      });
    }
    return nullptr;
  }
  return Create(callback, manager, parent);
}

CControlUI* CUiTreeBuilder::Create(IDialogBuilderCallback* callback, CPaintManagerUI* manager, CControlUI* parent) {
  // Kept for NewControl and Include, which passes it on to included documents; child layouts are
  // built without one.
  callback_ = callback;
  const CLayoutXmlNode root = document_.GetRoot();
  if (!root.IsValid()) return nullptr;
  // Without a manager, no resources are registered and no window attributes are applied, but
  // controls are still built.
  if (manager) {
    RegisterResources(root, manager);
    if (NameIs(root, u"Window") && manager->GetWindow()) ApplyWindowAttributes(root, manager);
  }
  // A top-level build starts from the parent's own depth; includes and child layouts continue from
  // the depth passed in by the builder that started them.
  return BuildChildren(root, parent, manager, include_depth_ > 0 ? tree_depth_ : DepthOf(parent));
}

void CUiTreeBuilder::RegisterResources(const CLayoutXmlNode& root, CPaintManagerUI* manager) const {
  for (CLayoutXmlNode node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
    const bool shared = ReadBool(node.GetAttributeValue(u"shared"));
    if (NameIs(node, u"Font")) {
      // A Font without an id, or with a negative one, is skipped altogether, even when it is
      // marked default. The size defaults to 12.
      const int32_t id = node.HasAttribute(u"id") ? ReadInt(node.GetAttributeValue(u"id")) : -1;
      if (id < 0) continue;
      const UiStringView face = node.GetAttributeValue(u"name");
      const int32_t size = node.HasAttribute(u"size") ? ReadInt(node.GetAttributeValue(u"size")) : 12;
      const bool bold = ReadBool(node.GetAttributeValue(u"bold"));
      const bool underline = ReadBool(node.GetAttributeValue(u"underline"));
      const bool italic = ReadBool(node.GetAttributeValue(u"italic"));
      manager->RegisterFont(id, face, size, bold, underline, italic, shared);
      // With default set, the same face and style also become the window's base font, in addition
      // to being registered under the id.
      if (ReadBool(node.GetAttributeValue(u"default"))) {
        manager->SetBaseFont(face, size, bold, underline, italic, shared);
      }
    } else if (NameIs(node, u"Default")) {
      if (node.HasAttribute(u"name")) {
        manager->SetClassDefaults(node.GetAttributeValue(u"name"), node.GetAttributeValue(u"value"), shared);
      }
    } else if (NameIs(node, u"Style")) {
      if (node.HasAttribute(u"name")) {
        manager->DefineStyle(node.GetAttributeValue(u"name"), node.GetAttributeValue(u"value"), shared);
      }
    } else if (NameIs(node, u"style2")) {
      if (node.HasAttribute(u"name")) manager->DefineStyle(node.GetAttributeValue(u"name"), Style2List(node), shared);
    } else if (NameIs(node, u"Image")) {
      if (node.HasAttribute(u"name")) {
        manager->RegisterImage(node.GetAttributeValue(u"name"), node.GetAttributeValue(u"restype"),
                               ParseHexColor(node.GetAttributeValue(u"mask")), false, shared);
      }
    } else if (NameIs(node, u"Import")) {
      // The last fontfile attribute counts.
      UiStringView file;
      // Attributes are scanned by index so that every fontfile attribute is seen, with names
      // compared ignoring case; if none is present or the last is empty, nothing is imported.
      for (int i = 0; i < node.GetAttributeCount(); ++i) {
        if (EqualsIgnoreCase(node.GetAttributeName(i), u"fontfile")) file = node.GetAttributeValue(i);
      }
      if (!file.empty()) manager->ImportFontFile(file);
    }
  }
}

void CUiTreeBuilder::ApplyWindowAttributes(const CLayoutXmlNode& root, CPaintManagerUI* manager) const {
  const int count = root.GetAttributeCount();
  // Attributes apply in document order; names that match no entry are ignored without a warning.
  for (int i = 0; i < count; ++i) {
    const UiStringView name = root.GetAttributeName(i);
    for (const auto& attribute : kWindowAttributes) {
      const bool match = attribute.exact ? name == attribute.name : EqualsIgnoreCase(name, attribute.name);
      if (match) {
        attribute.apply(*manager, root.GetAttributeValue(i));
        break;
      }
    }
  }
}

CControlUI* CUiTreeBuilder::NewControl(const CLayoutXmlNode& node) const {
  // Checked before creating, so once the budget is spent, each further element is refused and
  // reported.
  if (budget_->controls <= 0) {
    platform::ReportLimit("controls built for one window", kMaxControlsPerBuild);
    return nullptr;
  }
  const UiStringView name = node.GetName();
  // An element named Button gives CButtonUI; the factory ignores ASCII case, so button works too.
  const UiString class_name = u"C" + UiString(name) + u"UI";
  CControlUI* control = CControlFactory::GetInstance().CreateControl(class_name);
  // The callback is asked only when the factory knows no such class, and it receives the bare
  // element name, not the class name.
  if (!control && callback_) control = callback_->CreateControl(name);
  if (!control) {
    platform::WarningSink::Report(platform::WarningCode::kUnknownClass, [&] {
      return node.Label() + ": no control class " + platform::Quoted(class_name) + "; left out";
    });
    return nullptr;
  }
  // Only controls actually made are charged.
  --budget_->controls;
  EquipChildLayout(*control);
  return control;
}

// A child layout builds its file when it is attached, after this builder is gone: its loader
// carries this build's budget, and each child layout counts as one more include level, so
// child layouts that name themselves or each other end at the include depth bound.
void CUiTreeBuilder::EquipChildLayout(CControlUI& control) const {
  auto* child_layout = static_cast<CChildLayoutUI*>(control.AsInterface(u"ChildLayout"));
  if (!child_layout) return;
  // The lambda holds its own reference to the budget, so the budget stays valid after this builder
  // and its callers are gone.
  child_layout->SetTreeLoader([budget = budget_, include_depth = include_depth_ + 1](
                                  UiStringView file, CPaintManagerUI* manager, const CControlUI& host) -> CControlUI* {
    // The depth and load limits are checked when the file is loaded, not when the control is made.
    if (include_depth > kMaxIncludeDepth) {
      ReportIncludeDepthLimit();
      return nullptr;
    }
    if (budget->include_loads <= 0) {
      ReportIncludeLoadsLimit();
      return nullptr;
    }
    --budget->include_loads;
    // Tree depth continues from the host control's place in the tree at load time.
    CUiTreeBuilder builder(budget, include_depth, DepthOf(&host), "child layout");
    return builder.Create(file, nullptr, manager, nullptr);
  });
}

CControlUI* CUiTreeBuilder::BuildChildren(const CLayoutXmlNode& element, CControlUI* parent, CPaintManagerUI* manager,
                                          int depth) {
  CControlUI* result = nullptr;
  IContainerUI* child_list = nullptr;
  // depth is the parent's depth; each child counts one more.
  for (CLayoutXmlNode node = element.GetChild(); node.IsValid(); node = node.GetSibling()) {
    if (IsResourceElement(node)) continue;
    // Warnings raised while this element is handled carry its place, until the next iteration
    // replaces the guard.
    const platform::WarningSink::Place place([&] { return node.Place(); });
    if (NameIs(node, u"Include")) {
      // An Include without any attribute is passed over silently.
      if (node.HasAttributes()) Include(node, parent, manager, depth);
      continue;
    }
    // Deeper than any pass over the tree may recurse: the subtree is left out.
    if (depth + 1 > kMaxElementDepth) {
      // Later siblings are still tried.
      platform::ReportLimit("depth of the control tree, includes and Contain frames counted", kMaxElementDepth);
      continue;
    }
    CControlUI* control = NewControl(node);
    if (!control) continue;
    if (platform::WarningSink::KeepsPositions()) control->SetSource(node.PlaceWithAttributes());
    // Children are built and attached first, before this control is attached to its parent and
    // given its attributes.
    if (node.HasChildren()) BuildChildren(node, control, manager, depth + 1);

    CControlUI* tree_view = nullptr;
    if (parent) {
      const Attachment attachment = Attach(*control, *parent, child_list);
      // Returning ends the loop, so later siblings are not built either, and the caller gets
      // nullptr.
      if (attachment.outcome == Attachment::kNotContainer) {
        ReportLeftOut(node, platform::WarningCode::kNotContainer,
                      "its parent is not a container; left out with the elements after it");
        delete control;
        return nullptr;
      }
      if (attachment.outcome == Attachment::kRefused) {
        // A refused control is deleted, and its siblings continue.
        delete control;
        continue;
      }
      // A tree node outside any tree is built all the same, but belongs to nothing.
      if (attachment.outcome == Attachment::kLeftOut) unattached_.emplace_back(control);
      tree_view = attachment.tree_view;
    }
    // A control attached to a tree view joins the window right away and keeps its manager.
    if (manager) control->SetManager(manager, tree_view, tree_view != nullptr);
    ApplyAttributes(*control, node, manager);
    // Every control not under a tree view gives the manager up again once its attributes are
    // applied.
    if (manager && !tree_view) control->SetManager(nullptr, nullptr, false);
    // Only the first control built at this level is returned. Without a parent, later ones are
    // kept in unattached_, and only the top-level document reports them as extra roots.
    if (!result) {
      result = control;
    } else if (!parent) {
      unattached_.emplace_back(control);  // built, but only the first becomes a root
      if (include_depth_ == 0) {
        ReportLeftOut(node, platform::WarningCode::kExtraRoot,
                      "not painted: only the first control of the document is");
      }
    }
  }
  return result;
}

void CUiTreeBuilder::ApplyAttributes(CControlUI& control, const CLayoutXmlNode& node, CPaintManagerUI* manager) const {
  if (manager) {
    // Class defaults are looked up by element name (Button, not CButtonUI) and applied first, so
    // the element's own attributes override them.
    if (auto defaults = manager->ClassDefaults(node.GetName())) control.ApplyAttributes(*defaults);
  }
  const int count = node.GetAttributeCount();
  for (int i = 0; i < count; ++i) {
    // While an attribute is being set, its own place is the warning place.
    const platform::WarningSink::Place place([&] { return node.AttributePlace(i); });
    control.SetAttribute(node.GetAttributeName(i), node.GetAttributeValue(i));
  }
}

// Tree nodes go into the tree through their parent node or tree view; other controls inside
// a node join the node's row of parts.
CUiTreeBuilder::Attachment CUiTreeBuilder::Attach(CControlUI& control, CControlUI& parent, IContainerUI*& child_list) {
  auto* parent_node = static_cast<CTreeNodeUI*>(parent.AsInterface(u"TreeNode"));
  const bool is_node = control.AsInterface(u"TreeNode") != nullptr;
  auto* parent_view = static_cast<CTreeViewUI*>(parent.AsInterface(u"TreeView"));
  // A node under a node joins that node and reports the node's tree view. A node directly under a
  // tree view joins through AddNode, and a node anywhere else is left out. Other controls under a
  // node join its row layout, which cannot refuse them. Under any other parent, they join the
  // parent's child list, which is looked up once per run of siblings and kept in child_list.
  if (is_node) {
    if (parent_node) {
      return {parent_node->Add(&control) ? Attachment::kAttached : Attachment::kRefused, parent_node->GetTreeView()};
    }
    if (parent_view) return {parent_view->AddNode(&control) ? Attachment::kAttached : Attachment::kRefused, parent_view};
    return {Attachment::kLeftOut, nullptr};
  }
  if (parent_node) {
    parent_node->GetRowLayout()->Add(&control);
    return {Attachment::kAttached, nullptr};
  }
  if (!child_list) child_list = ChildListOf(&parent);
  if (!child_list) return {Attachment::kNotContainer, nullptr};
  if (!child_list->Add(&control)) return {Attachment::kRefused, nullptr};
  // parent_view is null unless the parent is a tree view; returning it lets controls placed
  // directly in a tree view keep their manager.
  return {Attachment::kAttached, parent_view};
}

void CUiTreeBuilder::Include(const CLayoutXmlNode& node, CControlUI* parent, CPaintManagerUI* manager, int depth) {
  std::array<char16_t, kMaxIncludeAttributeLength + 1> buffer{};
  // count defaults to 1 when the attribute is absent; a value of 0 or less, like a missing source,
  // makes the Include do nothing.
  const int32_t count =
      node.GetAttributeValue(u"count", buffer.data(), kMaxIncludeAttributeLength) ? ReadInt(buffer.data()) : 1;
  // Cleared so that a source shorter than the count value keeps no leftover characters from it.
  buffer.fill(0);
  if (!node.GetAttributeValue(u"source", buffer.data(), kMaxIncludeAttributeLength) || count <= 0) return;
  // The depth limit is checked once for all repetitions, since each of them runs at the same
  // level.
  if (include_depth_ + 1 > kMaxIncludeDepth) {
    ReportIncludeDepthLimit();
    return;
  }
  const UiString source(buffer.data());
  // Each repetition reloads and rebuilds the document with its own builder, spending one load and
  // the document's text; count="3" makes three separate copies under parent.
  for (int32_t i = 0; i < count; ++i) {
    if (budget_->include_loads <= 0) {
      ReportIncludeLoadsLimit();
      return;
    }
    --budget_->include_loads;
    CUiTreeBuilder builder(budget_, include_depth_ + 1, depth, "include");
    CControlUI* made = builder.Create(source, callback_, manager, parent);
    if (!parent) delete made;  // nothing holds an included control without a parent
  }
}
