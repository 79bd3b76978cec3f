#pragma once
// VideoPlayer: plays a MovieClip on the RawImage of its object, one frame
// after another by the engine's unscaled time (a popup's clip keeps playing
// whatever the game's time scale).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MovieClip.h"
#include "engine/ui/Graphic.h"

namespace game {

class VideoPlayer : public engine::Component {
 public:
  const char* TypeName() const override { return "VideoPlayer"; }

  /// The image the frames are shown on; the RawImage of this object when unset.
  engine::Ref<engine::ui::RawImage> targetImage;
  bool isLooping = true;
  /// Starts playing as soon as a clip is given.
  bool playOnAwake = true;

  /// Gives the player a clip (null clears the picture); plays it at once with playOnAwake.
  void SetClip(std::shared_ptr<engine::MovieClip> clip);
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  const std::shared_ptr<engine::MovieClip>& clip() const { return clip_; }
  /// Seconds played since Play.
  float time() const { return time_; }
  /// The frame shown now; -1 without a clip.
  int frame() const { return frame_; }

  void Awake() override;
  void Update() override;

 private:
  void ShowFrame();

  std::shared_ptr<engine::MovieClip> clip_;
  bool playing_ = false;
  float time_ = 0;
  int frame_ = -1;
};

}  // namespace game
