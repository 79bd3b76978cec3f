#pragma once
// Registration of the user-interface components and their fields with the
// ComponentRegistry, so templates build canvases the way an editor would.
namespace engine::ui {

/// Registers Canvas, CanvasGroup, RectMask2D, Mask, RectTransform, Image,
/// RawImage, Text, Button and ScrollRect (runs again harmlessly).
void RegisterUiComponents();

}  // namespace engine::ui
