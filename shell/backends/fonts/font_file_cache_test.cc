#include "shell/backends/fonts/font_file_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

TEST(FontFileCacheText, ReadsBackWhatItWritesAndSkipsOtherLines) {
  const std::vector<FontFileEntry> entries = {{"IPAGothic", "/f/ipag.ttf", 6235344, 1700000000123},
                                              {"DejaVu Sans", "/f/d.ttf", 1, -5}};
  EXPECT_EQ(ParseFontFileCache(FormatFontFileCache(entries)), entries);
  const std::string text =
      "IPAGothic\t/f/ipag.ttf\t6235344\t1700000000123\n"
      "no tabs at all\n"
      "\t/f/empty-family.ttf\t1\t2\n"
      "Family\t\t1\t2\n"                 // no file
      "Family\t/f/x.ttf\t12a\t2\n"       // size not a number
      "Family\t/f/x.ttf\t1\t2\textra\n"  // a field too many
      "Family\t/f/x.ttf\t-1\t2\n"        // negative size
      "DejaVu Sans\t/f/d.ttf\t1\t-5";    // the last line without its line break
  EXPECT_EQ(ParseFontFileCache(text), entries);
  // Names that could not be read back are not written.
  EXPECT_EQ(FormatFontFileCache({{"Bad\tName", "/f", 1, 1}, {"Fine", "/f\nx", 1, 1}}), "");
}

class FontFileCacheTest : public ::testing::Test {
 protected:
  fs::path Font(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_.path() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // fontconfig as the test sets it up, counting its questions.
  std::string Ask(const std::string& family) {
    ++asked_[family];
    const auto it = answers_.find(family);
    return it != answers_.end() ? it->second : "";
  }
  std::function<std::string(const std::string&)> Finder() {
    return [this](const std::string& f) { return Ask(f); };
  }

  testing::TempDir dir_;
  fs::path cache_ = dir_.path() / "cache/zubrix/font-files";
  std::map<std::string, std::string> answers_;
  std::map<std::string, int> asked_;
};

TEST_F(FontFileCacheTest, AnswersFromTheCacheWhileTheFileIsUnchanged) {
  answers_["IPAGothic"] = Font("ipag.ttf", "gothic").string();
  answers_["IPAMincho"] = Font("ipam.ttf", "mincho").string();
  {
    FontFileCache first_run(cache_);
    EXPECT_EQ(first_run.Find("IPAGothic", Finder()), answers_["IPAGothic"]);
    EXPECT_EQ(first_run.Find("IPAMincho", Finder()), answers_["IPAMincho"]);
    EXPECT_EQ(first_run.Find("Nowhere", Finder()), "");
  }
  EXPECT_TRUE(fs::exists(cache_));
  FontFileCache next_run(cache_);
  EXPECT_EQ(next_run.Find("IPAGothic", Finder()), answers_["IPAGothic"]);
  EXPECT_EQ(next_run.Find("IPAMincho", Finder()), answers_["IPAMincho"]);
  EXPECT_EQ(next_run.Find("Nowhere", Finder()), "");
  EXPECT_EQ(asked_["IPAGothic"], 1);
  EXPECT_EQ(asked_["IPAMincho"], 1);
  EXPECT_EQ(asked_["Nowhere"], 2);  // nothing found is nothing kept
}

TEST_F(FontFileCacheTest, AsksAgainWhenTheFileChangedOrWentAway) {
  answers_["IPAGothic"] = Font("ipag.ttf", "gothic").string();
  answers_["IPAMincho"] = Font("ipam.ttf", "mincho").string();
  {
    FontFileCache first_run(cache_);
    first_run.Find("IPAGothic", Finder());
    first_run.Find("IPAMincho", Finder());
  }
  Font("ipag.ttf", "a newer, longer gothic");
  fs::remove(answers_["IPAMincho"]);
  answers_["IPAMincho"] = Font("ipam-moved.ttf", "mincho").string();
  {
    FontFileCache next_run(cache_);
    EXPECT_EQ(next_run.Find("IPAGothic", Finder()), answers_["IPAGothic"]);
    EXPECT_EQ(next_run.Find("IPAMincho", Finder()), answers_["IPAMincho"]);
  }
  EXPECT_EQ(asked_["IPAGothic"], 2);
  EXPECT_EQ(asked_["IPAMincho"], 2);
  // The new answers were kept.
  FontFileCache third_run(cache_);
  EXPECT_EQ(third_run.Find("IPAMincho", Finder()), answers_["IPAMincho"]);
  EXPECT_EQ(asked_["IPAMincho"], 2);
}

TEST_F(FontFileCacheTest, ABrokenOrUnwritableCacheOnlyMeansAsking) {
  answers_["IPAGothic"] = Font("ipag.ttf", "gothic").string();
  fs::create_directories(cache_.parent_path());
  std::ofstream(cache_, std::ios::binary) << "IPAGothic\trelative.ttf\t6\t0\n\x01\x02garbage";
  {
    FontFileCache broken(cache_);
    EXPECT_EQ(broken.Find("IPAGothic", Finder()), answers_["IPAGothic"]);
  }
  EXPECT_EQ(asked_["IPAGothic"], 1);
  // A cache where a folder must be: answers still come, nothing is kept.
  const fs::path blocked = Font("plain-file", "x") / "font-files";
  FontFileCache unwritable(blocked);
  EXPECT_EQ(unwritable.Find("IPAGothic", Finder()), answers_["IPAGothic"]);
  FontFileCache none({});
  EXPECT_EQ(none.Find("IPAGothic", Finder()), answers_["IPAGothic"]);
  EXPECT_EQ(asked_["IPAGothic"], 3);
}

}  // namespace
}  // namespace zbx
