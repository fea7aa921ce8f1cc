/*
 * Reads a help file, wraps it to the window and paints the part that the scroll bar selects.
 * OnLoad places the controls, then Layout turns the parsed blocks into one flat list of lines and
 * sets the bar's range, and ShowTopic picks the first line to show. The bar's value is the only
 * scroll position kept: keys, wheel and topic jumps all go through the bar, and Draw starts
 * painting at the line it names.
 */
#include "shell/help/help_viewer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "shell/display/key_codes.h"
#include "shell/style/classic_style.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

FontDesc BodyFont() { return {"ＭＳ Ｐゴシック", 10.5, false, false}; }
FontDesc HeadingFont() { return {"ＭＳ Ｐゴシック", 13.5, true, false}; }

bool ReadFile(const std::string& path, std::string* out) {
  // Binary mode hands the file's bytes to the parser unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

}  // namespace

HelpViewer::HelpViewer(Ui& ui, std::string path, std::string topic)
    : Window(ui, "HelpViewer"),
      path_(std::move(path)),
      topic_(std::move(topic)),
      bar_(*this, Orientation::kVertical),
      close_(*this) {}

void HelpViewer::OnLoad() {
  SetCaption("ズブリクス ヘルプ");
  SetKeyPreview(true);
  Move(60, 30, 520, 420);
  SetBackColor(0xC0C0C0);
  const int cw = client_width(), ch = client_height();
  // The height leaves 8 above the text, 8 between it and the 23-high button, and 8 below; the
  // width leaves room for the bar, which sits against the right edge.
  text_area_ = {8, 8, cw - 16 - classic::kScrollArrow, ch - 8 - 8 - 23 - 8};
  bar_.Move(text_area_.right(), text_area_.y, classic::kScrollArrow, text_area_.height);
  bar_.SetTabStop(false);
  close_.Move(cw - 8 - 75, ch - 8 - 23, 75, 23);
  close_.SetCaption("閉じる");
  close_.SetDefault(true);
  close_.SetCancel(true);
  close_.on_click = [this] { Unload(); };
  bar_.on_change = [this] { Draw(); };
  bar_.on_scroll = [this] { Draw(); };

  std::string file;
  std::vector<HelpBlock> blocks;
  if (ReadFile(path_, &file)) {
    blocks = ParseHelpText(file);
  } else {
    // A file that can't be opened is reported as ordinary help blocks, so the window still lays
    // out, scrolls and closes as usual.
    blocks.push_back({HelpBlock::Kind::kHeading, "ヘルプファイルがありません"});
    blocks.push_back({HelpBlock::Kind::kParagraph, path_ + " を開けません。"});
  }
  // Layout must come before ShowTopic, which needs the topic lines and the bar's range that it
  // fills in.
  Layout(blocks);
  ShowTopic(topic_);
  Draw();
}

void HelpViewer::ShowTopic(const std::string& topic) {
  topic_ = topic;
  const auto it = topic_lines_.find(topic);
  bar_.SetValue(std::min(it != topic_lines_.end() ? it->second : 0, bar_.max()));
}

// Three lines a notch, as desktop text views scroll.
void HelpViewer::OnMouseWheel(int notches) { bar_.Step(-3 * notches); }

// Appends to lines_ and topic_lines_ without clearing them, so it expects to run once, on empty
// lists.
void HelpViewer::Layout(const std::vector<HelpBlock>& blocks) {
  TextRenderer& text = ui().text();
  // Matches the 6 pixels by which Draw indents the text, with the same again on the right.
  const int width = text_area_.width - 12;
  for (const HelpBlock& b : blocks) {
    const bool heading = b.kind == HelpBlock::Kind::kHeading;
    const FontDesc font = heading ? HeadingFont() : BodyFont();
    const int h = text.Measure(font, "A").height;
    // The gap between blocks is a line of its own, so it counts in line_count() and in scroll
    // steps.
    if (!lines_.empty()) lines_.push_back({"", false, h / 2});
    // Recorded after the gap and before the wrapped text, so the index is that of the heading's
    // first line; when a topic name occurs twice, emplace keeps the first.
    if (heading && !b.topic.empty()) topic_lines_.emplace(b.topic, line_count());
    auto width_of = [&](std::string_view s) { return text.Measure(font, s).width; };
    for (std::string& line : WrapText(b.text, width, width_of))
      lines_.push_back({std::move(line), heading, h});
  }
  bar_.SetRange(0, std::max(0, line_count() - VisibleLines()));
  bar_.SetSmallChange(1);
  // A page is one line short of the view, so one line carries over: 20 visible lines scroll by 19.
  bar_.SetLargeChange(std::max(1, VisibleLines() - 1));
}

int HelpViewer::VisibleLines() const {
  const int h = ui().text().Measure(BodyFont(), "A").height;
  // The 8 covers the 4 pixels Draw leaves at the top and as many below. A height of 368 with
  // 14-pixel lines gives 360 / 14 = 25. The inner max prevents a division by zero.
  return std::max(1, (text_area_.height - 8) / std::max(h, 1));
}

void HelpViewer::Draw() {
  canvas().FilledBox(text_area_.x, text_area_.y, text_area_.right() - 1, text_area_.bottom() - 1,
                     0xFFFFFF);
  Painter p(canvas().surface(), &ui().text());
  classic::DrawSunken(p, text_area_);
  // The loop may start a line that runs past the bottom edge; the clip cuts it off there and keeps
  // text off the sunken border.
  p.ClipTo(text_area_.Inset(2));
  int y = text_area_.y + 4;
  for (int i = bar_.value(); i < line_count() && y < text_area_.bottom(); ++i) {
    const Line& line = lines_[i];
    p.DrawText({text_area_.x + 6, y}, line.text, line.heading ? HeadingFont() : BodyFont(),
               line.heading ? 0x800000 : 0x000000);
    y += line.height;
  }
  canvas().Changed();
}

void HelpViewer::OnKeyDown(KeyEvent& e) {
  switch (e.key_code) {
    case kKeyUp:
      bar_.Step(-1);
      break;
    case kKeyDown:
      bar_.Step(1);
      break;
    case kKeyPageUp:
      bar_.Step(-bar_.large_change());
      break;
    case kKeyPageDown:
      bar_.Step(bar_.large_change());
      break;
    case kKeyHome:
      bar_.SetValue(bar_.min());
      break;
    case kKeyEnd:
      bar_.SetValue(bar_.max());
      break;
    case kKeyF1:  // already the help: it stays at the topic shown
      break;
    default:
      return;
  }
  // Reached just for the keys handled above; others return early with their code intact for
  // whoever handles them next.
  e.key_code = 0;
}

void HelpViewer::DumpState(StateWriter& out) const {
  out.Put("help.file", path_);
  out.Put("help.lines", line_count());
  out.Put("help.top", top_line());
  out.Put("help.topic", topic_);
}

}  // namespace zbx
