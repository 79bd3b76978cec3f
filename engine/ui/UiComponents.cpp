// Fields of the user-interface components, by the names templates use.
// Positions and sizes are canvas units with y up (see RectTransform.h);
// a sprite is a resource path, a font a font resource path (fonts.json).
#include "engine/ui/UiComponents.h"

#include "engine/io/AssetFields.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// A setter-backed Vec2 field of RectTransform.
template <void (RectTransform::*Set)(Vec2)>
bool SetVec2(RectTransform& rt, const Json& v, FieldContext& ctx) {
  Vec2 value;
  // A rejected value returns before the setter runs, so the RectTransform keeps what it had
  // instead of taking a half-read or zero vector.
  if (!detail::ReadVec2(v, value, ctx)) return false;
  (rt.*Set)(value);
  return true;
}

// Adds the fields that Image, RawImage and Text inherit from Graphic, so the three spell them
// alike. T must derive from Graphic, because the member pointers are taken from that base. A field
// added here appears on all three.
template <class T>
void GraphicFields(ComponentRegistry::Builder<T>& b) {
  b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace

// Plain data members are bound with Field, by member pointer. Custom is used where a value has to
// pass through a setter, be turned into a resource or be checked first; its function returns false
// to reject the value. The strings are what templates spell, so renaming one breaks the templates
// that use it, while renaming a C++ member does not.
void RegisterUiComponents() {
  // Each enumerator is paired with its name explicitly, so reordering the enum leaves templates
  // valid, but a new enumerator also needs an entry here before a template can name it.
  ComponentRegistry::RegisterEnum<ImageType>(
      {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  ComponentRegistry::RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                               {"UpperCenter", TextAnchor::UpperCenter},
                                               {"UpperRight", TextAnchor::UpperRight},
                                               {"MiddleLeft", TextAnchor::MiddleLeft},
                                               {"MiddleCenter", TextAnchor::MiddleCenter},
                                               {"MiddleRight", TextAnchor::MiddleRight},
                                               {"LowerLeft", TextAnchor::LowerLeft},
                                               {"LowerCenter", TextAnchor::LowerCenter},
                                               {"LowerRight", TextAnchor::LowerRight}});
  ComponentRegistry::RegisterEnum<HorizontalWrapMode>(
      {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  ComponentRegistry::RegisterEnum<VerticalWrapMode>(
      {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  ComponentRegistry::RegisterEnum<ScrollRect::MovementType>({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                             {"Elastic", ScrollRect::MovementType::Elastic},
                                                             {"Clamped", ScrollRect::MovementType::Clamped}});

  ComponentRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // Has no fields to set; the registration is there so that a template can add the component by
  // name.
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

  // All seven values go through RectTransform's setters and not straight into members. The setter
  // is a template argument of SetVec2, so one reader serves them all, with a separate
  // instantiation for each setter.
  ComponentRegistry::Register<RectTransform>("RectTransform")
      .Custom("anchorMin", SetVec2<&RectTransform::SetAnchorMin>)
      .Custom("anchorMax", SetVec2<&RectTransform::SetAnchorMax>)
      .Custom("pivot", SetVec2<&RectTransform::SetPivot>)
      .Custom("anchoredPosition", SetVec2<&RectTransform::SetAnchoredPosition>)
      .Custom("sizeDelta", SetVec2<&RectTransform::SetSizeDelta>)
      .Custom("offsetMin", SetVec2<&RectTransform::SetOffsetMin>)
      .Custom("offsetMax", SetVec2<&RectTransform::SetOffsetMax>);

  // The builder is kept in a variable because GraphicFields takes it by non-const reference, which
  // a temporary cannot bind to; the component's own fields are then chained onto the same builder.
  auto image = ComponentRegistry::Register<Image>("Image");
  GraphicFields(image);
  // ReadSpritePath writes into the sprite member itself, and its result is passed on as the
  // field's success or failure.
  image.Custom("sprite", [](Image& i, const Json& v, FieldContext& ctx) { return ReadSpritePath(v, i.sprite, ctx); })
      .Field("type", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillCenter", &Image::fillCenter)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);

  auto raw = ComponentRegistry::Register<RawImage>("RawImage");
  GraphicFields(raw);
  raw.Custom("uvRect", [](RawImage& r, const Json& v, FieldContext& ctx) {
    // The order matters: the type and size are tested before an element is indexed, and || stops
    // at the first failure. [0, 0, 0.5] fails on its size, so v[3] is never touched and uvRect
    // stays as it was.
    if (!v.is_array() || v.size() != 4 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number() ||
        !v[3].is_number()) {
      ctx.error = "expected [x, y, w, h] in 0..1";
      return false;
    }
    // Whole numbers pass is_number too and are converted here: [0, 0, 0.5, 1] gives x 0, y 0, w
    // 0.5, h 1, half the texture's width at full height.
    r.uvRect = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return true;
  });

  auto text = ComponentRegistry::Register<Text>("Text");
  GraphicFields(text);
  text.Field("text", &Text::text)
      .Custom("font",
              [](Text& t, const Json& v, FieldContext& ctx) {
                std::string path;
                if (!detail::ReadString(v, path, ctx)) return false;
                // An empty path clears the font, and a Text with a null font uses
                // kDefaultFontPath. A template can therefore write "" to return to the default
                // font.
                t.font = path.empty() ? nullptr : Font::Load(path);
                return true;
              })
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);

  // The interactable state is set through SetInteractable, unlike the colours and targetGraphic,
  // which are written directly.
  ComponentRegistry::Register<Button>("Button")
      .Custom("interactable",
              [](Button& b, const Json& v, FieldContext& ctx) {
                // The initial value is a placeholder: the button is changed only after ReadBool
                // has succeeded.
                bool on = true;
                if (!detail::ReadBool(v, on, ctx)) return false;
                b.SetInteractable(on);
                return true;
              })
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);

  // movementType is written in templates by the names registered above, such as "Elastic".
  ComponentRegistry::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace engine::ui
