#include "game/core/game_state_dump.h"

#include <cstdio>
#include <span>
#include <string>

namespace zbx {

namespace {

template <class Table>
std::string Join(const Table& table, size_t count) {
  std::string s;
  for (size_t i = 0; i < count && i < table.size(); ++i) {
    if (i > 0) s += ",";
    s += std::to_string(table[i]);
  }
  return s;
}

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", v);
  return buf;
}

}  // namespace

void DumpGameState(const GameState& gs, StateWriter& out) {
  const size_t levels = static_cast<size_t>(gs.LevelNum) + 1;
  out.PutText("AppDir", gs.AppDir);
  out.Put("CurrentGrade", gs.CurrentGrade);
  out.Put("GradeSection", gs.GradeSection);
  out.PutText("TitlePrefix", gs.TitlePrefix);
  out.Put("LevelNum", gs.LevelNum);
  out.Put("KanjiInterval", gs.KanjiInterval);
  out.Put("LastKanjiInterval", gs.LastKanjiInterval);
  out.Put("RecPlayerNum", gs.RecPlayerNum);
  out.PutTexts("PlayerNames", gs.PlayerNames);
  out.Put("PlayerLevels", Join(gs.PlayerLevels, kMaxPlayers));
  for (int i = 0; i < kPlayerScoreRows; ++i)
    out.Put("PlayerScores." + std::to_string(i),
            Join(gs.PlayerScores[static_cast<size_t>(i)], levels));
  out.Put("HiScores", Join(gs.HiScores, levels));
  out.PutTexts("ChampNames", std::span(gs.ChampNames.data(), levels));
  out.Put("CurrentPlayer", gs.CurrentPlayer);
  out.Put("CurrentLevel", gs.CurrentLevel);
  out.Put("GradeInstalled", Join(gs.GradeInstalled, kGradeCount));
  out.Put("InstalledGradeCount", gs.InstalledGradeCount);
  char scale[32];
  std::snprintf(scale, sizeof scale, "%g", static_cast<double>(gs.FontScale));
  out.Put("FontScale", scale);
  out.Put("FocusRow", gs.FocusRow);
  out.Put("SoundBuffer", static_cast<int64_t>(gs.SoundBuffer.size()));
  out.Put("ShadowColor", Hex(gs.ShadowColor));
  out.Put("HighlightColor", Hex(gs.HighlightColor));
  out.Put("ScreenWidthPx", gs.ScreenWidthPx);
  out.Put("ScreenHeightPx", gs.ScreenHeightPx);
  out.Put("ScreenBits", gs.ScreenBits);
  out.Put("DisplayModeRecord", std::to_string(gs.DisplayModeRecord.dmPelsWidth) + "x" +
                                   std::to_string(gs.DisplayModeRecord.dmPelsHeight) + "x" +
                                   std::to_string(gs.DisplayModeRecord.dmBitsPerPel) + " " +
                                   Hex(gs.DisplayModeRecord.dmFields));
  out.Put("OriginalModeIndex", gs.OriginalModeIndex);
  out.Put("LowResModeIndex", gs.LowResModeIndex);
  out.Put("ModeSwitched", gs.ModeSwitched);
}

}  // namespace zbx
