#include "tools/container/container.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "component/guid.h"
#include "component/member_table.h"
#include "component/module_image.h"
#include "component/status.h"
#include "component/units.h"
#include "shell/backends/png/png_file.h"

namespace zbx {

namespace {

std::string Hex(ZbxStatus status) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(status));
  return text;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

Container::Container(Printer print) : print_(std::move(print)) {}

Container::~Container() { ReleaseAll(); }

void Container::SetWindow(SiteWindow* window) {
  window_ = window;
  for (auto& [name, hosted] : controls_) hosted.site->set_window(window);
}

void Container::PrintStatus(ZbxStatus status, const std::string& text) {
  print_("error " + Hex(status) + " " + Quote(text));
}

void Container::Usage(const std::string& text) { print_("usage: " + text); }

Container::Hosted* Container::Find(const std::string& name) {
  const auto it = controls_.find(name);
  if (it == controls_.end()) {
    print_("no control named " + name);
    return nullptr;
  }
  return &it->second;
}

bool Container::Execute(const std::string& line) {
  std::string error;
  const auto parsed = SplitCommand(line, &error);
  if (!parsed) {
    print_("syntax error: " + error);
    return true;
  }
  const std::vector<Token>& words = *parsed;
  if (words.empty() || (!words[0].quoted && words[0].text[0] == '#')) return true;
  const std::string& command = words[0].text;
  if (command == "register" || command == "unregister") {
    Register(words, command == "unregister");
  } else if (command == "create" || command == "load") {
    Create(words, command == "load");
  } else if (command == "save") {
    Save(words);
  } else if (command == "get") {
    Invoke(words, kZbxInvokeGet);
  } else if (command == "put") {
    Invoke(words, kZbxInvokePut);
  } else if (command == "call") {
    Invoke(words, kZbxInvokeMethod);
  } else if (command == "site") {
    Site(words);
  } else if (command == "paint") {
    Paint(words);
  } else if (command == "events") {
    Events(words);
  } else if (command == "mouse") {
    Mouse(words);
  } else if (command == "key") {
    Key(words);
  } else if (command == "verb") {
    Verb(words);
  } else if (command == "dialog") {
    Dialog(words);
  } else if (command == "dirty") {
    Dirty(words);
  } else if (command == "release") {
    Release(words);
  } else if (command == "toolbox" || command == "icon") {
    Picture(words, command == "icon");
  } else if (command == "quit") {
    ReleaseAll();
    return false;
  } else {
    print_("unknown command " + command);
  }
  return true;
}

void Container::Register(const std::vector<Token>& words, bool unregister) {
  if (words.size() != 2) return Usage(words[0].text + " PATH");
  std::string error;
  const ZbxStatus status = loader_.CallRegistration(words[1].text, unregister, &error);
  if (!error.empty()) print_("cannot call the module: " + error);
  print_("status " + Hex(status));
}

void Container::Create(const std::vector<Token>& words, bool load) {
  const size_t expected = load ? 5 : 4;
  if (words.size() != expected || words[2].text != "as") {
    return Usage(load ? "load CLASS as NAME FILE" : "create CLASS as NAME");
  }
  const std::string& name = words[3].text;
  if (controls_.count(name)) return print_("a control named " + name + " exists");
  std::vector<uint8_t> state;
  if (load && !ReadFile(words[4].text, &state)) return print_("cannot read " + words[4].text);

  Hosted hosted;
  std::string error;
  const ZbxStatus status =
      loader_.CreateObject(words[1].text, kIidControl, hosted.control.out(), &error);
  if (status != kZbxOk) return PrintStatus(status, error);
  hosted.control->QueryInterface(&kIidDispatch, hosted.dispatch.out());
  hosted.site = std::make_unique<HeadlessSite>(name, &actions_, print_);
  if (const auto record = loader_.Resolve(words[1].text))
    hosted.site->set_module_path(record->module_path);
  hosted.site->Attach(hosted.control.get(), hosted.dispatch.get());
  ZbxSize extent{};
  hosted.control->GetExtent(&extent);
  hosted.site->Resize(HimetricToPixels(extent.width), HimetricToPixels(extent.height));
  hosted.control->SetSite(hosted.site.get());
  HeadlessSite* site = hosted.site.get();
  Hosted& placed = controls_.emplace(name, std::move(hosted)).first->second;
  site->set_window(window_);
  if (!load) {
    const ZbxStatus reset = placed.control->InitNew();
    if (reset != kZbxOk) PrintStatus(reset, StatusText(reset));
    return;
  }
  uint32_t used = 0;
  const ZbxStatus loaded =
      placed.control->Load(state.data(), static_cast<uint32_t>(state.size()), &used);
  if (loaded != kZbxOk) PrintStatus(loaded, StatusText(loaded));
  if (used != state.size()) {
    print_("the state took " + std::to_string(used) + " of " + std::to_string(state.size()) +
           " bytes");
  }
  // The stored extent sizes the site, as a host form would.
  placed.control->GetExtent(&extent);
  site->Resize(HimetricToPixels(extent.width), HimetricToPixels(extent.height));
}

void Container::Save(const std::vector<Token>& words) {
  if (words.size() != 3) return Usage("save NAME FILE");
  Hosted* hosted = Find(words[1].text);
  if (hosted == nullptr) return;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  const ZbxStatus status = hosted->control->Save(&data, &size, 1);
  if (status != kZbxOk) return PrintStatus(status, StatusText(status));
  if (!WriteFile(words[2].text, data, size)) print_("cannot write " + words[2].text);
  ZbxFree(data);
}

bool Container::ResolveMember(Hosted& hosted, const Token& word, int32_t* dispid) {
  if (!word.quoted && word.text.size() > 1 && word.text[0] == '#') {
    const auto n = ParseInteger(std::string_view(word.text).substr(1));
    if (n && *n >= INT32_MIN && *n <= INT32_MAX) {
      *dispid = static_cast<int32_t>(*n);
      return true;
    }
  }
  const ZbxStatus status = hosted.dispatch->GetMemberId(word.text.c_str(), dispid);
  if (status == kZbxOk) return true;
  PrintStatus(status, StatusText(status));
  return false;
}

void Container::Invoke(const std::vector<Token>& words, uint32_t kind) {
  const char* usage = kind == kZbxInvokePut   ? "put NAME MEMBER [ARGS...] = VALUE"
                      : kind == kZbxInvokeGet ? "get NAME MEMBER [ARGS...]"
                                              : "call NAME MEMBER [ARGS...]";
  if (words.size() < 3) return Usage(usage);
  Hosted* hosted = Find(words[1].text);
  if (hosted == nullptr) return;
  int32_t dispid = 0;
  if (!ResolveMember(*hosted, words[2], &dispid)) return;
  size_t end = words.size();
  if (kind == kZbxInvokePut) {
    if (words.size() < 5 || words[words.size() - 2].quoted || words[words.size() - 2].text != "=") {
      return Usage(usage);
    }
    end = words.size() - 2;
  }
  std::vector<Variant> args;
  for (size_t i = 3; i < words.size(); ++i) {
    if (i == end) continue;  // the "="
    const auto value = ParseValue(words[i]);
    if (!value) return print_("not a value: " + words[i].text);
    args.push_back(*value);
  }
  std::vector<ZbxVariant> raw;
  for (const Variant& a : args) raw.push_back(a.raw());
  ZbxVariant result{};
  ZbxErrorInfo error{};
  const ZbxStatus status = hosted->dispatch->Invoke(
      dispid, kind, raw.data(), static_cast<uint32_t>(raw.size()), &result, &error);
  if (status == kStatusExceptionOccurred) {
    PrintStatus(error.code, error.description ? error.description : "");
  } else if (status != kZbxOk) {
    PrintStatus(status, StatusText(status));
  } else if (kind == kZbxInvokeGet || result.type != kZbxEmpty) {
    print_(FormatValue(result));
  }
  ClearVariant(&result);
  ClearErrorInfo(&error);
}

void Container::Site(const std::vector<Token>& words) {
  if (words.size() != 4) return Usage("site NAME W H");
  Hosted* hosted = Find(words[1].text);
  const auto w = ParseInteger(words[2].text), h = ParseInteger(words[3].text);
  if (hosted == nullptr) return;
  if (!w || !h || *w < 0 || *h < 0 || *w > 8192 || *h > 8192) return Usage("site NAME W H");
  hosted->site->Resize(static_cast<int32_t>(*w), static_cast<int32_t>(*h));
  const ZbxSize extent{PixelsToHimetric(static_cast<int32_t>(*w)),
                       PixelsToHimetric(static_cast<int32_t>(*h))};
  hosted->control->SetExtent(&extent);
}

void Container::Paint(const std::vector<Token>& words) {
  if (words.size() != 3) return Usage("paint NAME FILE.png");
  Hosted* hosted = Find(words[1].text);
  if (hosted == nullptr) return;
  hosted->site->FlushPaint();
  if (hosted->site->width() == 0 || hosted->site->height() == 0) {
    return print_("the site has no area");
  }
  std::string error;
  if (!WritePngFile(words[2].text, hosted->site->width(), hosted->site->height(),
                    hosted->site->pixels().data(), hosted->site->width(), &error)) {
    print_("cannot write " + words[2].text + ": " + error);
  }
}

void Container::Events(const std::vector<Token>& words) {
  if (words.size() != 3 || (words[2].text != "on" && words[2].text != "off")) {
    return Usage("events NAME on|off");
  }
  if (Hosted* hosted = Find(words[1].text)) hosted->site->set_print_events(words[2].text == "on");
}

void Container::Mouse(const std::vector<Token>& words) {
  const char* usage = "mouse NAME down|up|move left|right|middle X Y [shift] [ctrl]";
  if (words.size() < 6) return Usage(usage);
  Hosted* hosted = Find(words[1].text);
  if (hosted == nullptr) return;
  const std::string& action = words[2].text;
  const std::string& button = words[3].text;
  const auto x = ParseInteger(words[4].text), y = ParseInteger(words[5].text);
  uint32_t bit = button == "left"     ? kZbxStateLeft
                 : button == "right"  ? kZbxStateRight
                 : button == "middle" ? kZbxStateMiddle
                                      : 0;
  if (bit == 0 || !x || !y || (action != "down" && action != "up" && action != "move")) {
    return Usage(usage);
  }
  uint32_t keys = 0;
  for (size_t i = 6; i < words.size(); ++i) {
    if (words[i].text == "shift")
      keys |= kZbxStateShift;
    else if (words[i].text == "ctrl")
      keys |= kZbxStateCtrl;
    else
      return Usage(usage);
  }
  // The state a mouse message carries is the one after the message.
  uint32_t message = kZbxMouseMove;
  const int base = bit == kZbxStateLeft    ? kZbxLeftDown
                   : bit == kZbxStateRight ? kZbxRightDown
                                           : kZbxMiddleDown;
  if (action == "down") {
    hosted->buttons |= bit;
    message = static_cast<uint32_t>(base);
  } else if (action == "up") {
    hosted->buttons &= ~bit;
    message = static_cast<uint32_t>(base + 1);
  }
  hosted->control->OnMouse(message, hosted->buttons | keys, static_cast<int32_t>(*x),
                           static_cast<int32_t>(*y));
}

void Container::Key(const std::vector<Token>& words) {
  const char* usage = "key NAME down|up|press CODE [shift] [ctrl]";
  if (words.size() < 4) return Usage(usage);
  Hosted* hosted = Find(words[1].text);
  if (hosted == nullptr) return;
  const auto code = ParseInteger(words[3].text);
  const std::string& action = words[2].text;
  uint32_t keys = 0;
  for (size_t i = 4; i < words.size(); ++i) {
    if (words[i].text == "shift")
      keys |= kZbxStateShift;
    else if (words[i].text == "ctrl")
      keys |= kZbxStateCtrl;
    else
      return Usage(usage);
  }
  const uint32_t message = action == "down"    ? kZbxKeyDown
                           : action == "up"    ? kZbxKeyUp
                           : action == "press" ? kZbxKeyChar
                                               : 0;
  if (!code || message == 0) return Usage(usage);
  hosted->control->OnKey(message, static_cast<uint32_t>(*code), keys);
}

void Container::Verb(const std::vector<Token>& words) {
  if (words.size() != 3) return Usage("verb NAME properties|about");
  Hosted* hosted = Find(words[1].text);
  if (hosted == nullptr) return;
  if (words[2].text == "properties") {
    const ZbxStatus status = hosted->control->DoVerb(kZbxVerbProperties);
    if (status != kZbxOk) PrintStatus(status, StatusText(status));
  } else if (words[2].text == "about") {
    ZbxErrorInfo error{};
    const ZbxStatus status =
        hosted->dispatch->Invoke(kDispidAboutBox, kZbxInvokeMethod, nullptr, 0, nullptr, &error);
    if (status == kStatusExceptionOccurred) {
      PrintStatus(error.code, error.description ? error.description : "");
    } else if (status != kZbxOk) {
      PrintStatus(status, StatusText(status));
    }
    ClearErrorInfo(&error);
  } else {
    Usage("verb NAME properties|about");
  }
  if (!actions_.empty()) {
    print_(std::to_string(actions_.size()) + " dialog actions left unused");
    actions_.Clear();
  }
}

void Container::Dialog(const std::vector<Token>& words) {
  const char* usage =
      "dialog press ID | select ID INDEX|\"TEXT\" | file \"PATH\" | file cancel | "
      "answer ok|cancel|yes|no";
  if (words.size() < 2) return Usage(usage);
  const std::string& what = words[1].text;
  DialogAction action;
  if (what == "press" && words.size() == 3) {
    const auto id = ParseInteger(words[2].text);
    if (!id) return Usage(usage);
    action.kind = DialogAction::Kind::kPress;
    action.id = static_cast<int32_t>(*id);
  } else if (what == "select" && words.size() == 4) {
    const auto id = ParseInteger(words[2].text);
    if (!id) return Usage(usage);
    action.kind = DialogAction::Kind::kSelect;
    action.id = static_cast<int32_t>(*id);
    if (words[3].quoted) {
      action.text = words[3].text;
    } else if (const auto index = ParseInteger(words[3].text)) {
      action.index = static_cast<int32_t>(*index);
    } else {
      return Usage(usage);
    }
  } else if (what == "file" && words.size() == 3) {
    if (!words[2].quoted && words[2].text == "cancel") {
      action.kind = DialogAction::Kind::kCancelFile;
    } else {
      action.kind = DialogAction::Kind::kFile;
      action.text = words[2].text;
    }
  } else if (what == "answer" && words.size() == 3) {
    const std::string& a = words[2].text;
    const int32_t id = a == "ok"       ? kZbxIdOk
                       : a == "cancel" ? kZbxIdCancel
                       : a == "yes"    ? kZbxIdYes
                       : a == "no"     ? kZbxIdNo
                                       : 0;
    if (id == 0) return Usage(usage);
    action.kind = DialogAction::Kind::kAnswer;
    action.id = id;
  } else {
    return Usage(usage);
  }
  actions_.Push(std::move(action));
}

void Container::Dirty(const std::vector<Token>& words) {
  if (words.size() != 2) return Usage("dirty NAME");
  if (Hosted* hosted = Find(words[1].text)) {
    print_(hosted->control->IsDirty() == kZbxOk ? "True" : "False");
  }
}

void Container::Release(const std::vector<Token>& words) {
  if (words.size() != 2) return Usage("release NAME");
  const auto it = controls_.find(words[1].text);
  if (it == controls_.end()) return print_("no control named " + words[1].text);
  it->second.control->SetSite(nullptr);
  controls_.erase(it);
  loader_.FreeUnusedModules();
}

std::string Container::ModulePath(const std::string& path_or_class, uint32_t* bitmap_id) {
  if (path_or_class.find('/') != std::string::npos) return path_or_class;
  if (const auto record = loader_.Resolve(path_or_class)) {
    if (record->toolbox_bitmap > 0) *bitmap_id = static_cast<uint32_t>(record->toolbox_bitmap);
    return record->module_path;
  }
  print_("no class " + path_or_class);
  return "";
}

void Container::Picture(const std::vector<Token>& words, bool icon) {
  const std::string usage = words[0].text + " PATH|CLASS FILE.png [SCALE]";
  if (words.size() != 3 && words.size() != 4) return Usage(usage);
  const auto scale = words.size() == 4 ? ParseInteger(words[3].text) : std::optional<int64_t>(1);
  if (!scale || *scale < 1 || *scale > 32) return Usage(usage);
  // A class names its toolbox bitmap in its record; the icon is always resource 1.
  uint32_t bitmap_id = 1;
  const std::string module = ModulePath(words[1].text, &bitmap_id);
  if (module.empty()) return;
  const auto type = icon ? ModuleResourceType::kIcon : ModuleResourceType::kBitmap;
  const std::string what =
      std::string(icon ? "icon " : "bitmap ") + std::to_string(icon ? 1 : bitmap_id);
  const auto image = ReadModuleImage(module, type, icon ? 1 : bitmap_id);
  if (!image) return print_("no readable " + what + " in " + module);
  print_(what + " " + std::to_string(image->width) + "x" + std::to_string(image->height));
  // Transparent pixels show the dialog face they are drawn on.
  const int n = static_cast<int>(*scale);
  const int w = image->width * n, h = image->height * n;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t at = static_cast<size_t>(y / n) * image->width + x / n;
      pixels[static_cast<size_t>(y) * w + x] = image->opaque[at] ? image->pixels[at] : 0xC0C0C0;
    }
  }
  std::string error;
  if (!WritePngFile(words[2].text, w, h, pixels.data(), w, &error)) {
    print_("cannot write " + words[2].text + ": " + error);
  }
}

void Container::ReleaseAll() {
  for (auto& [name, hosted] : controls_) hosted.control->SetSite(nullptr);
  controls_.clear();
  loader_.FreeUnusedModules();
}

}  // namespace zbx
