/*
 * Checks the in-memory store outside a transaction: an absent key gives the default, a written one
 * is found in any letter case, another section stays separate, and only the write leaves a trace
 * line.
 */
#include "shell/settings/memory_settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/testing/recording_trace_sink.h"

namespace zbx {
namespace {

TEST(MemorySettingsStoreTest, BehavesLikeTheDatabaseStore) {
  testing::RecordingTraceSink trace;
  MemorySettingsStore store(&trace);
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "HiSpeed", "600"), "600");
  store.Write("ZBRX32", "K1QXV", "HiSpeed", "800");
  EXPECT_EQ(store.Read("zbrx32", "k1qxv", "HISPEED", "600"), "800");
  EXPECT_EQ(store.Read("ZBRX32", "K2QXV", "HiSpeed", "600"), "600");
  EXPECT_THAT(trace.lines(), ::testing::ElementsAre("setting K1QXV HiSpeed \"800\""));
}

}  // namespace
}  // namespace zbx
