#pragma once
#include <stdexcept>
#include <string>

// A line-up that cannot be built or seated. what() is the fixed message callers match on.
class LineupError : public std::runtime_error {
 public:
  explicit LineupError(const std::string& message) : std::runtime_error(message) {}
};
