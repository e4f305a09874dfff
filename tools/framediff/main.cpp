// framediff: compares two pictures of the same size pixel by pixel (say, a frame before and after
// a renderer change) and says where they differ: how many pixels differ by more than the
// tolerance, the largest difference, the box around them, and a coarse map of the picture with
// the share of differing pixels in each cell ('.' none, '1'..'9' tenths, '#' nearly all).
// `--out PATH` writes the picture greyed with the differing pixels in red. Exit code 0 when
// the pictures are equal within the tolerance, 1 when they differ, 2 when they cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

int main(int argc, char** argv) {
  std::string a, b, out;
  int tolerance = 2, cell = 30;
  spire::CommandLine cli("framediff", "Compares two same-size pictures pixel by pixel.");
  cli.positional("BEFORE", a, "the first picture (PNG)");
  cli.positional("AFTER", b, "the second picture (PNG)");
  cli.integer("--tolerance", tolerance, "largest channel difference counted as equal (default 2)", 0, 255);
  cli.integer("--cell", cell, "pixels a side of one cell of the map (default 30)", 4, 512);
  cli.text("--out", out, "PATH", "write a picture of the differences here");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;

  auto ta = spire::Texture::load(a), tb = spire::Texture::load(b);
  if (!ta || !tb) return 2;
  const int w = ta->width(), h = ta->height();
  if (tb->width() != w || tb->height() != h) {
    std::fprintf(stderr, "framediff: %dx%d and %dx%d are not the same size\n", w, h, tb->width(), tb->height());
    return 2;
  }
  const std::vector<uint8_t>&pa = ta->pixels(), &pb = tb->pixels();
  const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
  std::vector<int> cellDiff(size_t(cols) * rows, 0), cellPixels(size_t(cols) * rows, 0);
  std::vector<uint8_t> pic(pa.size());
  long differing = 0;
  int maxDiff = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = (size_t(y) * w + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(pa[i + c]) - int(pb[i + c])));
      maxDiff = std::max(maxDiff, d);
      const size_t k = size_t(y / cell) * cols + x / cell;
      ++cellPixels[k];
      const uint8_t grey = uint8_t((pa[i] + pa[i + 1] + pa[i + 2]) / 6);
      pic[i] = pic[i + 1] = pic[i + 2] = grey;
      pic[i + 3] = 255;
      if (d <= tolerance) continue;
      ++differing;
      ++cellDiff[k];
      pic[i] = uint8_t(std::min(255, 128 + d));
      x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y);
    }
  std::printf("%dx%d, tolerance %d: %ld pixels differ (%.3f%%), largest difference %d\n", w, h, tolerance, differing,
              100.0 * double(differing) / (double(w) * h), maxDiff);
  if (differing) {
    std::printf("differences within x %d..%d, y %d..%d (top row 0); one character per %dx%d cell:\n", x0, x1, y0, y1,
                cell, cell);
    for (int r = 0; r < rows; ++r) {
      std::string line;
      for (int c = 0; c < cols; ++c) {
        const size_t k = size_t(r) * cols + c;
        const double f = double(cellDiff[k]) / std::max(cellPixels[k], 1);
        line += cellDiff[k] == 0 ? '.' : f > 0.9 ? '#' : char('1' + std::min(8, int(f * 10)));
      }
      std::printf("  %s\n", line.c_str());
    }
  }
  if (!out.empty() && !spire::writePng(out, w, h, pic)) return 2;
  return differing ? 1 : 0;
}
