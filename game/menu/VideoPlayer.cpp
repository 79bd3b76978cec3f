/*
 * Shows a clip's frames on an image by keeping a clock: SetClip and Play reset it, Update advances
 * it, and ShowFrame turns the current time into a frame and a texture.
 */
#include "game/menu/VideoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void VideoPlayer::Awake() {
  if (!targetImage) targetImage = gameObject().GetComponent<engine::ui::RawImage>();
}

void VideoPlayer::SetClip(std::shared_ptr<engine::MovieClip> clip) {
  clip_ = std::move(clip);
  time_ = 0;
  playing_ = false;
  if (playOnAwake && clip_) Play();
  ShowFrame();
}

void VideoPlayer::Play() {
  if (!clip_) return;
  time_ = 0;
  playing_ = true;
  ShowFrame();
}

void VideoPlayer::Stop() { playing_ = false; }

void VideoPlayer::Update() {
  if (!playing_ || !clip_) return;
  time_ += engine::EngineTime().unscaledDeltaTime;
  // Only the clock stops at the clip's end. ShowFrame still runs for this last time, and the
  // picture then stays on the image.
  if (!isLooping && time_ >= clip_->Length()) playing_ = false;
  ShowFrame();
}

void VideoPlayer::ShowFrame() {
  if (!targetImage) targetImage = gameObject().GetComponent<engine::ui::RawImage>();
  engine::ui::RawImage* image = targetImage.Get();
  frame_ = clip_ ? clip_->FrameAt(time_, isLooping) : -1;
  if (!image) return;
  image->texture = frame_ >= 0 ? clip_->frames[size_t(frame_)] : nullptr;
  // No picture until a clip is there, rather than a blank rectangle.
  image->color.a = image->texture ? 1.f : 0.f;
}

}  // namespace game
