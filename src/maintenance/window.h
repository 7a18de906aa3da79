// Framed boxes on the local screen: a frame in one of four line styles (or none)
// around a cleared interior, an optional title in the top edge and a shadow.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "machine/video.h"

namespace vinta::maintenance {

// Draws boxes into a video memory; remembers the last shadow attribute between calls.
class Window {
 public:
  // Called after each drawing of the box (once, or at every step of its growth),
  // so that a renderer can show the growth.
  using DrawObserver = std::function<void()>;

  explicit Window(machine::VideoMemory& video, DrawObserver after_each_draw = {});

  // Draws the box whose interior is rows top..bottom, columns left..right; the frame
  // lies one cell outside it. style 0-4 (blank, single, double, double sides, double
  // top and bottom); any other style is drawn as 0 and written back as 0. Colours
  // 0-31 on 0-15 for frame and interior. explode -1 grows the box from its centre.
  // shadow 0 none, -1 black, -2 dark grey, other negatives the last shadow
  // attribute (all of these recolour the cells only), n > 0 light-shade cells in
  // attribute n. title_colour -1 leaves the title in the frame colours. The title
  // shows when it is at most w - 3 long (w the interior width). page and no_wait go
  // to the screen writers. Hides the cursor; empties title and sets shadow and
  // explode to 0, so every call sets them afresh.
  void DrawWindow(int top, int left, int bottom, int right, int& style, int foreground, int background, int& explode,
                  int& shadow, int title_colour, std::string& title, int page, int no_wait);

 private:
  // The interior of the box as far as it has grown.
  struct Box {
    int top;
    int left;
    int bottom;
    int right;
    bool operator==(const Box&) const = default;
  };
  // What one call draws.
  struct Look {
    int style;
    int foreground;
    int background;
    int shadow;
    int title_colour;
    const std::string& title;
    int page;
    int no_wait;
  };

  void Draw(const Box& box, const Look& look);
  void DrawShadow(const Box& box, const Look& look);
  void Explode(const Box& target, const Look& look);

  machine::VideoMemory& video_;
  DrawObserver after_each_draw_;
  int shadow_attribute_ = 0;
};

}  // namespace vinta::maintenance
