#pragma once
// Registers the services' components by name, so the screens' templates can
// put localized labels and pictures on their objects.
namespace game {

/// "LocalizedText" (text, koString, enString, jaString, textID) and
/// "LocalizedImage" (image, koSp, enSp, jaSp as sprite resource paths).
void RegisterServiceComponents();

}  // namespace game
