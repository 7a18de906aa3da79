/*
 * Draws windows into a VideoMemory object and checks characters and attributes cell by cell. The
 * Call struct holds the arguments of DrawWindow as variables, because DrawWindow writes some of
 * them back and the tests look at them afterwards. The corners passed are those of the inner area;
 * the frame lies one cell outside them. An optional callback given to Window runs after each
 * drawing step, which lets the tests count and copy the stages of a growing box.
 */
#include "maintenance/window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vinta::maintenance {
namespace {

using machine::Cell;
using machine::VideoMemory;

// Every cell of page 0 holds '.' in attribute 7, so drawn cells stand out.
void Dot(VideoMemory& video) {
  // Rows and columns count from 1 here and in At(), while the strings given by Row() are cut with
  // offsets from 0.
  for (int row = 1; row <= VideoMemory::kRows; ++row)
    for (int column = 1; column <= VideoMemory::kColumns; ++column) video.Set(0, row, column, Cell{'.', 7});
}

// Draws with the usual arguments of a test; returns the caller's variables after.
struct Call {
  Call(int top, int left, int bottom, int right, int style = 1)
      : top(top), left(left), bottom(bottom), right(right), style(style) {}

  int top, left, bottom, right;
  int style;
  // The two colours make the attribute 0x1E that the tests expect: background 1 times 16 plus
  // foreground 14.
  int foreground = 14, background = 1;
  int explode = 0;
  int shadow = 0;
  // With -1 the title takes the colours of the frame.
  int title_colour = -1;
  std::string title;

  Call& On(Window& window) {
    // The members themselves are passed, so after the call style, explode, shadow and title hold
    // what DrawWindow left in them.
    window.DrawWindow(top, left, bottom, right, style, foreground, background, explode, shadow, title_colour, title,
                      0, -1);
    return *this;
  }
};

// Styles 0 to 4 are taken as given. Anything else, tried here with 7 and -1, is drawn with the
// blank frame of style 0, and the caller's variable is set to 0 as well.
TEST(DrawWindow, FrameStyles) {
  struct Case {
    int style;
    const char* top;
    const char* side;
    const char* bottom;
  } cases[] = {
      {0, "      ", "      ", "      "},
      {1, "\xDA\xC4\xC4\xC4\xC4\xBF", "\xB3    \xB3", "\xC0\xC4\xC4\xC4\xC4\xD9"},
      {2, "\xC9\xCD\xCD\xCD\xCD\xBB", "\xBA    \xBA", "\xC8\xCD\xCD\xCD\xCD\xBC"},
      {3, "\xD6\xC4\xC4\xC4\xC4\xB7", "\xBA    \xBA", "\xD3\xC4\xC4\xC4\xC4\xBD"},
      {4, "\xD5\xCD\xCD\xCD\xCD\xB8", "\xB3    \xB3", "\xD4\xCD\xCD\xCD\xCD\xBE"},
      {7, "      ", "      ", "      "},
      {-1, "      ", "      ", "      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    VideoMemory video;
    Dot(video);
    Window window(video);
    // Inner rows 3-4 and columns 10-13 put the frame on rows 2-5 and columns 9-14. The strings
    // below start at offset 7, which is column 8, and take 8 cells, so a dot on either side shows
    // that nothing was drawn beyond the frame.
    Call call{3, 10, 4, 13, c.style};
    call.On(window);
    EXPECT_EQ(call.style, c.style >= 0 && c.style <= 4 ? c.style : 0);
    machine::Frame frame = video.Snapshot(0);
    EXPECT_EQ(frame.Row(1).substr(7, 8), "........");
    EXPECT_EQ(frame.Row(2).substr(7, 8), std::string(".") + c.top + ".");
    EXPECT_EQ(frame.Row(3).substr(7, 8), std::string(".") + c.side + ".");
    EXPECT_EQ(frame.Row(4).substr(7, 8), std::string(".") + c.side + ".");
    EXPECT_EQ(frame.Row(5).substr(7, 8), std::string(".") + c.bottom + ".");
    EXPECT_EQ(frame.Row(6).substr(7, 8), "........");
    for (int row = 2; row <= 5; ++row)
      for (int column = 9; column <= 14; ++column) EXPECT_EQ(frame.At(row, column).attribute, 0x1E);
  }
}

// The inner width is 10. A title of 7 letters with its brackets takes 9 and leaves one frame
// character; 8 letters would take all 10, so the title is left out whole and not shortened. An
// empty title draws no brackets.
TEST(DrawWindow, TitleShowsOnlyWhenItLeavesRoom) {
  struct Case {
    const char* title;
    const char* top;
  } cases[] = {
      {"ABCDEFG", "\xDA[ABCDEFG]\xC4\xBF"},
      {"ABCDEFGH", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF"},
      {"", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    VideoMemory video;
    Window window(video);
    Call call{3, 10, 4, 19};
    call.title = c.title;
    call.On(window);
    EXPECT_EQ(video.Snapshot(0).Row(2).substr(8, 12), c.top);
  }
}

// The title colour replaces the foreground and keeps the window's background: 4 gives 0x10 + 4 =
// 0x14. A colour of 20 is 16 + 4, and the 16 becomes the top bit of the attribute: 0x80 + 0x10 + 4
// = 0x94.
TEST(DrawWindow, TitleColourTakesTheTextOnly) {
  struct Case {
    int title_colour;
    std::uint8_t bracket_attribute, text_attribute;
  } cases[] = {{-1, 0x1E, 0x1E}, {4, 0x1E, 0x14}, {20, 0x1E, 0x94}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title_colour);
    VideoMemory video;
    Window window(video);
    Call call{3, 10, 4, 19};
    call.title = "AB";
    call.title_colour = c.title_colour;
    call.On(window);
    EXPECT_EQ(video.At(0, 2, 10), (Cell{'[', c.bracket_attribute}));
    EXPECT_EQ(video.At(0, 2, 11), (Cell{'A', c.text_attribute}));
    EXPECT_EQ(video.At(0, 2, 12), (Cell{'B', c.text_attribute}));
    EXPECT_EQ(video.At(0, 2, 13), (Cell{']', c.bracket_attribute}));
    EXPECT_EQ(video.At(0, 2, 14), (Cell{0xC4, 0x1E}));
  }
}

// Negative values recolour the cells and keep the character beneath, so the dots stay; a positive
// value writes character 176 in that colour. A negative value other than -1 and -2 uses the colour
// of an earlier shadow again, as {3, -5} shows with 0x03, but without the shade character.
TEST(DrawWindow, ShadowFallsDownAndLeft) {
  // Box rows 4-7, columns 9-14: the shadow is columns 7-8 of rows 5-7 and row 8
  // from column 7 to 12.
  struct Case {
    const char* name;
    std::vector<int> shadows;  // one call each; the last one is checked
    std::uint8_t character, attribute;
  } cases[] = {
      {"black", {-1}, '.', 0x00},
      {"dark grey", {-2}, '.', 0x08},
      {"light shade", {3}, 176, 0x03},
      {"other negative keeps the last", {3, -5}, '.', 0x03},
      {"other negative keeps dark grey", {-2, -1, -2, -7}, '.', 0x08},
      {"other negative before any shadow", {-5}, '.', 0x00},
      {"none", {0}, '.', 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoMemory video;
    // One Window serves all calls of a case because it is what remembers the last shadow colour.
    Window window(video);
    for (int shadow : c.shadows) {
      // The dots are restored before each call, or the check would see the shadow of an earlier
      // one.
      Dot(video);
      Call call{5, 10, 6, 13};
      call.shadow = shadow;
      call.On(window);
    }
    const Cell shade{c.character, c.attribute}, untouched{'.', 7};
    for (int row = 5; row <= 7; ++row) {
      EXPECT_EQ(video.At(0, row, 6), untouched) << row;
      EXPECT_EQ(video.At(0, row, 7), shade) << row;
      EXPECT_EQ(video.At(0, row, 8), shade) << row;
    }
    for (int column = 7; column <= 12; ++column) EXPECT_EQ(video.At(0, 8, column), shade) << column;
    // These cells touch the shadow's edges: it starts one row below the box's top, reaches no
    // further left than column 7, and ends two columns short of the box's right edge.
    for (std::pair<int, int> cell : {std::pair{4, 7}, {4, 8}, {8, 6}, {8, 13}, {9, 7}})
      EXPECT_EQ(video.At(0, cell.first, cell.second), untouched) << cell.first << "," << cell.second;
  }
}

// The callback runs once for each step, and once for a box drawn directly. For the menu box the
// left edge of the frame goes from column 38 to 14 in steps of 3, which is 8 moves after the first
// drawing, so 9 steps.
TEST(DrawWindow, ExplodeGrowsFromTheCentre) {
  struct Case {
    int top, left, bottom, right, explode;
    int steps;
  } cases[] = {
      {15, 15, 22, 68, -1, 9},   // the maintenance menu box
      {21, 2, 23, 79, -1, 13},   // the setup editor's prompt box
      {5, 5, 5, 5, -1, 1},
      {15, 15, 22, 68, 1, 1},    // any other value draws at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top * 100 + c.left);
    VideoMemory exploded, direct;
    int steps = 0;
    Window growing(exploded, [&] { ++steps; });
    Window at_once(direct);
    Call call{c.top, c.left, c.bottom, c.right, 3};
    call.explode = c.explode;
    // Both windows have a shadow, so comparing the whole page also shows that growing leaves no
    // remains of a smaller box or its shadow.
    call.shadow = -2;
    call.On(growing);
    Call full{c.top, c.left, c.bottom, c.right, 3};
    full.shadow = -2;
    full.On(at_once);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(exploded.Snapshot(0), direct.Snapshot(0)) << "the last step draws the full box";
  }
}

TEST(DrawWindow, ExplodeStepsOfTheMenuBox) {
  // Corners of the frame (top left, bottom right) at each step: 3 columns and a
  // row more on each side until the edges are reached.
  const std::pair<int, int> top_left[] = {{17, 38}, {16, 35}, {15, 32}, {14, 29}, {14, 26},
                                          {14, 23}, {14, 20}, {14, 17}, {14, 14}};
  // The rows reach their limits, 14 and 23, at the fourth step and stay there while the columns go
  // on to 14 and 69.
  const std::pair<int, int> bottom_right[] = {{20, 45}, {21, 48}, {22, 51}, {23, 54}, {23, 57},
                                              {23, 60}, {23, 63}, {23, 66}, {23, 69}};
  VideoMemory video;
  std::vector<machine::Frame> frames;
  // Each frame is a copy taken when the step is done; the video itself holds just the last one at
  // the end.
  Window window(video, [&] { frames.push_back(video.Snapshot(0)); });
  Call call{15, 15, 22, 68, 3};
  call.explode = -1;
  call.On(window);
  ASSERT_EQ(frames.size(), 9u);
  for (int step = 0; step < 9; ++step) {
    SCOPED_TRACE(step + 1);
    auto [top, left] = top_left[step];
    auto [bottom, right] = bottom_right[step];
    // 214 and 189 are the upper left and lower right corners of style 3. The blanks beside and
    // below them show that the box has not yet grown past this step's size.
    EXPECT_EQ(frames[step].At(top, left).character, 214);
    EXPECT_EQ(frames[step].At(bottom, right).character, 189);
    EXPECT_EQ(frames[step].At(top, left - 1).character, ' ');
    EXPECT_EQ(frames[step].At(bottom + 1, right).character, ' ');
  }
}

// Title, shadow and explode are used up by the call, so the same variables draw a plain box next
// time unless they are set again. A valid style is kept, and the cursor is left hidden.
TEST(DrawWindow, LeavesTheCallerReadyForTheNextCall) {
  VideoMemory video;
  Window window(video);
  Call call{15, 15, 22, 68, 2};
  call.explode = -1;
  call.shadow = 5;
  call.title = "Menu";
  call.On(window);
  EXPECT_EQ(call.title, "");
  EXPECT_EQ(call.shadow, 0);
  EXPECT_EQ(call.explode, 0);
  EXPECT_EQ(call.style, 2);
  EXPECT_FALSE(video.cursor_visible());
}

}  // namespace
}  // namespace vinta::maintenance
