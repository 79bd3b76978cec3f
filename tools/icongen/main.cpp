// icongen: draws the game's SVG icon as the PNG sizes a desktop's icon theme
// wants.  icongen ICON.svg OUTDIR SIZE...  writes OUTDIR/SIZExSIZE/apps/<name>.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Rasterises the SVG afresh at each requested size and saves the result as a PNG in that size's
// own folder, named after the SVG.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icongen ICON.svg OUTDIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path svg = argv[1];
  const std::filesystem::path outDir = argv[2];
  int status = 0;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    // atoi gives 0 for text that isn't a number, so the lower bound rejects that too; sizes
    // earlier on the command line have been handled by then.
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "icongen: '%s' is not an icon size\n", argv[i]);
      return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    if (rw) SDL_RWclose(rw);
    if (!s) {
      std::fprintf(stderr, "icongen: %s cannot be drawn: %s\n", svg.string().c_str(), IMG_GetError());
      return 1;
    }
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = outDir / dim / "apps";
    std::filesystem::create_directories(dir);
    const std::filesystem::path png = dir / (svg.stem().string() + ".png");
    if (IMG_SavePNG(s, png.string().c_str()) != 0) {
      std::fprintf(stderr, "icongen: %s cannot be written: %s\n", png.string().c_str(), IMG_GetError());
      // A failed write only marks the exit code, and the remaining sizes still get their turn.
      status = 1;
    }
    SDL_FreeSurface(s);
  }
  return status;
}
