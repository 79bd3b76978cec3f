#pragma once
// RecordReader: reads a stored record's JSON over a constructed record.
// Members present replace the constructed values, members missing keep them,
// members the record does not declare are ignored, arrays are replaced whole.
// A member of the wrong type keeps its constructed value, with one log line
// naming the record's key and the member.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class RecordReader {
 public:
  /// `key` names the record in log lines (its preference key).
  explicit RecordReader(std::string key) : key_(std::move(key)) {}

  /// Each reads member `name` of `j` into `field` when present and of the
  /// right type; returns true when the field was replaced.
  bool Read(const nlohmann::json& j, const char* name, bool& field) const;
  bool Read(const nlohmann::json& j, const char* name, int& field) const;
  bool Read(const nlohmann::json& j, const char* name, long long& field) const;
  /// Float members are kept in double so long play times stay exact.
  bool Read(const nlohmann::json& j, const char* name, double& field) const;
  bool Read(const nlohmann::json& j, const char* name, std::vector<int>& field) const;
  bool Read(const nlohmann::json& j, const char* name, std::vector<bool>& field) const;

  /// Reads an array of nested records; element i is read over `make(i)`.
  template <class R, class Make>
  bool ReadRecords(const nlohmann::json& j, const char* name, std::vector<R>& field, Make make) const {
    auto it = j.find(name);
    if (it == j.end()) return false;
    if (!it->is_array()) {
      WrongType(name, "array");
      return false;
    }
    std::vector<R> out;
    for (size_t i = 0; i < it->size(); ++i) {
      R r = make(int(i));
      const auto& e = (*it)[i];
      if (e.is_object())
        r.ReadOver(e, Nested(name, i));
      else
        WrongType((std::string(name) + "[" + std::to_string(i) + "]").c_str(), "object");
      out.push_back(std::move(r));
    }
    field = std::move(out);
    return true;
  }

  const std::string& key() const { return key_; }

 private:
  RecordReader Nested(const char* name, size_t index) const {
    return RecordReader(key_ + "." + name + "[" + std::to_string(index) + "]");
  }
  void WrongType(const char* name, const char* type) const;
  std::string key_;
};

}  // namespace game
