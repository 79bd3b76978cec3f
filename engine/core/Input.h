#pragma once
// The primary pointer: the left mouse button or the first finger, as one.
// Read at the start of the frame; positions are in canvas pixels of the
// renderer's logical canvas (720 wide), origin at the top left, whatever the
// window's size and shape. Also the back key (Esc, a phone's back key).
#include "engine/core/Math.h"

namespace engine {

class Input {
 public:
  /// True in the frame the pointer went down / is held / went up. Nothing
  /// is reported while a full-screen overlay has captured the pointer.
  bool GetPointerDown() const { return down_ && !captured_; }
  bool GetPointer() const { return held_ && !captured_; }
  bool GetPointerUp() const { return up_ && !captured_; }
  /// The pointer as the capturing overlay sees it.
  bool RawPointerDown() const { return down_; }
  bool RawPointerUp() const { return up_; }
  /// While captured (a full-screen video plays), the game sees no pointer.
  void SetCaptured(bool captured) { captured_ = captured; }
  bool captured() const { return captured_; }
  /// Pointer position in canvas pixels (top-left origin).
  Vec2 pointerPosition() const { return position_; }
  /// Touch count as a phone reports it: 1 while held, else 0.
  int touchCount() const { return held_ ? 1 : 0; }

  /// True in the frame the back key (Esc, a phone's back key) went down.
  bool GetBackDown() const { return back_; }

  // Fed by the application (SDL events or the scripted input).
  void BeginFrame() { down_ = up_ = back_ = false; }
  void FeedBack() { back_ = true; }
  void FeedDown(Vec2 p) {
    position_ = p;
    if (!held_) down_ = true;
    held_ = true;
  }
  void FeedMove(Vec2 p) { position_ = p; }
  void FeedUp(Vec2 p) {
    position_ = p;
    if (held_) up_ = true;
    held_ = false;
  }

 private:
  bool down_ = false, held_ = false, up_ = false, captured_ = false, back_ = false;
  Vec2 position_{};
};

}  // namespace engine
