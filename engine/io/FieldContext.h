#pragma once
// FieldContext: where a field value is being read while a template or a map
// is built, so a rejected value gets one log line naming the file, the object
// and the field, and references know where to start looking.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

/// JSON as read from templates and maps; keeps the file's member order.
using Json = nlohmann::ordered_json;

class GameObject;
class ReferenceTable;

struct FieldContext {
  std::string file;                ///< template or map file, for log lines
  GameObject* object = nullptr;    ///< object whose component is being set
  std::string field;               ///< "Component.field" being set, for log lines
  GameObject* refBase = nullptr;   ///< root that reference paths start from
  ReferenceTable* refs = nullptr;  ///< where references wait for the whole tree; null: none allowed
  std::string error;               ///< why a reader rejected a value (set by readers, logged by the caller)

  /// "<file>: object '<path>' field '<field>'", the start of every log line about a field.
  std::string Describe() const;
};

}  // namespace engine
