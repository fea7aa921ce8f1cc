#include "tools/questions/kanji_dictionary.h"

#include <iconv.h>

#include <cerrno>
#include <sstream>

#include "tools/common/bmp8_file.h"
#include "tools/questions/kana_text.h"

namespace zbx {

namespace {

void ParseLine(const std::string& line, std::map<char32_t, KanjiInfo>* entries) {
  std::stringstream ss(line);
  std::string token;
  if (!(ss >> token)) return;
  const std::u32string head = DecodeUtf8(token);
  if (head.size() != 1 || !IsKanji(head[0])) return;
  KanjiInfo info;
  ss >> token;  // JIS code
  while (ss >> token) {
    if (token[0] == '{') break;                 // meanings follow
    if (token == "T1" || token == "T2") break;  // name readings follow
    if (token[0] == 'G' && token.size() > 1) {
      try {
        const int g = std::stoi(token.substr(1));
        info.grade = (g >= 1 && g <= 6) ? g : 0;
      } catch (const std::exception&) {
      }
      continue;
    }
    const std::u32string r = DecodeUtf8(token);
    char32_t first = r.empty() ? 0 : (r[0] == U'-' && r.size() > 1 ? r[1] : r[0]);
    if (IsKatakana(first))
      info.on.push_back(r);
    else if (IsHiragana(first))
      info.kun.push_back(r);
  }
  (*entries)[head[0]] = std::move(info);
}

}  // namespace

KanjiDictionary KanjiDictionary::Parse(const std::string& utf8_text) {
  KanjiDictionary d;
  std::stringstream ss(utf8_text);
  std::string line;
  while (std::getline(ss, line)) {
    if (line.empty() || line[0] == '#') continue;
    ParseLine(line, &d.entries_);
  }
  return d;
}

bool KanjiDictionary::Load(const std::string& path, KanjiDictionary* dictionary) {
  std::string text;
  if (!ReadEucJpFile(path, &text)) return false;
  *dictionary = Parse(text);
  return true;
}

const KanjiInfo* KanjiDictionary::Find(char32_t kanji) const {
  auto it = entries_.find(kanji);
  return it == entries_.end() ? nullptr : &it->second;
}

int KanjiDictionary::GradeOf(char32_t kanji) const {
  const KanjiInfo* info = Find(kanji);
  return info ? info->grade : 0;
}

std::vector<char32_t> KanjiDictionary::KanjiOfGrade(int grade) const {
  std::vector<char32_t> out;
  for (const auto& [k, info] : entries_)
    if (info.grade == grade) out.push_back(k);
  return out;
}

bool ReadEucJpFile(const std::string& path, std::string* utf8) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) return false;
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  char* inp = reinterpret_cast<char*>(bytes.data());
  size_t inleft = bytes.size();
  std::vector<char> buf(1 << 16);
  while (inleft > 0) {
    char* outp = buf.data();
    size_t outleft = buf.size();
    const size_t rc = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.append(buf.data(), outp);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // Skip a byte the converter cannot take; dictionary lines around it stay usable.
      ++inp;
      --inleft;
    }
  }
  iconv_close(cd);
  *utf8 = std::move(out);
  return true;
}

}  // namespace zbx
