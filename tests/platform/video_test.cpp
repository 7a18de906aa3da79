/*
 * Checks that cell access and byte access to text pages reach the same memory.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

namespace vinta::platform {
namespace {

TEST(VideoMemory, CellsAndBytesAreTheSameMemory) {
  VideoMemory video;
  video.Set(1, 2, 3, Cell{'A', 0x1E});
  // Rows and columns count from 1, two bytes a cell: (80 + 2) * 2 = 164 into page 1.
  int offset = VideoMemory::kPageBytes + ((2 - 1) * 80 + 2) * 2;
  EXPECT_EQ(video.PeekByte(offset), 'A');
  EXPECT_EQ(video.PeekByte(offset + 1), 0x1E);
  EXPECT_EQ(video.At(0, 2, 3), Cell{});
  video.PokeByte(VideoMemory::kPageBytes * VideoMemory::kPages, 'X');  // past the end: ignored
  EXPECT_EQ(video.Snapshot(1).Row(2).substr(0, 3), "  A");
}

}  // namespace
}  // namespace vinta::platform
