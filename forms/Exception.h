#pragma once

#include <exception>
#include <string>

// Base of every failure the window's handlers may raise; the application shows Message().
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Dropped silently by the application: the way out of a handler without a message.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};
