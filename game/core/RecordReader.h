#pragma once
// RecordReader and RecordWriter: a saved record's JSON written from, and read
// over, one field list that the record declares once:
//
//   template <class Self, class Visit>
//   static void Fields(Self& r, Visit& v) {
//     v("nextStageID", r.nextStageID, Range{0, Const::DUNGEON_STAGE_COUNT});
//     v("stageClears", r.stageClears);
//     v("dungeonDatas", r.dungeonDatas, [](int i) { return DungeonData(i, 0); });
//   }
//
// Writing puts the members in the listed order. Reading over a constructed
// record: members present replace the constructed values, members missing
// keep them, members the record does not list are ignored, arrays are
// replaced whole (an element of an array of records is read over the record
// that the list's maker gives for its index). A member of the wrong type
// keeps its constructed value and a number outside its range is clamped into
// it, each with one log line naming the record's key and the member; the
// reader counts these repairs so the caller can keep the stored text aside.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// The meaningful values of a number member, both ends included.
template <class T>
struct Range {
  T lo;
  T hi;
};
template <class T>
Range(T, T) -> Range<T>;

class RecordReader;
class RecordWriter;

/// A record type: one that declares its field list.
template <class R>
concept SavedRecordType = requires(R& r, const R& c, RecordWriter& w) {
  R::Fields(c, w);
};

class RecordWriter {
 public:
  /// The record's JSON, members in listed order.
  template <SavedRecordType R>
  static nlohmann::ordered_json Write(const R& record) {
    RecordWriter w;
    R::Fields(record, w);
    return std::move(w.json_);
  }

  /// One member of the field list; what follows the field (a range, a maker)
  /// matters only to reading.
  template <class V, class... Extra>
  void operator()(const char* name, const V& field, const Extra&...) {
    json_[name] = Value(field);
  }

 private:
  template <class V>
  static nlohmann::ordered_json Value(const V& v) {
    if constexpr (SavedRecordType<V>) {
      return Write(v);
    } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
      if constexpr (SavedRecordType<typename V::value_type>) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& e : v) list.push_back(Write(e));
        return list;
      } else {
        return nlohmann::ordered_json(v);
      }
    } else {
      return nlohmann::ordered_json(v);
    }
  }
  nlohmann::ordered_json json_;
};

class RecordReader {
 public:
  /// `key` names the record in log lines (its preference key).
  explicit RecordReader(std::string key) : key_(std::move(key)) {}

  /// Reads the stored members `j` over `record` by its field list.
  template <SavedRecordType R>
  void ReadFields(const nlohmann::json& j, R& record) const {
    auto visit = [&](const char* name, auto& field, auto&&... extra) { ReadField(j, name, field, extra...); };
    R::Fields(record, visit);
  }

  /// Each reads member `name` of `j` into `field` when present and of the
  /// right type; returns true when the field was replaced.
  bool Read(const nlohmann::json& j, const char* name, bool& field) const;
  bool Read(const nlohmann::json& j, const char* name, int& field) const;
  bool Read(const nlohmann::json& j, const char* name, std::int64_t& field) const;
  /// Float members are kept in double so long play times stay exact.
  bool Read(const nlohmann::json& j, const char* name, double& field) const;
  bool Read(const nlohmann::json& j, const char* name, std::vector<int>& field) const;
  bool Read(const nlohmann::json& j, const char* name, std::vector<bool>& field) const;
  bool Read(const nlohmann::json& j, const char* name, std::vector<double>& field) const;

  /// Reads an array of nested records; element i is read over `make(i)`.
  template <class R, class Make>
  bool ReadRecords(const nlohmann::json& j, const char* name, std::vector<R>& field, Make make) const {
    auto it = j.find(name);
    if (it == j.end()) return false;
    if (!it->is_array()) {
      WrongType(name, "an array");
      return false;
    }
    std::vector<R> out;
    for (size_t i = 0; i < it->size(); ++i) {
      R r = make(int(i));
      const auto& e = (*it)[i];
      if (e.is_object())
        r.ReadOver(e, Nested(name, i));
      else
        WrongType((std::string(name) + "[" + std::to_string(i) + "]").c_str(), "an object");
      out.push_back(std::move(r));
    }
    field = std::move(out);
    return true;
  }

  /// Brings a number into its range; true (with one log line) when it was outside.
  bool Clamp(const char* name, int& field, Range<int> range) const;
  bool Clamp(const char* name, std::int64_t& field, Range<std::int64_t> range) const;
  bool Clamp(const char* name, double& field, Range<double> range) const;
  /// Brings every element into the range; one log line for the whole array.
  bool Clamp(const char* name, std::vector<int>& field, Range<int> range) const;
  bool Clamp(const char* name, std::vector<double>& field, Range<double> range) const;

  /// Members of the wrong type and numbers out of range met so far, by this
  /// reader and the readers of its nested records.
  int repairs() const { return *repairs_; }
  /// Counts one more repair that the caller made (after logging it).
  void NoteRepair() const { ++*repairs_; }
  const std::string& key() const { return key_; }

 private:
  RecordReader(std::string key, std::shared_ptr<int> repairs) : key_(std::move(key)), repairs_(std::move(repairs)) {}
  RecordReader Nested(const char* name, size_t index) const {
    return RecordReader(key_ + "." + name + "[" + std::to_string(index) + "]", repairs_);
  }
  template <class V>
  void ReadField(const nlohmann::json& j, const char* name, V& field) const {
    Read(j, name, field);
  }
  template <class V, class T>
  void ReadField(const nlohmann::json& j, const char* name, V& field, Range<T> range) const {
    if (Read(j, name, field)) Clamp(name, field, range);
  }
  template <class R, class Make>
  requires std::is_invocable_r_v<R, Make, int>
  void ReadField(const nlohmann::json& j, const char* name, std::vector<R>& field, Make make) const {
    ReadRecords(j, name, field, make);
  }
  void WrongType(const char* name, const char* type) const;
  template <class T>
  bool ClampNumber(const char* name, T& field, Range<T> range) const;
  template <class T>
  bool ClampArray(const char* name, std::vector<T>& field, Range<T> range) const;

  std::string key_;
  std::shared_ptr<int> repairs_ = std::make_shared<int>(0);
};

}  // namespace game
