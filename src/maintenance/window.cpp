/*
 * Draws a framed box into video memory, either at once or growing from its centre. DrawWindow
 * settles the style and the shadow attribute, packs the arguments into a Look and a Box, and
 * passes them to Draw directly or through Explode, which calls Draw for every size on the way.
 * Draw paints the frame, title and interior, then the shadow, and calls the observer last, so that
 * it sees a finished step. The shadow attribute outlives the call, for later calls that ask for
 * the last one.
 */
#include "maintenance/window.h"

#include <algorithm>
#include <utility>

#include "machine/as_index.h"
#include "sys/screen_helpers.h"

namespace vinta::maintenance {

namespace {

constexpr std::uint8_t kLightShade = 176;

// Code page 437 line characters of a frame style.
struct FrameStyle {
  std::uint8_t top_left, horizontal_top, top_right;
  std::uint8_t side;
  std::uint8_t bottom_left, horizontal_bottom, bottom_right;
};

constexpr FrameStyle kStyles[] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' '}, {218, 196, 191, 179, 192, 196, 217}, {201, 205, 187, 186, 200, 205, 188},
    {214, 196, 183, 186, 211, 196, 189}, {213, 205, 184, 179, 212, 205, 190},
};
constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];

// The width counts the middle cells only, so the result is two characters longer.
std::string Line(std::uint8_t first, std::uint8_t middle, std::uint8_t last, int width) {
  std::string line(1, static_cast<char>(first));
  line.append(machine::AsIndex(width), static_cast<char>(middle));
  line += static_cast<char>(last);
  return line;
}

}  // namespace

Window::Window(machine::VideoMemory& video, DrawObserver after_each_draw)
    : video_(video), after_each_draw_(std::move(after_each_draw)) {}

void Window::DrawWindow(int top, int left, int bottom, int right, int& style, int foreground, int background,
                        int& explode, int& shadow, int title_colour, std::string& title, int page, int no_wait) {
  video_.set_cursor_visible(false);
  // The style indexes kStyles unchecked in Draw, so it has to be brought into range here.
  if (style < 0 || style >= kStyleCount) style = 0;
  if (shadow == -1) shadow_attribute_ = 0;
  if (shadow == -2) shadow_attribute_ = sys::ColorAttr(8, 0);
  if (shadow > 0) shadow_attribute_ = shadow;
  Look look{style, foreground, background, shadow, title_colour, title, page, no_wait};
  Box target{top, left, bottom, right};
  if (explode == -1)
    Explode(target, look);
  else
    Draw(target, look);
  // Look refers to the caller's title instead of copying it, so the title may be emptied only
  // after the drawing is done.
  title.clear();
  shadow = 0;
  explode = 0;
}

void Window::Explode(const Box& target, const Look& look) {
  // For columns 10 to 30 the half width is 21 / 2 = 10, so the box starts as column 20 alone and
  // grows to 17-23, 14-26, 11-29 and 10-30.
  int half_width = (target.right - target.left + 1) / 2;
  int half_height = (target.bottom - target.top + 1) / 2;
  Box box{target.top + half_height, target.left + half_width, target.bottom - half_height, target.right - half_width};
  // Each edge moves towards its target and stops there, so the growth ends even
  // for a box given upside down.
  do {
    box.left = std::max(box.left - 3, target.left);
    box.right = std::min(box.right + 3, target.right);
    box.top = std::max(box.top - 1, target.top);
    box.bottom = std::min(box.bottom + 1, target.bottom);
    Draw(box, look);
  } while (!(box == target));
}

void Window::Draw(const Box& box, const Look& look) {
  const FrameStyle& frame = kStyles[look.style];
  int attribute = sys::ColorAttr(look.foreground, look.background);
  // A box given with right < left still gets its frame corners, never a negative fill.
  int width = std::max(box.right - box.left + 1, 0);
  std::string top_line = Line(frame.top_left, frame.horizontal_top, frame.top_right, width);
  // The five extra cells are two corners, two brackets and at least one piece of line. An interior
  // of 20 gives a top line of 22 and so room for a title of 17.
  bool title_shown = !look.title.empty() && look.title.size() + 5 <= top_line.size();
  if (title_shown) top_line.replace(1, look.title.size() + 2, "[" + look.title + "]");
  sys::PutAttrTextAt(video_, top_line, box.top - 1, box.left - 1, attribute, look.page, look.no_wait);
  // The title is written again over its own letters only; the brackets keep the frame's colours.
  // The corner is at left - 1 and the bracket at left, so the text begins at left + 1.
  if (title_shown && look.title_colour != -1)
    sys::PutAttrTextAt(video_, look.title, box.top - 1, box.left + 1,
                       sys::ColorAttr(look.title_colour, look.background), look.page, look.no_wait);
  std::string interior = Line(frame.side, ' ', frame.side, width);
  for (int line = box.top; line <= box.bottom; ++line)
    sys::PutAttrTextAt(video_, interior, line, box.left - 1, attribute, look.page, look.no_wait);
  sys::PutAttrTextAt(video_, Line(frame.bottom_left, frame.horizontal_bottom, frame.bottom_right, width),
                     box.bottom + 1, box.left - 1, attribute, look.page, look.no_wait);
  if (look.shadow != 0) DrawShadow(box, look);
  if (after_each_draw_) after_each_draw_();
}

void Window::DrawShadow(const Box& box, const Look& look) {
  // The shadow falls to the left and below. For interior columns 10 to 30 the side covers columns
  // 7 and 8, and the foot runs from 7 to 29, one row under the frame.
  if (look.shadow < 0) {
    sys::FillAttrRect(video_, box.top, box.left - 3, box.bottom + 1, box.left - 2, shadow_attribute_, look.page,
                      look.no_wait);
    sys::FillAttrRect(video_, box.bottom + 2, box.left - 3, box.bottom + 2, box.right - 1, shadow_attribute_, look.page,
                      look.no_wait);
    return;
  }
  std::string side(2, static_cast<char>(kLightShade));
  for (int line = box.top; line <= box.bottom + 1; ++line)
    sys::PutAttrTextAt(video_, side, line, box.left - 3, shadow_attribute_, look.page, look.no_wait);
  // From left - 3 to right - 1 are right - left + 3 cells, 23 for columns 10 to 30; a reversed box
  // is held at zero.
  std::string foot(machine::AsIndex(std::max(box.right - box.left + 3, 0)), static_cast<char>(kLightShade));
  sys::PutAttrTextAt(video_, foot, box.bottom + 2, box.left - 3, shadow_attribute_, look.page, look.no_wait);
}

}  // namespace vinta::maintenance
