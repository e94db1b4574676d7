#pragma once
// Status and Result: the one way an operation at a boundary (data files, the progress store, the
// command line, scenario lines, handler arguments) says that it failed.
//
// A Status is ok or an error with a message for people; the message names the file, the object
// and the field, as the operation's own contract says. A Result<T> is a value or an error Status.
// Neither may be dropped unread: a caller that knows the failure is reported elsewhere (the log)
// says so with static_cast<void>. No exceptions: failure is a value.
//
// An operation whose output stays meaningful after a failure (a settings file whose good entries
// are kept) returns a Status and fills an out-parameter instead of returning a Result.

#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace kestrel::platform {

class [[nodiscard]] Status {
public:
    static Status Ok() noexcept { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    [[nodiscard]] bool IsOk() const noexcept { return m_ok; }
    explicit operator bool() const noexcept { return m_ok; }
    // What went wrong; empty for ok.
    [[nodiscard]] const std::string& Message() const noexcept { return m_message; }

private:
    Status() noexcept = default;
    explicit Status(std::string message) : m_ok(false), m_message(std::move(message)) {}

    bool m_ok = true;
    std::string m_message;
};

template <class T> class [[nodiscard]] Result {
public:
    // Implicit both ways, so an operation reads `return value;` and `return Status::Error(...);`.
    Result(T value) : m_value(std::move(value)) {}
    Result(Status error) : m_status(std::move(error)) {
        assert(!m_status.IsOk() && "a Result is built from a value or from an error, not from Status::Ok()");
    }
    // A null pointer is not a successful answer; return an error instead.
    Result(std::nullptr_t) = delete;

    [[nodiscard]] bool IsOk() const noexcept { return m_value.has_value(); }
    explicit operator bool() const noexcept { return m_value.has_value(); }
    // Ok when there is a value, else the error.
    [[nodiscard]] const Status& GetStatus() const noexcept { return m_status; }
    [[nodiscard]] const std::string& Message() const noexcept { return m_status.Message(); }

    // The value; only when IsOk.
    [[nodiscard]] T& Value() & {
        assert(m_value && "Result::Value of an error");
        return *m_value;
    }
    [[nodiscard]] const T& Value() const& {
        assert(m_value && "Result::Value of an error");
        return *m_value;
    }
    [[nodiscard]] T Value() && {
        assert(m_value && "Result::Value of an error");
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
    Status m_status = Status::Ok();
};

} // namespace kestrel::platform
