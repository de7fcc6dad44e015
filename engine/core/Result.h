#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lg {

// What went wrong and where: the file (or other source), the place in it, and what.
struct Error {
    std::string file;  // empty when there is no file
    std::string place; // "3:14", "/nodes/2/components/0"; empty when the whole file is meant
    std::string what;

    // "FILE: PLACE: what", leaving out the parts that are empty.
    std::string describe() const {
        std::string text;
        for (const std::string* part : {&file, &place})
            if (!part->empty()) text += *part + ": ";
        return text + what;
    }
};

// The value of an operation that can fail, or its Error. Not to be dropped unread.
template <class T> class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}     // NOLINT(google-explicit-constructor)
    Result(Error error) : state_(std::move(error)) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    [[nodiscard]] explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return std::get<0>(state_); }
    [[nodiscard]] const T& value() const { return std::get<0>(state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    // Only when not ok().
    [[nodiscard]] const Error& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

// Success without a value, or an Error.
template <> class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool ok() const { return !failed_; }
    [[nodiscard]] explicit operator bool() const { return ok(); }
    [[nodiscard]] const Error& error() const { return error_; }

  private:
    Error error_;
    bool failed_ = false;
};

} // namespace lg
