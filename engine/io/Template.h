#pragma once
// Template: a JSON object tree (a prefab) built into GameObjects, the way an
// editor-made object would arrive: every field and reference is set before
// any Awake runs. Files live at assets/Prefabs/Templates/<Name>.json (any
// resource path works).
//
// A node (the file itself, or an entry of "children"):
//   {
//     "name": "MovingFlat",          // default: the file's name (root), "GameObject" (children)
//     "tag": "Ground",               // default "Untagged"
//     "layer": "Ground",             // layer name (or index 0..31), default "Default"
//     "active": true,
//     "position": [x, y] | [x, y, z],  // local, world units
//     "rotation": 0,                 // local z rotation, degrees counter-clockwise
//     "scale": [1, 1] | [1, 1, 1],
//     "components": [ {"type": "SpriteRenderer", "enabled": true,
//                      "fields": {"sprite": "Sprites/Stage/flat", "sortingOrder": 2}} ],
//     "children": [ node, ... ]
//   }
// A node may instead build another template and change it:
//   { "template": "Spike",           // a name in Prefabs/Templates, or a resource path with '/'
//     "name": "LeftSpike", "position": [..],          // replace the nested root's values
//     "components": [ {"type": "Spike", "fields": {..}} ],  // set fields of its component of
//                                                     // that type, or add one when it has none
//     "overrides": { "Body/Eye": { "active": false, "components": [..] } },  // the same below it
//     "children": [ .. ] }                            // added under the nested root
// Keys beginning with "_" are comments. Field values: see ComponentRegistry.h.
// A reference path names objects below the root of the file it is written
// in ("." is that root), so overrides may point into a nested template.
//
// A file that is not JSON or has a malformed node gives one log line naming
// the file and the field, and nothing is built. An unknown component type or
// field, or a rejected value, gives one log line and the rest still builds.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/io/FieldContext.h"

namespace engine {

class GameObject;
class Transform;
class ReferenceTable;

/// A template file parsed and checked once (cached by Resources).
struct TemplateAsset {
  std::string resourcePath;
  std::string displayName;  ///< "Prefabs/Templates/Mover.json", for log lines
  Json root;
};

class Template {
 public:
  /// Builds the template under `parent` (null: a root of the scene being
  /// built, else the active scene) and returns its root; null after one log
  /// line when the file is missing or malformed. Awake runs once every field
  /// and reference is set (at the end of the outermost construction).
  static GameObject* Instantiate(const std::string& nameOrPath, Transform* parent = nullptr);
  /// As Instantiate, with the root placed at `worldPosition` (world units) before any Awake.
  static GameObject* Instantiate(const std::string& nameOrPath, Vec3 worldPosition, Transform* parent);
  /// Builds inside a construction already under way (a map): references wait
  /// in `refs` and the caller resolves them once its whole tree exists.
  static GameObject* InstantiateInto(const std::string& nameOrPath, Transform* parent, ReferenceTable& refs);

  /// "Mover" is "Prefabs/Templates/Mover"; a name with a '/' is a resource path already.
  static std::string PathForName(const std::string& nameOrPath);
  /// True when a template file exists for the name or path (nothing is loaded).
  static bool Exists(const std::string& nameOrPath);
  /// The parsed template (cached); null after one log line.
  static std::shared_ptr<TemplateAsset> Load(const std::string& nameOrPath);
};

}  // namespace engine
