#include "engine/render/RenderLoaders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Largest texture side we make from an SVG; a stage-sized background stays
// within what every renderer takes.
constexpr int kMaxSvgSide = 4096;

struct SpriteMeta {
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};
};

bool EndsWith(const std::string& s, const char* suffix) {
  std::string suf(suffix);
  if (s.size() < suf.size()) return false;
  return std::equal(suf.rbegin(), suf.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// Reads "<file>.meta.json" when present. Each bad field is logged and left
// at its default, so one typo does not lose the rest of the sidecar.
SpriteMeta ReadMeta(const std::string& file) {
  SpriteMeta meta;
  std::string metaFile = file + ".meta.json";
  std::ifstream in(metaFile);
  if (!in) return meta;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LOG_ERROR("sprite sidecar '%s' is not a JSON object; defaults used", metaFile.c_str());
    return meta;
  }
  if (j.contains("pixelsPerUnit")) {
    const auto& v = j["pixelsPerUnit"];
    if (v.is_number() && v.get<float>() > 0)
      meta.pixelsPerUnit = v.get<float>();
    else
      LOG_ERROR("sprite sidecar '%s': 'pixelsPerUnit' must be a positive number; 100 used", metaFile.c_str());
  }
  if (j.contains("pivot")) {
    const auto& v = j["pivot"];
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
      meta.pivot = {v[0].get<float>(), v[1].get<float>()};
    else
      LOG_ERROR("sprite sidecar '%s': 'pivot' must be [x, y]; centre used", metaFile.c_str());
  }
  if (j.contains("border")) {
    const auto& v = j["border"];
    bool ok = v.is_array() && v.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) ok = v[i].is_number() && v[i].get<float>() >= 0;
    if (ok)
      for (size_t i = 0; i < 4; ++i) meta.border[i] = v[i].get<float>();
    else
      LOG_ERROR("sprite sidecar '%s': 'border' must be four non-negative numbers [l, b, r, t]; none used",
                metaFile.c_str());
  }
  return meta;
}

bool ReadBytes(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The root element's width and height in whole file pixels (plain numbers
// or "px"), as the rasteriser reads them; false when the file says it
// another way (the size is then found by rasterising).
bool HeaderSize(const std::string& bytes, int& w, int& h) {
  size_t at = 0;
  for (;;) {
    at = bytes.find("<svg", at);
    if (at == std::string::npos) return false;
    const char next = at + 4 < bytes.size() ? bytes[at + 4] : '\0';
    if (next == '>' || std::isspace(static_cast<unsigned char>(next))) break;
    at += 4;
  }
  const size_t end = bytes.find('>', at);
  if (end == std::string::npos) return false;
  const std::string tag = bytes.substr(at, end - at);
  auto attribute = [&tag](const char* name, int& out) {
    const std::string key = name;
    for (size_t p = tag.find(key); p != std::string::npos; p = tag.find(key, p + 1)) {
      if (!std::isspace(static_cast<unsigned char>(tag[p - 1]))) continue;  // "stroke-width" is not "width"
      size_t q = p + key.size();
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q >= tag.size() || tag[q] != '=') continue;
      ++q;
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return false;
      const size_t close = tag.find(tag[q], q + 1);
      if (close == std::string::npos) return false;
      std::string value = tag.substr(q + 1, close - q - 1);
      if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
      if (value.empty() || value.size() > 5 ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
      out = std::stoi(value);
      return out > 0;
    }
    return false;
  };
  return attribute("width", w) && attribute("height", h);
}

// How an SVG of `w` x `h` file pixels is rasterised: at `tw` x `th` asked
// (the natural size when equal), coming out at `outW` x `outH`.
struct SvgPlan {
  int w = 0, h = 0;
  int tw = 0, th = 0;
  int outW = 0, outH = 0;
  bool natural() const { return tw == w && th == h; }
  /// Texture pixels per file pixel.
  float scale() const { return float(outW) / float(w); }
};

// About kSvgPixelsPerUnit texture pixels a world unit, no side above kMaxSvgSide.
SvgPlan PlanSvg(int w, int h, const SpriteMeta& meta) {
  SvgPlan plan;
  plan.w = w;
  plan.h = h;
  float scale = Sprite::kSvgPixelsPerUnit / meta.pixelsPerUnit;
  const float side = float(std::max(w, h)) * scale;
  if (side > float(kMaxSvgSide)) scale *= float(kMaxSvgSide) / side;
  plan.tw = std::max(1, int(std::lround(float(w) * scale)));
  plan.th = std::max(1, int(std::lround(float(h) * scale)));
  if (plan.natural()) {
    plan.outW = w;
    plan.outH = h;
  } else {
    // The rasteriser keeps the shape: one scale for both sides, the
    // smaller, and whole pixels rounded up.
    const float fit = std::min(float(plan.tw) / float(w), float(plan.th) / float(h));
    plan.outW = int(std::ceil(float(w) * fit));
    plan.outH = int(std::ceil(float(h) * fit));
  }
  return plan;
}

// Rasterises the SVG as planned. Logs nothing (it may run on a worker):
// null with the reason in `error`.
SDL_Surface* RasteriseSvg(const std::string& bytes, const SvgPlan& plan, const std::string& file, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* surface = !rw ? nullptr : plan.natural() ? IMG_LoadSVG_RW(rw) : IMG_LoadSizedSVG_RW(rw, plan.tw, plan.th);
  if (rw) SDL_RWclose(rw);
  if (!surface)
    error = "sprite '" + file + "' cannot be rasterised at " + std::to_string(plan.tw) + "x" + std::to_string(plan.th) +
            ": " + IMG_GetError();
  return surface;
}

// Rasterises an SVG at kSvgPixelsPerUnit texture pixels per world unit.
// `scale` returns texture pixels per file pixel. Logs nothing (it may run on
// a worker): null with the reason in `error`.
SDL_Surface* LoadSvg(const std::string& file, const SpriteMeta& meta, float& scale, std::string& error) {
  std::string bytes;
  if (!ReadBytes(file, bytes)) {
    error = "sprite '" + file + "' cannot be read";
    return nullptr;
  }
  int w = 0, h = 0;
  if (HeaderSize(bytes, w, h)) {
    SDL_Surface* surface = RasteriseSvg(bytes, PlanSvg(w, h, meta), file, error);
    if (surface) scale = float(surface->w) / float(w);
    return surface;
  }
  // The natural size (the view box in file pixels) from the rasteriser.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* natural = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!natural || natural->w <= 0 || natural->h <= 0) {
    error = "sprite '" + file + "' is not a readable SVG: " + IMG_GetError();
    if (natural) SDL_FreeSurface(natural);
    return nullptr;
  }
  const SvgPlan plan = PlanSvg(natural->w, natural->h, meta);
  if (plan.natural()) {
    scale = 1;
    return natural;
  }
  SDL_FreeSurface(natural);
  SDL_Surface* sized = RasteriseSvg(bytes, plan, file, error);
  // The exact texture pixels per file pixel, as rounding gave them.
  if (sized) scale = float(sized->w) / float(plan.w);
  return sized;
}

// A headless device draws few of the pictures it loads: an SVG whose size
// its header gives is laid out now and rasterised when first drawn. Null
// when it must be rasterised at once.
std::shared_ptr<Texture> DeferredSvg(const std::string& file, const SpriteMeta& meta, float& scale) {
  auto bytes = std::make_shared<std::string>();
  int w = 0, h = 0;
  if (!ReadBytes(file, *bytes) || !HeaderSize(*bytes, w, h)) return nullptr;
  const SvgPlan plan = PlanSvg(w, h, meta);
  scale = plan.scale();
  return Texture::Deferred(
      plan.outW, plan.outH,
      [bytes, plan, file]() -> SDL_Surface* {
        std::string error;
        SDL_Surface* surface = RasteriseSvg(*bytes, plan, file, error);
        if (!surface) LOG_ERROR("%s", error.c_str());
        return surface;
      },
      file);
}

// SVGs rasterised ahead on workers (PrefetchSprites), by file, until loaded.
struct Rasterised {
  SDL_Surface* surface = nullptr;
  float scale = 1;
  std::string error;
};
struct PrefetchTable {
  std::mutex mutex;
  std::map<std::string, std::future<Rasterised>> pending;
  ~PrefetchTable() {
    for (auto& [file, f] : pending)
      if (f.valid())
        if (SDL_Surface* s = f.get().surface) SDL_FreeSurface(s);
  }
};
PrefetchTable& Prefetched() {
  static PrefetchTable table;
  return table;
}

}  // namespace

std::shared_ptr<Sprite> LoadSpriteFile(const std::string& file, const std::string& name) {
  if (!RenderDevice::Current()) {
    LOG_ERROR("sprite '%s' cannot be loaded: no render device is open", file.c_str());
    return nullptr;
  }
  SpriteMeta meta = ReadMeta(file);
  float scale = 1;
  SDL_Surface* surface = nullptr;
  std::shared_ptr<Texture> texture;
  if (EndsWith(file, ".svg")) {
    std::future<Rasterised> ahead;
    {
      PrefetchTable& table = Prefetched();
      std::lock_guard<std::mutex> lock(table.mutex);
      if (auto it = table.pending.find(file); it != table.pending.end()) {
        ahead = std::move(it->second);
        table.pending.erase(it);
      }
    }
    if (!ahead.valid() && RenderDevice::Current()->defersPictures()) texture = DeferredSvg(file, meta, scale);
    if (!texture) {
      Rasterised r;
      if (ahead.valid())
        r = ahead.get();
      else
        r.surface = LoadSvg(file, meta, r.scale, r.error);
      if (!r.surface) LOG_ERROR("%s", r.error.c_str());
      surface = r.surface;
      scale = r.scale;
    }
  } else {
    surface = IMG_Load(file.c_str());
    if (!surface) LOG_ERROR("sprite '%s' is not a readable image: %s", file.c_str(), IMG_GetError());
  }
  if (!texture) {
    if (!surface) return nullptr;
    texture = Texture::FromSurface(surface, file);
    SDL_FreeSurface(surface);
  }
  auto sprite = Sprite::FromTexture(std::move(texture), meta.pixelsPerUnit * scale, meta.pivot, name);
  if (!sprite) return nullptr;
  for (int i = 0; i < 4; ++i) sprite->border[i] = meta.border[i] * scale;
  // Borders larger than the image would fold the slices over each other.
  if (sprite->border[0] + sprite->border[2] > sprite->rect.w ||
      sprite->border[1] + sprite->border[3] > sprite->rect.h) {
    LOG_WARN("sprite '%s': 'border' is larger than the image; slicing turned off", file.c_str());
    for (float& b : sprite->border) b = 0;
  }
  return sprite;
}

void PrefetchSprites(const std::vector<std::string>& resourcePaths) {
  // Pictures rasterised when first drawn are not rasterised ahead.
  if (RenderDevice::Current() && RenderDevice::Current()->defersPictures()) return;
  PrefetchTable& table = Prefetched();
  for (const std::string& path : resourcePaths) {
    const std::string file = Resources::Resolve(path, {".svg"});
    if (file.empty() || !EndsWith(file, ".svg")) continue;
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.pending.count(file)) continue;
    const SpriteMeta meta = ReadMeta(file);
    table.pending[file] = std::async(std::launch::async, [file, meta] {
      Rasterised r;
      r.surface = LoadSvg(file, meta, r.scale, r.error);
      return r;
    });
  }
}

void RegisterRenderLoaders() {
  Resources::RegisterLoader<Sprite>(
      {".svg", ".png"}, [](const std::string& file, const std::string& path) { return LoadSpriteFile(file, path); });
}

}  // namespace engine
