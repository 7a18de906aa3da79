// Environment variables that a test sets, for code that takes an environment
// lookup instead of reading the process's own.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace vinta::testing {

class FakeEnvironment {
 public:
  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  void Unset(const std::string& name) { values_.erase(name); }
  // A lookup in the manner of getenv: nullptr for a variable that is not set. It
  // refers to this object, which must outlive it.
  std::function<const char*(const char*)> Lookup() const;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace vinta::testing
