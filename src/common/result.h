#pragma once

// How an operation that can fail answers a caller who must decide: with its value, or with
// why it failed, in words a user can read ("FILE: WHERE: WHAT", "No space left on device").
// It stands alone (Qt Core only), so that every library of the program can use it.

#include <QString>

#include <optional>
#include <utility>

namespace velmora {

// A failure, convertible to any Result: `return Failure{QStringLiteral("...")};`.
struct Failure {
    QString error;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

    // Why it failed; empty when ok().
    const QString& error() const { return error_; }

private:
    std::optional<T> value_;
    QString error_;
};

// An operation that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.error)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& error() const { return error_; }

private:
    bool ok_ = true;
    QString error_;
};

using Outcome = Result<void>;

}  // namespace velmora
