#pragma once
// The scriptable control container: runs one command per line against named controls and
// prints results line by line.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/loader.h"
#include "component/ref.h"
#include "tools/container/dialog_actions.h"
#include "tools/container/headless_site.h"
#include "tools/container/script_tokens.h"

namespace zbx {

class Container {
 public:
  using Printer = std::function<void(const std::string&)>;

  explicit Container(Printer print);
  ~Container();

  // Runs one line; returns false after `quit`.
  bool Execute(const std::string& line);
  // Shows every control, present and future, in this window (null: none).
  void SetWindow(SiteWindow* window);

 private:
  struct Hosted {
    std::unique_ptr<HeadlessSite> site;
    Ref<ZbxControl> control;
    Ref<ZbxDispatch> dispatch;
    uint32_t buttons = 0;  // mouse buttons held down
  };

  void Register(const std::vector<Token>& words, bool unregister);
  void Create(const std::vector<Token>& words, bool load);
  void Save(const std::vector<Token>& words);
  void Invoke(const std::vector<Token>& words, uint32_t kind);
  void Site(const std::vector<Token>& words);
  void Paint(const std::vector<Token>& words);
  void Events(const std::vector<Token>& words);
  void Mouse(const std::vector<Token>& words);
  void Key(const std::vector<Token>& words);
  void Verb(const std::vector<Token>& words);
  void Dialog(const std::vector<Token>& words);
  void Dirty(const std::vector<Token>& words);
  void Release(const std::vector<Token>& words);
  void Picture(const std::vector<Token>& words, bool icon);
  // A module path, or the module of a registered class; empty (said) when there is none.
  std::string ModulePath(const std::string& path_or_class, uint32_t* bitmap_id);
  void ReleaseAll();

  Hosted* Find(const std::string& name);
  bool ResolveMember(Hosted& hosted, const Token& word, int32_t* dispid);
  void PrintStatus(ZbxStatus status, const std::string& text);
  void Usage(const std::string& text);

  Printer print_;
  ModuleLoader loader_;
  DialogActions actions_;
  std::map<std::string, Hosted> controls_;
  SiteWindow* window_ = nullptr;
};

}  // namespace zbx
