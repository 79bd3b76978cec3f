// clipgen: draws the looping clips of the other-games popup and writes them
// as animated GIFs to <out>/OtherGameMovie/. Usage: clipgen OUT_DIR
#include <cstdio>
#include <filesystem>

#include "Canvas.h"
#include "Clips.h"
#include "Gif.h"

// Draws each clip frame by frame, gathers the quantized frames in a GIF writer of its own and
// saves that under the clip's file name.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: clipgen OUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(argv[1]) / "OtherGameMovie";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "clipgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = true;
  for (const auto& clip : clipgen::Clips()) {
    clipgen::GifWriter gif(clipgen::kClipWidth, clipgen::kClipHeight, clipgen::Canvas::Palette());
    for (int f = 0; f < clipgen::kClipFrames; ++f) {
      clipgen::Canvas canvas(2 * clipgen::kClipWidth, 2 * clipgen::kClipHeight);
      // The phase starts at 0 and stops short of 1: with 10 frames the last gets 0.9, leaving 1 to
      // the loop's restart.
      clip.draw(canvas, static_cast<float>(f) / clipgen::kClipFrames);
      gif.AddFrame(canvas.Quantize(), clipgen::kClipFrameDelay);
    }
    // Save stands left of ok, so one failed clip doesn't keep later ones from being written.
    ok = gif.Save((dir / clip.fileName).string()) && ok;
  }
  return ok ? 0 : 1;
}
