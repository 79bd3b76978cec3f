/*
 * Looks up a scaled copy by texture id, texel rectangle, drawn size and flip, and renders it into
 * a target texture on a miss. Get stamps each entry with the current frame, and FrameDone advances
 * that frame and uses the stamps to choose what to drop. pixels_ follows the total drawn size of
 * the entries, so adding and removing must both keep it right.
 */
#include "engine/render/ScaledCopyCache.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

size_t ScaledCopyCache::StoredHash::operator()(const Stored& k) const {
  size_t h = std::hash<std::uint64_t>()(k.textureId);
  // Multiplying before each field makes the order count, so swapped values such as width and
  // height normally hash apart.
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.flip}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

ScaledCopyCache::Stored ScaledCopyCache::ToStored(const Key& k) {
  return {k.texture ? k.texture->id() : 0, k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.flip};
}

// Must run while the SDL renderer still exists, because SDL_DestroyRenderer frees its textures
// itself.
ScaledCopyCache::~ScaledCopyCache() { Clear(); }

SDL_Texture* ScaledCopyCache::Get(SDL_Renderer* renderer, const Key& key) {
  const Stored stored = ToStored(key);
  auto it = entries_.find(stored);
  if (it != entries_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture;
  }
  SDL_Texture* src = key.texture ? key.texture->sdl() : nullptr;
  // Failures store no entry, so the same key is tried again at the next call.
  if (!renderer || !src || key.dw <= 0 || key.dh <= 0 || key.sw <= 0 || key.sh <= 0) return nullptr;
  // An opaque picture is kept in the software canvas's own format, so each
  // copy of it is a plain row copy; one with alpha keeps its alpha.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(src, &format, nullptr, nullptr, nullptr);
  if (format != SDL_PIXELFORMAT_RGB888) format = SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, key.dw, key.dh);
  if (!made) {
    LOG_WARN("a scaled copy of %dx%d cannot be made: %s", key.dw, key.dh, SDL_GetError());
    return nullptr;
  }
  // What the draw around us has set, put back afterwards.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  const bool clipping = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer, &clip);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // Blend mode and tints belong to the source texture, not to one draw, so they are read before
  // being overwritten.
  SDL_GetTextureBlendMode(src, &blend);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(src, &r, &g, &b);
  SDL_GetTextureAlphaMod(src, &a);

  // The texels as they are (alpha kept, no tint), scaled by SDL itself, so
  // the copy holds what a scaled draw would have put on the canvas.
  SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(src, 255, 255, 255);
  SDL_SetTextureAlphaMod(src, 255);
  SDL_SetRenderTarget(renderer, made);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  const SDL_Rect s{key.sx, key.sy, key.sw, key.sh};
  SDL_RenderCopyEx(renderer, src, &s, nullptr, 0, nullptr, SDL_RendererFlip(key.flip));
  // The target goes back before the clip, because switching targets in SDL changes the clip in
  // force.
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderSetClipRect(renderer, clipping ? &clip : nullptr);

  SDL_SetTextureBlendMode(src, blend);
  SDL_SetTextureColorMod(src, r, g, b);
  SDL_SetTextureAlphaMod(src, a);
  entries_[stored] = {made, frame_};
  pixels_ += std::int64_t(key.dw) * key.dh;
  ++made_;
  return made;
}

void ScaledCopyCache::Drop(std::unordered_map<Stored, Entry, StoredHash>::iterator it) {
  // Subtracts what Get added, 2048 for a 64x32 copy, and must do so before erase destroys the key.
  pixels_ -= std::int64_t(it->first.dw) * it->first.dh;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  entries_.erase(it);
}

void ScaledCopyCache::Forget(const Texture* texture) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Taken before Drop, which invalidates only the erased iterator.
    auto next = std::next(it);
    if (texture && it->first.textureId == texture->id()) Drop(it);
    it = next;
  }
}

void ScaledCopyCache::FrameDone() {
  ++frame_;
  // Within budget, the sweep runs every 30 frames: an entry last drawn at frame 10 is too old from
  // frame 251 and goes at 270.
  if (frame_ % 30 != 0 && pixels_ <= kBudgetPixels) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (frame_ - it->second.lastFrame > kKeepFrames) Drop(it);
    it = next;
  }
  if (pixels_ <= kBudgetPixels) return;
  // The oldest first, down to three quarters of the budget.
  std::vector<std::pair<std::uint64_t, Stored>> byAge;
  byAge.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) byAge.push_back({entry.lastFrame, key});
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [frame, key] : byAge) {
    // Stops at 12582912 pixels, leaving room so that the next few copies don't force another
    // eviction at once.
    if (pixels_ <= kBudgetPixels / 4 * 3) break;
    auto it = entries_.find(key);
    if (it != entries_.end()) Drop(it);
  }
}

void ScaledCopyCache::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  entries_.clear();
  // The frame and miss counters run on; only the contents are reset.
  pixels_ = 0;
}

}  // namespace engine
