/*
 * Finds what lies under the pointer and turns its presses, moves and releases into handler calls.
 * RaycastAll replays the canvas walk and reverses it; EventSystem::Process drives Press, Move and
 * Release in that order, and these share one PointerEventData that lasts from press to release.
 * The targets are chosen at the press and kept, so a drag goes on with the same object after the
 * pointer has left it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

bool Receives(const Component& c) { return !c.IsDestroyed() && c.IsActiveAndEnabled(); }

// The hit object or its nearest parent with an active handler of H.
template <class H>
GameObject* HandlerAbove(GameObject* go) {
  // A null start skips the loop and returns null, so callers can pass a raycast miss straight in.
  for (GameObject* g = go; g; g = g->parent())
    for (auto& c : g->components())
      if (ComponentCast<H>(c.get()) && Receives(*c)) return g;
  return nullptr;
}

// Calls `fn` on every active handler of H on the object. Targets are taken
// first, so handlers that add or destroy components do not upset the loop.
template <class H>
void Send(const Ref<GameObject>& target, void (H::*fn)(PointerEventData&), PointerEventData& e) {
  GameObject* go = target.Get();
  if (!go || go->IsDestroyed()) return;
  std::vector<Ref<Component>> handlers;
  for (auto& c : go->components())
    if (ComponentCast<H>(c.get()) && Receives(*c)) handlers.emplace_back(c.get());
  // Checked again before each call, since an earlier handler may have destroyed or disabled a
  // later one.
  for (auto& r : handlers)
    if (Component* c = r.Get(); c && Receives(*c)) (ComponentCast<H>(c)->*fn)(e);
}

}  // namespace

std::vector<RaycastHit> RaycastAll(Vec2 windowPixel) {
  std::vector<RaycastHit> hits;
  Vec2 p = WindowToCanvas(windowPixel);
  // Layouts and clips are y up, the pointer is y down: on a canvas 1280 high, y = 100 becomes
  // 1180.
  Vec2 up{p.x, CanvasSize().y - p.y};
  auto canvases = CanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    std::vector<RaycastHit> inCanvas;
    WalkCanvas(*canvas, [&](const GraphicVisit& v) {
      if (!v.graphic.raycastTarget || !v.blocksRaycasts) return;
      if (v.clip && !v.clip->Contains(up)) return;
      // An element scaled to zero on an axis has no inverse transform, so it cannot be hit.
      if (std::fabs(v.layout.toCanvas.Determinant()) < 1e-12f) return;
      Vec2 local = v.layout.toCanvas.Inverse().Apply(up);
      if (v.graphic.HitTest(local, v.layout)) inCanvas.push_back({&v.graphic, &v.graphic.gameObject(), canvas});
    });
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());  // last drawn first
  }
  return hits;
}

bool IsPointerOverUI(Vec2 windowPixel) { return !RaycastAll(windowPixel).empty(); }

void EventSystem::Process(const Input& input) {
  Vec2 pos = input.pointerPosition();
  if (input.GetPointerDown()) {
    // A new press while one is still held first ends the old one, so its handlers get their
    // OnPointerUp.
    if (pressed_) Release(pos);
    Press(pos);
  }
  // Runs on the release frame too, so the last stretch of travel can still turn the press into a
  // drag before Release decides on a click.
  if (pressed_ && (input.GetPointer() || input.GetPointerUp())) Move(pos);
  // The second test ends a press whose pointer is no longer held even if no up was reported.
  if (pressed_ && (input.GetPointerUp() || !input.GetPointer())) Release(pos);
}

void EventSystem::SetPosition(Vec2 windowPixel) {
  data_.position = windowPixel;
  data_.canvasPosition = WindowToCanvas(windowPixel);
}

void EventSystem::Press(Vec2 windowPixel) {
  SetPosition(windowPixel);
  data_.delta = data_.canvasDelta = {};
  data_.pressPosition = windowPixel;
  data_.canvasPressPosition = data_.canvasPosition;
  data_.dragging = false;
  data_.eligibleForClick = true;
  auto hits = RaycastAll(windowPixel);
  GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
  pressed_ = true;
  pressOnUi_ = hit != nullptr;
  data_.pointerCurrentRaycast = hit;
  GameObject* click = HandlerAbove<IPointerClickHandler>(hit);
  GameObject* press = HandlerAbove<IPointerDownHandler>(hit);
  // An object that only handles clicks still counts as pressed. The click handler is kept apart
  // because it may sit on a different object from the down handler.
  data_.pointerPress = press ? press : click;
  clickHandler_ = click;
  data_.pointerDrag = HandlerAbove<IDragHandler>(hit);
  Send<IInitializePotentialDragHandler>(data_.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                                        data_);
  Send<IPointerDownHandler>(data_.pointerPress, &IPointerDownHandler::OnPointerDown, data_);
}

void EventSystem::Move(Vec2 windowPixel) {
  // Must be read before SetPosition overwrites it.
  Vec2 previous = data_.position;
  SetPosition(windowPixel);
  data_.delta = windowPixel - previous;
  // A difference can go through WindowToCanvas because the mapping is a pure scale without offset:
  // in a window 1440 wide, 20 pixels become 10 units.
  data_.canvasDelta = WindowToCanvas(data_.delta);
  // Travel is measured from the press point, not the last position, so three moves of 4 units one
  // way add up to 12 and start the drag.
  if (!data_.dragging && data_.pointerDrag &&
      Vec2::Distance(data_.canvasPosition, data_.canvasPressPosition) >= kDragThreshold) {
    data_.dragging = true;
    data_.eligibleForClick = false;
    // The press is handed over to the drag: whatever took the press is released now.
    if (data_.pointerPress && data_.pointerPress.Get() != data_.pointerDrag.Get()) {
      Send<IPointerUpHandler>(data_.pointerPress, &IPointerUpHandler::OnPointerUp, data_);
      data_.pointerPress = nullptr;
    }
    Send<IBeginDragHandler>(data_.pointerDrag, &IBeginDragHandler::OnBeginDrag, data_);
  }
  if (data_.dragging && data_.delta.SqrLength() > 0)
    Send<IDragHandler>(data_.pointerDrag, &IDragHandler::OnDrag, data_);
}

void EventSystem::Release(Vec2 windowPixel) {
  SetPosition(windowPixel);
  auto hits = RaycastAll(windowPixel);
  GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
  data_.pointerCurrentRaycast = hit;
  Send<IPointerUpHandler>(data_.pointerPress, &IPointerUpHandler::OnPointerUp, data_);
  // Handlers are compared, not hit objects: pressing a button's label and releasing on its
  // background still clicks.
  if (data_.eligibleForClick && clickHandler_ && HandlerAbove<IPointerClickHandler>(hit) == clickHandler_.Get())
    Send<IPointerClickHandler>(clickHandler_, &IPointerClickHandler::OnPointerClick, data_);
  if (data_.dragging) Send<IEndDragHandler>(data_.pointerDrag, &IEndDragHandler::OnEndDrag, data_);
  // Reset only after the sends, so the handlers still see the press and drag targets.
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  clickHandler_ = nullptr;
  pressed_ = false;
  pressOnUi_ = false;
}

void EventSystem::CancelPress() {
  if (!pressed_) return;
  // Cleared first, so Release sends OnPointerUp and, during a drag, OnEndDrag, but no click.
  data_.eligibleForClick = false;
  Release(data_.position);
}

}  // namespace engine::ui
